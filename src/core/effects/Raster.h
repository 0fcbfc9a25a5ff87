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
#include "core/common/Color.h"
#include "core/common/Picture.h"

namespace glow {

void fillRectangle(Picture& picture, int left, int top, int right, int bottom, Color color);
void fillEllipse(Picture& picture, int left, int top, int right, int bottom, Color color);
// The whole of `source` onto the whole of `target` (both sized), nearest pixel.
void stretchNearest(const Picture& source, Picture& target);

}  // namespace glow
