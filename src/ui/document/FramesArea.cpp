// The frame list and thumbnail strip of the main window.
#include "ui/document/FramesArea.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "ui/common/Controls.h"
#include "ui/document/ThumbBox.h"

namespace glow {

FramesArea::FramesArea(MainWindow& main) : AreaController(main) {}

FramesArea::~FramesArea() = default;

// Builds the Frames tab. A scroll area holds a grid with one column per thumbnail: row 0 has the
// hidden "Frame #" label and number, row 1 has the box. Under it sits the frame bar with NoL
// beside it. SelectFrame later decides which labels show.
QWidget* FramesArea::buildTab(QWidget* parent) {
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("TSFrames"));
    auto* layout = new QVBoxLayout(tab);

    // Three boxes side by side; a wide sign scrolls them sideways.
    ThumbScroll = new QScrollArea(tab);
    nameControl(ThumbScroll, QStringLiteral("ThumbScroll"), QStringLiteral("Frame thumbnails"));
    ThumbScroll->setFrameShape(QFrame::NoFrame);
    // The strip keeps the size adjustSize gives it instead of being squeezed to the view, so the
    // area scrolls.
    ThumbScroll->setWidgetResizable(false);
    auto* strip = new QWidget(ThumbScroll);
    strip->setObjectName(QStringLiteral("ThumbStrip"));
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    for (int t = 0; t < ThumbStrip::kThumbs; ++t) {
        auto* labels = new QHBoxLayout();
        FrameLbl[t] = new QLabel(QStringLiteral("Frame #"), strip);
        FrameLbl[t]->setObjectName(QStringLiteral("Frame%1Lbl").arg(t + 1));
        No[t] = new QLabel(QStringLiteral("%1").arg(t + 1), strip);
        No[t]->setObjectName(QStringLiteral("No%1").arg(t + 1));
        FrameLbl[t]->setVisible(false);
        No[t]->setVisible(false);
        labels->addWidget(FrameLbl[t]);
        labels->addWidget(No[t]);
        labels->addStretch();
        grid->addLayout(labels, 0, t);
        PB[t] = new ThumbBox(t, strip);
        nameControl(PB[t], QStringLiteral("PB%1").arg(t + 1),
                    QStringLiteral("Frame thumbnail %1").arg(t + 1));
        // Starting size for a 64 x 32 sign; LoadThumbs resizes the boxes once a document gives its
        // real size.
        PB[t]->setFixedSize(ThumbStrip::boxWidth(64), ThumbStrip::boxHeight(32));
        // Each box paints through PBPaint with its own tag, so one painter serves all three.
        PB[t]->onPaint = [this](int tag, QPainter& painter) { PBPaint(tag, painter); };
        connect(PB[t], &ThumbBox::pressed, this, &FramesArea::PB1MouseDown);
        grid->addWidget(PB[t], 1, t, Qt::AlignLeft | Qt::AlignTop);
    }
    // The extra column after the last thumbnail takes the spare width, keeping the boxes packed at
    // the left.
    grid->setColumnStretch(ThumbStrip::kThumbs, 1);
    strip->adjustSize();
    ThumbScroll->setWidget(strip);
    layout->addWidget(ThumbScroll, 1);

    auto* barRow = new QHBoxLayout();
    ImageScroll = new QScrollBar(Qt::Horizontal, tab);
    nameControl(ImageScroll, QStringLiteral("ImageScroll"), QStringLiteral("Frame"));
    // Empty range until a document sets its last frame index; a page step of 1 makes a click in
    // the trough move one frame.
    ImageScroll->setRange(0, 0);
    ImageScroll->setPageStep(1);
    // Every value change, including one made by setValue in code, runs ImageScrollChange unless
    // the bar's signals are blocked.
    connect(ImageScroll, &QScrollBar::valueChanged, this, [this](int) { ImageScrollChange(); });
    NoL = new QLabel(QStringLiteral("0"), tab);
    NoL->setObjectName(QStringLiteral("NoL"));
    NoL->setMinimumWidth(48);
    NoL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    barRow->addWidget(ImageScroll, 1);
    barRow->addWidget(NoL);
    layout->addLayout(barRow);
    return tab;
}

