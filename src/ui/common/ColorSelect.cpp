/*
 * A tool button with a colour swatch. A click opens the colour chooser through Dialogs::current();
 * an accepted choice is stored and changed() emitted, while a cancelled one changes nothing.
 */
#include "ui/common/ColorSelect.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "platform/Dialogs.h"
#include "platform/PictureIO.h"

namespace glow {

ColorSelect::ColorSelect(QWidget* parent) : QToolButton(parent) {
    setMinimumSize(60, 24);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QToolButton::clicked, this, &ColorSelect::choose);
}

void ColorSelect::setColor(Color c) {
    color_ = c;
    update();
}

void ColorSelect::choose() {
    QColor chosen;
    if (!Dialogs::current().chooseColor(window(), toQColor(color_), &chosen)) return;
    setColor(fromQColor(chosen));
    emit changed();
}

void ColorSelect::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    p.drawComplexControl(QStyle::CC_ToolButton, option);
    // Inset 5 px, and one more on the right and bottom so the outline drawn over the swatch fits
    // inside it.
    const QRect swatch = rect().adjusted(5, 5, -6, -6);
    // A disabled button shows the disabled button colour instead of its own.
    p.fillRect(swatch,
               isEnabled() ? toQColor(color_) : palette().color(QPalette::Disabled, QPalette::Button));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(swatch);
}

}  // namespace glow
