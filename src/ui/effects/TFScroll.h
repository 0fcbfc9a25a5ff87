#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFScroll : public TForm {
    Q_OBJECT
  public:
    explicit TFScroll(TMainForm& main);
};

}  // namespace glow
