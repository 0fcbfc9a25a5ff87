/*
 * Plays GIF frames with a single-shot timer that is rearmed for each frame's own delay. setAnimate
 * arms it, step advances one frame and rearms it, and playback stops at the last frame unless loop
 * is on. setImage swaps in new frames and always stops playing first. paintEvent fills the
 * background and centres the current frame at the GIF's own proportions.
 */
#include "ui/import/GifAnimator.h"

#include <QPainter>

#include "platform/import/GifFrames.h"

namespace glow {

namespace {
// A delay this short or none at all is played as most viewers play it.
constexpr int kShortestDelay = 20;
// Replaces any delay under kShortestDelay: a frame with a 0 or 10 ms delay plays for 100 ms.
constexpr int kDefaultDelay = 100;
}  // namespace

GifAnimator::GifAnimator(QWidget* parent) : QWidget(parent) {
    // Single-shot because the delay differs from frame to frame; step starts the timer again with
    // the next frame's delay.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &GifAnimator::step);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GifAnimator::setImage(const GifFrames* gif) {
    setAnimate(false);
    gif_ = gif;
    // Keeps the index inside the new frames: index 5 on a 3-frame GIF falls back to 0.
    if (frameIndex_ >= frameCount()) frameIndex_ = 0;
    update();
    emit change();
}

int GifAnimator::frameCount() const { return gif_ ? gif_->frameCount() : 0; }

void GifAnimator::setAnimate(bool on) {
    // An empty or null GIF never starts playing, so gif_ is known to be non-null when the delay is
    // read below.
    if (on && frameCount() == 0) on = false;
    if (on == animate_) return;
    animate_ = on;
    if (on) {
        const int delay = gif_->delay(frameIndex_);
        timer_.start(delay < kShortestDelay ? kDefaultDelay : delay);
        emit started();
    } else {
        timer_.stop();
        emit stopped();
    }
}

void GifAnimator::setFrameIndex(int k) {
    // An out-of-range index or the index already shown changes nothing and emits nothing.
    if (k < 0 || k >= frameCount() || k == frameIndex_) return;
    frameIndex_ = k;
    update();
    emit frameChanged();
}

void GifAnimator::step() {
    if (!animate_) return;
    const int n = frameCount();
    int next = frameIndex_ + 1;
    // Past the last frame, playback stops without looping and wraps to frame 0 with it.
    if (next >= n) {
        if (!loop_) {
            setAnimate(false);
            return;
        }
        next = 0;
    }
    // A looping one-frame GIF gives next == frameIndex_, so nothing repaints, but the timer is
    // still rearmed.
    if (next != frameIndex_) {
        frameIndex_ = next;
        update();
        emit frameChanged();
    }
    const int delay = gif_->delay(frameIndex_);
    timer_.start(delay < kShortestDelay ? kDefaultDelay : delay);
}

void GifAnimator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (frameCount() == 0) return;
    // The cells hold the frame at the sign's size; drawn back at the GIF's own proportions.
    QSize shown = gif_->imageSize().isEmpty() ? gif_->cellSize() : gif_->imageSize();
    // A 200x100 GIF in a 300x300 widget becomes 300x150 and is drawn 75 px from the top.
    shown.scale(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    painter.drawImage(target, imageView(gif_->cells(frameIndex_)));
}

}  // namespace glow
