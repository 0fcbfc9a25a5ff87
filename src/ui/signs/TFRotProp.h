#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFRotProp : public TForm {
    Q_OBJECT
  public:
    explicit TFRotProp(TMainForm& main);
};

}  // namespace glow
