/*
 * Builds the window-font page's controls and keeps two images: `drawn_`, the raw pixels of the
 * text or loaded picture, and `preview_`, the LED view shown in `PbPrv`. A change to any font
 * control goes to RenderWindowFontText. It draws the memo's text, moves the first inked row to the
 * top, and records that row in the shift box. ImageToColumns then turns `drawn_` into `columns_`,
 * and showPreview redraws the LEDs. SBmpClick puts a picture in place of the text, marks the memo
 * "<Image Mode>" and turns the font controls off. StoreGraphicPage packs the control values
 * together with `columns_`.
 */
#include "ui/signs/WindowFontsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>

#include "platform/Dialogs.h"
#include "platform/PictureIO.h"
#include "platform/TextRaster.h"
#include "ui/common/Controls.h"

namespace glow {

namespace {
// Compared by exact equality in imageMode; while the memo holds it, `drawn_` is left alone on a
// redraw.
const QString kImageMode = QStringLiteral("<Image Mode>");
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
}  // namespace

WindowFontsPage::WindowFontsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TSWindowFonts"));
    // The font's name has a row of its own: beside the size and style it was squeezed until
    // its arrow ran over their labels.
    auto* grid = new QGridLayout(this);
    // Puts the caption at `col` and the control at `col + 1`, spanning `span` columns; the buddy
    // lets the caption's & key focus the control.
    auto labelled = [&](int row, int col, const QString& caption, QWidget* w, int span = 1) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(w);
        grid->addWidget(label, row, col);
        grid->addWidget(w, row, col + 1, 1, span);
    };
    CFontName = new QComboBox(this);
    nameControl(CFontName, QStringLiteral("CFontName"));
    CFontName->setMinimumWidth(200);
    labelled(0, 0, QStringLiteral("&Font:"), CFontName, 4);
    EFontSize = new QSpinBox(this);
    nameControl(EFontSize, QStringLiteral("EFontSize"));
    EFontSize->setRange(1, 40);
    EFontSize->setValue(12);
    labelled(1, 0, QStringLiteral("Si&ze:"), EFontSize);
    CFontstyle = new QComboBox(this);
    nameControl(CFontstyle, QStringLiteral("CFontstyle"));
    // The order matters: currentFont casts the index to StampStyle, and StoreGraphicPage stores
    // it.
    for (const char* s : kStyles) CFontstyle->addItem(QString::fromLatin1(s));
    labelled(1, 2, QStringLiteral("St&yle:"), CFontstyle);
    CBUnderline = new QCheckBox(QStringLiteral("&Underline"), this);
    nameControl(CBUnderline, QStringLiteral("CBUnderline"));
    grid->addWidget(CBUnderline, 1, 4);

    SEShift = new QSpinBox(this);
    nameControl(SEShift, QStringLiteral("SEShift"));
    // SEShiftChange negates this value, so a shift of 5 draws the text 5 rows higher.
    SEShift->setRange(-32, 32);
    labelled(2, 0, QStringLiteral("S&hift:"), SEShift);
    CBFontColor = new QComboBox(this);
    nameControl(CBFontColor, QStringLiteral("CBFontColor"));
    CBFontColor->addItem(QStringLiteral("RED"));
    // There is one fixed choice, so StoreGraphicPage always stores colour index 0.
    CBFontColor->setEnabled(false);
    labelled(2, 2, QStringLiteral("Co&lor:"), CBFontColor);
    CFontRed = new QCheckBox(QStringLiteral("Invert Red"), this);
    nameControl(CFontRed, QStringLiteral("CFontRed"));
    grid->addWidget(CFontRed, 2, 4);
    SBmp = new QToolButton(this);
    nameControl(SBmp, QStringLiteral("SBmp"), QStringLiteral("Load picture"));
    SBmp->setText(QStringLiteral("BMP..."));
    grid->addWidget(SBmp, 2, 5);

    // The preview on its black panel.
    auto* panel = previewPanel_ = new QWidget(this);
    panel->setObjectName(QStringLiteral("PPrv"));
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::black);
    panel->setPalette(pal);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    PbPrv = new QLabel(panel);
    nameControl(PbPrv, QStringLiteral("PbPrv"), QStringLiteral("Window font preview"));
    PbPrv->setFixedSize(kWindowFontPreviewWidth, kWindowFontPreviewHeight);
    panelLayout->addWidget(PbPrv);
    grid->addWidget(panel, 3, 0, 1, 7, Qt::AlignLeft);
    // The empty stretching column 6 keeps the controls and preview packed to the left.
    grid->setColumnStretch(6, 1);

    // Starts black so `PbPrv` shows a blank strip before any render.
    drawn_ = QImage(kWindowFontPreviewWidth, kWindowFontPreviewHeight, QImage::Format_RGB32);
    drawn_.fill(Qt::black);
    preview_ = drawn_;
    PbPrv->setPixmap(QPixmap::fromImage(preview_));

    // Every font control redraws through RenderWindowFontText, which measures the shift again from
    // scratch.
    connect(CFontName, &QComboBox::currentIndexChanged, this, &WindowFontsPage::CFontNameChange);
    connect(EFontSize, &QSpinBox::valueChanged, this, &WindowFontsPage::CFontNameChange);
    connect(CFontstyle, &QComboBox::currentIndexChanged, this, &WindowFontsPage::CFontNameChange);
    connect(CBUnderline, &QCheckBox::toggled, this, &WindowFontsPage::CFontNameChange);
    connect(CFontRed, &QCheckBox::toggled, this, &WindowFontsPage::CFontNameChange);
    connect(SEShift, &QSpinBox::valueChanged, this, &WindowFontsPage::SEShiftChange);
    connect(SBmp, &QToolButton::clicked, this, &WindowFontsPage::SBmpClick);
    connect(EFontSize, &QSpinBox::editingFinished, this, &WindowFontsPage::focusMemo);
    connect(SEShift, &QSpinBox::editingFinished, this, &WindowFontsPage::focusMemo);
    // Runs under a signal blocker, so building the page renders nothing; the first render comes
    // from setMemoText or a control change.
    FillFontNames();
}

