#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TFAddText32 : public TForm {
    Q_OBJECT
  public:
    explicit TFAddText32(MainWindow& main);
};

}  // namespace glow
