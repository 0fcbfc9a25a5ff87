#pragma once
// Draws a cell grid enlarged, one square of zoom x zoom pixels per cell, into a 32-bit pixel
// buffer whose layout matches QImage::Format_RGB32 (0xFFRRGGBB), so the canvas can wrap the
// buffer without copying. The first pixel row and column of every cell are the grid grey;
// there is no closing line at the right and bottom. Below kGridZoom a grid line would leave a
// cell one pixel or none of its own (a large sign at zoom 1 would be all grid), so smaller
// cells are drawn whole, without grid.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/common/Color.h"
#include "core/document/CellGrid.h"
#include "core/editor/CellTools.h"

namespace glow {

inline constexpr Color kGridColor = 0x404040;
// The least zoom at which cells are drawn with grid lines.
inline constexpr int kGridZoom = 3;

constexpr uint32_t screenPixel(Color c) {
    return 0xFF000000u | (static_cast<uint32_t>(redOf(c)) << 16) | (static_cast<uint32_t>(greenOf(c)) << 8) |
           blueOf(c);
}
inline constexpr uint32_t kGridPixel = screenPixel(kGridColor);

// A caller-owned pixel buffer; `stride` is in pixels.
struct PixelBuffer {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    ptrdiff_t stride = 0;
    uint32_t* row(int y) const { return pixels + y * stride; }
};

// Renders the cells of `cells` (inclusive, clipped to the buffer) from `grid` at `zoom`.
// The pen uses it to refresh one cell; a full render passes the whole sign. A grid of cell
// values (the sign editors' image mode) passes the colour of each value as `palette`; a value
// past its end shows dark.
void renderCells(const CellGrid& grid, int zoom, CellRect cells, PixelBuffer out,
                 std::span<const Color> palette = {});

// The whole sign of width x height cells; `out` is width x zoom by height x zoom pixels.
void renderWorkFrame(const CellGrid& grid, int width, int height, int zoom, PixelBuffer out,
                     std::span<const Color> palette = {});

}  // namespace glow
