#pragma once
// One box of the thumbnail strip (`PB1`..`PB3`): the main window paints it and hears its
// presses, by the box's Tag.
#include <QWidget>
#include <functional>

class QPainter;

namespace glow {

class ThumbBox : public QWidget {
    Q_OBJECT
  public:
    ThumbBox(int tag, QWidget* parent = nullptr);
    int tag() const { return tag_; }
    std::function<void(int tag, QPainter&)> onPaint;

  signals:
    void pressed(int tag);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    int tag_;
};

}  // namespace glow
