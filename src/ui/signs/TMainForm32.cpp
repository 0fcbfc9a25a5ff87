/*
 * Sets up the 32-row sign editor on the shared SignEditorForm layout and adds a size box and an
 * Image Mode, in which an ImageModePanel grid replaces the typed message and its preview. HandOver
 * works out the grid from the document's size before it stores anything. New or reopened effects
 * are planned, edited in the 32-row dialogs as EffectSlot values, and stored in EffectList;
 * graphic effects are refused in Image Mode. Simulate and Applay are enabled from
 * simulateEnabled32, and commandsOn_ keeps its last answer when that gives none. Applay closes the
 * editor before the player is shown.
 */
#include "ui/signs/TMainForm32.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "core/document/Document.h"
#include "core/signs/ProgramPacket.h"
#include "platform/Dialogs.h"
#include "ui/common/CanvasWidget.h"
#include "ui/common/MainWindow.h"
#include "ui/signs/ImageModePanel.h"
#include "ui/signs/TFDemo32.h"
#include "ui/signs/TFMovProp32.h"
#include "ui/signs/TFRotProp32.h"
#include "ui/signs/TGraphic32.h"

namespace glow {

TMainForm32::TMainForm32(MainWindow& main)
    : SignEditorForm(main, SignFamily::Rows32, QStringLiteral("MainForm32")) {
    setMinimumSize(808, 480);
    buildShared(false);
    BMLeft->setText(QStringLiteral("Move Left"));
    BMRight->setText(QStringLiteral("Move Right"));
    // BMright is the same button as BMRight under a second name.
    BMright = BMRight;
    nameControl(BMLeft, QStringLiteral("BMLeft"));
    nameControl(BMright, QStringLiteral("BMright"));
    BEdit->setText(QStringLiteral("  Edit  "));
    SBDemo32 = simulateButton;
    nameControl(SBDemo32, QStringLiteral("SBDemo32"), QStringLiteral("Simulate"));
    ActSimulate = new QAction(QStringLiteral("Simulate"), this);
    ActSimulate->setObjectName(QStringLiteral("ActSimulate"));
    SBDemo32->setDefaultAction(ActSimulate);
    connect(ActSimulate, &QAction::triggered, this, &TMainForm32::ActSimulateExecute);
    REdit32 = memo;
    nameControl(REdit32, QStringLiteral("REdit32"), QStringLiteral("Message"));
    BOK->setText(QStringLiteral("Applay"));
    nameControl(BOK, QStringLiteral("BOK"));
    BCancel = cancelButton;
    nameControl(BCancel, QStringLiteral("BCancel"));

    auto* sizeRow = new QHBoxLayout;
    CSize = new QComboBox(TSSignFonts);
    nameControl(CSize, QStringLiteral("CSize"));
    // The size items come from SignSizeNames in order, so a combo index is the index
    // text().chooseSize takes.
    for (std::string_view s : SignSizeNames) CSize->addItem(QString::fromLatin1(s.data(), s.size()));
    auto* sizeLabel = new QLabel(QStringLiteral("&Size"), TSSignFonts);
    sizeLabel->setBuddy(CSize);
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(CSize);
    sizeRow->addStretch();
    signFontsLayout_->addLayout(sizeRow);
    signFontsLayout_->addStretch();
    connect(CSize, &QComboBox::currentIndexChanged, this, &TMainForm32::CSizeChange);
    // The window-font message is the 16 editor's: its tab cannot be chosen here.
    connect(PCFont, &QTabWidget::currentChanged, this, [this](int) {
        if (onWindowFontsTab()) PCFont->setCurrentWidget(TSSignFonts);
    });

    CBimage = new QCheckBox(QStringLiteral("Image Mode"), this);
    nameControl(CBimage, QStringLiteral("CBimage"));
    connect(CBimage, &QCheckBox::toggled, this, &TMainForm32::CBimageClick);
    // The checkbox goes before the last two widgets of the family row.
    familyRow_->insertWidget(familyRow_->count() - 2, CBimage);

    ImageMode = new ImageModePanel(this);
    ScrollBox = ImageMode->ScrollBox;
    Image32 = ImageMode->Image32;
    ScrollBox->setFixedSize(kGridBox);
    // The image panel goes at position 2 of the outer layout.
    outer_->insertWidget(2, ImageMode);
    connect(ImageMode, &ImageModePanel::statusText, this, [this](int panel, const QString& t) {
        // The panel number picks the status label; a missing label is skipped.
        if (QLabel* l = statusPanels[static_cast<size_t>(panel)]) l->setText(t);
    });

    // Another application taking the focus closes a graphics picker that holds it (the
    // players stop themselves when they lose the focus).
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Any state other than active counts as deactivation, including hidden and suspended.
        if (state != Qt::ApplicationActive) ApplicationDeactivate();
    });
}

