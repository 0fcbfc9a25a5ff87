#pragma once
// The wiring window's zoomable picture of the sign: pixels, chains in port colours, marks and
// the rubber band. It paints only the area Qt asks for, straight from the model, so a large
// sign at a large zoom costs no more than what is on screen.
#include <QWidget>

namespace glow {

class TFWiring;

class WiringCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit WiringCanvas(TFWiring& form);
    // W x cell + 20 by H x cell + 20 pixels.
    void resizeToSign();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    TFWiring& form_;
};

}  // namespace glow
