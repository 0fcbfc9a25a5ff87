// The windows created at start-up, and the launchers that show them from the main window.
#include <QAction>
#include <QToolButton>

#include "core/app/SignEditorHandover.h"
#include "platform/Dialogs.h"
#include "ui/app/TAboutBox.h"
#include "ui/app/TMainForm.h"
#include "ui/document/FramesArea.h"
#include "ui/document/TFCopy.h"
#include "ui/document/TFDelete.h"
#include "ui/document/TFDemoAnim.h"
#include "ui/document/TFIntensity.h"
#include "ui/document/TFSign.h"
#include "ui/editor/CanvasArea.h"
#include "ui/editor/TFAddText.h"
#include "ui/effects/TFBorder.h"
#include "ui/effects/TFMove.h"
#include "ui/import/TFGif.h"
#include "ui/import/TFSwf.h"
#include "ui/import/TFVideo.h"
#include "ui/output/OutputArea.h"
#include "ui/output/TFCocyfile.h"
#include "ui/output/TFProgSelect.h"
#include "ui/output/TFRunView.h"
#include "ui/output/TFView.h"
#include "ui/output/TFWiring.h"
#include "ui/signs/TFAddText32.h"
#include "ui/signs/TFDemo16.h"
#include "ui/signs/TFDemo32.h"
#include "ui/signs/TFMovProp.h"
#include "ui/signs/TFMovProp32.h"
#include "ui/signs/TFRotProp.h"
#include "ui/signs/TFRotProp32.h"
#include "ui/signs/TFScroll.h"
#include "ui/signs/TFkey.h"
#include "ui/signs/TGraphic.h"
#include "ui/signs/TGraphic32.h"
#include "ui/signs/TMainForm16.h"
#include "ui/signs/TMainForm32.h"
#include "ui/transitions/TFEffect.h"

