#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFRotProp32 : public TForm {
    Q_OBJECT
  public:
    explicit TFRotProp32(TMainForm& main);
};

}  // namespace glow
