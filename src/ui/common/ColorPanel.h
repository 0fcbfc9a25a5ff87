#pragma once
// A coloured panel with an optional caption: the editor's colour pickers, the light-effect
// colour rows and the current-colour panels.
#include <QColor>
#include <QFrame>

#include "core/common/Color.h"

namespace glow {

class ColorPanel : public QFrame {
    Q_OBJECT
  public:
    ColorPanel(const QString& componentName, const QString& humanName, QWidget* parent = nullptr);

    Color color() const { return color_; }
    void setColor(Color c);
    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    void setFontColor(const QColor& c);
    QSize sizeHint() const override { return {24, 24}; }

  signals:
    void clicked();
    void doubleClicked();
    void mousePressed(Qt::MouseButton button);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    Color color_ = 0;
    QString caption_;
    QColor fontColor_ = Qt::white;
};

}  // namespace glow
