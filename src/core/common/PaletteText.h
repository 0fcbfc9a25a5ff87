#pragma once
// Palette text: "/" then each colour as its name or "$" + 8 hex digits, each followed by "/".
// The saved list: "!" then each palette text followed by "!".
#include <array>
#include <string>
#include <vector>

#include "core/common/Color.h"

namespace glow {

std::string paletteEntry(Color c);
std::string paletteText(const std::vector<Color>& colors);

// The four built-in palettes P1..P4 as colour lists and as text.
const std::array<std::vector<Color>, 4>& defaultPaletteColors();
const std::array<std::string, 4>& defaultPalettes();
// "!" P1 "!" P2 "!" P3 "!" P4 "!"
std::string defaultSavedPalettes();

}  // namespace glow
