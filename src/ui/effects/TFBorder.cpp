/*
 * Builds and drives the Border dialog. A ring picture the size of the sign (BorderBitmap) is drawn
 * from the pen, width and panel colours in Simple mode, or from a chosen pattern strip in Single
 * and Colored mode, and is shown scaled in the preview. Every control's slot redraws the ring, and
 * while the border type is not Fix a 100 ms timer turns the ring in place so the preview moves.
 * Demo and Apply both go through runLoop, which stops the timer, restarts the motion, disables the
 * controls and hands the ring and the chosen frame range to the core loop. The ring exists only
 * after FormShow, so the draw and timer slots do nothing before the dialog has been shown for a
 * document.
 */
#include "ui/effects/TFBorder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "core/document/ColorType.h"
#include "platform/PictureIO.h"
#include "ui/common/ColorPanel.h"
#include "ui/common/ColorSelect.h"
#include "ui/common/DialogColorPanels.h"
#include "ui/common/MainWindow.h"
#include "ui/common/Pictures.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/ScreenFit.h"
#include "ui/common/UpDown.h"
#include "ui/document/TFDemoAnim.h"

namespace glow {

namespace {

// The largest sign's ring preview at twice its size, and its range previews at their own.
constexpr int kRingPreviewWidth = 768, kRingPreviewHeight = 256;
constexpr int kRangePreviewWidth = 384, kRangePreviewHeight = 128;

// The biggest size up to `scale` times the sign that fits the box, whole cells where it can.
QSize fitPreview(int w, int h, int scale, int boxWidth, int boxHeight) {
    // Zero or negative sizes count as 1, so the ratios below never divide by zero.
    w = std::max(w, 1);
    h = std::max(h, 1);
    // Whole multiples are tried from scale down to 1. For a 64 x 16 sign with scale 2 in the 768 x
    // 256 box, s = 2 fits and gives 128 x 32.
    for (int s = scale; s >= 1; --s)
        if (w * s <= boxWidth && h * s <= boxHeight) return {w * s, h * s};
    // Only a sign bigger than the box at 1:1 gets here, and it is shrunk by the tighter ratio. For
    // 500 x 100 in the 384 x 128 box, f = min(0.768, 1.28) = 0.768, giving 384 x 76; each side is
    // kept at least 1.
    const double f = std::min(double(boxWidth) / w, double(boxHeight) / h);
    return {std::max(1, int(w * f)), std::max(1, int(h * f))};
}

// A pen button's picture: a short line in the pen's pattern, two pixels a cell.
QIcon penPicture(BorderPen pen) {
    // x / 2 turns the 40 pixels into 20 pattern cells, and the pen decides cell by cell whether to
    // draw. Only rows 5 and 6 are set, which gives a two-pixel line across the middle of a
    // transparent picture 12 pixels high.
    QImage image(40, 12, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int x = 0; x < 40; ++x)
        if (borderPenDraws(pen, static_cast<uint64_t>(x / 2)))
            for (int y = 5; y < 7; ++y) image.setPixel(x, y, qRgb(0, 0, 0));
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

TFBorder::TFBorder(MainWindow& main)
    : FrameRangeForm(main, QStringLiteral("FBorder"), QStringLiteral("Border")) {
    // With a fixed-size constraint the dialog always takes its layout's size hint. This is why
    // FormShow calls adjustSize after sizing the previews.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The range previews show the frames at their own size; the dialog's progress is text.
    BFirstFrame->hide();
    BLastFrame->hide();
    ProgressBar->hide();

    // The preview and the settings scroll where the screen is too small for them; the range
    // bars above and the buttons below keep their places.
    auto* scroll = FittingScrollArea::around(this, QStringLiteral("BorderScroll"));
    auto* page = new QWidget(scroll);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);

    // Panel1 frames the ring preview; sizePreviews fixes its size, and Image's, for each sign.
    Panel1 = new QFrame(page);
    nameControl(Panel1, QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* centre = new QVBoxLayout(Panel1);
    centre->setContentsMargins(3, 3, 3, 3);
    Image = new QLabel(Panel1);
    nameControl(Image, QStringLiteral("Image"), QStringLiteral("Border preview"));
    Image->setAlignment(Qt::AlignCenter);
    centre->addWidget(Image, 0, Qt::AlignCenter);
    pageLayout->addWidget(Panel1, 0, Qt::AlignHCenter);

    auto* settings = new QHBoxLayout();
    auto* choices = new QVBoxLayout();
    // The item order matters: mode() maps index 1 to Single, index 2 to Colored and anything else
    // to Simple, and borderType() casts index 0..3 straight to BorderType.
    RGBMode = new RadioGroup(QStringLiteral("RGBMode"), QStringLiteral("Select Mode : "),
                             {QStringLiteral("Simple"), QStringLiteral("Single"), QStringLiteral("Colored")},
                             3, this);
    RGBorderType = new RadioGroup(QStringLiteral("RGBorderType"), QStringLiteral("Border Type : "),
                                  {QStringLiteral("Fix"), QStringLiteral("Flash"), QStringLiteral("Clock"),
                                   QStringLiteral("AntiClock")},
                                  4, this);
    choices->addWidget(RGBMode);
    choices->addWidget(RGBorderType);
    settings->addLayout(choices);
    // Both boxes fill member pointers (pen buttons, width and step, panels, strip lists, key
    // pickers) that the connects below use, so they must be built before those connects run.
    ringControls_ = buildRingControls();
    colourControls_ = buildColourControls();
    settings->addWidget(ringControls_);
    settings->addWidget(colourControls_, 1);
    pageLayout->addLayout(settings);
    scroll->setWidget(page);
    body_->addWidget(scroll);

    BApply = addCommandButton(QStringLiteral("Apply"), QStringLiteral("BApply"));
    BDemo = addCommandButton(QStringLiteral("Demo"), QStringLiteral("BDemo"));
    // No button is default or auto-default, so Enter in the dialog triggers none of Demo, Apply or
    // Cancel.
    for (QPushButton* b : {BDemo, BApply, BCancel}) {
        b->setDefault(false);
        b->setAutoDefault(false);
    }
    // Every earlier receiver of Cancel's clicked signal is dropped, so a click runs BCancelClick
    // alone.
    disconnect(BCancel, &QPushButton::clicked, nullptr, nullptr);
    connect(BCancel, &QPushButton::clicked, this, &TFBorder::BCancelClick);

    StatusBar = new QStatusBar(this);
    nameControl(StatusBar, QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusPanel = new QLabel(StatusBar);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel->setMinimumWidth(160);
    StatusBar->addWidget(StatusPanel, 1);
    // Beside the buttons, so a large sign's dialog still fits a small screen.
    buttons_->insertWidget(0, StatusBar, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Each tick of this 100 ms timer turns the preview ring once by Step. The timer runs only
    // while the border type is not Fix.
    Timer1->setInterval(100);

    connect(RGBMode, &RadioGroup::clicked, this, &TFBorder::RGBModeClick);
    connect(RGBorderType, &RadioGroup::clicked, this, &TFBorder::RGBorderTypeClick);
    connect(CBBSingle, &QComboBox::activated, this, &TFBorder::CBBSingleSelect);
    connect(CBBColored, &QComboBox::activated, this, &TFBorder::CBBColoredSelect);
    connect(PenSize, &QLineEdit::textChanged, this, &TFBorder::PenSizeChange);
    connect(Panels, &DialogColorPanels::mouseDown, this, &TFBorder::BPanelMouseDown);
    connect(Panels, &DialogColorPanels::doubleClicked, this, &TFBorder::BPanelDblClick);
    connect(BsColorSelect, &ColorSelect::changed, this, &TFBorder::BsColorSelectChange);
    for (int k = 0; k < 4; ++k)
        connect(ColorKeys[k], &ColorSelect::changed, this, [this, k] { ColorKeyChange(k); });
    connect(Timer1, &QTimer::timeout, this, &TFBorder::Timer1Timer);
    connect(BDemo, &QPushButton::clicked, this, &TFBorder::BDemoClick);
    connect(BApply, &QPushButton::clicked, this, &TFBorder::BApplyClick);

    // The design's state: Simple mode, "Fix", line width 1, Step 1, solid pen.
    RGBModeClick();
    // BorderBitmap is still empty here, so both draws return early, and the timer is left stopped
    // because the dialog is not yet visible. These two calls therefore only set which controls are
    // enabled and visible.
    RGBorderTypeClick();
}

QWidget* TFBorder::buildRingControls() {
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("RingBox"));
    auto* grid = new QGridLayout(box);

    auto* pens = new QHBoxLayout();
    auto* penGroup = new QButtonGroup(box);
    // Each entry holds a reference to a member pointer, so assigning p.button in the loop fills
    // SolidPen .. DashDotDotPen themselves.
    const struct {
        QToolButton*& button;
        const char* name;
        const char* human;
        BorderPen pen;
    } penButtons[] = {
        {SolidPen, "SolidPen", "Solid line", BorderPen::Solid},
        {DashPen, "DashPen", "Dashed line", BorderPen::Dash},
        {DotPen, "DotPen", "Dotted line", BorderPen::Dot},
        {DashDotPen, "DashDotPen", "Dash-dot line", BorderPen::DashDot},
        {DashDotDotPen, "DashDotDotPen", "Dash-dot-dot line", BorderPen::DashDotDot},
    };
    for (const auto& p : penButtons) {
        p.button = new QToolButton(box);
        nameControl(p.button, QString::fromLatin1(p.name), QString::fromLatin1(p.human));
        p.button->setIcon(penPicture(p.pen));
        p.button->setIconSize(QSize(40, 12));
        p.button->setCheckable(true);
        // The button's id is the pen's enum value, which SolidPenClick receives and casts back to
        // a pen.
        penGroup->addButton(p.button, static_cast<int>(p.pen));
        pens->addWidget(p.button);
    }
    SolidPen->setChecked(true);
    // idToggled fires for the button that turns off as well as for the one that turns on, so only
    // the newly checked button redraws.
    connect(penGroup, &QButtonGroup::idToggled, this, [this](int style, bool on) {
        if (on) SolidPenClick(style);
    });
    grid->addLayout(pens, 0, 0, 1, 4);

    // A read-only number with its up-down pair, as the next row.
    auto numberRow = [&](int row, const QString& caption, const QString& editName, const QString& human,
                         const QString& upDownName, int max, QLabel*& label, QLineEdit*& edit,
                         UpDown*& upDown) {
        label = new QLabel(caption, box);
        edit = new QLineEdit(QStringLiteral("1"), box);
        nameControl(edit, editName);
        edit->setAccessibleName(human);
        // Each edit starts at "1" and is read-only; its number changes only through its UpDown,
        // whose range is 1..max.
        edit->setReadOnly(true);
        edit->setFixedWidth(40);
        label->setBuddy(edit);
        upDown = new UpDown(upDownName, edit, box);
        upDown->setRange(1, max);
        upDown->setPosition(1);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(upDown, row, 2, Qt::AlignLeft);
    };
    // Line width runs 1..4 here. RGBModeClick and the strip selects later reset its range to a
    // strip's thickness.
    numberRow(1, QStringLiteral("Line &Width :"), QStringLiteral("PenSize"), QStringLiteral("Line width"),
              QStringLiteral("PenWidth"), 4, Label1, PenSize, PenWidth);
    Label1->setObjectName(QStringLiteral("Label1"));
    QLabel* stepLabel = nullptr;
    // Step runs 1..20. It is read at each preview tick and when Demo or Apply starts.
    numberRow(2, QStringLiteral("S&tep :"), QStringLiteral("EStep"), QStringLiteral("Step"),
              QStringLiteral("UDStep"), 20, stepLabel, EStep, UDStep);
    stepLabel->setObjectName(QStringLiteral("LStep"));
    grid->setColumnStretch(3, 1);
    return box;
}

QWidget* TFBorder::buildColourControls() {
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("ColorBox"));
    auto* grid = new QGridLayout(box);

    // Simple mode: the eight panels, the line and gap colours and a free colour.
    Panel17 = new QWidget(box);
    Panel17->setObjectName(QStringLiteral("Panel17"));
    PShowcolor = new QWidget(box);
    PShowcolor->setObjectName(QStringLiteral("PShowcolor"));
    // The panel set builds the eight colour panels into Panel17 and the two chosen colours into
    // PShowcolor. Left is the ring's line colour and right is the gap colour, as lineColor() and
    // gapColor() read them.
    Panels = new DialogColorPanels(QStringLiteral("BP"), QStringLiteral("BPCLeft"),
                                   QStringLiteral("BPCRight"), Panel17, PShowcolor);
    BPCLeft = Panels->left();
    BPCRight = Panels->right();
    BPCLeft->setAccessibleName(QStringLiteral("Line colour"));
    BPCLeft->setToolTip(QStringLiteral("Line colour"));
    BPCRight->setAccessibleName(QStringLiteral("Gap colour"));
    BPCRight->setToolTip(QStringLiteral("Gap colour"));
    grid->addWidget(Panel17, 0, 0, 2, 1);
    grid->addWidget(PShowcolor, 0, 1);
    auto* selectRow = new QHBoxLayout();
    BsColorSelect = new ColorSelect(box);
    nameControl(BsColorSelect, QStringLiteral("BsColorSelect"), QStringLiteral("Color Select"));
    colourSelectLabel_ = new QLabel(QStringLiteral("Color Se&lect"), box);
    colourSelectLabel_->setBuddy(BsColorSelect);
    selectRow->addWidget(colourSelectLabel_);
    selectRow->addWidget(BsColorSelect);
    grid->addLayout(selectRow, 1, 1);

    // Single and Colored: the strip lists, each item a strip captioned with its thickness.
    auto stripList = [&](QComboBox*& combo, const QString& name, const QString& caption, BorderStripList list,
                         int row) {
        combo = new QComboBox(box);
        nameControl(combo, name);
        combo->setAccessibleName(caption + QStringLiteral(" strips"));
        // Icons are twice the strip's size, and FastTransformation scales without smoothing, so
        // each strip cell becomes a sharp 2 x 2 block.
        combo->setIconSize(QSize(kStripWidth * 2, kStripHeight * 2));
        for (int k = 0; k < borderStripCount(list); ++k) {
            // Twice the strip's size, cell for cell, so the pattern stays sharp.
            const QImage strip = borderStripPicture(list, k);
            const QPixmap glyph = QPixmap::fromImage(strip.scaled(
                kStripWidth * 2, kStripHeight * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
            // The item text is the strip's thickness. The item index is what the select slots and
            // DrawPatternBorder pass back to the border code.
            combo->addItem(QIcon(glyph), QString::number(borderStripThickness(list, k)));
        }
        combo->setCurrentIndex(0);
        auto* label = new QLabel(caption, box);
        label->setBuddy(combo);
        grid->addWidget(label, row, 2);
        grid->addWidget(combo, row, 3);
    };
    stripList(CBBSingle, QStringLiteral("CBBSingle"), QStringLiteral("&Single"), BorderStripList::Single, 0);
    stripList(CBBColored, QStringLiteral("CBBColored"), QStringLiteral("C&olored"), BorderStripList::Colored,
              1);
    // The Single list is painted black, with white text, in each background and text role it uses.
    QPalette black = CBBSingle->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        black.setColor(role, Qt::black);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        black.setColor(role, Qt::white);
    CBBSingle->setPalette(black);
    CBBSingle->setAutoFillBackground(true);

    // The Colored strips' four key colours.
    keyControls_ = new QWidget(box);
    keyControls_->setObjectName(QStringLiteral("KeyColors"));
    auto* keys = new QGridLayout(keyControls_);
    keys->setContentsMargins(0, 0, 0, 0);
    const Color design[4] = {0x0000FF, 0x00FF00, 0x00FFFF, 0x000000};  // clRed, clLime, clYellow, clBlack
    for (int k = 0; k < 4; ++k) {
        auto* key = new ColorSelect(keyControls_);
        const QString caption = QStringLiteral("Color  %1").arg(k + 1);
        nameControl(key, QStringLiteral("Color%1").arg(k + 1), caption);
        key->setColor(design[k]);
        key->setMinimumWidth(48);
        auto* label = new QLabel(caption, keyControls_);
        label->setBuddy(key);
        keys->addWidget(label, 0, k);
        keys->addWidget(key, 1, k);
        ColorKeys[static_cast<size_t>(k)] = key;
    }
    grid->addWidget(keyControls_, 2, 2, 1, 2);
    grid->setColumnStretch(3, 1);
    // Switching modes hides and shows these; the dialog keeps its size.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Panel17, BsColorSelect, colourSelectLabel_, keyControls_}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    return box;
}

BorderMode TFBorder::mode() const {
    switch (RGBMode->itemIndex()) {
        case 1:
            return BorderMode::Single;
        case 2:
            return BorderMode::Colored;
        default:
            return BorderMode::Simple;
    }
}

BorderType TFBorder::borderType() const {
    // A negative index (nothing checked) becomes 0 and anything past 3 becomes 3, so the cast
    // always lands on one of the four types.
    const int i = std::max(RGBorderType->itemIndex(), 0);
    return static_cast<BorderType>(std::min(i, 3));
}

// Line width and Step are the UpDowns' positions, not the edits' text.
int TFBorder::lineWidth() const { return PenWidth->position(); }
int TFBorder::step() const { return UDStep->position(); }
Color TFBorder::lineColor() const { return BPCLeft->color(); }
Color TFBorder::gapColor() const { return BPCRight->color(); }

void TFBorder::setPenWidthLimit(int max, int value) {
    // PenSize's signals are blocked while the range and position change, so PenSizeChange does not
    // redraw here; every caller draws right after.
    const QSignalBlocker block(PenSize);
    PenWidth->setRange(1, max);
    PenWidth->setPosition(value);
}

void TFBorder::sizePreviews() {
    const Document& doc = project().document;
    // Range previews are at most 1:1 inside 384 x 128. Their panels keep the full box width plus 8
    // and a height of at least 16 + 8, so the layout does not jump between small signs.
    const QSize range = fitPreview(doc.width(), doc.height(), 1, kRangePreviewWidth, kRangePreviewHeight);
    for (auto [panel, image] : {std::pair{Panel5, FirstImage}, std::pair{Panel6, LImage}}) {
        image->setFixedSize(range);
        panel->setFixedSize(kRangePreviewWidth + 8, std::max(range.height(), 16) + 8);
    }
    // The ring preview uses up to 2x inside 768 x 256, and its panel is at least 200 pixels wide.
    Image->setFixedSize(fitPreview(doc.width(), doc.height(), 2, kRingPreviewWidth, kRingPreviewHeight));
    Panel1->setFixedSize(std::max(Image->width(), 200) + 8, std::max(Image->height(), 16) + 8);
}

void TFBorder::FormShow() {
    FrameRangeForm::FormShow();
    const Document& doc = project().document;
    // Without a document nothing is sized or drawn, and an empty BorderBitmap keeps the draw and
    // tick slots inert.
    if (!doc.exists()) return;
    sizePreviews();
    // The first frame runs up to the current frame, the last frame from it to the end.
    const int current = static_cast<int>(project().document.currentFrame());
    const int max = static_cast<int>(project().document.lastFrameIndex());
    {
        // Both scroll bars are blocked while their ranges are set, so their change slots do not
        // run on half-set ranges. Each slot is then called once below.
        const QSignalBlocker first(FirstImageScroll), last(lastImageScroll);
        FirstImageScroll->setRange(0, current);
        lastImageScroll->setRange(current, max);
    }
    FirstImageScrollChange();
    lastImageScrollChange();

    // A fresh ring of the sign's size is made on every show, so nothing from an earlier sign
    // carries over.
    BorderBitmap = Picture(doc.width(), doc.height(), 0);
    Panels->applyPresets(doc.colorType());  // line red, gap black
    if (mode() == BorderMode::Simple)
        DrawSimpleBorder();
    else
        DrawPatternBorder();
    // RGBorderTypeClick starts the timer only while the dialog is visible, so the timer is started
    // here on show.
    if (borderType() != BorderType::Fix) Timer1->start();
    // Sized for this sign, then centred on the desktop.
    adjustSize();
    // If screen() returns null, the dialog keeps its position.
    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// Stopping the timer here keeps a closed dialog from turning the ring.
void TFBorder::FormClose() { Timer1->stop(); }

void TFBorder::showRing() {
    // Before the first show the ring is empty and there is nothing to display.
    if (BorderBitmap.empty()) return;
    const QImage ring = imageFromPicture(BorderBitmap);
    // The ring is stretched to Image's fixed size without smoothing, so each sign pixel shows as a
    // sharp block: 2 x 2 when fitPreview picked scale 2.
    Image->setPixmap(
        QPixmap::fromImage(ring.scaled(Image->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void TFBorder::DrawSimpleBorder() {
    if (BorderBitmap.empty()) return;
    // The ring is redrawn from the current width, both panel colours and the pen last picked.
    drawSimpleBorder(BorderBitmap, lineWidth(), lineColor(), gapColor(), pen_);
    showRing();
}

void TFBorder::DrawPatternBorder() {
    if (BorderBitmap.empty()) return;
    // Every mode except Colored draws from the Single list. A missing selection (-1) falls back to
    // strip 0.
    const bool single = mode() != BorderMode::Colored;
    const BorderStripList list = single ? BorderStripList::Single : BorderStripList::Colored;
    const int k = std::max((single ? CBBSingle : CBBColored)->currentIndex(), 0);
    // The four key colours are passed in every mode, together with the mode.
    const std::array<Color, 4> keys{ColorKeys[0]->color(), ColorKeys[1]->color(), ColorKeys[2]->color(),
                                    ColorKeys[3]->color()};
    const Picture strip = pictureFromImage(borderStripPicture(list, k));
    // The selected strip's picture and thickness build the pattern that is drawn into the ring.
    drawPatternBorder(BorderBitmap, borderPattern(strip, borderStripThickness(list, k),
                                                  single ? BorderMode::Single : BorderMode::Colored, keys));
    showRing();
}

void TFBorder::RGBModeClick() {
    const BorderMode m = mode();
    const bool simple = m == BorderMode::Simple;
    // Simple mode enables the pen buttons and the line width. Single and Colored each enable only
    // their own strip list. The key pickers are shown outside Simple mode but are usable only in
    // Colored.
    for (QWidget* w : std::initializer_list<QWidget*>{SolidPen, DashPen, DotPen, DashDotPen, DashDotDotPen,
                                                      PenWidth, PenSize, Label1})
        w->setEnabled(simple);
    CBBSingle->setEnabled(m == BorderMode::Single);
    CBBColored->setEnabled(m == BorderMode::Colored);
    Panel17->setVisible(simple);
    BsColorSelect->setVisible(simple);
    colourSelectLabel_->setVisible(simple);
    keyControls_->setVisible(!simple);
    keyControls_->setEnabled(m == BorderMode::Colored);
    if (simple) {
        // Simple mode resets the width to the full 1..4 range, at 1.
        setPenWidthLimit(4, 1);
        DrawSimpleBorder();
        return;
    }
    // In a strip mode the line width is pinned to the selected strip's thickness, as both maximum
    // and value. A strip of thickness 3 gives the range 1..3 at 3.
    const int b = m == BorderMode::Single
                      ? borderStripThickness(BorderStripList::Single, CBBSingle->currentIndex())
                      : borderStripThickness(BorderStripList::Colored, CBBColored->currentIndex());
    setPenWidthLimit(b, b);
    DrawPatternBorder();
}

void TFBorder::RGBorderTypeClick() {
    const bool moving = borderType() != BorderType::Fix;
    // The timer runs only for a moving type on a visible dialog, and Step matters only while
    // moving, so its controls are enabled to match.
    if (moving && isVisible())
        Timer1->start();
    else
        Timer1->stop();
    UDStep->setEnabled(moving);
    EStep->setEnabled(moving);
}

void TFBorder::CBBSingleSelect() {
    // Picking a strip pins the width to that strip's thickness and redraws the ring, and focus
    // then moves to Demo.
    const int b = borderStripThickness(BorderStripList::Single, CBBSingle->currentIndex());
    setPenWidthLimit(b, b);
    DrawPatternBorder();
    BDemo->setFocus();
}

void TFBorder::CBBColoredSelect() {
    // Works the same way as CBBSingleSelect, for the Colored list.
    const int b = borderStripThickness(BorderStripList::Colored, CBBColored->currentIndex());
    setPenWidthLimit(b, b);
    DrawPatternBorder();
    BDemo->setFocus();
}

void TFBorder::SolidPenClick(int style) {
    // The id from the button group is clamped to 0..4, the range of the five pens.
    pen_ = static_cast<BorderPen>(std::clamp(style, 0, 4));
    DrawSimpleBorder();
}

void TFBorder::PenSizeChange() {
    // This runs whenever the width edit's text changes, and it redraws in whichever mode is
    // active.
    if (mode() == BorderMode::Simple)
        DrawSimpleBorder();
    else
        DrawPatternBorder();
}

void TFBorder::BPanelMouseDown(int panel, Qt::MouseButton button) {
    // The panel set handles the press first, so lineColor and gapColor already hold the new choice
    // when the ring is redrawn.
    Panels->press(panel, button);
    DrawSimpleBorder();
}

void TFBorder::BPanelDblClick(int panel) {
    // The panel set is given the document's colour type for the colour choice; the ring is then
    // redrawn with the result.
    Panels->chooseColor(panel, project().document.colorType(), this);
    DrawSimpleBorder();
}

void TFBorder::BsColorSelectChange() {
    // The free colour goes to the panel set, and the picker is set to the value returned for this
    // colour type before the ring is redrawn.
    BsColorSelect->setColor(Panels->takeFreeColor(BsColorSelect->color(), project().document.colorType()));
    DrawSimpleBorder();
}

void TFBorder::ColorKeyChange(int key) {
    ColorSelect* picker = ColorKeys.at(static_cast<size_t>(key));
    // The picked colour is masked with 0xFEFFFF, snapped to the document's colour type and written
    // back to the picker, so the picker shows the colour the pattern is drawn with.
    picker->setColor(snapColor(project().document.colorType(), picker->color() & 0xFEFFFF));
    DrawPatternBorder();
}

void TFBorder::Timer1Timer() {
    // While Demo or Apply runs, the loop owns the ring, so ticks delivered during processEvents
    // are skipped.
    if (busy_) return;
    // Each tick turns the preview ring in place by one motion of the current type and Step.
    turnBorder(BorderBitmap, lineWidth(), BorderMotion{borderType(), step()});
    showRing();
}

void TFBorder::setControlsEnabled(bool on) {
    // Everything the user could change mid-loop is disabled, Cancel included. Closing is refused
    // separately, by FormCloseQuery, while busy_ is set.
    for (QWidget* w : std::initializer_list<QWidget*>{RangeBox, RGBMode, RGBorderType, ringControls_,
                                                      colourControls_, BDemo, BApply, BCancel})
        w->setEnabled(on);
}

Status TFBorder::runLoop(BorderLoop loop) {
    Document& doc = project().document;
    // A refusal comes back as Cancelled with an empty message, and the check below never shows
    // Cancelled.
    if (busy_ || !doc.exists() || BorderBitmap.empty()) return makeError(ErrorCode::Cancelled, "");
    // The preview timer stops and the motion starts again; the ring goes on from where the
    // preview left it.
    Timer1->stop();
    // A fresh motion is built from the current type and Step and restarted; the ring itself keeps
    // its turned state.
    motion_ = BorderMotion{borderType(), step()};
    motion_.restart();
    // busy_ is set before the controls go off and cleared only after they are back on. This keeps
    // the tick, Demo and Apply slots out while processEvents runs inside the loop.
    busy_ = true;
    setControlsEnabled(false);
    // The loop gets the range from the range bars, the ring by reference and a progress callback.
    // The callback writes the percentage and handles pending events, so the dialog keeps painting
    // during the loop.
    const Status result = loop(doc, static_cast<uint32_t>(firstFrame()), static_cast<uint32_t>(lastFrame()),
                               BorderBitmap, lineWidth(), motion_, [this](int percent) {
                                   StatusPanel->setText(QStringLiteral("Progress=%1%").arg(percent));
                                   QApplication::processEvents();
                               });
    setControlsEnabled(true);
    busy_ = false;
    // Only errors other than Cancelled are shown, and the Status is returned either way.
    if (!result && result.error().code != ErrorCode::Cancelled)
        showMessage(QString::fromStdString(result.error().message));
    return result;
}

void TFBorder::BDemoClick() {
    if (busy_) return;
    const Status built = runLoop(buildBorderDemo);
    // The loop moved the ring, so the preview is refreshed where the loop left it, and the timer
    // resumes for moving types.
    showRing();
    if (borderType() != BorderType::Fix) Timer1->start();
    // The demo movie is opened only when the build succeeded.
    if (built) mainWindow().ShowDemoMovie();
}

void TFBorder::BApplyClick() {
    if (busy_) return;
    // On failure the dialog stays open, with the preview moving again.
    if (!runLoop(stampBorderFrames)) {
        if (borderType() != BorderType::Fix) Timer1->start();
        return;
    }
    // The launcher refreshes the main window once the dialog has closed.
    accept();
}

void TFBorder::BCancelClick() { reject(); }

}  // namespace glow
