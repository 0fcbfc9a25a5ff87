#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TFMove : public TForm {
    Q_OBJECT
  public:
    explicit TFMove(MainWindow& main);
};

}  // namespace glow
