/*
 * Paints clipped, filled rectangles and inscribed ellipses into a Picture, and stretches one
 * picture onto another by nearest pixel. Each shape first clips its half-open box to the picture
 * with clip, so callers may pass boxes that lie partly or wholly outside it. Only the ellipse test
 * needs wider arithmetic, which it does in 64 bits.
 */
#include "core/effects/Raster.h"

#include <algorithm>
#include <cstdint>

namespace glow {

namespace {

struct Span {
    int from, to;  // [from, to)
};

// An empty or inverted span (from >= to) makes the caller's loop run zero times; e.g. clip(-3, -1,
// 10) gives {0, -1}.
Span clip(int lo, int hi, int size) { return {std::max(lo, 0), std::min(hi, size)}; }

}  // namespace

void fillRectangle(Picture& picture, int left, int top, int right, int bottom, Color color) {
    const Span xs = clip(left, right, picture.width);
    const Span ys = clip(top, bottom, picture.height);
    for (int y = ys.from; y < ys.to; ++y)
        for (int x = xs.from; x < xs.to; ++x) picture.at(x, y) = color;
}

void fillEllipse(Picture& picture, int left, int top, int right, int bottom, Color color) {
    const int64_t a = static_cast<int64_t>(right) - left;
    const int64_t b = static_cast<int64_t>(bottom) - top;
    if (a <= 0 || b <= 0) return;
    // These are products of four box sizes, so they exceed 32 bits once a box is more than a
    // couple of hundred pixels wide.
    const int64_t a2 = a * a, b2 = b * b, limit = a2 * b2;
    const Span xs = clip(left, right, picture.width);
    const Span ys = clip(top, bottom, picture.height);
    for (int y = ys.from; y < ys.to; ++y) {
        // dy is twice the distance from the pixel centre to the box centre, which keeps the test
        // in integers; e.g. top 0, bottom 4, y 0 gives dy = -3.
        const int64_t dy = 2 * static_cast<int64_t>(y) + 1 - top - bottom;
        const int64_t rowBudget = limit - dy * dy * a2;
        // A row whose centre lies outside the ellipse vertically skips its column loop.
        if (rowBudget < 0) continue;
        for (int x = xs.from; x < xs.to; ++x) {
            const int64_t dx = 2 * static_cast<int64_t>(x) + 1 - left - right;
            if (dx * dx * b2 <= rowBudget) picture.at(x, y) = color;
        }
    }
}

void stretchNearest(const Picture& source, Picture& target) {
    if (source.empty() || target.empty()) return;
    for (int y = 0; y < target.height; ++y) {
        // Integer division rounds down, so sx and sy stay below the source size; e.g. 3 source
        // columns onto 7 target columns read 0,0,0,1,1,2,2.
        const int sy = static_cast<int>(static_cast<int64_t>(y) * source.height / target.height);
        for (int x = 0; x < target.width; ++x) {
            const int sx = static_cast<int>(static_cast<int64_t>(x) * source.width / target.width);
            target.at(x, y) = source.at(sx, sy);
        }
    }
}

}  // namespace glow
