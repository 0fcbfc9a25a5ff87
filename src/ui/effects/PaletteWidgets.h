#pragma once
// The palette editor's custom widgets: the colour chart with its rubber band (`Image1`), the
// palette strip (`PalImage`) and the start cursor (`CurImage`). Each draws itself and reports
// the mouse to the area's handlers; what the mouse means is core/effects/AutoPalette.h.
#include <QImage>
#include <QPoint>
#include <QWidget>

namespace glow {

class PaletteChartWidget : public QWidget {
    Q_OBJECT
  public:
    explicit PaletteChartWidget(QWidget* parent = nullptr);
    QSize sizeHint() const override;

  signals:
    void mousePressed(QPoint at);
    void mouseMoved(QPoint at);
    void mouseReleased(QPoint at);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage chart_;
    bool dragging_ = false;
    QPoint start_, corner_;
};

// The strip: a picture stretched over (0, 0)-(199, 28) of its 200 x 24 pixels.
class PaletteStripWidget : public QWidget {
    Q_OBJECT
  public:
    explicit PaletteStripWidget(QWidget* parent = nullptr);
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    QSize sizeHint() const override { return {200, 24}; }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage picture_;
};

// The start cursor's track: the arrow picture at `left` over the strip.
class PaletteCursorWidget : public QWidget {
    Q_OBJECT
  public:
    explicit PaletteCursorWidget(QWidget* parent = nullptr);
    void setCursorLeft(int left);
    int cursorLeft() const { return left_; }
    QSize sizeHint() const override { return {217, 12}; }

  signals:
    // x in the arrow's own pixels, as the arrow control reports its mouse.
    void arrowPressed(int x);
    void arrowMoved(int x);
    void arrowReleased();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int left_ = 0;
    bool pressed_ = false;
};

}  // namespace glow
