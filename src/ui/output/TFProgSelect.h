#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TFProgSelect : public TForm {
    Q_OBJECT
  public:
    explicit TFProgSelect(MainWindow& main);
};

}  // namespace glow
