#pragma once
// The eight colour panels (Black, Red, Green, Yellow, Blue, Fuchsia, Aqua, White) of the
// scrolling-text, border and custom-effect dialogs: set from the colour type each time such
// a dialog shows, as the main window's panels are.
#include <array>

#include "core/common/Color.h"

namespace glow {

struct DialogPanelPresets {
    std::array<Color, 8> color{};
    std::array<bool, 8> enabled{};
    Color leftColor = 0xFF;
    Color rightColor = 0;
};

DialogPanelPresets dialogPanelPresets(int colorType);

}  // namespace glow
