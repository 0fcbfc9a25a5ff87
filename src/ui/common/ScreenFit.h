#pragma once
// Windows that fit the screen they open on: no window larger than the screen's free area
// (down to its least size), none placed past its edges, and a scroll area for the large part
// of a window (a canvas, a preview, a page of controls) that shrinks on a small screen while
// the window's buttons keep their place.
#include <QMargins>
#include <QRect>
#include <QScrollArea>
#include <QSize>

class QWidget;

namespace glow {

// The frame the desktop draws around `window`: as measured once the window is shown, else
// that of `shown` (a window already on the screen), else a usual title bar and border.
QMargins windowFrame(const QWidget* window, const QWidget* shown = nullptr);

// The most size `window` may have on its screen (that of `shown` before it has its own): the
// screen's free area less the frame.
QSize screenRoom(const QWidget* window, const QWidget* shown = nullptr);

// `outer` (a window's frame) moved into `room`; where it is larger than the room, its top
// left corner is the room's, so the title bar and the menus stay on the screen.
QRect placedInside(QRect outer, const QRect& room);

// Shrinks `window` to the free area of its screen (its FittingScrollAreas first, then down
// to its least size) and moves it into that area; `shown` as for windowFrame.
void keepOnScreen(QWidget* window, const QWidget* shown = nullptr);

// Bounds the least size of `window` by `most`, as far as its FittingScrollAreas can give up
// room (the scroll bars they then show included); on a larger screen they take their whole
// size again.
void fitLeastSize(QWidget* window, const QSize& most);

// A scroll area as large as its widget wants (or as setWantedSize says), which scrolls the
// widget only where the window is too large for the screen: fitLeastSize then bounds its size
// and least size (setMostLeast).
class FittingScrollArea : public QScrollArea {
    Q_OBJECT
  public:
    explicit FittingScrollArea(QWidget* parent = nullptr);
    // An area that only holds other controls: no frame, no Tab stop of its own, its widget
    // (set later) as large as the area.
    static FittingScrollArea* around(QWidget* parent, const QString& name);
    void setWantedSize(const QSize& size);
    // The directions in which the area gives up room (and scrolls): both unless told. A column
    // of controls gives up height only, a row of them width only.
    void setShrinksAlong(Qt::Orientations directions);
    // The most the area's size and least size may be, in the directions it gives up room; an
    // empty size leaves them unbounded.
    void setMostLeast(const QSize& most);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    // The widget's size hint changed: so has the area's.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QSize wanted_;
    QSize mostLeast_;
    Qt::Orientations shrinks_ = Qt::Horizontal | Qt::Vertical;
};

}  // namespace glow
