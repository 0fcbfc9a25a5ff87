/*
 * Paints a sunken frame filled with one colour and an optional centred caption, and reports mouse
 * use as signals. A press of any button emits mousePressed, a left release inside the panel emits
 * clicked, and a double click emits doubleClicked.
 */
#include "ui/common/ColorPanel.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/PictureIO.h"
#include "ui/common/TForm.h"

namespace glow {

ColorPanel::ColorPanel(const QString& componentName, const QString& humanName, QWidget* parent)
    : QFrame(parent) {
    nameControl(this, componentName, humanName);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMinimumSize(18, 18);
    setFocusPolicy(Qt::TabFocus);
}

void ColorPanel::setColor(Color c) {
    color_ = c;
    update();
}

void ColorPanel::setCaption(const QString& text) {
    caption_ = text;
    update();
}

void ColorPanel::setFontColor(const QColor& c) {
    fontColor_ = c;
    update();
}

void ColorPanel::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    QColor fill = toQColor(color_);
    // A disabled panel shows the window colour instead of its own, and its caption is not drawn.
    if (!isEnabled()) fill = palette().color(QPalette::Disabled, QPalette::Window);
    // The fill is inset one pixel so the frame line drawn afterwards stays visible.
    p.fillRect(rect().adjusted(1, 1, -1, -1), fill);
    if (!caption_.isEmpty() && isEnabled()) {
        p.setPen(fontColor_);
        p.drawText(rect(), Qt::AlignCenter, caption_);
    }
    // The painter is ended before the base class paints the frame on the same widget, since one
    // device cannot have two active painters.
    p.end();
    QFrame::paintEvent(event);
}

void ColorPanel::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button());
    QFrame::mousePressEvent(event);
}

void ColorPanel::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the panel cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QFrame::mouseReleaseEvent(event);
}

void ColorPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked();
    QFrame::mouseDoubleClickEvent(event);
}

}  // namespace glow
