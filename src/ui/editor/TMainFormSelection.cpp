// The floating selection, the text stamp and picture loading of the main window.
#include "ui/app/TMainForm.h"

namespace glow {

void TMainForm::SBTextClick() { document().editor.currentTool = ToolText; }
void TMainForm::SBPicClick() {}

}  // namespace glow
