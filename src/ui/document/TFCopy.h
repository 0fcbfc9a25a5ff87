#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFCopy : public TForm {
    Q_OBJECT
public:
    explicit TFCopy(TMainForm& main);
};

}  // namespace glow
