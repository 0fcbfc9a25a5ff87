#pragma once
// The wiring window's zoomable picture of the sign: pixels, chains in port colours, marks and
// the rubber band. It paints only the area Qt asks for, straight from the model, so a large
// sign at a large zoom costs no more than what is on screen. Where each thing goes is the
// core's WiringGrid; what to show is the view the window hands it.
#include <QWidget>

#include "core/wiring/WiringGrid.h"

namespace glow {

class WiringModel;

// What the picture shows, as the wiring window's state gives it.
struct WiringView {
    const WiringModel* model = nullptr;
    int cell = 20;
    int signWidth = 0;
    int signHeight = 0;
    bool moveMark = false;  // the Move tool's picked pixel, crossed
    GridPoint moveSource;
    bool colorMarks = false;  // the Color tool's colour-order marks
    int numberedPort = -1;    // the port whose pixels are numbered (position bar before its end)
    int ringedPosition = -1;  // and the position ringed on it
    bool band = false;        // the rubber band of a drag
    GridPoint bandStart, bandEnd;

    WiringGrid grid() const { return WiringGrid(cell, signWidth, signHeight); }
};

class WiringCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit WiringCanvas(QWidget* parent = nullptr);
    // Takes what to show: the picture is W x cell + 20 by H x cell + 20 pixels.
    void setView(const WiringView& view);
    const WiringView& view() const { return view_; }

  signals:
    void mouseDown(Qt::MouseButton button, QPoint pos);
    void mouseMove(QPoint pos);
    void mouseUp(Qt::MouseButton button, QPoint pos);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    WiringView view_;
};

}  // namespace glow
