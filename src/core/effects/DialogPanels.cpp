/*
 * Picks only the panel colours and enabled flags from the main colour-type presets; left and right
 * colours keep their defaults.
 */
#include "core/effects/DialogPanels.h"

#include "core/effects/ColorPresets.h"

namespace glow {

DialogPanelPresets dialogPanelPresets(int colorType) {
    const ColorTypePresets main = colorTypePresets(colorType);
    DialogPanelPresets p;
    p.color = main.panelColor;
    p.enabled = main.panelEnabled;
    return p;
}

}  // namespace glow
