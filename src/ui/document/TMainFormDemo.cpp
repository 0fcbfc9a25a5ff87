// The main window's Demo: the document played in the preview player.
#include "ui/app/TMainForm.h"
#include "ui/document/TFDemoAnim.h"

namespace glow {

void TMainForm::SBDemoClick() {
    // The player is modeless: the timer goes off while it is placed and shown, then on again at once.
    CopyDocumentForPreview();
    forms_.FDemoAnim->ShowDemoMovie();
    Timer1->start();
}

}  // namespace glow
