#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFIntensity : public TForm {
    Q_OBJECT
public:
    explicit TFIntensity(TMainForm& main);
};

}  // namespace glow
