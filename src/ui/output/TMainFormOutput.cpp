// Controller output from the main window: the data image, the upload and the port menu.
#include "ui/app/TMainForm.h"

namespace glow {

bool TMainForm::BuildOutput() { return true; }
void TMainForm::Sendon56KClick() {}
void TMainForm::ComClick(int number) { comPort_ = number; }

}  // namespace glow
