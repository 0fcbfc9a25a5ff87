#pragma once
#include "ui/app/TForm.h"

namespace glow {

// The 16-row message-sign editor.
class TMainForm16 : public TForm {
    Q_OBJECT
  public:
    explicit TMainForm16(TMainForm& main);

    int Sign16Width = 0;
    int Sign16Height = 16;
    int Sign16ColorType = 5;
};

}  // namespace glow
