/*
 * Shows a QImage at its own size and paints a dotted rubber band over it that never touches the
 * image. Mouse events go out as signals with integer widget coordinates. The same class renders a
 * floating block into its own picture and moves itself to the block's position times the zoom.
 */
#include "ui/common/CanvasWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "core/editor/FloatingBlock.h"

namespace glow {

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // paintEvent fills the whole exposed rectangle itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::setPicture(const QImage& image) {
    picture_ = image;
    setFixedSize(picture_.size());
    update();
}

// The image is reallocated only when its size or format differs; otherwise the old pixels stay and
// the caller renders over them.
void CanvasWidget::resizePicture(int width, int height) {
    if (picture_.width() != width || picture_.height() != height ||
        picture_.format() != QImage::Format_RGB32) {
        picture_ = QImage(width, height, QImage::Format_RGB32);
        setFixedSize(picture_.size());
    }
}

void CanvasWidget::showBlock(const FloatingBlock& block, int zoom, std::span<const Color> palette) {
    // A zoom below 1 hides the widget, as does a block that does not float.
    if (!block.floats() || zoom < 1) {
        hide();
        return;
    }
    resizePicture(block.width() * zoom, block.height() * zoom);
    // CellRect takes inclusive last cells, hence width - 1 and height - 1.
    renderCells(block.cells(), zoom, CellRect{0, 0, block.width() - 1, block.height() - 1}, pixels(),
                palette);
    {
        QPainter p(&picture_);
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        // The rectangle is shrunk by one pixel so its right and bottom edges fall inside the
        // image.
        p.drawRect(picture_.rect().adjusted(0, 0, -1, -1));
    }
    // Position in the parent's pixels: cell x 3 at zoom 4 places the widget at x 12.
    move(block.x() * zoom, block.y() * zoom);
    show();
    // Raised so it is drawn above the canvas it floats over.
    raise();
    update();
}

PixelBuffer CanvasWidget::pixels() {
    // The row stride is counted in 32-bit pixels: a 400-pixel RGB32 row of 1600 bytes gives 400.
    return PixelBuffer{reinterpret_cast<uint32_t*>(picture_.bits()), picture_.width(), picture_.height(),
                       picture_.bytesPerLine() / static_cast<int>(sizeof(uint32_t))};
}

QRect CanvasWidget::bandRect() const {
    // The band's pen is one pixel wide; one more pixel on each side covers the old band.
    return QRect(bandFrom_, bandTo_).normalized().adjusted(-1, -1, 2, 2);
}

void CanvasWidget::setRubberBand(Band shape, QPoint from, QPoint to) {
    // The old band's area is repainted before the fields change, then the new band's area, so
    // moving a band leaves no trace.
    if (band_ != Band::None) update(bandRect());
    band_ = shape;
    bandFrom_ = from;
    bandTo_ = to;
    if (band_ != Band::None) update(bandRect());
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect();
    // The background is filled first because the widget is opaque and the image may not cover the
    // exposed area.
    p.fillRect(r, palette().color(QPalette::Window));
    if (!picture_.isNull()) p.drawImage(r.topLeft(), picture_, r);
    if (band_ == Band::None) return;
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    if (band_ == Band::Line)
        p.drawLine(bandFrom_, bandTo_);
    else
        p.drawRect(QRect(bandFrom_, bandTo_).normalized().adjusted(0, 0, -1, -1));
}

void CanvasWidget::mousePressEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    emit mouseDown(e->button(), e->buttons(), pt.x(), pt.y());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    emit mouseMove(e->buttons(), pt.x(), pt.y());
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    emit mouseUp(e->button(), pt.x(), pt.y());
}

}  // namespace glow
