/*
 * Builds eight colour panels in a grid in one parent and the left and right button panels in
 * another. Each panel's index follows kColorNames, while its place in the grid follows
 * kLayoutOrder. Presses and double clicks come out as mouseDown and doubleClicked with that index;
 * the owner answers them with press or chooseColor, which copy a colour to the side panels.
 * applyPresets sets all the colours for a colour type.
 */
#include "ui/common/DialogColorPanels.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "core/document/ColorType.h"
#include "core/effects/DialogPanels.h"
#include "platform/Dialogs.h"
#include "platform/PictureIO.h"
#include "ui/common/ColorPanel.h"

namespace glow {

namespace {
const char* const kColorNames[8] = {"Black", "Red", "Green", "Yellow", "Blue", "Fuchsia", "Aqua", "White"};
// Laid out as the dialogs list them: Red, Black, Green, Yellow / Aqua, Blue, Fuchsia, White.
const int kLayoutOrder[8] = {PanelRed,  PanelBlack, PanelGreen,   PanelYellow,
                             PanelAqua, PanelBlue,  PanelFuchsia, PanelWhite};
}  // namespace

DialogColorPanels::DialogColorPanels(const QString& prefix, const QString& leftName, const QString& rightName,
                                     QWidget* eightParent, QWidget* sideParent)
    : QObject(eightParent) {
    auto* grid = new QGridLayout(eightParent);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    for (int i = 0; i < 8; ++i) {
        const QString colour = QString::fromLatin1(kColorNames[i]);
        auto* p = new ColorPanel(prefix + colour, colour, eightParent);
        p->setToolTip(colour + QStringLiteral(": left click text or line colour, right click background, "
                                              "double click to choose"));
        p->setMinimumSize(28, 24);
        // The index is captured by value so each panel reports its own index.
        connect(p, &ColorPanel::mousePressed, this, [this, i](Qt::MouseButton b) { emit mouseDown(i, b); });
        connect(p, &ColorPanel::doubleClicked, this, [this, i] { emit doubleClicked(i); });
        panels_[static_cast<size_t>(i)] = p;
    }
    for (int k = 0; k < 8; ++k) grid->addWidget(panels_[static_cast<size_t>(kLayoutOrder[k])], k / 4, k % 4);

    auto* side = new QHBoxLayout(sideParent);
    side->setContentsMargins(4, 4, 4, 4);
    left_ = new ColorPanel(leftName, QStringLiteral("Left button colour"), sideParent);
    right_ = new ColorPanel(rightName, QStringLiteral("Right button colour"), sideParent);
    for (ColorPanel* p : {left_, right_}) {
        p->setMinimumSize(44, 30);
        side->addWidget(p);
    }
}

void DialogColorPanels::applyPresets(int colorType) {
    const DialogPanelPresets presets = dialogPanelPresets(colorType);
    for (size_t i = 0; i < 8; ++i) {
        panels_[i]->setColor(presets.color[i]);
        panels_[i]->setEnabled(presets.enabled[i]);
    }
    left_->setColor(presets.leftColor);
    right_->setColor(presets.rightColor);
}

void DialogColorPanels::press(int panel, Qt::MouseButton button) {
    // An index outside 0 to 7 throws from at().
    const Color c = panels_.at(static_cast<size_t>(panel))->color();
    // Buttons other than left and right change nothing.
    if (button == Qt::LeftButton)
        left_->setColor(c);
    else if (button == Qt::RightButton)
        right_->setColor(c);
}

void DialogColorPanels::chooseColor(int panel, int colorType, QWidget* parent) {
    ColorPanel* p = panels_.at(static_cast<size_t>(panel));
    Color c = p->color();
    QColor chosen;
    // A cancelled chooser still snaps the panel's current colour and copies it to the left panel.
    if (Dialogs::current().chooseColor(parent, toQColor(c), &chosen)) c = fromQColor(chosen);
    c = snapColor(colorType, c);
    p->setColor(c);
    left_->setColor(c);
}

// Snaps the colour to the colour type, puts it in the Red panel and the left panel, and returns
// the snapped value.
Color DialogColorPanels::takeFreeColor(Color c, int colorType) {
    // The reduction clears the lowest bit of blue as well.
    c = snapColor(colorType, c);
    panels_[PanelRed]->setColor(c);
    left_->setColor(c);
    return c;
}

}  // namespace glow
