/*
 * Declares the move-properties dialog TFMovProp, built from the main window.
 */
#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TFMovProp : public TForm {
    Q_OBJECT
  public:
    explicit TFMovProp(MainWindow& main);
};

}  // namespace glow
