#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFDemo16 : public TForm {
    Q_OBJECT
  public:
    explicit TFDemo16(TMainForm& main);
};

}  // namespace glow
