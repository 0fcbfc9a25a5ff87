#pragma once
// The colour selector `sColorSelect`: a button showing a colour; a click asks for another
// colour through the Dialogs seam and reports the change.
#include <QToolButton>

#include "core/common/Color.h"

namespace glow {

class ColorSelect : public QToolButton {
    Q_OBJECT
  public:
    explicit ColorSelect(QWidget* parent = nullptr);

    Color color() const { return color_; }
    // Shows the colour without reporting a change.
    void setColor(Color c);

  signals:
    void changed();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void choose();

    Color color_ = 0x0000FF;
};

}  // namespace glow
