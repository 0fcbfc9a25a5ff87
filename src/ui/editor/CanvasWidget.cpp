/*
 * Holds a QImage and paints it at the top-left over the window colour, sizing the widget to it;
 * each mouse press, move and release is re-emitted as a signal with the pointer in widget
 * coordinates.
 */
#include "ui/editor/CanvasWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace glow {

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
    // Tracking makes moves arrive with no button held, so the pointer is followed outside a drag
    // too.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::setPicture(const QImage& image) {
    picture_ = image;
    setFixedSize(picture_.size());
    update();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (!picture_.isNull()) p.drawImage(0, 0, picture_);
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
