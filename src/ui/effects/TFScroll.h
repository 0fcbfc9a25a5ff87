/*
 * Declares a TForm subclass whose only member is its constructor.
 */
#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TFScroll : public TForm {
    Q_OBJECT
  public:
    explicit TFScroll(MainWindow& main);
};

}  // namespace glow
