#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFDemo32 : public TForm {
    Q_OBJECT
  public:
    explicit TFDemo32(TMainForm& main);
};

}  // namespace glow
