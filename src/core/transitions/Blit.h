#pragma once
// Our block copies between transition bitmaps: a plain copy and a nearest-pixel stretch (each
// destination pixel takes one source pixel, no averaging) that mirrors on a negative
// destination width or height. Nothing is ever written outside the destination; a stretch
// that addresses source pixels outside its bitmap reads the nearest edge pixel instead.
#include <cstdint>
#include <vector>

#include "core/transitions/Bitmap32.h"

namespace glow {

// left, top, width, height in screen rows (y grows downward).
struct BlitRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Copies d.w × d.h pixels of src, starting at (sx, sy), to (d.x, d.y) of dst. Pixels whose
// destination or source falls outside its bitmap are not drawn; zero or negative sizes draw
// nothing. dst and src may be one bitmap with overlapping rectangles: the source is read
// before it is overwritten.
void copyRect(Bitmap32& dst, BlitRect d, const Bitmap32& src, int sx, int sy);

// Scales rectangle s of src into rectangle d of dst. A negative d.w starts at column d.x and
// runs leftward (the copy is mirrored left to right); a negative d.h likewise runs upward.
// s must have a positive size. dst and src may be one bitmap: the source is read first, into
// `scratch` when given (kept for reuse), else into a temporary.
void stretchRect(Bitmap32& dst, BlitRect d, const Bitmap32& src, BlitRect s,
                 std::vector<uint32_t>* scratch = nullptr);

}  // namespace glow
