/*
 * A widget that hosts a TransitionPlayer. It composites its picture over the control colour,
 * converts it to a Bitmap32 and hands it to the player. It also answers the player's host calls:
 * ticks, event pumping, background rendering and the draw hooks. The player's progress and finish
 * come back as posted TransitionEvents, handled in event() on the widget's thread. Those handlers
 * schedule a repaint of the picture rectangle and acknowledge the generation to the player. Every
 * read of the player's screen bitmap or rectangles holds its ShowLock, and resizing makes the
 * player recompute its rectangles.
 */
#include "ui/transitions/TCustomTransitionView.h"

#include <QEnterEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegion>
#include <QThread>
#include <QTimer>
#include <cstring>

#include "platform/transitions/HighResolutionTimer.h"
#include "platform/transitions/TransitionEvents.h"

namespace glow {

namespace {

QRect toQRect(const IntRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

}  // namespace

// Copied row by row, width × 4 bytes, because the two images address their rows separately.
Bitmap32 bitmapFromImage(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Bitmap32 b(rgb.width(), rgb.height());
    for (int y = 0; y < b.height(); ++y)
        std::memcpy(b.row(y), rgb.constScanLine(y), static_cast<size_t>(b.width()) * sizeof(uint32_t));
    return b;
}

QImage imageFromBitmap(const Bitmap32& bitmap) {
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y)
        std::memcpy(image.scanLine(y), bitmap.row(y), static_cast<size_t>(bitmap.width()) * sizeof(uint32_t));
    return image;
}

// With no timer given, a HighResolutionTimer is used. `timer_` is set in the initializer list
// because the player built in the body takes a reference to it.
TCustomTransitionView::TCustomTransitionView(QWidget* parent, std::unique_ptr<StepTimer> timer)
    : QWidget(parent),
      color_(palette().color(QPalette::Window)),
      frameColor_(0xB4, 0xB4, 0xB4),  // the desktop's active border grey
      timer_(timer ? std::move(timer) : std::make_unique<HighResolutionTimer>()) {
    // Every pixel is painted here, so nothing is erased first and steps do not flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    TransitionHost& host = *this;
    // Each view seeds its player from the global generator.
    player_ = std::make_unique<TransitionPlayer>(host, *timer_, QRandomGenerator::global()->generate());
    resize(100, 100);
}

TCustomTransitionView::~TCustomTransitionView() {
    // Makes setPicture skip resizing and OnChange while the view is being torn down. The player is
    // reset here, before the timer it references is destroyed.
    destroying_ = true;
    player_->StopTransition();
    player_.reset();
}

void TCustomTransitionView::setPicture(const QImage& image) {
    picture_ = image;
    if (destroying_) return;
    if (autoSize_ && hasGraphic()) adjustToPicture();
    emit OnChange();
}

void TCustomTransitionView::setBgPicture(const QImage& image) {
    bgPicture_ = image;
    // With no background mode, only the colour is painted, so the picture change cannot show.
    if (bgMode_ == TBackgroundMode::bmNone) return;
    player_->RenderOldBackground();
    update();
}

void TCustomTransitionView::setBgMode(TBackgroundMode mode) {
    if (mode == bgMode_) return;
    bgMode_ = mode;
    // With no background picture, PaintBackground paints plain colour in every mode.
    if (bgPicture_.isNull()) return;
    player_->RenderOldBackground();
    update();
}

void TCustomTransitionView::setFrameWidth(int width) {
    // Resizes only when the player returns true and auto size is on.
    if (player_->setFrameWidth(width) && autoSize_) adjustToPicture();
}

void TCustomTransitionView::setFrameColor(const QColor& color) {
    frameColor_ = color;
    // The frame is painted only over a shown screen, so otherwise there is nothing to repaint.
    if (FrameWidth() != 0 && screenShown()) update();
}

void TCustomTransitionView::setColor(const QColor& color) {
    color_ = color;
    update();
}

void TCustomTransitionView::setAutoSize(bool on) {
    autoSize_ = on;
    if (on) adjustToPicture();
}

void TCustomTransitionView::adjustToPicture() {
    if (!hasGraphic()) return;
    // The frame lies on both sides: a 100 × 50 picture with frame 3 gives 106 × 56.
    const int frame = 2 * FrameWidth();
    resize(picture_.width() + frame, picture_.height() + frame);
}

bool TCustomTransitionView::screenShown() const {
    std::lock_guard lock(player_->ShowLock());
    return !player_->ScreenBitmap().empty();
}

void TCustomTransitionView::ExecuteTransition() {
    // A call made while a transition runs is dropped, not queued.
    if (!hasGraphic() || player_->Busy()) return;
    // The picture drawn over the control's colour, so what it leaves transparent shows that.
    QImage canvas(picture_.size(), QImage::Format_RGB32);
    canvas.fill(color_);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, picture_);
    painter.end();
    player_->ExecuteTransition(bitmapFromImage(canvas));
}

