/*
 * Sets up the 16-row sign editor on the shared SignEditorForm layout, adds an inline-graphic
 * button, and links effects to their property dialogs. A new or reopened effect is first planned
 * by planNewEffect or planReopenEffect; runDialog then runs the matching dialog and turns its
 * result into an EffectEntry that is stored in EffectList. FormShow reads the width and colour
 * type that HandOver stored. Simulate and Apply build a program packet from the message stream,
 * the effect list and the BMP-scroll slots, and hand it to the 16-row player.
 */
#include "ui/signs/TMainForm16.h"

#include "core/document/Document.h"
#include "core/signs/ProgramPacket.h"
#include "platform/Dialogs.h"
#include "ui/common/MainWindow.h"
#include "ui/signs/TFDemo16.h"
#include "ui/signs/TFMovProp.h"
#include "ui/signs/TFRotProp.h"
#include "ui/signs/TFScroll.h"
#include "ui/signs/TGraphic.h"

namespace glow {

TMainForm16::TMainForm16(MainWindow& main)
    : SignEditorForm(main, SignFamily::Rows16, QStringLiteral("MainForm16")) {
    setMinimumSize(600, 300);
    buildShared(true);
    // These expose the shared widgets under the names this editor uses.
    SBWord = SBWord_;
    PoWord = PoWord_;
    BMLeft->setText(QStringLiteral("M_Left"));
    BMRight->setText(QStringLiteral("M_Right"));
    nameControl(BMLeft, QStringLiteral("BMLeft"));
    nameControl(BMRight, QStringLiteral("BMRight"));
    BEdit->setText(QStringLiteral(" Edit"));
    SBDemo = simulateButton;
    nameControl(SBDemo, QStringLiteral("SBDemo"), QStringLiteral("Simulate"));
    REdit = memo;
    nameControl(REdit, QStringLiteral("REdit"), QStringLiteral("Message"));
    BOK->setText(QStringLiteral("Apply"));
    nameControl(BOK, QStringLiteral("BOK"));
    Cancel = cancelButton;
    nameControl(Cancel, QStringLiteral("Cancel"));

    SGraph = new QToolButton(TSSignFonts);
    SGraph->setText(QStringLiteral("Graphic..."));
    nameControl(SGraph, QStringLiteral("SGraph"), QStringLiteral("Insert a graphic"));
    signFontsLayout_->addWidget(SGraph, 0, Qt::AlignLeft);
    signFontsLayout_->addStretch();
    connect(SGraph, &QToolButton::clicked, this, &TMainForm16::SGraphClick);
    connect(SBWord, &QToolButton::clicked, this, &TMainForm16::SBWordClick);
    connect(SBDemo, &QToolButton::clicked, this, &TMainForm16::ActSimulateExecute);
}

void TMainForm16::HandOver(const Document& doc) {
    Sign16Width = doc.width();
    // The height is always 16 rows, whatever the document says.
    Sign16Height = 16;
    Sign16ColorType = doc.colorType();
}

SignDemoForm* TMainForm16::player() { return forms().FDemo16; }

void TMainForm16::SBWordClick() { popUp(SBWord, PoWord); }

void TMainForm16::FormShow() {
    connectPlayer();
    startNewMessage();
    // Colour type 0 means one colour; any other value shows "3 Color" and enables the green pen.
    const bool colour = Sign16ColorType != 0;
    CGreen->setEnabled(colour);
    statusPanels[2]->setText(QStringLiteral("(%1*%2) %3")
                                 .arg(Sign16Height)
                                 .arg(Sign16Width)
                                 .arg(colour ? QStringLiteral("3 Color") : QStringLiteral("One Color")));
    updateCommands();
    RunPreviewPacket();
}

void TMainForm16::updateCommands() {
    // While the player runs, neither Simulate nor Apply can start another run.
    SBDemo->setEnabled(!playing_);
    BOK->setEnabled(!playing_);
}

// The row is named only when EffectList accepts the entry.
bool TMainForm16::storeEntry(int row, EffectEntry entry) {
    if (!EffectList.store(row, entry)) return false;
    setRowName(row, entry.code);
    return true;
}

// Runs the dialog the plan chose. reopened holds the stored parameter when an existing row is
// edited, and is empty for a new effect. It returns nothing on Cancel or when no dialog applies.
std::optional<EffectEntry> TMainForm16::runDialog(const EffectDialogPlan& plan, int code,
                                                  std::optional<uint8_t> reopened) {
    switch (plan.dialog) {
        case EffectDialog::Move:
            return forms().FMovProp->ShowEffect(code, plan.move);
        case EffectDialog::Rotate:
            return forms().FRotProp->ShowEffect(code, plan.rotate);
        case EffectDialog::AddAtOnce:
            // Add-at-once has no dialog; it is stored at once with parameter 0.
            return EffectEntry{static_cast<uint8_t>(code), 0};
        case EffectDialog::Graphic: {
            TGraphic* g = forms().Graphic;
            g->NewEffectCode = code;
            g->GraphicMode = 1;
            g->GraphicCount = graphicEffectCount16(Sign16ColorType);
            // A reopened effect decodes its picture index and double speed from the stored
            // parameter; a new effect starts at the first item at single speed.
            g->GraphicStartIndex = reopened ? graphicPictureIndex16(*reopened) : 0;
            g->setDoubleSpeed(reopened ? graphicDoubleSpeed16(*reopened) : false);
            if (!g->ShowPicker()) return std::nullopt;
            // The choice is packed back into one parameter byte, so reopening the row shows the
            // same choice.
            return EffectEntry{static_cast<uint8_t>(code),
                               graphicParameter16(g->SelectedGraphic, g->doubleSpeed())};
        }
        case EffectDialog::BmpScroll: {
            TFScroll* s = forms().FScroll;
            s->NewEffectCode = code;
            // A new scroll starts at slot 1 with speed item 3.
            s->CurrentPictureSlot = reopened ? bmpScrollSlot(*reopened) : 1;
            s->setSpeedIndex(reopened ? bmpScrollSpeedIndex(*reopened) : 3);
            if (!s->ShowPicker()) return std::nullopt;
            return EffectEntry{static_cast<uint8_t>(code),
                               bmpScrollParameter(s->CurrentPictureSlot, s->speedIndex())};
        }
        case EffectDialog::None:
            break;
    }
    return std::nullopt;
}

bool TMainForm16::openNewEffect(int code) {
    const EffectDialogPlan plan = planNewEffect(SignFamily::Rows16, code, forms().FMovProp->settings());
    const std::optional<EffectEntry> entry = runDialog(plan, code, std::nullopt);
    // A new effect is appended at the row after the last one. The result is false on Cancel or
    // when EffectList refuses the entry.
    return entry && storeEntry(EffectList.count(), *entry);
}

void TMainForm16::openRowEffect(int row) {
    const EffectEntry e = EffectList.entry(row);
    const EffectDialogPlan plan =
        planReopenEffect(SignFamily::Rows16, e.code, e.parameter, forms().FMovProp->settings());
    // An edited effect goes back into the same row.
    if (const std::optional<EffectEntry> edited = runDialog(plan, e.code, e.parameter))
        storeEntry(row, *edited);
}

void TMainForm16::SGraphClick() {
    TGraphic* g = forms().Graphic;
    g->NewEffectCode = effect::kInlineGraphic;
    // Mode 0 makes the picker offer inline symbols instead of effect animations.
    g->GraphicMode = 0;
    g->GraphicCount = kInlineGraphicCount;
    g->GraphicStartIndex = 0;
    if (!g->ShowPicker()) return;
    const QString t = REdit->toPlainText();
    const Status encoded =
        text().insertGraphic(t.toStdU16String(), REdit->caret(), static_cast<uint8_t>(g->SelectedGraphic));
    // An encoding error is reported, but the preview is still refreshed and the focus returned to
    // the memo.
    if (!encoded) Dialogs::current().message(this, QString::fromStdString(encoded.error().message));
    RunPreviewPacket();
    REdit->setFocus();
}

void TMainForm16::playMessage(bool generateFrames) {
    const auto packet =
        BuildProgramPacket16(text().message().displayStream(), EffectList, forms().FScroll->Slots);
    if (!packet) {
        Dialogs::current().message(this, QString::fromStdString(packet.error().message));
        return;
    }
    // Apply: the player is handed the program first, then the editor closes.
    forms().FDemo16->playProgram(*packet, generateFrames, handover());
    // Only Apply (generateFrames) closes the editor; Simulate keeps it open.
    if (generateFrames) accept();
}

std::optional<Picture> TMainForm16::previewPicture(const SignHandover& sign) {
    // A packet that cannot be built gives no preview instead of an error message.
    const auto packet = BuildPreviewPacket16(text().message().displayStream());
    if (!packet) return std::nullopt;
    return forms().FDemo16->RefreshPreview(*packet, sign);
}

}  // namespace glow
