#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TFDemo32 : public TForm {
    Q_OBJECT
  public:
    explicit TFDemo32(MainWindow& main);
};

}  // namespace glow
