#pragma once
// The "Snow Bar" gradient of the 24 light-effect colour panels.
#include <array>

#include "core/common/Color.h"

namespace glow {

// The eight colours of the From/To lists, by item index:
// Black, Red, Green, Blue, Yellow, Aqua, Fuchsia, White.
Color levelListColor(int itemIndex);

// BuildLevelPanels: LC1 = first, LC24 = last, LC2..LC23 step each channel towards last by round(i * 255 /
// 23).
std::array<Color, 24> buildLevelPanels(Color first, Color last);

}  // namespace glow
