#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TFEffect : public TForm {
    Q_OBJECT
  public:
    explicit TFEffect(MainWindow& main);
};

}  // namespace glow
