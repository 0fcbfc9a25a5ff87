/*
 * Provides three small input widgets that only draw and report positions, leaving their meaning to
 * the owner. The chart shows a colour chart picture and reports a left-button drag as start, move
 * and release points, drawing an XOR dotted band while it lasts. The strip shows a picture and
 * emits clicked on a left release inside it. The cursor bar draws an arrow picture at left_ and
 * reports presses, moves and release in coordinates relative to that arrow.
 */
#include "ui/effects/PaletteWidgets.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/effects/AutoPalette.h"
#include "platform/PictureIO.h"
#include "ui/common/Pictures.h"

namespace glow {

PaletteChartWidget::PaletteChartWidget(QWidget* parent)
    : QWidget(parent), chart_(imageFromPicture(colorChart())) {
    setFixedSize(kChartWidth, kChartHeight);
    setCursor(Qt::CrossCursor);
}

QSize PaletteChartWidget::sizeHint() const { return {kChartWidth, kChartHeight}; }

void PaletteChartWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The chart is drawn at its own size, matching the fixed widget size.
    p.drawImage(0, 0, chart_);
    if (dragging_) {
        // A dotted band that shows on every cell colour.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.drawRect(QRect(start_, corner_).normalized());
    }
}

void PaletteChartWidget::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    dragging_ = true;
    // Start and corner begin at the same point, so the first band is empty.
    start_ = corner_ = e->position().toPoint();
    emit mousePressed(start_);
    update();
}

void PaletteChartWidget::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_) return;
    corner_ = e->position().toPoint();
    emit mouseMoved(corner_);
    update();
}

void PaletteChartWidget::mouseReleaseEvent(QMouseEvent* e) {
    // The repaint is scheduled before the release is reported, so the band disappears.
    if (!dragging_ || e->button() != Qt::LeftButton) return;
    dragging_ = false;
    update();
    emit mouseReleased(e->position().toPoint());
}

PaletteStripWidget::PaletteStripWidget(QWidget* parent) : QWidget(parent) {
    setFixedSize(200, 24);
    setCursor(Qt::CrossCursor);
}

void PaletteStripWidget::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PaletteStripWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Stretched over 200 x 29 pixels: the strip shows its upper 24.
    if (!picture_.isNull()) p.drawImage(QRect(0, 0, 200, 29), picture_);
}

void PaletteStripWidget::mouseReleaseEvent(QMouseEvent* e) {
    // The click counts only if the release is inside the strip, so dragging out of it cancels.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

PaletteCursorWidget::PaletteCursorWidget(QWidget* parent) : QWidget(parent) {
    // The width is the strip plus the 17-pixel span that mousePressEvent accepts as the arrow.
    setFixedSize(PaletteCursor::kStripWidth + 17, 12);
}

void PaletteCursorWidget::setCursorLeft(int left) {
    left_ = left;
    update();
}

void PaletteCursorWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(left_, 0, paletteCursorPicture());
}

void PaletteCursorWidget::mousePressEvent(QMouseEvent* e) {
    // The x coordinate is measured from the arrow's left edge, and only 0..16 starts a drag.
    const int x = e->position().toPoint().x() - left_;
    if (e->button() != Qt::LeftButton || x < 0 || x >= 17) return;
    pressed_ = true;
    emit arrowPressed(x);
}

void PaletteCursorWidget::mouseMoveEvent(QMouseEvent* e) {
    // Moves are reported without any range check, so the value can be negative or beyond 16.
    if (pressed_) emit arrowMoved(e->position().toPoint().x() - left_);
}

void PaletteCursorWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (!pressed_ || e->button() != Qt::LeftButton) return;
    pressed_ = false;
    emit arrowReleased();
}

}  // namespace glow
