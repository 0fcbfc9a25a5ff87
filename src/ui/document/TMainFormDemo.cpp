// The main window's Demo: the document played in the preview player.
#include "ui/app/TMainForm.h"

namespace glow {

void TMainForm::SBDemoClick() {}

}  // namespace glow