QLayout* FramesArea::buildSpeed(QWidget* parent) {
    auto* speedRow = new QHBoxLayout();
    LSpeed = new QLabel(QStringLiteral("Speed"), parent);
    LSpeed->setObjectName(QStringLiteral("LSpeed"));
    sTBSpeed = new QSlider(Qt::Horizontal, parent);
    nameControl(sTBSpeed, QStringLiteral("sTBSpeed"));
    sTBSpeed->setAccessibleName(QStringLiteral("Speed"));
    sTBSpeed->setRange(1, 10);
    sTBSpeed->setValue(9);
    LSpeed->setBuddy(sTBSpeed);
    connect(sTBSpeed, &QSlider::valueChanged, this, [this](int) { sTBSpeedChange(); });
    speedRow->addWidget(LSpeed);
    speedRow->addWidget(sTBSpeed);
    return speedRow;
}

// ---- hooks

void FramesArea::startUp() {
    ImageScroll->setRange(0, 0);
    ImageScroll->setEnabled(true);
}

void FramesArea::setEditingEnabled(bool on) {
    sTBSpeed->setEnabled(on);
    LSpeed->setEnabled(on);
}

void FramesArea::documentReplaced() {
    reloadFromDocument();
    // Blocked so the value read from the document is not written straight back through
    // sTBSpeedChange.
    const QSignalBlocker block(sTBSpeed);
    sTBSpeed->setValue(document().frameStore().speed());
}

void FramesArea::framesChanged() { reloadFromDocument(); }

void FramesArea::frameTimerTick() { DrawThumbs(); }

void FramesArea::reloadFromDocument() {
    Document& doc = document();
    const int position = doc.currentFrame();
    {
        // Range first, then the position the operation chose; the reload below runs once.
        const QSignalBlocker block(ImageScroll);
        // The maximum must come first because the bar clamps its value. With a range of 0..4 and
        // an insert that makes frame 5 current, setting 5 first would leave the bar at 4.
        ImageScroll->setMaximum(doc.lastFrameIndex());
        ImageScroll->setValue(position);
    }
    // Called by hand because the blocked bar emitted nothing; this way the reload runs exactly
    // once, even when the position did not change.
    ImageScrollChange();
    SelectFrame(position, true);
}

// The bar clamps the position to its range, and an unchanged value emits nothing, so nothing
// reloads then.
void FramesArea::setCurrentFrame(int position) { ImageScroll->setValue(position); }

// Only the bar moves here; the document's current frame and the thumbnails stay as they are.
void FramesArea::showLastFrameQuietly() {
    const QSignalBlocker block(ImageScroll);
    ImageScroll->setMaximum(document().lastFrameIndex());
    ImageScroll->setValue(document().lastFrameIndex());
}

// ---- the strip

void FramesArea::SelectFrame(int position, bool force) {
    const int32_t count = document().frameCount();
    // select reports whether the strip changed. Setting the bar to the strip's frame runs
    // ImageScrollChange, which re-enters SelectFrame with force false. A negative frame is
    // skipped.
    if (thumbStrip_.select(position, force, count)) {
        const int v = thumbStrip_.currentFrame;
        if (v >= 0 && ImageScroll->value() != v) ImageScroll->setValue(v);
        InvalidateThumbs();
    }
    // A label pair shows only over a slot holding a frame, numbered by labelNumber.
    for (int t = 0; t < ThumbStrip::kThumbs; ++t) {
        const bool shown = thumbStrip_.showsFrame(t, count);
        FrameLbl[t]->setVisible(shown);
        No[t]->setVisible(shown);
        No[t]->setText(QString::number(thumbStrip_.labelNumber(t)));
    }
}

void FramesArea::ClearThumbs() { thumbs_->clear(); }

void FramesArea::LoadThumbs() {
    const Document& doc = document();
    // Without a document the buffers are left as ClearThumbs left them.
    if (!doc.exists()) return;
    const QSize box(ThumbStrip::boxWidth(doc.width()), ThumbStrip::boxHeight(doc.height()));
    // The boxes are resized only when the sign size differs. The strip is then resized so the
    // scroll range follows.
    if (PB[0]->size() != box) {
        for (ThumbBox* b : PB) b->setFixedSize(box);
        ThumbScroll->widget()->adjustSize();
    }
    thumbs_->load(doc, thumbStrip_.firstThumb);
}

void FramesArea::DrawThumbs() {
    // Paints at once on each timer tick, skipping hidden boxes; InvalidateThumbs only schedules
    // paints.
    for (ThumbBox* b : PB)
        if (b->isVisible()) b->repaint();
}

void FramesArea::InvalidateThumbs() {
    for (ThumbBox* b : PB) b->update();
}

