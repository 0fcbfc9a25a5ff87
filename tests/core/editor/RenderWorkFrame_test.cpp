/*
 * Checks how renderWorkFrame and renderCells paint cells into a 32-bit pixel buffer. From zoom 3
 * up, each cell is a zoom x zoom square whose top row and left column are kGridPixel; below zoom 3
 * the whole square is cell colour. A cell 0x0000FF appears as pixel 0xFFFF0000: the cell's low
 * byte moves to the pixel's third byte, and the top byte is set.
 */
#include "core/editor/RenderWorkFrame.h"

#include <gtest/gtest.h>

#include <vector>

namespace glow {
namespace {

// Every pixel starts at a marker value, so any pixel the renderer skipped still reads it. The
// buffer's row stride equals its width.
struct Canvas {
    std::vector<uint32_t> pixels;
    PixelBuffer buf;
    Canvas(int w, int h) : pixels(static_cast<size_t>(w) * h, 0xDEADBEEF), buf{pixels.data(), w, h, w} {}
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * buf.width + x]; }
};

// For each zoom, (zoom, 1) is the line between cells 0 and 1, and there is no closing line at the
// right or bottom edge. The final loop requires that every pixel was written.
TEST(RenderWorkFrame, GridThenCellColour) {
    CellGrid g;
    g.at(0, 0) = 0x0000FF;  // red
    g.at(1, 0) = 0xFF0000;  // blue
    g.at(2, 1) = 0x00FF00;
    for (int zoom : {3, 4, 7}) {
        SCOPED_TRACE(zoom);
        Canvas c(3 * zoom, 2 * zoom);
        renderWorkFrame(g, 3, 2, zoom, c.buf);
        EXPECT_EQ(c.at(0, 0), kGridPixel);
        EXPECT_EQ(c.at(1, 1), 0xFFFF0000u);
        EXPECT_EQ(c.at(zoom, 1), kGridPixel);
        EXPECT_EQ(c.at(zoom + 1, 1), 0xFF0000FFu);
        EXPECT_EQ(c.at(zoom - 1, zoom - 1), 0xFFFF0000u);
        EXPECT_EQ(c.at(2 * zoom + 1, zoom + 1), 0xFF00FF00u);
        // No closing line: the last pixel column and row show the cells.
        EXPECT_EQ(c.at(3 * zoom - 1, 2 * zoom - 1), 0xFF00FF00u);
        EXPECT_EQ(c.at(2 * zoom + 1, zoom), kGridPixel);
        for (uint32_t p : c.pixels) ASSERT_NE(p, 0xDEADBEEFu);
    }
}

TEST(RenderWorkFrame, ZoomTwoAndThreeExactly) {
    CellGrid g;
    g.at(0, 0) = 0x0000FF;
    // 0xFFFFFF & 0xFEFFFF is 0xFEFFFF, which renders as 0xFFFFFFFE and confirms the byte order
    // from the other end.
    g.at(1, 0) = 0xFFFFFF & 0xFEFFFF;
    const uint32_t G = kGridPixel, R = 0xFFFF0000u, W = 0xFFFFFFFEu, K = 0xFF000000u;
    // Below zoom 3 the cells are drawn whole, without grid.
    Canvas two(4, 2);
    renderWorkFrame(g, 2, 1, 2, two.buf);
    EXPECT_EQ(two.pixels, (std::vector<uint32_t>{R, R, W, W, R, R, W, W}));
    Canvas three(3, 6);
    renderWorkFrame(g, 1, 2, 3, three.buf);
    // Each 3 x 3 block opens with a grid row, and each later row opens with a grid pixel. The
    // empty second cell renders as opaque black, K.
    EXPECT_EQ(three.pixels, (std::vector<uint32_t>{G, G, G, G, R, R, G, R, R, G, G, G, G, K, K, G, K, K}));
}

// At zoom 1 there is no room for a grid, so every pixel is a cell and empty cells are opaque
// black.
TEST(RenderWorkFrame, ZoomOneShowsEveryCell) {
    CellGrid g;
    g.at(0, 0) = 0x0000FF;
    g.at(3, 3) = 0x00FF00;
    Canvas c(4, 4);
    renderWorkFrame(g, 4, 4, 1, c.buf);
    EXPECT_EQ(c.at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(c.at(3, 3), 0xFF00FF00u);
    EXPECT_EQ(c.at(1, 1), 0xFF000000u);
    for (uint32_t p : c.pixels) EXPECT_NE(p, kGridPixel);
}

// Only the named cell's square may change; all other pixels keep the marker. The rect {4, 4, 9, 9}
// lies wholly past the 4 x 4-cell buffer, so it must draw nothing.
TEST(RenderCells, TouchesOnlyThatCell) {
    CellGrid g;
    g.at(1, 1) = 0x0000FF;
    // At zoom 10 the cell keeps its grid line; at zoom 2 it has none.
    for (int zoom : {10, 2}) {
        SCOPED_TRACE(zoom);
        Canvas c(4 * zoom, 4 * zoom);
        renderCells(g, zoom, {1, 1, 1, 1}, c.buf);
        for (int y = 0; y < 4 * zoom; ++y)
            for (int x = 0; x < 4 * zoom; ++x) {
                const bool inCell = x >= zoom && x < 2 * zoom && y >= zoom && y < 2 * zoom;
                const bool grid = zoom >= 3 && inCell && (x == zoom || y == zoom);
                ASSERT_EQ(c.at(x, y), !inCell ? 0xDEADBEEFu
                                      : grid  ? kGridPixel
                                              : 0xFFFF0000u)
                    << x << "," << y;
            }
        // A cell past the buffer is not drawn.
        renderCells(g, zoom, {4, 4, 9, 9}, c.buf);
        EXPECT_EQ(c.at(4 * zoom - 1, 4 * zoom - 1), 0xDEADBEEFu);
    }
}

}  // namespace
}  // namespace glow
