/*
 * Base dialog for work over a range of frames. It holds start and end frame bars, each with a
 * read-only number edit, a scrolling preview and a jump button, then body_ for the derived
 * dialog's controls, a progress bar, and a button row ending in Cancel. Moving a bar rewrites its
 * edit and redraws its preview from the stored frame. FormShow sizes both previews for the current
 * document, sets both bars to 0..lastFrameIndex at the current frame, and resets the progress bar.
 */
#include "ui/document/FrameRangeForm.h"

#include <QButtonGroup>
#include <QPixmap>
#include <algorithm>

#include "core/document/ThumbStrip.h"
#include "core/editor/FloatingBlock.h"
#include "platform/Dialogs.h"
#include "platform/PictureIO.h"
#include "ui/common/MainWindow.h"

namespace glow {

void ShowStoreFrame(const Document& doc, int k, QLabel* image) {
    // Without a document the label keeps whatever pixmap it had.
    if (!doc.exists()) return;
    // The W x H frame is shown at the preview's size by taking the nearest cell, so each
    // pixel shows one LED's own colour and none is a blend of neighbours.
    const QSize size = image->size().expandedTo(QSize(1, 1));
    image->setPixmap(QPixmap::fromImage(
        imageFromPicture(stretchPicture(showStoreFrame(doc, k), size.width(), size.height()))));
}

void sizeStorePreview(const Document& doc, FittingScrollArea* panel, QLabel* image) {
    // Half the document's size in each direction, but at least one pixel. For example, 96 x 16
    // gives a 48 x 8 preview, and the panel then wants 200 x 72.
    const QSize preview(std::max(doc.width() / 2, 1), std::max(doc.height() / 2, 1));
    image->setFixedSize(preview);
    // Room for the largest sign's preview keeps the dialog the same size for every document.
    panel->setWantedSize({std::max(preview.width(), 192) + 8, std::max(preview.height(), 64) + 8});
}

FrameRangeForm::FrameRangeForm(MainWindow& main, const QString& formName, const QString& caption)
    : TForm(main, formName, caption) {
    auto* outer = new QVBoxLayout(this);
    RangeBox = new QGroupBox(this);
    RangeBox->setObjectName(QStringLiteral("RangeBox"));
    // Kept only as RangeBox's layout; addFrameBar fetches it through box->layout() and casts it to
    // QHBoxLayout.
    new QHBoxLayout(RangeBox);
    QVBoxLayout* first =
        addFrameBar(RangeBox, QStringLiteral("Start Frame :"), FirstImageScroll, FUDScroll, Panel5,
                    FirstImage, QStringLiteral("FirstImageScroll"), QStringLiteral("FUDScroll"),
                    QStringLiteral("Panel5"), QStringLiteral("FirstImage"));
    QVBoxLayout* last =
        addFrameBar(RangeBox, QStringLiteral("End Frame :"), lastImageScroll, LUDScroll, Panel6, LImage,
                    QStringLiteral("lastImageScroll"), QStringLiteral("LUDScroll"), QStringLiteral("Panel6"),
                    QStringLiteral("LImage"));
    BFirstFrame = new QPushButton(QStringLiteral("First Frame"), RangeBox);
    nameControl(BFirstFrame, QStringLiteral("BFirstFrame"));
    first->addWidget(BFirstFrame, 0, Qt::AlignLeft);
    BLastFrame = new QPushButton(QStringLiteral("Last Frame"), RangeBox);
    nameControl(BLastFrame, QStringLiteral("BLastFrame"));
    last->addWidget(BLastFrame, 0, Qt::AlignLeft);
    // Tab reads the range box column by column.
    setTabOrder(FUDScroll, BFirstFrame);
    outer->addWidget(RangeBox);
    connect(FirstImageScroll, &QScrollBar::valueChanged, this, &FrameRangeForm::FirstImageScrollChange);
    connect(lastImageScroll, &QScrollBar::valueChanged, this, &FrameRangeForm::lastImageScrollChange);
    connect(BFirstFrame, &QPushButton::clicked, this, &FrameRangeForm::BFirstFrameClick);
    connect(BLastFrame, &QPushButton::clicked, this, &FrameRangeForm::BLastFrameClick);

    // Left empty here, for the derived dialog's own controls.
    body_ = new QVBoxLayout();
    outer->addLayout(body_);
    ProgressBar = new QProgressBar(this);
    nameControl(ProgressBar, QStringLiteral("ProgressBar"));
    ProgressBar->setAccessibleName(QStringLiteral("Progress"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    outer->addWidget(ProgressBar);
    buttons_ = new QHBoxLayout();
    buttons_->addStretch();
    BCancel = new QPushButton(QStringLiteral("Cancel"), this);
    nameControl(BCancel, QStringLiteral("BCancel"));
    connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons_->addWidget(BCancel);
    outer->addLayout(buttons_);
}

QVBoxLayout* FrameRangeForm::addFrameBar(QGroupBox* box, const QString& caption, QScrollBar*& bar,
                                         QLineEdit*& edit, FittingScrollArea*& panel, QLabel*& image,
                                         const QString& barName, const QString& editName,
                                         const QString& panelName, const QString& imageName) {
    auto* column = new QVBoxLayout();
    auto* row = new QHBoxLayout();
    auto* label = new QLabel(caption, box);
    bar = new QScrollBar(Qt::Horizontal, box);
    nameControl(bar, barName, caption.trimmed().remove(QLatin1Char(':')).trimmed());
    // A page step of 1 means a click in the trough moves one frame.
    bar->setPageStep(1);
    bar->setMinimumWidth(140);
    bar->setFocusPolicy(Qt::StrongFocus);  // the arrow keys move it
    // The edit shows the bar's position; the bar is what sets it.
    edit = new QLineEdit(QStringLiteral("0"), box);
    nameControl(edit, editName);
    edit->setAccessibleName(bar->accessibleName() + QStringLiteral(" number"));
    edit->setReadOnly(true);
    edit->setFixedWidth(60);
    label->setBuddy(edit);
    row->addWidget(label);
    row->addWidget(bar, 1);
    row->addWidget(edit);
    column->addLayout(row);
    // The panel keeps the size it wants but gives up width, where the screen is too narrow,
    // by scrolling the preview along the strip.
    panel = FittingScrollArea::around(box, panelName);
    nameControl(panel, panelName);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setShrinksAlong(Qt::Horizontal);
    // With a fixed policy the panel keeps its sizeHint: the wanted size, unless fitLeastSize has
    // bounded it.
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* inside = new QWidget(panel);
    auto* centre = new QVBoxLayout(inside);
    centre->setContentsMargins(0, 0, 0, 0);
    image = new QLabel(inside);
    nameControl(image, imageName, bar->accessibleName() + QStringLiteral(" preview"));
    // Stays one pixel until sizeStorePreview sets the real size in FormShow.
    image->setFixedSize(1, 1);
    centre->addWidget(image, 0, Qt::AlignCenter);
    panel->setWidget(inside);
    panel->setWantedSize({200, 72});
    column->addWidget(panel, 0, Qt::AlignLeft);
    // The cast depends on the constructor having given the box a QHBoxLayout.
    static_cast<QHBoxLayout*>(box->layout())->addLayout(column);
    return column;
}

QPushButton* FrameRangeForm::addCommandButton(const QString& caption, const QString& componentName) {
    auto* button = new QPushButton(caption, this);
    nameControl(button, componentName);
    // Index 0 is the stretch, so each new button goes just after it. A later button therefore sits
    // left of earlier ones, and Cancel stays last.
    buttons_->insertWidget(1, button);
    button->setDefault(true);
    // Made after the dialog's own controls, it comes last but Cancel for Tab, as it is read.
    setTabOrder(button, BCancel);
    return button;
}

FrameRangeForm::ModeChoice FrameRangeForm::addModeChoice(QWidget* parent, const QString& firstCaption,
                                                         const QString& firstName,
                                                         const QString& secondCaption,
                                                         const QString& secondName, const QString& numberName,
                                                         const QString& numberHuman) {
    // The two radio buttons share a group, so only one can be checked; the first starts checked.
    // The number edit, starting at "1", sits beside the second. The layout is returned unattached,
    // for the caller to place.
    ModeChoice c{};
    auto* group = new QButtonGroup(parent);
    c.first = new QRadioButton(firstCaption, parent);
    nameControl(c.first, firstName);
    c.second = new QRadioButton(secondCaption, parent);
    nameControl(c.second, secondName);
    group->addButton(c.first);
    group->addButton(c.second);
    c.first->setChecked(true);
    c.number = new QLineEdit(QStringLiteral("1"), parent);
    nameControl(c.number, numberName);
    c.number->setAccessibleName(numberHuman);
    c.number->setFixedWidth(60);
    c.layout = new QGridLayout();
    c.layout->addWidget(c.first, 0, 0, 1, 2);
    c.layout->addWidget(c.second, 1, 0);
    c.layout->addWidget(c.number, 1, 1, Qt::AlignLeft);
    // The empty third column takes the spare width, keeping the choices at the left.
    c.layout->setColumnStretch(2, 1);
    return c;
}

void FrameRangeForm::FormShow() {
    const Document& doc = project().document;
    // Sized before the bars change, because ShowStoreFrame stretches the frame to the label's
    // size.
    sizeStorePreview(doc, Panel5, FirstImage);
    sizeStorePreview(doc, Panel6, LImage);
    const int max = doc.lastFrameIndex();
    const int position = doc.currentFrame();
    for (QScrollBar* bar : {FirstImageScroll, lastImageScroll}) {
        // setRange can clamp the value and emit, so signals are blocked. Each change handler then
        // runs exactly once, below, with the final values.
        const QSignalBlocker block(bar);
        bar->setRange(0, max);
        bar->setValue(position);
    }
    FirstImageScrollChange();
    lastImageScrollChange();
    ProgressBar->setValue(0);
}

void FrameRangeForm::FirstImageScrollChange() {
    FUDScroll->setText(QString::number(FirstImageScroll->value()));
    ShowStoreFrame(project().document, FirstImageScroll->value(), FirstImage);
}

void FrameRangeForm::lastImageScrollChange() {
    LUDScroll->setText(QString::number(lastImageScroll->value()));
    ShowStoreFrame(project().document, lastImageScroll->value(), LImage);
}

// setValue emits valueChanged only when the value differs, which redraws the preview through
// FirstImageScrollChange.
void FrameRangeForm::BFirstFrameClick() { FirstImageScroll->setValue(0); }

// The range's top is the same lastFrameIndex, so this always lands inside it.
void FrameRangeForm::BLastFrameClick() { lastImageScroll->setValue(project().document.lastFrameIndex()); }

void FrameRangeForm::showMessage(const QString& text) { Dialogs::current().message(this, text); }

}  // namespace glow
