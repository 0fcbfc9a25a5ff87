#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TFBorder : public TForm {
    Q_OBJECT
  public:
    explicit TFBorder(MainWindow& main);
};

}  // namespace glow
