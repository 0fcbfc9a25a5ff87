#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFBorder : public TForm {
    Q_OBJECT
  public:
    explicit TFBorder(TMainForm& main);
};

}  // namespace glow
