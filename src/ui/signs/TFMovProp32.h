#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFMovProp32 : public TForm {
    Q_OBJECT
  public:
    explicit TFMovProp32(TMainForm& main);
};

}  // namespace glow
