#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFMovProp : public TForm {
    Q_OBJECT
  public:
    explicit TFMovProp(TMainForm& main);
};

}  // namespace glow
