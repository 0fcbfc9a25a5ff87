#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TAboutBox : public TForm {
    Q_OBJECT
  public:
    explicit TAboutBox(TMainForm& main);
};

}  // namespace glow
