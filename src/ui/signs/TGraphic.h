#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TGraphic : public TForm {
    Q_OBJECT
  public:
    explicit TGraphic(MainWindow& main);
};

}  // namespace glow
