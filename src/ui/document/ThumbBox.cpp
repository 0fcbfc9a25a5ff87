/*
 * A box that hands its painting to the onPaint callback and each mouse press to the pressed
 * signal, both tagged with its Tag.
 */
#include "ui/document/ThumbBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace glow {

ThumbBox::ThumbBox(int tag, QWidget* parent) : QWidget(parent), tag_(tag) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
}

void ThumbBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (onPaint) onPaint(tag_, painter);
}

void ThumbBox::mousePressEvent(QMouseEvent* event) {
    emit pressed(tag_);
    event->accept();
}

}  // namespace glow