void TMainForm32::ApplicationDeactivate() {
    TGraphic32* picker = forms().Graphic32;
    // Only a picker that is visible and holds the focus is flagged.
    if (picker && picker->isVisible() && picker->isActiveWindow()) picker->PickerCloseRequest = true;
}

Status TMainForm32::HandOver(const Document& doc) {
    // On failure the error is returned before any sign field or the grid changes.
    auto grid = prepareSign32Grid(kGridBox.width(), kGridBox.height(), doc.width(), doc.height());
    if (!grid) return grid.error();
    Sign32Width = doc.width();
    Sign32Height = doc.height();
    Sign32ColorType = handoverColorType(SignEditorTarget::Rows32, doc.colorType());
    setGrid(*grid);
    return {};
}

void TMainForm32::setGrid(const Sign32Grid& grid) {
    Grid = grid;
    ImageMode->setSign(grid.width, grid.height, Sign32ColorType, grid.cellSize);
}

void TMainForm32::CBimageClick() {
    const bool on = CBimage->isChecked();
    if (on) {
        // Every effect goes; Simulate and Applay wait for the next one.
        while (effectCount() > 0) BRemoveClick();
        BRemove->setEnabled(false);
        PCFont->setCurrentWidget(TSSignFonts);
    }
    // The typed message stays until an image message is stored in its place (Simulate,
    // Applay); then turning the mode off starts a new one, as image bytes are never read as
    // text.
    if (on)
        showMemoCaption(QStringLiteral("<Image Mode>"));
    else if (!showTypedMessage())
        startPictureMessage(QString());
    ImageMode->setImageMode(on);
    // The grid takes the preview strip's place (an image has no preview line).
    PbPrv->setVisible(!on);
    showImageArea(on);
    REdit32->setEnabled(!on);
    // Font, size, red pen and the scroll buttons only affect typed text, so they are off in Image
    // Mode.
    for (QWidget* w : std::initializer_list<QWidget*>{SLeft, SRight, CFont, CSize, CRed}) w->setEnabled(!on);
    if (on) {
        // Commands are turned off directly; updateCommands then disables Simulate and Applay until
        // simulateEnabled32 says otherwise.
        commandsOn_ = false;
        updateCommands();
    } else {
        REdit32->setFocus();
    }
}

