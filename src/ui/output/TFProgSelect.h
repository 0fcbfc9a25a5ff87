#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFProgSelect : public TForm {
    Q_OBJECT
  public:
    explicit TFProgSelect(TMainForm& main);
};

}  // namespace glow
