/*
 * Builds the picker dialog that the graphic pickers share: a column of preview boxes beside a
 * vertical scroll bar and a position label, a body layout for a subclass's own controls, and OK
 * and Cancel. Selection and scrolling state lives in the core picker. The form forwards box
 * presses, scroll changes and timer ticks to it, then repaints every box from the picker's preview
 * pictures and frames the box whose item equals SelectedGraphic. FormShow opens the picker on the
 * subclass's gallery, sets the scroll range, selects the start item and starts one of the two
 * timers. A tick closes the dialog with reject once keepOpen returns false.
 */
#include "ui/signs/GraphicPickerForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include "core/signs/EffectCatalog.h"
#include "platform/PictureIO.h"
#include "ui/common/FormBuilders.h"

namespace glow {

namespace {
constexpr int kTickMilliseconds = 10;
// Both the frame's pen width and the image's offset inside the box: 5 + 160 + 5 = 170 and 5 + 16 +
// 5 = 26, the size hint.
constexpr int kFrameWidth = 5;
}  // namespace

GraphicPreviewBox::GraphicPreviewBox(QWidget* parent, int tag) : QWidget(parent), Tag(tag) {
    setFixedSize(sizeHint());
    // paintEvent fills the whole rectangle itself, so Qt can skip erasing the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Names are one-based while tags are zero-based: tag 0 gives PB1.
    const QString name = QStringLiteral("PB%1").arg(tag + 1);
    nameControl(this, name, QStringLiteral("Graphic %1").arg(tag + 1));
    setToolTip(QStringLiteral("Click to choose this graphic"));
}

void GraphicPreviewBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (!image.isNull()) p.drawImage(kFrameWidth, kFrameWidth, image);
    if (framed) {
        QPen pen(palette().color(QPalette::Active, QPalette::Highlight), kFrameWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The pen straddles the rectangle: half of it inside the client area.
        p.drawRect(QRectF(rect()).adjusted(kFrameWidth / 2.0, kFrameWidth / 2.0, -kFrameWidth / 2.0,
                                           -kFrameWidth / 2.0));
    }
}

void GraphicPreviewBox::mousePressEvent(QMouseEvent* event) {
    // The tag is the box's index among the previews, not a gallery item; PBMouseDown turns it into
    // one.
    if (event->button() == Qt::LeftButton) emit pressed(Tag);
}

GraphicPickerForm::GraphicPickerForm(MainWindow& main, const QString& formName)
    : TForm(main, formName, QString()) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    auto* boxes = new QVBoxLayout();
    boxes->setSpacing(2);
    for (int k = 0; k < kPickerPreviews; ++k) {
        PB[static_cast<size_t>(k)] = new GraphicPreviewBox(this, k);
        boxes->addWidget(PB[static_cast<size_t>(k)]);
        connect(PB[static_cast<size_t>(k)], &GraphicPreviewBox::pressed, this,
                &GraphicPickerForm::PBMouseDown);
    }
    top->addLayout(boxes);
    ImageScroll = new QScrollBar(Qt::Vertical, this);
    nameControl(ImageScroll, QStringLiteral("ImageScroll"), QStringLiteral("Graphics"));
    ImageScroll->setToolTip(QStringLiteral("Scroll through the graphics"));
    // Stays disabled until FormShow has given it a range.
    ImageScroll->setEnabled(false);
    ImageScroll->setPageStep(4);
    top->addWidget(ImageScroll);
    auto* side = new QVBoxLayout();
    L1 = new QLabel(QStringLiteral("1"), this);
    nameControl(L1, QStringLiteral("L1"));
    L1->setMinimumWidth(32);
    L1->setAlignment(Qt::AlignCenter);
    side->addWidget(L1);
    side->addStretch();
    top->addLayout(side);
    outer->addLayout(top);
    body_ = new QVBoxLayout();
    outer->addLayout(body_);
    outer->addLayout(commandRow(this, {},
                                {{&BBOK, QStringLiteral("BBOK"), QStringLiteral("OK")},
                                 {&BBCancel, QStringLiteral("BBCancel"), QStringLiteral("Cancel")}}));
    connect(BBOK, &QPushButton::clicked, this, &GraphicPickerForm::BBOKClick);
    connect(BBCancel, &QPushButton::clicked, this, &GraphicPickerForm::BBCancelClick);
    connect(ImageScroll, &QScrollBar::valueChanged, this, &GraphicPickerForm::ImageScrollChange);
    Timer1 = new QTimer(this);
    Timer1->setInterval(kTickMilliseconds);
    Timer2 = new QTimer(this);
    Timer2->setInterval(kTickMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &GraphicPickerForm::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &GraphicPickerForm::Timer2Timer);
}

