#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TFRotProp : public TForm {
    Q_OBJECT
  public:
    explicit TFRotProp(MainWindow& main);
};

}  // namespace glow
