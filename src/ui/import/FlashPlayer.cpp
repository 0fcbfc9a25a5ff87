/*
 * Repaints the SwfPlayer's current frame at the control's size, taking a new snapshot only when
 * the frame changed or the control was resized.
 */
#include "ui/import/FlashPlayer.h"

#include <QPainter>

namespace glow {

FlashPlayer::FlashPlayer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&player_, &SwfPlayer::frameChanged, this, [this] {
        stale_ = true;
        update();
    });
}

void FlashPlayer::paintEvent(QPaintEvent*) {
    // Each new snapshot is followed by painted(), so listeners sample exactly what is on screen.
    if (stale_ || shown_.size() != size()) {
        shown_ = player_.snapshot(size());
        stale_ = false;
        emit painted();
    }
    QPainter(this).drawImage(0, 0, shown_);
}

}  // namespace glow
