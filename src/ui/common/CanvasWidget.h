#pragma once
// An editing canvas (the main window's `Image`, the custom transition's `EImage`): shows the
// rendered frame and hands mouse events to its owner's handlers in canvas coordinates. The
// same widget shows the floating block (`tempImage`, `ETempImage`) on top of it.
#include <QImage>
#include <QPoint>
#include <QWidget>

#include "core/editor/RenderWorkFrame.h"

namespace glow {

class FloatingBlock;

class CanvasWidget : public QWidget {
    Q_OBJECT
  public:
    enum class Band { None, Line, Rect };

    explicit CanvasWidget(QWidget* parent = nullptr);

    void setPicture(const QImage& image);
    const QImage& picture() const { return picture_; }
    QImage& picture() { return picture_; }
    QSize sizeHint() const override { return picture_.size(); }

    // A picture of the given size to render into in place (kept when the size is unchanged).
    void resizePicture(int width, int height);
    // As the floating image over a canvas at `zoom`: the block's cells, framed white and dotted,
    // at its cell position, in front; hidden when nothing floats. Cells holding values take
    // their colours from `palette` (see renderCells).
    void showBlock(const FloatingBlock& block, int zoom, std::span<const Color> palette = {});
    // The picture as a pixel buffer for core's renderer.
    PixelBuffer pixels();

    // DrawRubberShape: the rubber band drawn over the picture while a tool drags (white, dotted); never part
    // of the picture itself, so removing it needs no redraw of the cells.
    void setRubberBand(Band shape, QPoint from, QPoint to);
    void clearRubberBand() { setRubberBand(Band::None, {}, {}); }
    Band rubberBand() const { return band_; }

  signals:
    void mouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y);
    void mouseMove(Qt::MouseButtons buttons, int x, int y);
    void mouseUp(Qt::MouseButton button, int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QRect bandRect() const;

    QImage picture_;
    Band band_ = Band::None;
    QPoint bandFrom_, bandTo_;
};

}  // namespace glow
