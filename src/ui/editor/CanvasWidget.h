#pragma once
// The main window's editing canvas (`Image`): shows the rendered frame and hands mouse
// events to the main window's handlers in canvas coordinates.
#include <QImage>
#include <QWidget>

namespace glow {

class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit CanvasWidget(QWidget* parent = nullptr);

    void setPicture(const QImage& image);
    const QImage& picture() const { return picture_; }
    QImage& picture() { return picture_; }
    QSize sizeHint() const override { return picture_.size(); }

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
    QImage picture_;
};

}  // namespace glow