namespace glow {

// Builds each secondary window once and records it in forms_.all as well as in its own field, so
// describeChildren reaches every form; the canvas, the program selector and the two FSign
// connections are set up only after all forms exist, because each one takes a form pointer made
// here.
void TMainForm::createForms() {
    // The generic lambda returns the pointer it was given, with its concrete type, so each typed
    // field and forms_.all hold the same object.
    auto add = [this](auto* form) {
        forms_.all.push_back(form);
        return form;
    };
    forms_.AboutBox = add(new TAboutBox(*this));
    forms_.FDemoAnim = add(new TFDemoAnim(*this));
    forms_.FSign = add(new TFSign(*this));
    forms_.FAddText = add(new TFAddText(*this));
    forms_.FCocyfile = add(new TFCocyfile(*this));
    forms_.FMove = add(new TFMove(*this));
    forms_.FEffect = add(new TFEffect(*this));
    forms_.FBorder = add(new TFBorder(*this));
    forms_.MainForm16 = add(new TMainForm16(*this));
    forms_.FMovProp = add(new TFMovProp(*this));
    forms_.FRotProp = add(new TFRotProp(*this));
    forms_.Graphic = add(new TGraphic(*this));
    forms_.FDemo16 = add(new TFDemo16(*this));
    forms_.FScroll = add(new TFScroll(*this));
    forms_.Fkey = add(new TFkey(*this));
    forms_.MainForm32 = add(new TMainForm32(*this));
    forms_.FMovProp32 = add(new TFMovProp32(*this));
    forms_.FRotProp32 = add(new TFRotProp32(*this));
    forms_.Graphic32 = add(new TGraphic32(*this));
    forms_.FDemo32 = add(new TFDemo32(*this));
    forms_.FAddText32 = add(new TFAddText32(*this));
    forms_.FWiring = add(new TFWiring(*this));
    forms_.FSwf = add(new TFSwf(*this));
    forms_.FGif = add(new TFGif(*this));
    forms_.FCopy = add(new TFCopy(*this));
    forms_.FVideo = add(new TFVideo(*this));
    forms_.FView = add(new TFView(*this));
    forms_.FProgSelect = add(new TFProgSelect(*this));
    forms_.FRunView = add(new TFRunView(*this));
    forms_.FIntensity = add(new TFIntensity(*this));
    forms_.FDelete = add(new TFDelete(*this));
    // Every form's named children get a description only after all of them are built, so no form
    // is missed.
    for (TForm* f : forms_.all) describeChildren(f);

    canvas_->attachTextDialog(forms_.FAddText);
    forms_.FProgSelect->attachOutput(*output_);
    // The sign setup's Wiring and Design View buttons, for the size typed so far.
    connect(forms_.FSign, &TFSign::wiringRequested, this, [this](int width, int height) {
        // The size comes from the signal, which carries what the sign setup has typed so far, not
        // the document's size; it is set before prepareOpen, in the same order OpenWiringClick
        // uses.
        forms_.FWiring->setSignSize(width, height);
        forms_.FWiring->prepareOpen();
        forms_.FWiring->showModal();
    });
    connect(forms_.FSign, &TFSign::designViewRequested, this, [this](int width, int height) {
        forms_.FView->setSignSize(width, height);
        forms_.FView->showModal();
    });
}

// Each launched window's result is ignored: the refresh member runs however the window was closed.
// With advance set and current frame 4, the frame then becomes 5.
template <typename Dialog>
void TMainForm::launch(Dialog* dialog, void (TMainForm::*after)(), bool advance) {
    SettleFloating();  // the launched window may change the frame under a floating block
    dialog->showModal();
    // A null member pointer skips the refresh step.
    if (after) (this->*after)();
    if (advance) setCurrentFrame(document().currentFrame() + 1);
}

void TMainForm::Exit1Click() { close(); }
void TMainForm::About1Click() { forms_.AboutBox->showModal(); }
// Imports and Move refresh with RefreshA; the frame-editing windows further down use RefreshB.
void TMainForm::BBLoadgifClick() { launch(forms_.FGif, &TMainForm::RefreshA); }
void TMainForm::BBLoadSWFClick() { launch(forms_.FSwf, &TMainForm::RefreshA); }
void TMainForm::BBmovieClick() { launch(forms_.FVideo, &TMainForm::RefreshA); }
void TMainForm::BBMoveClick() { launch(forms_.FMove, &TMainForm::RefreshA); }
// Effect and Border also step on to the next frame after their refresh.
void TMainForm::BBEffectClick() { launch(forms_.FEffect, &TMainForm::RefreshB, true); }
void TMainForm::BBorderClick() { launch(forms_.FBorder, &TMainForm::RefreshB, true); }
void TMainForm::DeleteFrames1Click() { launch(forms_.FDelete, &TMainForm::RefreshB); }
void TMainForm::CopyFrame1Click() { launch(forms_.FCopy, &TMainForm::RefreshB); }
void TMainForm::ChangeIntensity1Click() { launch(forms_.FIntensity, &TMainForm::RefreshB); }
// Shown without launch(): no floating block is settled and nothing is refreshed afterwards.
void TMainForm::ProgramSelect1Click() { forms_.FProgSelect->showModal(); }

// Design View is sized from the document each time it opens, so a resized document is shown at its
// new size.
void TMainForm::ViewDesign1Click() {
    forms_.FView->setSignSize(document().width(), document().height());
    forms_.FView->showModal();
}

// From the main window the wiring uses the document's size, whereas the sign setup's button passes
// the size typed so far.
void TMainForm::OpenWiringClick() {
    forms_.FWiring->setSignSize(document().width(), document().height());
    forms_.FWiring->prepareOpen();
    forms_.FWiring->showModal();
    // Wiring lives in the project file: a change unsaved would be lost without asking.
    if (forms_.FWiring->changed()) document().modified = true;
}

// The document is copied before the player is shown, so the player starts from the state at the
// moment of the click.
void TMainForm::SBDemoClick() {
    // The player is modeless: the timer goes off while it is placed and shown, then on again at once.
    CopyDocumentForPreview();
    forms_.FDemoAnim->ShowDemoMovie();
    Timer1->start();
}

// Forwards to the player with no copy and no timer restart.
void TMainForm::ShowDemoMovie() { forms_.FDemoAnim->ShowDemoMovie(); }

// The run view is modal, so Timer1 is restarted only after it closes.
void TMainForm::RunView1Click() {
    CopyDocumentForPreview();
    forms_.FRunView->showModal();
    Timer1->start();
}

// When BuildOutput fails nothing is shown; the program slot is read only after a build that
// succeeded.
void TMainForm::WritetoMMCClick() {
    if (!output_->BuildOutput()) return;
    forms_.FCocyfile->setProgramSlot(output_->programSlot());
    forms_.FCocyfile->showModal();
}

// Nothing happens with no document or when signEditorEnabled rejects its size. The target depends
// on the height alone; any target other than Rows16 or Rows32 opens nothing.
void TMainForm::BBTesraClick() {
    const Document& doc = document();
    if (!doc.exists() || !signEditorEnabled(doc.width(), doc.height())) return;
    const SignEditorTarget target = signEditorTarget(doc.height());
    if (target == SignEditorTarget::Rows16) {
        forms_.MainForm16->HandOver(doc);
        forms_.MainForm16->showModal();
    } else if (target == SignEditorTarget::Rows32) {
        // Only the 32-row editor can refuse the handover: its Status is tested, and on failure the
        // message is shown and the editor stays closed.
        if (const Status taken = forms_.MainForm32->HandOver(doc); !taken) {
            Dialogs::current().message(this, QString::fromStdString(taken.error().message));
            return;
        }
        forms_.MainForm32->showModal();
    }
}

}  // namespace glow
