#pragma once
// Colours are 24-bit with red in the low byte: 0x00BBGGRR.
#include <cstdint>

namespace glow {

using Color = uint32_t;

constexpr uint8_t redOf(Color c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t greenOf(Color c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t blueOf(Color c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }
constexpr Color makeColor(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}

}  // namespace glow
