#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFMove : public TForm {
    Q_OBJECT
  public:
    explicit TFMove(TMainForm& main);
};

}  // namespace glow
