#include "ui/common/ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

namespace glow {
namespace {
QMargins measuredFrame(const QWidget* w) {
    if (!w) return {};
    const QRect outer = w->frameGeometry(), inner = w->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// A layout forgets what it measured, and so does every layout nested in it: a box inside a
// group box's layout would otherwise still report its old least size.
void forgetMeasures(QLayout* layout) {
    layout->invalidate();
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout()) forgetMeasures(inner);
}
}  // namespace

QMargins windowFrame(const QWidget* window, const QWidget* shown) {
    for (const QWidget* w : {window, shown})
        if (const QMargins m = measuredFrame(w); !m.isNull()) return m;
    // Before the desktop has framed any window: room for a title bar and a thin border.
    return {8, 32, 8, 8};
}

QSize screenRoom(const QWidget* window, const QWidget* shown) {
    const QScreen* screen = window->screen()           ? window->screen()
                            : shown && shown->screen() ? shown->screen()
                                                       : QGuiApplication::primaryScreen();
    if (!screen) return {1 << 30, 1 << 30};
    return screen->availableGeometry().size().shrunkBy(windowFrame(window, shown));
}

QRect placedInside(QRect outer, const QRect& room) {
    outer.moveLeft(std::max(room.left(), std::min(outer.left(), room.right() + 1 - outer.width())));
    outer.moveTop(std::max(room.top(), std::min(outer.top(), room.bottom() + 1 - outer.height())));
    return outer;
}

void fitLeastSize(QWidget* window, const QSize& most) {
    QList<FittingScrollArea*> areas;
    for (FittingScrollArea* a : window->findChildren<FittingScrollArea*>())
        if (a->window() == window) areas << a;
    if (areas.isEmpty() || !window->layout()) return;
    // A size hint changed deep inside reaches the window's least size only once every layout
    // on the way has forgotten what it measured.
    const auto settle = [window, &areas] {
        for (FittingScrollArea* a : areas)
            for (QWidget* w = a; w && w != window; w = w->parentWidget()) {
                w->updateGeometry();
                if (w->layout()) forgetMeasures(w->layout());
            }
        window->layout()->invalidate();
        window->layout()->activate();
    };
    for (FittingScrollArea* a : areas) a->setMostLeast({});
    settle();
    QList<QSize> leasts;
    for (FittingScrollArea* a : areas) leasts << a->minimumSizeHint();
    // An area held smaller shows a scroll bar across, which the window's least size takes
    // back: each round gives up what is still over.
    QSize cut(0, 0);
    for (int round = 0; round < 3; ++round) {
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        const QSize over = (least - most).expandedTo(QSize(0, 0));
        if (over.isNull()) return;
        cut += over;
        for (qsizetype i = 0; i < areas.size(); ++i)
            areas[i]->setMostLeast((leasts[i] - cut).expandedTo(QSize(1, 1)));
        settle();
    }
}

void keepOnScreen(QWidget* window, const QWidget* shown) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    const QMargins frame = windowFrame(window, shown);
    const QSize most = screenRoom(window, shown);
    // What the window resized inside it just now (a preview sized for the sign) counts: each
    // level of nested widgets passes its new size up by one more layout request.
    for (int level = 0; level < 4; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    fitLeastSize(window, most);
    if (window->width() > most.width() || window->height() > most.height())
        window->resize(window->size().boundedTo(most).expandedTo(window->minimumSize()));
    // A window's position is that of its frame.
    const QRect outer(window->pos(), window->size().grownBy(frame));
    const QPoint inside = placedInside(outer, room).topLeft();
    if (inside == outer.topLeft()) return;
    // Not a place the user chose: a dialog is still centred over its owner when next opened.
    const bool chosen = window->testAttribute(Qt::WA_Moved);
    window->move(inside);
    window->setAttribute(Qt::WA_Moved, chosen);
}

FittingScrollArea::FittingScrollArea(QWidget* parent) : QScrollArea(parent) {}

FittingScrollArea* FittingScrollArea::around(QWidget* parent, const QString& name) {
    auto* area = new FittingScrollArea(parent);
    area->setObjectName(name);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // A frame around controls, not a control: Tab walks the widgets inside it.
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

void FittingScrollArea::setWantedSize(const QSize& size) {
    wanted_ = size;
    updateGeometry();
}

void FittingScrollArea::setShrinksAlong(Qt::Orientations directions) {
    shrinks_ = directions;
    updateGeometry();
}

void FittingScrollArea::setMostLeast(const QSize& most) {
    mostLeast_ = most;
    updateGeometry();
}

bool FittingScrollArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

QSize FittingScrollArea::sizeHint() const {
    const QSize frame(2 * frameWidth(), 2 * frameWidth());
    QSize wanted = wanted_;
    // A widget of fixed width (a column of controls) wants no more and no less than that.
    if (!wanted.isValid() && widget())
        wanted = widget()->sizeHint().expandedTo(widget()->minimumSize()).boundedTo(widget()->maximumSize()) +
                 frame;
    else if (!wanted.isValid())
        wanted = QScrollArea::sizeHint();
    return mostLeast_.isEmpty() ? wanted : wanted.boundedTo(minimumSizeHint());
}

QSize FittingScrollArea::minimumSizeHint() const {
    const QSize frame(2 * frameWidth(), 2 * frameWidth());
    QSize least = wanted_.isValid() ? wanted_
                  : widget()        ? widget()->minimumSizeHint().expandedTo(widget()->minimumSize()) + frame
                                    : QScrollArea::minimumSizeHint();
    if (mostLeast_.isEmpty()) return least;
    // Held smaller than its widget, the area scrolls: not below three scroll bars (where it was
    // larger), and with room for the scroll bar it then shows across the other way.
    const int bar = verticalScrollBar()->sizeHint().width();
    const auto bound = [bar](int size, int most) { return std::min(size, std::max(most, 3 * bar)); };
    QSize bounded = least;
    if (shrinks_ & Qt::Horizontal) bounded.setWidth(bound(least.width(), mostLeast_.width()));
    if (shrinks_ & Qt::Vertical) bounded.setHeight(bound(least.height(), mostLeast_.height()));
    if (bounded.width() < least.width()) bounded.rheight() += bar;
    if (bounded.height() < least.height()) bounded.rwidth() += bar;
    return bounded;
}

}  // namespace glow
