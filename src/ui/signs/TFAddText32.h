#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFAddText32 : public TForm {
    Q_OBJECT
  public:
    explicit TFAddText32(TMainForm& main);
};

}  // namespace glow
