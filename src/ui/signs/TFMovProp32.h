#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TFMovProp32 : public TForm {
    Q_OBJECT
  public:
    explicit TFMovProp32(MainWindow& main);
};

}  // namespace glow
