#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFRunView : public TForm {
    Q_OBJECT
public:
    explicit TFRunView(TMainForm& main);
};

}  // namespace glow
