#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFGif : public TForm {
    Q_OBJECT
  public:
    explicit TFGif(TMainForm& main);
};

}  // namespace glow
