#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TGraphic : public TForm {
    Q_OBJECT
  public:
    explicit TGraphic(TMainForm& main);
};

}  // namespace glow
