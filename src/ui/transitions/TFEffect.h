#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFEffect : public TForm {
    Q_OBJECT
  public:
    explicit TFEffect(TMainForm& main);
};

}  // namespace glow
