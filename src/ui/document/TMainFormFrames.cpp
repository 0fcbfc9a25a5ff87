// The frame list and thumbnail strip of the main window.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "ui/app/ColorPanel.h"
#include "ui/app/TForm.h"
#include "ui/app/TMainForm.h"
#include "ui/document/ThumbBox.h"

namespace glow {

// Builds the Frames tab: a scroll area holding a grid of thumbnail boxes with their Frame #
// labels, and below it the frame scroll bar with the frame number label NoL. The boxes start at
// the size for a 64 by 32 sign, and LoadThumbs resizes them to the document.
QWidget* TMainForm::buildFramesTab() {
    auto* tab = new QWidget(PageControl1);
    tab->setObjectName(QStringLiteral("TSFrames"));
    auto* layout = new QVBoxLayout(tab);

    // Three boxes side by side; a wide sign scrolls them sideways.
    ThumbScroll = new QScrollArea(tab);
    nameControl(ThumbScroll, QStringLiteral("ThumbScroll"), QStringLiteral("Frame thumbnails"));
    ThumbScroll->setFrameShape(QFrame::NoFrame);
    // Not resizable: the strip keeps the size adjustSize gives it, and the area scrolls it instead
    // of squeezing the boxes.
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
        // The labels stay hidden until SelectFrame finds a frame for that box.
        FrameLbl[t]->setVisible(false);
        No[t]->setVisible(false);
        labels->addWidget(FrameLbl[t]);
        labels->addWidget(No[t]);
        labels->addStretch();
        grid->addLayout(labels, 0, t);
        PB[t] = new ThumbBox(t, strip);
        nameControl(PB[t], QStringLiteral("PB%1").arg(t + 1),
                    QStringLiteral("Frame thumbnail %1").arg(t + 1));
        PB[t]->setFixedSize(ThumbStrip::boxWidth(64), ThumbStrip::boxHeight(32));
        // Each box paints through PBPaint with its own index as the tag, so one method serves
        // every box.
        PB[t]->onPaint = [this](int tag, QPainter& painter) { PBPaint(tag, painter); };
        connect(PB[t], &ThumbBox::pressed, this, &TMainForm::PB1MouseDown);
        grid->addWidget(PB[t], 1, t, Qt::AlignLeft | Qt::AlignTop);
    }
    // The empty column after the last box takes the spare width, keeping the boxes packed to the
    // left.
    grid->setColumnStretch(ThumbStrip::kThumbs, 1);
    strip->adjustSize();
    ThumbScroll->setWidget(strip);
    layout->addWidget(ThumbScroll, 1);