void TMainForm32::showImageArea(bool on) {
    // The grid box gets its full height back first, so a box shrunk on an earlier show does not
    // stay short.
    ScrollBox->setFixedHeight(kGridBox.height());
    if (!on) {
        // The pointer's readout belongs to the grid.
        statusPanels[0]->clear();
        statusPanels[2]->clear();
        // The window gives back the height (and the place) it had before the grid was shown.
        if (beforeImage_.isValid()) {
            // Only the height and the vertical position are restored; the width is left as the
            // user has it.
            resize(width(), beforeImage_.height());
            if (movedForImage_) move(x(), beforeImage_.y());
        }
        beforeImage_ = QRect();
        movedForImage_ = false;
        return;
    }
    // A hidden window has no place on the screen to fit, so nothing is saved or grown.
    if (!isVisible()) return;
    beforeImage_ = QRect(pos(), size());
    // The window grows to show the grid whole, as far as the screen has room for it: below
    // that the grid's box gets lower and scrolls, so the memo, the buttons and the status bar
    // stay on the screen.
    const QRect room = screen()->availableGeometry();
    // frame is the height of the window frame and title bar around the client area.
    const int frame = frameGeometry().height() - height();
    const int most = room.height() - frame;
    int wanted = std::max(height(), sizeHint().height());
    if (wanted > most) {
        // The box shrinks by exactly the overflow, but never below kMinGridBoxHeight. For example,
        // an overflow of 120 pixels makes it 120 pixels lower.
        ScrollBox->setFixedHeight(std::max(kGridBox.height() - (wanted - most), kMinGridBoxHeight));
        layout()->activate();
        // After the layout takes the new box height, the window asks for the smaller hint, capped
        // by the screen but never below the minimum hint.
        wanted = std::max(minimumSizeHint().height(), std::min(most, sizeHint().height()));
    }
    resize(width(), wanted);
    // Moved up as far as it must to keep its bottom on the screen.
    const int bottom = y() + wanted + frame;
    // QRect's bottom() is inclusive, so room.bottom() + 1 is the first row below the usable area.
    if (bottom > room.bottom() + 1) {
        // For example, with room.top 0, bottom 1079, wanted 900 and frame 30, the top moves to
        // 1080 - 930 = 150 if it was lower.
        move(x(), std::max(room.top(), room.bottom() + 1 - wanted - frame));
        movedForImage_ = true;
    }
}

void TMainForm32::EncodeImageMessage() {
    if (const Status s = text().message().setPictureMessage(ImageMode->EncodeImageMessage()); !s)
        Dialogs::current().message(this, QString::fromStdString(s.error().message));
}

SignDemoForm* TMainForm32::player() { return forms().FDemo32; }

void TMainForm32::FormShow() {
    connectPlayer();
    // The work-area limits are handed to all three dialogs on every show, since the sign size can
    // change between hand-overs.
    forms().FMovProp32->setWorkAreaLimits(Sign32Width, Sign32Height);
    forms().FRotProp32->setWorkAreaLimits(Sign32Width, Sign32Height);
    forms().Graphic32->setWorkAreaLimits(Sign32Width, Sign32Height);
    forms().Graphic32->SignColorType = Sign32ColorType;
    ImageMode->setTextDialog(forms().FAddText32);
    if (CBimage->isChecked()) {
        // Blocking signals keeps setChecked from running CBimageClick through toggled; it is then
        // called once by hand to restore the text layout.
        const QSignalBlocker quiet(CBimage);
        CBimage->setChecked(false);
        CBimageClick();
    }
    ImageMode->setImageMode(false);
    ImageMode->SBSelClick();
    startNewMessage();
    commandsOn_ = false;
    updateCommands();
    RunPreviewPacket();
}

void TMainForm32::updateCommands() {
    const bool memoHasText = !REdit32->toPlainText().isEmpty();
    // When simulateEnabled32 gives no answer, commandsOn_ keeps its previous value.
    if (const std::optional<bool> on = simulateEnabled32(effectCount(), memoHasText, imageMode()))
        commandsOn_ = *on;
    SBDemo32->setEnabled(commandsOn_ && !playing_);
    ActSimulate->setEnabled(commandsOn_ && !playing_);
    BOK->setEnabled(commandsOn_ && !playing_);
}

void TMainForm32::showSize(int index) {
    // The blocker keeps a size shown from the text from running CSizeChange and re-encoding it.
    const QSignalBlocker quiet(CSize);
    CSize->setCurrentIndex(index);
}

