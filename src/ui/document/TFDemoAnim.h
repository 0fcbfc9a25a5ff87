#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFDemoAnim : public TForm {
    Q_OBJECT
public:
    explicit TFDemoAnim(TMainForm& main);
};

}  // namespace glow