void WindowFontsPage::usePreview(QLabel* strip) {
    // Deleting the panel also deletes the page's own `PbPrv` label, its child; the strip passed in
    // is not owned here.
    delete previewPanel_;
    previewPanel_ = nullptr;
    PbPrv = strip;
    showPreview();
}

void WindowFontsPage::FillFontNames() {
    const QSignalBlocker block(CFontName);
    CFontName->clear();
    CFontName->addItems(installedFontFamilies());
    // With no installed fonts nothing is selected, and currentText is empty.
    CFontName->setCurrentIndex(CFontName->count() > 0 ? 0 : -1);
}

bool WindowFontsPage::imageMode() const { return memoText_ == kImageMode; }

void WindowFontsPage::setFontControlsEnabled(bool on) {
    // The colour combo and the BMP button are not listed, so another picture can still be loaded
    // in image mode.
    for (QWidget* w :
         std::initializer_list<QWidget*>{CFontName, EFontSize, CFontstyle, CBUnderline, SEShift, CFontRed})
        w->setEnabled(on);
}

void WindowFontsPage::setMemoText(const QString& text) {
    memoText_ = text;
    RenderWindowFontText();
}

QFont WindowFontsPage::currentFont() const {
    // An index of -1 (no selection) becomes 0, Regular.
    const int style = std::clamp(CFontstyle->currentIndex(), 0, 3);
    return stampFont(CFontName->currentText(), EFontSize->value(), static_cast<StampStyle>(style),
                     CBUnderline->isChecked(), false);
}

void WindowFontsPage::drawText() {
    drawOpaqueText(drawn_, currentFont(), memoText_, 0, offset_, toQColor(kWindowFontInk), Qt::black);
}

void WindowFontsPage::RenderWindowFontText() {
    // A loaded picture stays while the memo says so.
    if (imageMode()) {
        setFontControlsEnabled(false);
        return;
    }
    setFontControlsEnabled(true);
    // Reset so the first draw puts the text at row 0 and the measured top row is absolute.
    offset_ = 0;
    drawText();
    // Example: ink first appears on row 3, so the offset becomes -3, the shift box shows 3, and
    // the second draw starts the ink at row 0. With no ink, the offset and shift stay as they are.
    if (const auto top = firstInkRow(pictureFromImage(drawn_))) {
        offset_ -= *top;
        // Set without its handler: the text is already where the shift says, and the next
        // arrow click must move it.
        const QSignalBlocker block(SEShift);
        SEShift->setValue(*top);
    }
    drawText();
    ImageToColumns();
}

void WindowFontsPage::SEShiftChange() {
    // Negated: the shift counts rows moved up, while the offset is the y the text is drawn at.
    offset_ = -SEShift->value();
    drawText();
    ImageToColumns();
}

void WindowFontsPage::SBmpClick() {
    const QString file = Dialogs::current().openFile(
        this, QStringLiteral("Open"), QString(),
        QStringLiteral("All (*.jpg *.bmp);;Bitmaps (*.bmp);;JPEG Image File (*.jpg)"));
    // A cancelled dialog changes nothing.
    if (file.isEmpty()) return;
    {
        // Blocked so that toggling does not redraw text, since the memo does not say image mode
        // yet.
        const QSignalBlocker quiet(CFontRed);  // the picture takes the text's place
        CFontRed->setChecked(false);
    }
    // The memo and the controls switch to image mode before the file is read.
    memoText_ = kImageMode;
    emit memoTextReplaced(kImageMode);
    setFontControlsEnabled(false);
    auto picture = loadPicture(file);
    if (!picture) {
        Dialogs::current().error(this, QString::fromStdString(picture.error().message));
        return;
    }
    // Cleared first, so a picture smaller than the preview leaves black around it, and a larger
    // one is cut off at the image's edges.
    drawn_.fill(Qt::black);
    QImage loaded = imageFromPicture(*picture);
    {
        QPainter p(&drawn_);
        p.drawImage(0, 0, loaded);
    }
    ImageToColumns();
}

void WindowFontsPage::ImageToColumns() {
    setFontControlsEnabled(!imageMode());
    // In image mode `CFontRed` has been unchecked and disabled, so pictures are converted without
    // inverting.
    columns_ = imageToColumns(pictureFromImage(drawn_), CFontRed->isChecked());
    showPreview();
}

void WindowFontsPage::showPreview() {
    preview_ = imageFromPicture(drawImageColumns(columns_));
    PbPrv->setPixmap(QPixmap::fromImage(preview_));
}

std::vector<uint8_t> WindowFontsPage::StoreGraphicPage() const {
    WindowFontSettings s;
    s.fontSize = EFontSize->value();
    // A missing selection is stored as 0.
    s.fontStyle = std::max(CFontstyle->currentIndex(), 0);
    s.underline = CBUnderline->isChecked();
    s.shift = SEShift->value();
    s.colour = std::max(CBFontColor->currentIndex(), 0);
    s.invertRed = CFontRed->isChecked();
    // Characters outside Latin-1 do not survive this conversion.
    s.fontName = CFontName->currentText().toLatin1().toStdString();
    return glow::StoreGraphicPage(s, columns_);
}

}  // namespace glow
