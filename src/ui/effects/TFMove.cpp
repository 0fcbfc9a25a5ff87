/*
 * Renders one line of text, in the chosen font, style, shift and colours, into a strip
 * kMoveStripWidth wide and as tall as the sign, and shows it in a scroll box. The strip is then
 * turned into a scrolling-text demo or into appended frames. Every font, text and colour slot
 * calls RenderTextPreview, which rebuilds strip_, measures textWidth_ and counts lettersShown_.
 * textPlanes and tellWhereCut read those values later, so Demo and Apply use whatever the preview
 * last rendered. takePanelColors copies the text and background colours from the panel set after
 * each panel change, and speed and direction are read only when Demo or Apply runs.
 */
#include "ui/effects/TFMove.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "core/document/ColorType.h"
#include "platform/Dialogs.h"
#include "platform/PictureIO.h"
#include "platform/TextRaster.h"
#include "ui/common/ColorPanel.h"
#include "ui/common/ColorSelect.h"
#include "ui/common/DialogColorPanels.h"
#include "ui/common/MainWindow.h"
#include "ui/common/RadioGroup.h"
#include "ui/document/TFDemoAnim.h"

namespace glow {

TFMove::TFMove(MainWindow& main) : TForm(main, QStringLiteral("FMove"), QStringLiteral("Custom Effect")) {
    auto* outer = new QVBoxLayout(this);
    // With a fixed-size constraint the dialog follows its layout's size hint, which changes with
    // the sign's height through ScrollBox and PB1.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    auto* textRow = new QHBoxLayout();
    auto* textLabel = new QLabel(QStringLiteral("&Text:"), this);
    REdit = new QLineEdit(this);
    nameControl(REdit, QStringLiteral("REdit"));
    REdit->setAccessibleName(QStringLiteral("Text"));
    textLabel->setBuddy(REdit);
    textRow->addWidget(textLabel);
    textRow->addWidget(REdit, 1);
    outer->addLayout(textRow);

    auto* fontRow = new QHBoxLayout();
    auto addLabelled = [&](const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(control);
        fontRow->addWidget(label);
        fontRow->addWidget(control);
        return label;
    };
    CFontName = new QComboBox(this);
    nameControl(CFontName, QStringLiteral("CFontName"));
    CFontName->setAccessibleName(QStringLiteral("Font"));
    CFontName->setMinimumWidth(200);
    addLabelled(QStringLiteral("&Font:"), CFontName);
    EFontSize = new QSpinBox(this);
    nameControl(EFontSize, QStringLiteral("EFontSize"));
    EFontSize->setAccessibleName(QStringLiteral("Size"));
    EFontSize->setRange(1, 200);
    EFontSize->setValue(16);
    addLabelled(QStringLiteral("Si&ze:"), EFontSize);
    CFontstyle = new QComboBox(this);
    nameControl(CFontstyle, QStringLiteral("CFontstyle"));
    CFontstyle->setAccessibleName(QStringLiteral("Style"));
    CFontstyle->addItems({QStringLiteral("Regular"), QStringLiteral("Italic"), QStringLiteral("Bold"),
                          QStringLiteral("Bold Italic")});
    addLabelled(QStringLiteral("St&yle:"), CFontstyle);
    CBUnderline = new QCheckBox(QStringLiteral("&Underline"), this);
    nameControl(CBUnderline, QStringLiteral("CBUnderline"));
    fontRow->addWidget(CBUnderline);
    SEShift = new QSpinBox(this);
    nameControl(SEShift, QStringLiteral("SEShift"));
    SEShift->setAccessibleName(QStringLiteral("Shift"));
    // The box value is stored negated in MoveTextShift; see SEShiftChange.
    SEShift->setRange(-32, 32);
    SEShift->setToolTip(QStringLiteral("A positive shift raises the text"));
    LShift = addLabelled(QStringLiteral("S&hift:"), SEShift);
    LShift->setObjectName(QStringLiteral("LShift"));
    fontRow->addStretch();
    outer->addLayout(fontRow);

    ScrollBox = new QScrollArea(this);
    nameControl(ScrollBox, QStringLiteral("ScrollBox"), QStringLiteral("Text preview"));
    // Only the horizontal bar is ever shown. The strip is as tall as the sign, and FormShow makes
    // ScrollBox 27 pixels taller, while the view scrolls across the strip's width.
    ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollBox->setMinimumWidth(740);
    PB1 = new QLabel(ScrollBox);
    nameControl(PB1, QStringLiteral("PB1"), QStringLiteral("Text strip"));
    PB1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox->setWidget(PB1);
    ScrollBox->setBackgroundRole(QPalette::Dark);
    outer->addWidget(ScrollBox);

    auto* lower = new QHBoxLayout();
    auto* colours = new QGroupBox(QStringLiteral("Colors"), this);
    colours->setObjectName(QStringLiteral("ColorBox"));
    auto* colourLayout = new QHBoxLayout(colours);
    auto* eight = new QWidget(colours);
    eight->setObjectName(QStringLiteral("CEPanels"));
    auto* sides = new QWidget(colours);
    sides->setObjectName(QStringLiteral("CEPShowcolor"));
    // The left chosen colour is the text colour and the right one is the background;
    // takePanelColors reads both.
    Panels = new DialogColorPanels(QStringLiteral("CEP"), QStringLiteral("CEPCLeft"),
                                   QStringLiteral("CEPCRight"), eight, sides);
    CEPCLeft = Panels->left();
    CEPCRight = Panels->right();
    CEPCLeft->setAccessibleName(QStringLiteral("Text colour"));
    CEPCLeft->setToolTip(QStringLiteral("Text colour"));
    CEPCRight->setAccessibleName(QStringLiteral("Background colour"));
    CEPCRight->setToolTip(QStringLiteral("Background colour"));
    colourLayout->addWidget(eight);
    auto* sideColumn = new QVBoxLayout();
    sideColumn->addWidget(sides);
    auto* selectRow = new QHBoxLayout();
    CEsColorSelect = new ColorSelect(colours);
    nameControl(CEsColorSelect, QStringLiteral("CEsColorSelect"), QStringLiteral("Color Select"));
    auto* selectLabel = new QLabel(QStringLiteral("Color Se&lect"), colours);
    selectLabel->setBuddy(CEsColorSelect);
    selectRow->addWidget(selectLabel);
    selectRow->addWidget(CEsColorSelect);
    sideColumn->addLayout(selectRow);
    colourLayout->addLayout(sideColumn);
    lower->addWidget(colours);

    auto* motion = new QVBoxLayout();
    auto* speedRow = new QHBoxLayout();
    CBSpeed = new QComboBox(this);
    nameControl(CBSpeed, QStringLiteral("CBSpeed"));
    CBSpeed->setAccessibleName(QStringLiteral("Speed"));
    CBSpeed->addItems({QStringLiteral("1/4"), QStringLiteral("1/3"), QStringLiteral("1/2"),
                       QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // Index 3 is "1". scrollSpeed() receives the index, not the text.
    CBSpeed->setCurrentIndex(3);
    auto* speedLabel = new QLabel(QStringLiteral("S&peed:"), this);
    speedLabel->setBuddy(CBSpeed);
    speedRow->addWidget(speedLabel);
    speedRow->addWidget(CBSpeed);
    speedRow->addStretch();
    motion->addLayout(speedRow);
    RGMove = new RadioGroup(QStringLiteral("RGMove"), QStringLiteral("Move"),
                            {QStringLiteral("Left"), QStringLiteral("Right")}, 2, this);
    motion->addWidget(RGMove);
    lower->addLayout(motion);
    // RenderTextPreview casts the item index to ContourMode, so the item order follows that cast.
    RGContour = new RadioGroup(
        QStringLiteral("RGContour"), QStringLiteral("Correct Contour"),
        {QStringLiteral("Disable"), QStringLiteral("Text Color"), QStringLiteral("Black")}, 3, this);
    lower->addWidget(RGContour, 0, Qt::AlignTop);
    outer->addLayout(lower);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    BDemo = new QPushButton(QStringLiteral("Demo"), this);
    nameControl(BDemo, QStringLiteral("BDemo"));
    BApply = new QPushButton(QStringLiteral("Apply"), this);
    nameControl(BApply, QStringLiteral("BApply"));
    BCancel = new QPushButton(QStringLiteral("Cancel"), this);
    nameControl(BCancel, QStringLiteral("BCancel"));
    // None of the buttons is auto-default, so Enter in the text box triggers none of them.
    for (QPushButton* b : {BDemo, BApply, BCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);

    connect(REdit, &QLineEdit::textChanged, this, &TFMove::REditChange);
    connect(CFontName, &QComboBox::currentIndexChanged, this, &TFMove::CFontNameChange);
    connect(EFontSize, &QSpinBox::valueChanged, this, &TFMove::EFontSizeChange);
    connect(CFontstyle, &QComboBox::currentIndexChanged, this, &TFMove::CFontstyleChange);
    connect(CBUnderline, &QCheckBox::toggled, this, &TFMove::CBUnderlineClick);
    connect(SEShift, &QSpinBox::valueChanged, this, &TFMove::SEShiftChange);
    connect(CBSpeed, &QComboBox::currentIndexChanged, this, &TFMove::CBSpeedChange);
    connect(RGMove, &RadioGroup::clicked, this, &TFMove::RGMoveClick);
    connect(Panels, &DialogColorPanels::mouseDown, this, &TFMove::CEPanelMouseDown);
    connect(Panels, &DialogColorPanels::doubleClicked, this, &TFMove::CEPanelDblClick);
    connect(CEsColorSelect, &ColorSelect::changed, this, &TFMove::CEsColorSelectChange);
    connect(BDemo, &QPushButton::clicked, this, &TFMove::BDemoClick);
    connect(BApply, &QPushButton::clicked, this, &TFMove::BApplyClick);
    connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Called last, once CFontName exists and its change slot is connected.
    FormCreate();
}

void TFMove::FormCreate() {
    // Signals are blocked while the list is filled, so CFontNameChange does not render during
    // construction. An empty list leaves no selection.
    const QSignalBlocker block(CFontName);
    CFontName->clear();
    CFontName->addItems(installedFontFamilies());
    CFontName->setCurrentIndex(CFontName->count() > 0 ? 0 : -1);
}

void TFMove::FormShow() {
    const Document& doc = project().document;
    if (!doc.exists()) return;
    // The sizes are set from the sign's height on every show.
    ScrollBox->setFixedHeight(doc.height() + 27);
    PB1->setFixedSize(kMoveStripWidth, doc.height());
    Panels->applyPresets(doc.colorType());  // text red, background black
    // applyPresets sets the panels, so their colours are copied before the first render.
    takePanelColors();
    // The shift in force starts at 0, and the box shows it.
    MoveTextShift = 0;
    {
        const QSignalBlocker block(SEShift);
        SEShift->setValue(0);
    }
    RenderTextPreview();
    REdit->setFocus();
}

void TFMove::takePanelColors() {
    MoveTextColor = CEPCLeft->color();
    MoveBackColor = CEPCRight->color();
}

void TFMove::RenderTextPreview() {
    const Document& doc = project().document;
    if (!doc.exists()) return;
    // A missing style selection counts as the first style.
    const auto style = static_cast<StampStyle>(std::max(CFontstyle->currentIndex(), 0));
    const QFont font = smoothedFont(
        stampFont(CFontName->currentText(), EFontSize->value(), style, CBUnderline->isChecked(), false));
    // The whole strip is painted opaquely: text in MoveTextColor on MoveBackColor, drawn from x =
    // 0 and moved vertically by MoveTextShift.
    QImage image(kMoveStripWidth, doc.height(), QImage::Format_RGB32);
    drawOpaqueText(image, font, REdit->text(), 0, MoveTextShift, toQColor(MoveTextColor),
                   toQColor(MoveBackColor));
    strip_ = pictureFromImage(image);
    // Columns past the strip are never drawn: a longer text ends with the last letter that
    // fits whole, never on part of one.
    const QString text = REdit->text();
    textWidth_ = textAdvance(font, text);
    lettersShown_ = static_cast<int>(text.size());
    // The text is cut only when the whole of it is wider than the strip.
    if (textWidth_ > kMoveStripWidth) {
        // fits is a letter count known to fit and over is one known not to; the loop halves the
        // gap until the two are adjacent, taking a longer prefix as never narrower. With 10
        // letters of which 6 fit: mid 5 fits, mid 7 overflows, mid 6 fits, and the loop stops at
        // fits = 6.
        int fits = 0, over = lettersShown_;
        while (over - fits > 1) {
            const int mid = (fits + over) / 2;
            (textAdvance(font, text.left(mid)) <= kMoveStripWidth ? fits : over) = mid;
        }
        // The counts are UTF-16 units, so a cut just after a high surrogate drops that surrogate
        // too and never splits a pair.
        if (fits > 0 && text.at(fits - 1).isHighSurrogate()) --fits;
        lettersShown_ = fits;
        // The width is measured again for the kept prefix; contour correction and textPlanes use
        // only that many columns.
        textWidth_ = textAdvance(font, text.left(fits));
    }
    correctContour(strip_, textWidth_, MoveTextColor, MoveBackColor,
                   static_cast<ContourMode>(std::max(RGContour->itemIndex(), 0)));
    PB1->setPixmap(QPixmap::fromImage(imageFromPicture(strip_)));
}

// Each of these changes simply renders the strip again.
void TFMove::REditChange() { RenderTextPreview(); }
void TFMove::CFontNameChange() { RenderTextPreview(); }
void TFMove::EFontSizeChange() { RenderTextPreview(); }
void TFMove::CBUnderlineClick() { RenderTextPreview(); }

void TFMove::CFontstyleChange() {
    RenderTextPreview();
    REdit->setFocus();
}

void TFMove::SEShiftChange() {
    // Negated because a positive shift raises the text: a box value of 3 gives a y offset of -3,
    // which draws the text three rows higher.
    MoveTextShift = -SEShift->value();
    RenderTextPreview();
    REdit->setFocus();
}

// The preview uses neither speed nor direction, so these slots only return focus to the text box.
void TFMove::CBSpeedChange() { REdit->setFocus(); }
void TFMove::RGMoveClick() { REdit->setFocus(); }

void TFMove::CEPanelMouseDown(int panel, Qt::MouseButton button) {
    // The panel set handles the press first; the colours are then copied and the strip is redrawn
    // in them.
    Panels->press(panel, button);
    takePanelColors();
    RenderTextPreview();
}

void TFMove::CEPanelDblClick(int panel) {
    Panels->chooseColor(panel, project().document.colorType(), this);
    takePanelColors();
    RenderTextPreview();
}

void TFMove::CEsColorSelectChange() {
    // The picker is set to the colour the panel set returns for this colour type, and then the
    // colours are copied and the strip is redrawn.
    CEsColorSelect->setColor(Panels->takeFreeColor(CEsColorSelect->color(), project().document.colorType()));
    takePanelColors();
    RenderTextPreview();
}

MoveTextPlanes TFMove::textPlanes() const {
    MoveTextPlanes planes;
    // The planes are built from the last rendered strip, limited to textWidth_ columns, so they
    // hold exactly the whole letters the preview shows.
    planes.render(strip_, textWidth_, strip_.height);
    return planes;
}

ScrollDirection TFMove::direction() const {
    // Index 1 is Right; index 0 and no selection both give Left.
    return RGMove->itemIndex() == 1 ? ScrollDirection::Right : ScrollDirection::Left;
}

void TFMove::tellWhereCut() {
    const QString text = REdit->text();
    // Nothing is said unless RenderTextPreview cut the text.
    if (lettersShown_ >= text.size()) return;
    // The message quotes at most the last 12 letters before the cut, led by "..." when earlier
    // letters are left out. With 30 letters kept, from = 18, and letters 18..29 are quoted.
    const int from = std::max(0, lettersShown_ - 12);
    Dialogs::current().message(
        this,
        QStringLiteral("The text is too long for the strip: it is cut after letter %1 of %2 (\"%3\").")
            .arg(lettersShown_)
            .arg(text.size())
            .arg((from > 0 ? QStringLiteral("...") : QString()) + text.mid(from, lettersShown_ - from)));
}

void TFMove::BDemoClick() {
    Document& doc = project().document;
    if (!doc.exists()) return;
    // The message only informs; the demo is then built from the cut text.
    tellWhereCut();
    const Status built =
        buildScrollDemo(doc, textPlanes(), scrollSpeed(CBSpeed->currentIndex()), direction());
    // A failed build is reported, and the dialog stays open.
    if (!built) {
        Dialogs::current().message(this, QString::fromStdString(built.error().message));
        return;
    }
    mainWindow().ShowDemoMovie();
}

void TFMove::BApplyClick() {
    Document& doc = project().document;
    if (!doc.exists()) return;
    tellWhereCut();
    const Status added =
        appendScrollText(doc, textPlanes(), scrollSpeed(CBSpeed->currentIndex()), direction());
    if (!added) {
        Dialogs::current().message(this, QString::fromStdString(added.error().message));
        return;
    }
    // The main window is told that the frames changed before the dialog closes.
    mainWindow().FramesChanged();
    accept();
}

}  // namespace glow
