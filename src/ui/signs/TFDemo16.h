#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TFDemo16 : public TForm {
    Q_OBJECT
  public:
    explicit TFDemo16(MainWindow& main);
};

}  // namespace glow