void TCustomTransitionView::GetStyleNames(QStringList& list) const {
    for (const ShowStyle& row : ShowStyleTable()) list.append(QString::fromLatin1(row.name));
}

glow::Picture TCustomTransitionView::ScreenPicture() const {
    std::lock_guard lock(player_->ShowLock());
    return pictureFromBitmap(player_->ScreenBitmap());
}

QRect TCustomTransitionView::PictureRect() const {
    std::lock_guard lock(player_->ShowLock());
    return toQRect(player_->PictureRect());
}

// --- what the player asks of its window ---

uint32_t TCustomTransitionView::tickCount() { return glow::tickCount(); }

void TCustomTransitionView::paintStep() {
    // The timer thread may not paint: its posted progress makes the window paint instead.
    if (QThread::currentThread() == thread()) QWidget::repaint(PictureRect());
}

void TCustomTransitionView::postProgress(uint8_t progress, uint64_t generation) {
    TransitionEvent::post(this, TransitionEvent::Progress, generation, progress);
}

void TCustomTransitionView::postFinished(uint64_t generation) {
    TransitionEvent::post(this, TransitionEvent::Finished, generation);
}

void TCustomTransitionView::pumpMessagesUntil(uint32_t until) {
    // Unsigned subtraction survives the tick counter wrapping: until 5 and now 0xFFFFFFFE give 7
    // ms. A deadline already passed gives one processEvents pass.
    const int32_t remaining = static_cast<int32_t>(until - glow::tickCount());
    if (remaining <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    // The nested loop dispatches events, the transition's posted events among them, until the
    // single-shot timer quits it.
    QEventLoop loop;
    QTimer::singleShot(remaining, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

Bitmap32 TCustomTransitionView::renderBackground(IntRect pictureRect) {
    if (pictureRect.isEmpty()) return {};
    QImage part(pictureRect.width(), pictureRect.height(), QImage::Format_RGB32);
    QPainter painter(&part);
    // Paints the whole widget's background shifted, so only the picture rectangle lands in the
    // image and tiles line up as on screen.
    painter.translate(-pictureRect.left, -pictureRect.top);
    PaintBackground(painter, rect());
    painter.end();
    return bitmapFromImage(part);
}

void TCustomTransitionView::DoCustomDraw(Bitmap32& picture, Bitmap32& screen) {
    // Each hook is optional; with none set, the player's call does nothing.
    if (OnCustomDraw) OnCustomDraw(this, picture, screen);
}

void TCustomTransitionView::DoBeforeNewFrame(Bitmap32& picture, Bitmap32& screen) {
    if (OnBeforeNewFrame) OnBeforeNewFrame(this, picture, screen);
}

void TCustomTransitionView::DoAfterNewFrame(Bitmap32& picture, Bitmap32& screen) {
    if (OnAfterNewFrame) OnAfterNewFrame(this, picture, screen);
}

// --- painting ---

void TCustomTransitionView::PaintBackground(QPainter& painter, const QRect& rect) {
    const bool graphic = !bgPicture_.isNull() && bgPicture_.width() > 0 && bgPicture_.height() > 0;
    // A null or zero-sized picture falls back to plain colour, whatever the mode.
    switch (graphic ? bgMode_ : TBackgroundMode::bmNone) {
        case TBackgroundMode::bmTiled: {
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
            // Tiles are generated only over the visible clip. IntRect holds right and bottom, so
            // left plus width is built here.
            const QRect clip = painter.clipBoundingRect().toAlignedRect();
            const IntRect visible{clip.left(), clip.top(), clip.left() + clip.width(),
                                  clip.top() + clip.height()};
            const IntRect whole{rect.left(), rect.top(), rect.left() + rect.width(),
                                rect.top() + rect.height()};
            for (const IntRect& tile : tileRects(whole, visible, bgPicture_.width(), bgPicture_.height()))
                painter.drawImage(toQRect(tile), bgPicture_);
            painter.restore();
            break;
        }
        case TBackgroundMode::bmStretched:
            painter.drawImage(rect, bgPicture_);
            break;
        case TBackgroundMode::bmCentered: {
            // Example: a 50-wide picture in a 200-wide rect starts at x 75. A picture larger than
            // the rect gets a negative offset and is cropped evenly.
            const QRect at(rect.left() + (rect.width() - bgPicture_.width()) / 2,
                           rect.top() + (rect.height() - bgPicture_.height()) / 2, bgPicture_.width(),
                           bgPicture_.height());
            painter.drawImage(at, bgPicture_);
            painter.save();
            // The colour fills only what the centred picture leaves uncovered.
            painter.setClipRegion(QRegion(rect).subtracted(QRegion(at)), Qt::IntersectClip);
            painter.fillRect(rect, color_);
            painter.restore();
            break;
        }
        case TBackgroundMode::bmNone:
            painter.fillRect(rect, color_);
            break;
    }
}

void TCustomTransitionView::drawScreen(QPainter& painter) {
    const Bitmap32& screen = player_->ScreenBitmap();
    const IntRect src = player_->SourceRect();
    const QRect target = toQRect(player_->PictureRect());
    if (screen.empty() || target.isEmpty() || src.isEmpty()) return;
    // The bitmap's rows run bottom first: drawn through a vertical flip, nearest pixel.
    const QImage rows(reinterpret_cast<const uchar*>(screen.data()), screen.width(), screen.height(),
                      screen.width() * 4, QImage::Format_RGB32);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Flips about the target's bottom edge. The source's y is height minus bottom: with height 100
    // and src rows 20 to 80, this reads from y 20 for 60 rows.
    painter.translate(target.left(), target.top() + target.height());
    painter.scale(1, -1);
    painter.drawImage(QRect(0, 0, target.width(), target.height()), rows,
                      QRect(src.left, screen.height() - src.bottom, src.width(), src.height()));
    painter.restore();
}

void TCustomTransitionView::PaintScreen(QPainter& painter) {
    std::lock_guard lock(player_->ShowLock());
    // Before any transition, the whole widget is background.
    if (player_->ScreenBitmap().empty()) {
        PaintBackground(painter, rect());
        return;
    }
    drawScreen(painter);
    const int fw = FrameWidth();
    const QRect framed = PictureRect().adjusted(-fw, -fw, fw, fw);
    if (fw > 0) {
        // A pen of the frame's width drawn inside the framed rectangle.
        painter.fillRect(QRect(framed.left(), framed.top(), framed.width(), fw), frameColor_);
        // QRect's bottom() and right() are inclusive, hence the + 1 that places the band's last
        // row on the edge.
        painter.fillRect(QRect(framed.left(), framed.bottom() - fw + 1, framed.width(), fw), frameColor_);
        painter.fillRect(QRect(framed.left(), framed.top(), fw, framed.height()), frameColor_);
        painter.fillRect(QRect(framed.right() - fw + 1, framed.top(), fw, framed.height()), frameColor_);
    }
    painter.save();
    // The background is painted only outside the framed rectangle, keeping the screen and frame.
    painter.setClipRegion(QRegion(rect()).subtracted(QRegion(framed)), Qt::IntersectClip);
    PaintBackground(painter, rect());
    painter.restore();
}

void TCustomTransitionView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    std::lock_guard lock(player_->ShowLock());
    // event() updates exactly PictureRect, so each progress step takes this path without
    // repainting the background.
    if (!player_->ScreenBitmap().empty() && PictureRect().contains(event->rect())) {
        drawScreen(painter);  // the step alone: the fast path of every timer step
        return;
    }
    PaintScreen(painter);
}

void TCustomTransitionView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rectangles are recomputed before the repaint reads them.
    player_->CalculateRects();
    if (screenShown()) update();
}

void TCustomTransitionView::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    emit OnMouseEnter();
}

void TCustomTransitionView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit OnMouseLeave();
}

bool TCustomTransitionView::event(QEvent* event) {
    if (event->type() == TransitionEvent::Progress) {
        update(PictureRect());
        // Handled here and not passed on, and the generation is acknowledged so the player can
        // match it to its run.
        player_->progressPosted(static_cast<TransitionEvent*>(event)->generation());
        return true;
    }
    if (event->type() == TransitionEvent::Finished) {
        player_->finishedPosted(static_cast<TransitionEvent*>(event)->generation());
        return true;
    }
    return QWidget::event(event);
}

}  // namespace glow
