/*
 * Runs the BMP scroll effect's dialog: five picture slots, each chosen by a checkable button in an
 * exclusive group and emptied by its Clear button, the chosen slot drawn centred in a 170-pixel
 * square, and a speed list of four steps. ShowEffect takes the sign's width and colour type, picks
 * slot and speed from a reopened parameter or from the defaults, runs the dialog modally and on OK
 * packs slot and speed into the entry's parameter. Load, Save, Invert and the preview all act on
 * the slot CurrentPictureSlot names, read through current().
 */
#include "ui/signs/TFScroll.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/signs/EffectCatalog.h"
#include "core/signs/PictureSlotEncoding.h"
#include "platform/BmpFile.h"
#include "platform/Dialogs.h"
#include "platform/DiskSync.h"
#include "platform/PictureIO.h"
#include "ui/common/FormBuilders.h"

namespace glow {

namespace {
// A slot picture larger than this square gets negative offsets, so its middle is what shows.
constexpr int kImageSide = 170;
}  // namespace

TFScroll::TFScroll(MainWindow& main) : TForm(main, QStringLiteral("FScroll"), QStringLiteral("BMP Scroll")) {
    // A fixed-size dialog with a title but without the title bar's close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    auto* slotGrid = new QGridLayout();
    PictureGroup = new QButtonGroup(this);
    PictureGroup->setExclusive(true);
    for (int k = 0; k < 5; ++k) {
        // Tags run 1 to 5 and serve as both the group id and the slot number; Slots is indexed by
        // tag - 1.
        const int tag = k + 1;
        QPushButton* pic =
            pushButton(this, QStringLiteral("SBPic%1").arg(tag), QStringLiteral("PICTURE %1").arg(tag));
        pic->setCheckable(true);
        PictureGroup->addButton(pic, tag);
        QPushButton* clr = pushButton(this, QStringLiteral("SBClr%1").arg(tag), QStringLiteral("Clear"));
        clr->setAccessibleName(QStringLiteral("Clear picture %1").arg(tag));
        clr->setToolTip(QStringLiteral("Empty picture slot %1").arg(tag));
        slotGrid->addWidget(pic, k, 0);
        slotGrid->addWidget(clr, k, 1);
        SBPic[static_cast<size_t>(k)] = pic;
        SBClr[static_cast<size_t>(k)] = clr;
        // Each Clear button captures its own tag, so one handler serves all five.
        connect(clr, &QPushButton::clicked, this, [this, tag] { SBClr1Click(tag); });
    }
    // The exclusive group also emits idToggled with false for the button it unchecks; only the
    // newly checked one acts.
    connect(PictureGroup, &QButtonGroup::idToggled, this, [this](int tag, bool on) {
        if (on) SBPic1Click(tag);
    });
    top->addLayout(slotGrid);
    Image1 = new QLabel(this);
    nameControl(Image1, QStringLiteral("Image1"), QStringLiteral("Picture"));
    Image1->setToolTip(QStringLiteral("The picture of the chosen slot"));
    Image1->setFixedSize(kImageSide, kImageSide);
    Image1->setFrameShape(QFrame::Box);
    top->addWidget(Image1);
    outer->addLayout(top);
    auto* grid = new QGridLayout();
    CSpeed = labelledCombo(this, grid, QStringLiteral("CSpeed"), QStringLiteral("Speed"));
    CSpeed->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // Index 3, speed 4, is the default, as in ShowEffect for a new effect.
    CSpeed->setCurrentIndex(3);
    outer->addLayout(grid);
    outer->addLayout(commandRow(this,
                                {{&BBLoad, QStringLiteral("BBLoad"), QStringLiteral("Load")},
                                 {&BBSave, QStringLiteral("BBSave"), QStringLiteral("Save")},
                                 {&SBInvert, QStringLiteral("SBInvert"), QStringLiteral("Invert")}},
                                {{&BBOK, QStringLiteral("BBOK"), QStringLiteral("OK")},
                                 {&BBCancel, QStringLiteral("BBCancel"), QStringLiteral("Cancel")}}));
    connect(BBLoad, &QPushButton::clicked, this, &TFScroll::BBLoadClick);
    connect(BBSave, &QPushButton::clicked, this, &TFScroll::BBSaveClick);
    connect(SBInvert, &QPushButton::clicked, this, &TFScroll::SBInvertClick);
    connect(BBOK, &QPushButton::clicked, this, &TFScroll::BBOKClick);
    connect(BBCancel, &QPushButton::clicked, this, &TFScroll::BBCancelClick);
}

PictureSlot& TFScroll::current() {
    // The clamped value is written back, so the array access stays in range: 0 becomes 1, 7
    // becomes 5.
    CurrentPictureSlot = std::clamp(CurrentPictureSlot, 1, 5);
    return Slots[static_cast<size_t>(CurrentPictureSlot - 1)];
}

// True only when the modal run ends accepted, as BBOKClick makes it.
bool TFScroll::ShowPicker() { return showModal() == QDialog::Accepted; }

std::optional<EffectEntry> TFScroll::ShowEffect(int signWidth, int colorType,
                                                std::optional<uint8_t> reopened) {
    Sign16Width = signWidth;
    Sign16ColorType = colorType;
    NewEffectCode = effect::kBmpScroll;
    // A reopened parameter gives back its slot and speed, and a decoded slot outside 1..5 falls
    // back to 1; a new effect starts at slot 1 with speed index 3.
    const int slot = reopened ? bmpScrollSlot(*reopened) : 1;
    CurrentPictureSlot = slot >= 1 && slot <= 5 ? slot : 1;
    setSpeedIndex(reopened ? bmpScrollSpeedIndex(*reopened) : 3);
    if (!ShowPicker()) return std::nullopt;
    // Slot and speed are taken as left at OK, so a reopened effect can come back with another
    // slot.
    return EffectEntry{effect::kBmpScroll, bmpScrollParameter(CurrentPictureSlot, speedIndex())};
}

void TFScroll::FormShow() {
    const std::string_view name = effectName(NewEffectCode);
    // The name is passed with its own length, so it need not be null-terminated.
    setWindowTitle(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    // Blocking stops setChecked from calling SBPic1Click; DrawSlot is called directly instead.
    const QSignalBlocker quiet(PictureGroup);
    if (QAbstractButton* b = PictureGroup->button(CurrentPictureSlot)) b->setChecked(true);
    DrawSlot();
}

void TFScroll::DrawSlot() {
    QPixmap pix(kImageSide, kImageSide);
    // White shows where the slot is empty or smaller than the square.
    pix.fill(Qt::white);
    {
        // Drawn on the white background here; BBSaveClick writes it on black.
        const QImage slot = imageFromPicture(slotPicture(current(), SlotBackground::White));
        QPainter p(&pix);
        if (!slot.isNull())
            p.drawImage((kImageSide - slot.width()) / 2, (kImageSide - slot.height()) / 2, slot);
    }
    Image1->setPixmap(pix);
}

void TFScroll::BBLoadClick() {
    const QString path = Dialogs::current().openFile(
        this, QStringLiteral("Open"), QString(),
        QStringLiteral("All (*.jpg *.bmp);;Bitmaps (*.bmp);;JPEG Image File (*.jpg)"));
    // An empty path leaves the slot as it was.
    if (path.isEmpty()) return;
    const auto picture = loadPicture(path);
    if (!picture) {
        // A file that fails to load is reported as an error and the slot is kept.
        Dialogs::current().error(this, QString::fromStdString(picture.error().message));
        return;
    }
    // The picture is fitted to the 16 sign's width, and any nonzero colour type counts as colour;
    // a picture the slot cannot take is reported as a message and the slot is kept.
    auto slot = PictureToSlot(*picture, Sign16Width, Sign16ColorType != 0);
    if (!slot) {
        Dialogs::current().message(this, QString::fromStdString(slot.error().message));
        return;
    }
    // The converted slot replaces the current one as a whole, then the preview is redrawn.
    current() = *slot;
    DrawSlot();
}

void TFScroll::BBSaveClick() {
    const QString path = Dialogs::current().saveFile(this, QStringLiteral("Save"), QString(),
                                                     QStringLiteral("*.bmp (*.bmp)"), QStringLiteral("bmp"));
    if (path.isEmpty()) return;
    // Saved on the black background, unlike the white one the preview uses.
    const Picture picture = slotPicture(current(), SlotBackground::Black);
    // An empty slot writes nothing.
    if (picture.empty()) return;
    // A failed write is reported as an error; the slot is unchanged either way.
    if (Status saved = saveBmpFile(path, picture, systemDiskSync()); !saved)
        Dialogs::current().error(this, QString::fromStdString(saved.error().message));
}

void TFScroll::SBPic1Click(int tag) {
    // Also reached from the group's own toggle; the blocker keeps the setChecked below from
    // re-entering this handler.
    CurrentPictureSlot = tag;
    const QSignalBlocker quiet(PictureGroup);
    if (QAbstractButton* b = PictureGroup->button(tag)) b->setChecked(true);
    DrawSlot();
}

void TFScroll::SBClr1Click(int tag) {
    // Out-of-range tags are ignored; the Clear buttons only send 1 to 5.
    if (tag < 1 || tag > 5) return;
    ClearSlot(Slots[static_cast<size_t>(tag - 1)]);
    // Clearing also selects the cleared slot and redraws it, so the empty slot is what shows.
    SBPic1Click(tag);
}

void TFScroll::SBInvertClick() {
    // The current slot's picture changes in place and the preview is redrawn from it.
    InvertSlot(current());
    DrawSlot();
}

// Accepting makes ShowPicker return true, so ShowEffect returns an entry.
void TFScroll::BBOKClick() { accept(); }

}  // namespace glow
