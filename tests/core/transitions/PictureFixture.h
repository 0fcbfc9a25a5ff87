#pragma once
// Small pictures for the transition tests: drawn from ASCII rows (one letter a pixel) and read
// back the same way, and patterned pictures whose every pixel differs.
#include <map>
#include <string>
#include <vector>

#include "core/transitions/Bitmap32.h"
#include "core/transitions/RegionMask.h"

namespace glow::testing {

// Letter c becomes the pixel value c ('a' = 0x61); '.' is 0.
inline Bitmap32 bitmapFromRows(const std::vector<std::string>& rows) {
    Bitmap32 b(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.pixel(x, y) = rows[y][x] == '.' ? 0 : static_cast<uint8_t>(rows[y][x]);
    return b;
}

inline std::vector<std::string> rowsOf(const Bitmap32& b) {
    std::vector<std::string> rows;
    for (int y = 0; y < b.height(); ++y) {
        std::string r;
        for (int x = 0; x < b.width(); ++x) r += b.pixel(x, y) == 0 ? '.' : static_cast<char>(b.pixel(x, y));
        rows.push_back(r);
    }
    return rows;
}

inline std::vector<std::string> rowsOf(const RegionMask& m) {
    std::vector<std::string> rows;
    for (int y = 0; y < m.height(); ++y) {
        std::string r;
        for (int x = 0; x < m.width(); ++x) r += m.contains(x, y) ? '#' : '.';
        rows.push_back(r);
    }
    return rows;
}

// Every pixel differs from every other and from the other picture's (spare byte 0).
inline Bitmap32 patterned(int w, int h, uint32_t salt) {
    Bitmap32 b(w, h);
    uint32_t v = salt;
    for (size_t i = 0; i < b.pixelCount(); ++i) {
        v = v * 1664525u + 1013904223u;
        b.data()[i] = (v >> 8) & 0xFFFFFF;
    }
    return b;
}

}  // namespace glow::testing
