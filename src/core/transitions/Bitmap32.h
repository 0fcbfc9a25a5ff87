#pragma once
// The picture the transition player and its styles work on: 32 bits a pixel, stored bottom row
// first, each pixel the bytes blue, green, red and a spare byte that carries nothing. As a
// 32-bit word on this (little-endian) machine a pixel reads 0x??RRGGBB.
//
// Two orders meet here. Styles that draw rectangles think in screen rows (y = 0 at the top,
// row(y)); styles that walk pixels (dissolve, random bars, pivot) walk memory order, bottom row
// first (memoryRow(m), m = H − 1 − y), because the random sequence they draw must land on the
// same pixels as it always has.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/common/Picture.h"

namespace glow {

static_assert(std::endian::native == std::endian::little, "pixel bytes are laid out for little-endian");

class Bitmap32 {
  public:
    Bitmap32() = default;
    Bitmap32(int width, int height, uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    // A 0 × 0 (or 0 × n) bitmap holds no picture.
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    size_t pixelCount() const { return pixels_.size(); }

    // Unchecked fast access for inner loops; callers clip first.
    uint32_t* data() { return pixels_.data(); }
    const uint32_t* data() const { return pixels_.data(); }
    uint32_t* memoryRow(int m) { return pixels_.data() + static_cast<size_t>(m) * width_; }
    const uint32_t* memoryRow(int m) const { return pixels_.data() + static_cast<size_t>(m) * width_; }
    uint32_t* row(int y) { return memoryRow(height_ - 1 - y); }
    const uint32_t* row(int y) const { return memoryRow(height_ - 1 - y); }
    uint32_t pixel(int x, int y) const { return row(y)[x]; }
    uint32_t& pixel(int x, int y) { return row(y)[x]; }

    void resize(int width, int height, uint32_t fill = 0);
    void clear() { resize(0, 0); }
    bool operator==(const Bitmap32& other) const = default;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

// 0x00BBGGRR (the document's colours) to a bitmap pixel and back; the spare byte is dropped.
constexpr uint32_t pixelFromColor(uint32_t c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr uint32_t colorFromPixel(uint32_t p) { return pixelFromColor(p & 0xFFFFFF); }

Bitmap32 bitmapFromPicture(const Picture& picture);
Picture pictureFromBitmap(const Bitmap32& bitmap);

}  // namespace glow
