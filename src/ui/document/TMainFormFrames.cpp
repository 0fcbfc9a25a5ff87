// The frame list and thumbnail strip of the main window.
#include "ui/app/TMainForm.h"

namespace glow {

void TMainForm::SelectFrame(int position, bool force) {}
void TMainForm::ClearThumbs() {}
void TMainForm::LoadThumbs() {}
void TMainForm::DrawThumbs() {}
void TMainForm::InvalidateThumbs() {}

void TMainForm::ImageScrollChange() {
    if (!document().exists()) return;
    document().setCurrentFrame(ImageScroll->value());
    SelectFrame(ImageScroll->value(), false);
    ClearThumbs();
    LoadThumbs();
    document().loadWorkFrame();
    RenderWorkFrame();
}

void TMainForm::SBInsertClick() {}
void TMainForm::SBDeleteClick() {}
void TMainForm::SBCutClick() {}
void TMainForm::SBCopyClick() {}
void TMainForm::SBPasteClick() {}
void TMainForm::SBUpClick() {}
void TMainForm::SBDownClick() {}
void TMainForm::DeleteAllFrames1Click() {}
void TMainForm::ApplyMaskFilter1Click() {}

void TMainForm::sTBSpeedChange() {
    if (!document().exists()) return;
    document().frameStore().setSpeed(static_cast<uint8_t>(sTBSpeed->value()));
    document().modified = true;
}

}  // namespace glow
