#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TFVideo : public TForm {
    Q_OBJECT
  public:
    explicit TFVideo(MainWindow& main);
};

}  // namespace glow
