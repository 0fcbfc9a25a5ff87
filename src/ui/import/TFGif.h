#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TFGif : public TForm {
    Q_OBJECT
  public:
    explicit TFGif(MainWindow& main);
};

}  // namespace glow
