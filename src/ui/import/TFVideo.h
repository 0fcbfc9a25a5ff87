#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFVideo : public TForm {
    Q_OBJECT
  public:
    explicit TFVideo(TMainForm& main);
};

}  // namespace glow