void FramesArea::PBPaint(int tag, QPainter& painter) {
    const Document& doc = document();
    // A slot without a frame is left unpainted.
    if (!doc.exists() || !thumbStrip_.showsFrame(tag, doc.frameCount())) return;
    // The buffer lies in RGBX byte order (red first); the conversion makes the spare byte opaque.
    const QImage thumb(reinterpret_cast<const uchar*>(thumbs_->buffer(tag)), doc.width(), doc.height(),
                       ThumbBuffers::kColumns * 4, QImage::Format_RGBX8888);
    painter.drawImage(ThumbStrip::kMargin, ThumbStrip::kMargin, thumb.convertToFormat(QImage::Format_RGB32));
    if (thumbStrip_.isMarked(tag, doc.frameCount())) {
        QPen pen(PB[tag]->palette().color(QPalette::Active, QPalette::Highlight), 5);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRect r = PB[tag]->rect();
        // The 5-pixel pen is centred on this rectangle, and the inset keeps its whole width inside
        // the box.
        painter.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

void FramesArea::PB1MouseDown(int tag) {
    const Document& doc = document();
    if (!doc.exists() || doc.frameCount() <= 0) return;
    // Focus moves to the bar so the keyboard then drives the frame position.
    if (ImageScroll->isEnabled()) ImageScroll->setFocus();
    // A click on an empty slot does nothing; otherwise the strip is forced to that slot's frame.
    if (thumbStrip_.showsFrame(tag, doc.frameCount())) SelectFrame(thumbStrip_.frameAt(tag), true);
}

void FramesArea::ImageScrollChange() {
    Document& doc = document();
    if (!doc.exists()) return;
    // A block floating over the frame being left belongs to that frame.
    mainWindow().SettleFloating();
    const int position = ImageScroll->value();
    doc.setCurrentFrame(position);
    NoL->setText(QString::number(position));
    SelectFrame(position, false);
    // All buffers are dropped and reloaded from the strip's first thumbnail, which select may just
    // have moved.
    ClearThumbs();
    LoadThumbs();
    // The work frame is loaded only after setCurrentFrame, so it reads the new frame.
    doc.loadWorkFrame();
    mainWindow().RenderWorkFrame();
}

void FramesArea::showRefusal(const Status& status) {
    // Only a failing status shows a message; success is silent.
    if (!status) Dialogs::current().message(&mainWindow(), QString::fromStdString(status.error().message));
}

// ---- frame operations

bool FramesArea::BeginFrameOperation() {
    if (!document().exists()) return false;
    // Whatever floats is dropped onto the frame it floats over before frames move.
    mainWindow().SettleFloating();
    return true;
}

void FramesArea::SBInsertClick() {
    if (!BeginFrameOperation()) return;
    const Status s = insertFrame(document());
    // A refused insert shows why, and the main window is not told that frames changed.
    if (!s) return showRefusal(s);
    mainWindow().FramesChanged();
}

void FramesArea::SBDeleteClick() {
    if (!BeginFrameOperation()) return;
    // The delete's result is not checked; the main window is told in every case.
    deleteFrame(document());
    mainWindow().FramesChanged();
}

void FramesArea::SBCutClick() {
    if (!BeginFrameOperation()) return;
    cutFrame(document(), frameClipboard_);
    emit clipboardFilled();
    mainWindow().FramesChanged();
}

void FramesArea::SBCopyClick() {
    if (!BeginFrameOperation()) return;
    // Copy leaves the frames untouched, so only the clipboard signal goes out.
    copyFrame(document(), frameClipboard_);
    emit clipboardFilled();
}

void FramesArea::SBPasteClick() {
    // The clipboard is checked first, so an empty clipboard does nothing, not even settle a
    // floating block.
    if (!frameClipboard_.holdsFrame() || !BeginFrameOperation()) return;
    const Status s = pasteFrame(document(), frameClipboard_);
    if (!s) return showRefusal(s);
    mainWindow().FramesChanged();
}

void FramesArea::SBUpClick() {
    // When the move reports false nothing is refreshed.
    if (!BeginFrameOperation() || !frameUp(document(), frameClipboard_)) return;
    mainWindow().FramesChanged();
}

void FramesArea::SBDownClick() {
    if (!BeginFrameOperation() || !frameDown(document(), frameClipboard_)) return;
    mainWindow().FramesChanged();
}

void FramesArea::ApplyMaskFilter1Click() {
    if (!BeginFrameOperation()) return;
    applyMaskFilter(document(), project().wiring);
    mainWindow().FramesChanged();
}

void FramesArea::sTBSpeedChange() {
    // Without a document the slider's value (1 to 10) goes nowhere.
    if (!document().exists()) return;
    setSpeed(document(), sTBSpeed->value());
}

}  // namespace glow
