#pragma once
// The eight colour panels (Black, Red, Green, Yellow, Blue, Fuchsia, Aqua, White) and the
// left and right colour panels of the border, scrolling-text and custom transition dialogs,
// coloured and enabled by the document's colour type each time the dialog shows.
#include <QFrame>
#include <QString>
#include <array>

#include "core/common/Color.h"
#include "core/effects/ColorPresets.h"

namespace glow {

class ColorPanel;

class DialogColorPanels : public QObject {
    Q_OBJECT
  public:
    // The eight panels are named prefix + colour ("BPRed"), laid out in `eightParent`; the
    // left and right panels in `sideParent`.
    DialogColorPanels(const QString& prefix, const QString& leftName, const QString& rightName,
                      QWidget* eightParent, QWidget* sideParent);

    // Panel order as the colour-type table has it: PanelBlack .. PanelWhite.
    ColorPanel* panel(int i) const { return panels_.at(static_cast<size_t>(i)); }
    ColorPanel* left() const { return left_; }
    ColorPanel* right() const { return right_; }

    // The table's colours and enabled states for the colour type; left red, right black.
    void applyPresets(int colorType);

    // A press with the left button makes the panel's colour the left colour, with the right
    // button the right colour.
    void press(int panel, Qt::MouseButton button);
    // The colour dialog opens on the panel's colour; the choice (or the panel's colour when it
    // is cancelled), reduced to the colour type, becomes the panel's and the left colour.
    void chooseColor(int panel, int colorType, QWidget* parent);
    // A free colour reduced to the colour type becomes the Red panel's and the left colour;
    // returns the reduced colour.
    Color takeFreeColor(Color c, int colorType);

  signals:
    void mouseDown(int panel, Qt::MouseButton button);
    void doubleClicked(int panel);

  private:
    std::array<ColorPanel*, 8> panels_{};
    ColorPanel* left_ = nullptr;
    ColorPanel* right_ = nullptr;
};

}  // namespace glow
