#pragma once
#include <cstdint>

#include "core/common/Color.h"

namespace glow {

// 0 red on/off, 1 red+green on/off, 2 RGB on/off, 3 red levels, 4 red+green levels, 5 RGB levels.
constexpr int planesFor(int colorType) { return colorType % 3 + 1; }
constexpr bool isOnOffType(int colorType) { return colorType >= 0 && colorType <= 2; }

// 0xFF above 0x7F, else 0: gives on/off signs full channels from outside pictures.
constexpr uint8_t onOffThreshold(uint8_t v) { return v > 0x7F ? 0xFF : 0; }

// SnapColor: reduces a colour to what the colour type can show. Bit 16 (the lowest bit of the
// blue byte) is always cleared: controllers and saved files depend on that quirk.
Color snapColor(int colorType, Color c);

}  // namespace glow
