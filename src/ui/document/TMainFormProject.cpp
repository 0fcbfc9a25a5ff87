// Saving and opening project files from the main window.
#include "ui/app/TMainForm.h"

namespace glow {

// Until project files can be written, nothing counts as saved, so a "Yes" to
// "Save changes?" stops the command instead of losing the document.
bool TMainForm::FilesaveClick() { return false; }
bool TMainForm::SaveAs1Click() { return false; }
void TMainForm::SBLoadClick() {}

}  // namespace glow
