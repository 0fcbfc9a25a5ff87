/*
 * Clips the requested cell rectangle to the grid and to the cells whose first pixel lies in the
 * buffer. Each cell row is then drawn once, into its first pixel row below the grid line, and that
 * row is copied down the rest of the cell height. renderWorkFrame passes the whole sign as the
 * rectangle.
 */
#include "core/editor/RenderWorkFrame.h"

#include <algorithm>
#include <cstring>

namespace glow {

void renderCells(const CellGrid& grid, int zoom, CellRect cells, PixelBuffer out,
                 std::span<const Color> palette) {
    if (zoom < 1 || !out.pixels) return;
    const int cx0 = std::max(cells.x0, 0);
    const int cy0 = std::max(cells.y0, 0);
    // The buffer bound is the last cell whose first pixel fits: width 100 at zoom 3 gives 99 / 3 =
    // 33, and px1 then cuts cell 33 down to its single column 99.
    const int cx1 = std::min({cells.x1, (out.width - 1) / zoom, CellGrid::kSide - 1});
    const int cy1 = std::min({cells.y1, (out.height - 1) / zoom, CellGrid::kSide - 1});
    if (cx0 > cx1 || cy0 > cy1) return;
    const int px0 = cx0 * zoom;
    const int px1 = std::min((cx1 + 1) * zoom, out.width);  // exclusive
    const size_t spanBytes = static_cast<size_t>(px1 - px0) * sizeof(uint32_t);

    // The grid takes each cell's first pixel row and column; small cells have none.
    const int line = zoom >= kGridZoom ? 1 : 0;
    for (int cy = cy0; cy <= cy1; ++cy) {
        const int top = cy * zoom;
        const int bottom = std::min(top + zoom, out.height);  // exclusive
        if (line) std::fill(out.row(top) + px0, out.row(top) + px1, kGridPixel);
        // Taken when the buffer's bottom leaves a cell row only its grid line: height 100 at zoom
        // 3 leaves row 33 just pixel row 99.
        if (top + line >= bottom) continue;
        // One pixel row of this cell row, then copies of it for the rest of the cells' height.
        uint32_t* first = out.row(top + line);
        for (int cx = cx0; cx <= cx1; ++cx) {
            const int left = cx * zoom;
            const int right = std::min(left + zoom, px1);
            if (line) first[left] = kGridPixel;
            const Color c = grid.at(cx, cy);
            const Color shown = palette.empty() ? c : c < palette.size() ? palette[c] : 0;
            std::fill(first + left + line, first + right, screenPixel(shown));
        }
        for (int y = top + line + 1; y < bottom; ++y) std::memcpy(out.row(y) + px0, first + px0, spanBytes);
    }
}

void renderWorkFrame(const CellGrid& grid, int width, int height, int zoom, PixelBuffer out,
                     std::span<const Color> palette) {
    renderCells(grid, zoom, CellRect{0, 0, width - 1, height - 1}, out, palette);
}

}  // namespace glow
