#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TFRotProp32 : public TForm {
    Q_OBJECT
  public:
    explicit TFRotProp32(MainWindow& main);
};

}  // namespace glow
