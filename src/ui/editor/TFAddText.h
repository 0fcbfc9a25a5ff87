#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFAddText : public TForm {
    Q_OBJECT
public:
    explicit TFAddText(TMainForm& main);
};

}  // namespace glow
