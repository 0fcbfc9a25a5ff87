#pragma once
// What a new or opened document's colour type presets on the editor's eight colour
// panels and on the light-effect colour rows.
#include <array>

#include "core/common/Color.h"

namespace glow {

// Panel order: PBlack, PRed, PGreen, PYellow, PBlue, PFuchsia, PAqua, PWhite.
enum PresetPanel {
    PanelBlack,
    PanelRed,
    PanelGreen,
    PanelYellow,
    PanelBlue,
    PanelFuchsia,
    PanelAqua,
    PanelWhite
};

struct ColorTypePresets {
    std::array<Color, 8> panelColor{};
    std::array<bool, 8> panelEnabled{};
    std::array<Color, 24> lc{};  // LC1..LC24
    std::array<Color, 8> fc{};   // FC1..FC8
    std::array<Color, 8> bc{};   // BC1..BC8
    bool lColorModeEnabled = false;
    bool alFuncEnabled = false;
    bool alFuncResetToFirst = false;  // ItemIndex 0 for the on/off types
    bool levelMode = false;           // From "Red", To "Black" and the Snow Bar gradient
    int lFirstColorIndex = -1;
    int lLastColorIndex = -1;
    Color leftColor = 255;
    Color rightColor = 0;
};

// The presets ApplyColorTypePresets puts on the panels (TMainForm::ApplyColorTypePresets).
ColorTypePresets colorTypePresets(int colorType);

}  // namespace glow
