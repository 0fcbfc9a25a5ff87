#pragma once
// A decoded picture as core sees it: the platform layer turns QImage into this and back.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace glow {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // row by row, 0x00BBGGRR

    Picture() = default;
    Picture(int w, int h, uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace glow