    auto* barRow = new QHBoxLayout();
    ImageScroll = new QScrollBar(Qt::Horizontal, tab);
    nameControl(ImageScroll, QStringLiteral("ImageScroll"), QStringLiteral("Frame"));
    // The range stays 0..0 until a document is there; FramesChanged and SBLoadClick set the
    // maximum to the last frame index.
    ImageScroll->setRange(0, 0);
    ImageScroll->setPageStep(1);
    // Every value change, from the user or from setValue, runs ImageScrollChange; callers that set
    // the range and value together block the signal and run the steps themselves.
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

// ---- the strip

void TMainForm::SelectFrame(int position, bool force) {
    const int32_t count = document().frameCount();
    // select reports whether the strip changed; only then is the bar moved to the strip's current
    // frame, which runs ImageScrollChange through valueChanged unless the bar already holds it. A
    // negative current frame leaves the bar alone.
    if (thumbStrip_.select(position, force, count)) {
        const int v = thumbStrip_.currentFrame;
        if (v >= 0 && ImageScroll->value() != v) ImageScroll->setValue(v);
        InvalidateThumbs();
    }
    // The labels are refreshed on every call, whether or not the selection changed, since the
    // frame count may have.
    for (int t = 0; t < ThumbStrip::kThumbs; ++t) {
        const bool shown = thumbStrip_.showsFrame(t, count);
        FrameLbl[t]->setVisible(shown);
        No[t]->setVisible(shown);
        No[t]->setText(QString::number(thumbStrip_.labelNumber(t)));
    }
}

void TMainForm::ClearThumbs() { thumbs_->clear(); }

void TMainForm::LoadThumbs() {
    const Document& doc = document();
    if (!doc.exists()) return;
    // The boxes are sized from the document's width and height, so a new sign size resizes all of
    // them together; adjustSize on the strip lets the scroll area learn the new width.
    const QSize box(ThumbStrip::boxWidth(doc.width()), ThumbStrip::boxHeight(doc.height()));
    if (PB[0]->size() != box) {
        for (ThumbBox* b : PB) b->setFixedSize(box);
        ThumbScroll->widget()->adjustSize();
    }
    thumbs_->load(doc, thumbStrip_.firstThumb);
}

void TMainForm::DrawThumbs() {
    // repaint paints at once, unlike update in InvalidateThumbs, which waits for the event loop;
    // hidden boxes are skipped.
    for (ThumbBox* b : PB)
        if (b->isVisible()) b->repaint();
}

void TMainForm::InvalidateThumbs() {
    for (ThumbBox* b : PB) b->update();
}

void TMainForm::PBPaint(int tag, QPainter& painter) {
    const Document& doc = document();
    // Boxes past the last frame stay blank.
    if (!doc.exists() || !thumbStrip_.showsFrame(tag, doc.frameCount())) return;
    // The buffer lies in RGBX byte order (red first); the conversion makes the spare byte opaque.
    const QImage thumb(reinterpret_cast<const uchar*>(thumbs_->buffer(tag)), doc.width(), doc.height(),
                       ThumbBuffers::kColumns * 4, QImage::Format_RGBX8888);
    painter.drawImage(ThumbStrip::kMargin, ThumbStrip::kMargin, thumb.convertToFormat(QImage::Format_RGB32));
    if (thumbStrip_.isMarked(tag, doc.frameCount())) {
        QPen pen(palette().color(QPalette::Active, QPalette::Highlight), 5);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRect r = PB[tag]->rect();
        // The 5-pixel pen is centred on the rectangle, so it is inset to keep the frame inside the
        // box: for a 100 by 50 box it runs from (2,2) to (96,46).
        painter.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

void TMainForm::PB1MouseDown(int tag) {
    const Document& doc = document();
    if (!doc.exists() || doc.frameCount() <= 0) return;
    // Focus moves to the frame bar, so the keyboard then works on it.
    if (ImageScroll->isEnabled()) ImageScroll->setFocus();
    // A click on a box past the last frame only moves the focus.
    if (thumbStrip_.showsFrame(tag, doc.frameCount())) SelectFrame(thumbStrip_.frameAt(tag), true);
}

void TMainForm::ImageScrollChange() {
    Document& doc = document();
    if (!doc.exists()) return;
    // A block floating over the frame being left belongs to that frame.
    SettleFloating();
    const int position = ImageScroll->value();
    // The order is: document position, number label, strip selection, a full thumbnail reload,
    // then the work frame and its render.
    doc.setCurrentFrame(position);
    NoL->setText(QString::number(position));
    SelectFrame(position, false);
    // Thumbnails are cleared and reloaded on every change, since the strip's first thumb may have
    // moved with the selection.
    ClearThumbs();
    LoadThumbs();
    doc.loadWorkFrame();
    RenderWorkFrame();
}

void TMainForm::FramesChanged() {
    Document& doc = document();
    const int position = doc.currentFrame();
    {
        // Range first, then the position the operation chose; the reload below runs once.
        const QSignalBlocker block(ImageScroll);
        ImageScroll->setMaximum(doc.lastFrameIndex());
        ImageScroll->setValue(position);
    }
    // Run by hand because the blocker kept setValue from triggering it, and valueChanged would not
    // fire anyway for an unchanged value.
    ImageScrollChange();
    // A forced selection after the reload redraws the strip even when the position stayed the
    // same, for example after a middle frame was deleted.
    SelectFrame(position, true);
    // Only callers of this method mark the document modified; copy changes no frame and does not
    // call it.
    doc.modified = true;
}

void TMainForm::showRefusal(const Status& status) {
    // Only a failed status shows a message; a successful one passes silently.
    if (!status) Dialogs::current().message(this, QString::fromStdString(status.error().message));
}

// ---- frame operations

bool TMainForm::BeginFrameOperation() {
    if (!document().exists()) return false;
    // Whatever floats is dropped onto the frame it floats over before frames move.
    SettleFloating();
    return true;
}

void TMainForm::SBInsertClick() {
    if (!BeginFrameOperation()) return;
    const Status s = insertFrame(document());
    // A refused insert leaves the view untouched, and the message comes from insertFrame's status.
    if (!s) return showRefusal(s);
    FramesChanged();
}

void TMainForm::SBDeleteClick() {
    if (!BeginFrameOperation()) return;
    deleteFrame(document());
    FramesChanged();
}

void TMainForm::SBCutClick() {
    if (!BeginFrameOperation()) return;
    cutFrame(document(), frameClipboard_);
    // Both paste controls, the tool button and the menu item, are turned on once the clipboard
    // holds a frame.
    SBPaste->setEnabled(true);
    PasteFrame1->setEnabled(true);
    FramesChanged();
}

void TMainForm::SBCopyClick() {
    if (!BeginFrameOperation()) return;
    copyFrame(document(), frameClipboard_);
    SBPaste->setEnabled(true);
    PasteFrame1->setEnabled(true);
}

void TMainForm::SBPasteClick() {
    // The clipboard is checked first, so an empty clipboard does not settle a floating block.
    if (!frameClipboard_.holdsFrame() || !BeginFrameOperation()) return;
    const Status s = pasteFrame(document(), frameClipboard_);
    if (!s) return showRefusal(s);
    FramesChanged();
}

void TMainForm::SBUpClick() {
    // When frameUp returns false, nothing is refreshed, though the floating block has already been
    // settled.
    if (!BeginFrameOperation() || !frameUp(document(), frameClipboard_)) return;
    FramesChanged();
}

void TMainForm::SBDownClick() {
    if (!BeginFrameOperation() || !frameDown(document(), frameClipboard_)) return;
    FramesChanged();
}

void TMainForm::DeleteAllFrames1Click() {
    Document& doc = document();
    if (!doc.exists()) return;
    if (!Dialogs::current().askYesNo(this, QStringLiteral("Are you sure to delete all frames?"))) return;
    // The floating block is discarded, not settled, since every frame is about to go.
    DiscardFloating();
    deleteAllFrames(doc);
    // The colour panels take the editor colours that deleteAllFrames left in the document.
    PCLeft->setColor(doc.editor.leftColor);
    PCRight->setColor(doc.editor.rightColor);
    Timer1->start();
    FramesChanged();
    SBPen->setChecked(true);
    SBPenClick();
    // Blocked so that showing the document's speed does not write it back through sTBSpeedChange.
    const QSignalBlocker block(sTBSpeed);
    sTBSpeed->setValue(doc.frameStore().speed());
}

void TMainForm::ApplyMaskFilter1Click() {
    if (!BeginFrameOperation()) return;
    applyMaskFilter(document(), wiring());
    FramesChanged();
}

void TMainForm::sTBSpeedChange() {
    if (!document().exists()) return;
    setSpeed(document(), sTBSpeed->value());
}

}  // namespace glow
