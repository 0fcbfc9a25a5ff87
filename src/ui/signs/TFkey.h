#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TFkey : public TForm {
    Q_OBJECT
  public:
    explicit TFkey(MainWindow& main);
};

}  // namespace glow
