#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFDelete : public TForm {
    Q_OBJECT
public:
    explicit TFDelete(TMainForm& main);
};

}  // namespace glow