void GraphicPickerForm::SelectGraphic(int i, bool force) {
    // Captured before the picker call so that a shift of the visible window can be detected
    // afterwards.
    const int first = FirstVisibleGraphic;
    // When the picker refuses the selection, nothing is scrolled or repainted.
    if (!picker.selectGraphic(i, force)) return;
    // A new position reloads the previews through ImageScrollChange; otherwise they are
    // reloaded here when the window of previews moved.
    if (ImageScroll->value() != SelectedGraphic && SelectedGraphic >= 0)
        ImageScroll->setValue(SelectedGraphic);
    else if (FirstVisibleGraphic != first)
        picker.loadVisibleGraphics();
    // Runs in every accepted case, because the frame must move even when the window of previews
    // stays put.
    repaintPreviews();
}

void GraphicPickerForm::PBMouseDown(int tag) {
    // With an empty gallery, presses do nothing at all.
    if (GraphicCount <= 0) return;
    if (ImageScroll->isEnabled() && ImageScroll->focusPolicy() != Qt::NoFocus) ImageScroll->setFocus();
    // Example: tag 2 with FirstVisibleGraphic 10 selects item 12; a box past the last item is
    // ignored.
    const int item = tag + FirstVisibleGraphic;
    if (item >= 0 && item < GraphicCount) SelectGraphic(item, true);
}

void GraphicPickerForm::ImageScrollChange(int position) {
    picker.scrollChanged(position);
    repaintPreviews();
}

void GraphicPickerForm::FormShow() {
    const std::string_view name = effectName(NewEffectCode);
    setWindowTitle(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    BBOK->setFocus();
    // Picks Timer2 only for a sign that is not one-colour in effect mode; the same flag goes to
    // picker.open.
    const bool colourTick = SignColorType != 0 && effectMode();
    picker.open(gallery(), effectMode(), colourTick);
    {
        // The range is set before the position; its own change must not select anything yet.
        const QSignalBlocker quiet(ImageScroll);
        ImageScroll->setRange(0, std::max(0, GraphicCount - 1));
        ImageScroll->setEnabled(true);
    }
    // Clamped into the range: a start index of 7 with 5 items sets position 4. SelectGraphic still
    // receives the unclamped index and leaves the decision to the picker.
    ImageScroll->setValue(std::clamp(GraphicStartIndex, 0, std::max(0, GraphicCount - 1)));
    SelectGraphic(GraphicStartIndex, true);
    // One tick right away, so the label and previews are filled before the first 10 ms timeout.
    tick();
    (colourTick ? Timer2 : Timer1)->start();
}

void GraphicPickerForm::FormClose() {
    Timer1->stop();
    Timer2->stop();
    ImageScroll->setEnabled(false);
}

void GraphicPickerForm::Timer1Timer() { tick(); }
void GraphicPickerForm::Timer2Timer() { tick(); }

void GraphicPickerForm::tick() {
    // The label shows the scroll position one-based.
    L1->setText(QString::number(ImageScroll->value() + 1));
    picker.tick();
    repaintPreviews();
    // Both timers stop before reject, so no further tick runs on a closing dialog.
    if (!keepOpen()) {
        Timer1->stop();
        Timer2->stop();
        reject();
    }
}

void GraphicPickerForm::repaintPreviews() {
    for (int k = 0; k < kPickerPreviews; ++k) {
        GraphicPreviewBox* box = PB[static_cast<size_t>(k)];
        box->image = imageFromPicture(picker.previewPicture(k));
        const int item = picker.itemOf(k);
        // The item >= 0 test keeps an empty box from being framed when SelectedGraphic is negative
        // too.
        box->framed = item >= 0 && item == SelectedGraphic;
        box->update();
    }
}

void GraphicPickerForm::BBOKClick() { accept(); }

}  // namespace glow
