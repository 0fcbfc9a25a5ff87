/*
 * Declares the About dialog, which its constructor builds whole.
 */
#pragma once
#include "ui/common/TForm.h"

namespace glow {

class TAboutBox : public TForm {
    Q_OBJECT
  public:
    explicit TAboutBox(MainWindow& main);
};

}  // namespace glow
