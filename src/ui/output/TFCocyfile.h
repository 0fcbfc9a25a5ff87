#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFCocyfile : public TForm {
    Q_OBJECT
public:
    explicit TFCocyfile(TMainForm& main);
};

}  // namespace glow
