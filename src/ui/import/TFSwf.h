#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TFSwf : public TForm {
    Q_OBJECT
  public:
    explicit TFSwf(MainWindow& main);
};

}  // namespace glow
