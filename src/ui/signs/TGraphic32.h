#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TGraphic32 : public TForm {
    Q_OBJECT
  public:
    explicit TGraphic32(MainWindow& main);
};

}  // namespace glow