void TMainForm32::CSizeChange(int index) {
    // An index of -1 comes from a cleared combo box and is ignored.
    if (index < 0) return;
    text().chooseSize(index);
    if (caretInsideText()) reencodeAtCaret();
}

void TMainForm32::colourPicked(ColorSelect* picker, int pen) {
    // The chosen colour is snapped to one the sign's colour type can show before it is used as the
    // stamp pen.
    picker->setColor(snapPickedColour(Sign32ColorType, picker->color()));
    ImageMode->setStampForeground(pen);
    RunPreviewPacket();
}

bool TMainForm32::storeSlot(int row, const EffectSlot& slot) {
    if (!EffectList.store(row, slot)) return false;
    setRowName(row, slot.code);
    return true;
}

bool TMainForm32::openNewEffect(int code) {
    const EffectDialogPlan plan = planNewEffect(SignFamily::Rows32, code, forms().FMovProp32->settings());
    const int row = EffectList.count();
    // The slot is read as the list holds it at the append row and given to the dialog as its
    // starting point.
    const EffectSlot current = EffectList.slot(row);
    std::optional<EffectSlot> made;
    switch (plan.dialog) {
        case EffectDialog::Move:
            made = forms().FMovProp32->ShowNewEffect(code, plan.move, current);
            break;
        case EffectDialog::Rotate:
            made = forms().FRotProp32->ShowNewEffect(code, plan.rotate, current);
            break;
        case EffectDialog::Graphic: {
            // Graphic effects cannot be added in Image Mode.
            if (imageMode()) return false;
            TGraphic32* g = forms().Graphic32;
            g->GraphicCount = graphicEffectCount32(Sign32ColorType);
            g->GraphicStartIndex = 0;
            made = g->ShowNewEffect(code, current);
            break;
        }
        // Any other plan adds nothing, including add-at-once.
        default:
            return false;
    }
    return made && storeSlot(row, *made);
}

void TMainForm32::openRowEffect(int row) {
    const EffectSlot slot = EffectList.slot(row);
    const EffectDialogPlan plan =
        planReopenEffect(SignFamily::Rows32, slot.code, slot.parameter, forms().FMovProp32->settings());
    std::optional<EffectSlot> edited;
    switch (plan.dialog) {
        case EffectDialog::Move:
            edited = forms().FMovProp32->ShowEditEffect(slot, plan.move);
            break;
        case EffectDialog::Rotate:
            edited = forms().FRotProp32->ShowEditEffect(slot, plan.rotate);
            break;
        case EffectDialog::Graphic:
            // The graphic count is set again on every reopen because it depends on the colour
            // type.
            forms().Graphic32->GraphicCount = graphicEffectCount32(Sign32ColorType);
            edited = forms().Graphic32->ShowEditEffect(slot);
            break;
        default:
            break;
    }
    if (edited) storeSlot(row, *edited);
}

void TMainForm32::playMessage(bool generateFrames) {
    // A memo showing the Image Mode caption means the grid is the message, so it is encoded first.
    if (REdit32->toPlainText() == QStringLiteral("<Image Mode>")) EncodeImageMessage();
    const auto packet =
        BuildProgramPacket32(text().message().displayStream(), EffectList, Sign32Width, Sign32Height);
    if (!packet) {
        Dialogs::current().message(this, QString::fromStdString(packet.error().message));
        return;
    }
    // Applay: the editor closes first, then the player is shown.
    const SignHandover sign = handover();
    if (generateFrames) accept();
    forms().FDemo32->playProgram(*packet, generateFrames, sign);
}

std::optional<Picture> TMainForm32::previewPicture(const SignHandover& sign) {
    // A packet that cannot be built gives no preview instead of an error message.
    const auto packet = BuildPreviewPacket32(text().message().displayStream(), Sign32Width, Sign32Height);
    if (!packet) return std::nullopt;
    return forms().FDemo32->RefreshPreview(*packet, sign);
}

}  // namespace glow
