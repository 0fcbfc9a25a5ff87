#pragma once
// A small deterministic rasteriser for the generators that draw filled shapes on an off-screen
// picture and stretch it onto the sign (the ring light effects, the automatic-lighting
// shapes). Shapes are given by their bounding box (left, top, right, bottom) in pixel
// coordinates, as a drawing canvas takes them; pen and brush are one colour, so a shape is
// its filled area only.
//
// Pixel rules:
// - Pixel (x, y) is the unit square [x, x + 1) x [y, y + 1); it belongs to a shape when its
//   centre (x + 1/2, y + 1/2) does.
// - A rectangle (l, t, r, b) is the pixels l <= x < r, t <= y < b: the right and bottom edges
//   are excluded, so a box of width 0 or height 0 paints nothing.
// - An ellipse (l, t, r, b) is the ellipse inscribed in that box, its boundary included:
//   with A = r - l, B = b - t, dx = 2x + 1 - (l + r) and dy = 2y + 1 - (t + b), pixel (x, y)
//   belongs to it when dx^2 * B^2 + dy^2 * A^2 <= A^2 * B^2 (exact integer arithmetic).
//   Pixel centres never reach the right or bottom edge, so those are excluded as for
//   rectangles; a box of width or height 0 or less paints nothing.
// - Boxes may reach outside the picture (negative corners, corners past the size): only the
//   pixels inside the picture are painted.
// - Stretching by pixel replication (nearest pixel): destination pixel (x, y) of a dw x dh
//   picture takes source pixel (x * sw div dw, y * sh div dh) of an sw x sh picture.
#include <cstdlib>

#include "core/common/Color.h"
#include "core/common/Picture.h"

namespace glow {

void fillRectangle(Picture& picture, int left, int top, int right, int bottom, Color color);
void fillEllipse(Picture& picture, int left, int top, int right, int bottom, Color color);
// The pixels of a line from (x0, y0) towards (x1, y1), the end point excluded, as a pen draws
// it: one pixel per step along the longer axis; along the shorter axis the exact position
// rounded to the nearest pixel, halves away from the start. A line of length 0 visits nothing.
// Pixels are visited from the start on, whatever picture they fall in or outside of.
template <typename Visit>
void forEachLinePixel(int x0, int y0, int x1, int y1, Visit&& visit) {
    const long long dx = x1 - x0, dy = y1 - y0;
    const long long adx = std::llabs(dx), ady = std::llabs(dy);
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    if (adx >= ady) {
        for (long long i = 0; i < adx; ++i)
            visit(static_cast<int>(x0 + sx * i),
                  static_cast<int>(y0 + sy * ((2 * i * ady + adx) / (2 * adx))));
    } else {
        for (long long i = 0; i < ady; ++i)
            visit(static_cast<int>(x0 + sx * ((2 * i * adx + ady) / (2 * ady))),
                  static_cast<int>(y0 + sy * i));
    }
}

// The whole of `source` onto the whole of `target` (both sized), nearest pixel.
void stretchNearest(const Picture& source, Picture& target);

}  // namespace glow
