#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFkey : public TForm {
    Q_OBJECT
  public:
    explicit TFkey(TMainForm& main);
};

}  // namespace glow
