#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFSwf : public TForm {
    Q_OBJECT
  public:
    explicit TFSwf(TMainForm& main);
};

}  // namespace glow
