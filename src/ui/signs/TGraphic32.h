#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TGraphic32 : public TForm {
    Q_OBJECT
  public:
    explicit TGraphic32(TMainForm& main);
};

}  // namespace glow
