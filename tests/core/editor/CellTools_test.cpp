/*
 * Exercises the cell-level drawing helpers: the line and rectangle rasterisers writing through a
 * clipped CellSurface, the conversions from canvas pixel corners to cell indices, the surface's
 * combine modes and the zoom buttons. Each test builds a fresh CellGrid, wraps it with surfaceOf
 * at a chosen size and draws only through that surface. Small helpers turn the grid into sets or
 * text rows, so expected shapes can be written out literally.
 */
#include "core/editor/CellTools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace glow {
namespace {

using Cells = std::set<std::pair<int, int>>;

// A small sign drawn as text: one string per row, 'X' for a set cell.
std::vector<std::string> ascii(const CellGrid& g, int w, int h) {
    // Any nonzero cell counts as set, whatever its colour.
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string r;
        for (int x = 0; x < w; ++x) r += g.at(x, y) ? 'X' : '.';
        rows.push_back(r);
    }
    return rows;
}

// An ordered set of (x, y) pairs, so two results compare equal regardless of the order the cells
// were drawn in.
Cells setCells(const CellGrid& g, int w, int h) {
    Cells out;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (g.at(x, y)) out.insert({x, y});
    return out;
}

// The 64 x 64 surface holds every line drawn below without clipping, so the returned set is
// exactly the rasterised line in colour 1.
Cells line(int x0, int y0, int x1, int y1) {
    CellGrid g;
    auto s = surfaceOf(g, 64, 64);
    drawCellLine<Color>(s, x0, y0, x1, y1, 1u);
    return setCells(g, 64, 64);
}

// Reversed endpoints must give the same cells as the forward line, so the rasteriser's rounding
// does not depend on direction for these cases. On 0,0 to 4,1 the step to row 1 comes at column 2.
TEST(DrawCellLine, KnownLines) {
    struct Case {
        int x0, y0, x1, y1;
        Cells cells;
    };
    const Case cases[] = {
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        {0, 0, 1, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},          // steep
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},                  // 45 degrees
        {3, 3, 0, 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},                  // reversed
        {4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 0}, {1, 0}, {0, 0}}},          // reversed flat
        {5, 5, 5, 5, {{5, 5}}},                                          // single cell
        {2, 0, 2, 3, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}},                  // vertical
        {0, 0, 5, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}}},  // g = 1: steps early
        {0, 0, 8, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}}},  // g = 2
    };
    for (const auto& c : cases)
        EXPECT_EQ(line(c.x0, c.y0, c.x1, c.y1), c.cells)
            << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
}

// Brute force over 4 x 3 starts and 20 x 20 ends, 4800 lines in all. Each line must set both ends,
// stay inside the endpoints' bounding box, and form one 8-connected chain.
TEST(DrawCellLine, EndsSetConnectedAndInsideTheBox) {
    for (int x0 = 0; x0 < 12; x0 += 3)
        for (int y0 = 0; y0 < 12; y0 += 4)
            for (int x1 = 0; x1 < 20; ++x1)
                for (int y1 = 0; y1 < 20; ++y1) {
                    const Cells c = line(x0, y0, x1, y1);
                    // The trace attaches the endpoints to any failure, and each ASSERT stops at
                    // the first bad line instead of reporting thousands.
                    SCOPED_TRACE(testing::Message() << x0 << "," << y0 << " -> " << x1 << "," << y1);
                    ASSERT_TRUE(c.count({x0, y0}));
                    ASSERT_TRUE(c.count({x1, y1}));
                    for (auto [x, y] : c) {
                        ASSERT_GE(x, std::min(x0, x1));
                        ASSERT_LE(x, std::max(x0, x1));
                        ASSERT_GE(y, std::min(y0, y1));
                        ASSERT_LE(y, std::max(y0, y1));
                    }
                    // 8-connected: every cell reachable from the start through neighbours.
                    Cells seen{{x0, y0}};
                    // A flood fill from the start over the eight neighbours. If it reaches fewer
                    // cells than the line holds, some cell is isolated.
                    std::vector<std::pair<int, int>> todo{{x0, y0}};
                    while (!todo.empty()) {
                        auto [x, y] = todo.back();
                        todo.pop_back();
                        for (int ddx = -1; ddx <= 1; ++ddx)
                            for (int ddy = -1; ddy <= 1; ++ddy) {
                                std::pair<int, int> n{x + ddx, y + ddy};
                                // insert().second is false for a cell already seen, so each cell
                                // is pushed once and the loop ends.
                                if (c.count(n) && seen.insert(n).second) todo.push_back(n);
                            }
                    }
                    ASSERT_EQ(seen.size(), c.size());
                }
}

// The line runs from x = -2 to x = 9 on a 4 x 3 surface, so only columns 0..3 land. The text view
// reads 6 x 4 to show that nothing lands past the surface.
TEST(DrawCellLine, ClippedToTheSurface) {
    CellGrid g;
    auto s = surfaceOf(g, 4, 3);
    drawCellLine<Color>(s, -2, 1, 9, 1, 7u);
    EXPECT_EQ(ascii(g, 6, 4), (std::vector<std::string>{"......", "XXXX..", "......", "......"}));
}

TEST(LineEndCells, ByDirection) {
    // Zoom 10: corners 20 and 50 cover cells 2, 3 and 4 whichever way the drag went.
    EXPECT_EQ(lineEndCells(20, 50, 10), (CellSpan{2, 4}));
    EXPECT_EQ(lineEndCells(50, 20, 10), (CellSpan{4, 2}));
    // Equal corners name the single cell that starts there: 30 / 10 = 3.
    EXPECT_EQ(lineEndCells(30, 30, 10), (CellSpan{3, 3}));
    // Corner (0, 0) to corner (5 x zoom, 2 x zoom) gives cells (0, 0) .. (4, 1).
    EXPECT_EQ(lineEndCells(0, 5 * 7, 7), (CellSpan{0, 4}));
    EXPECT_EQ(lineEndCells(0, 2 * 7, 7), (CellSpan{0, 1}));
}

// Snaps toward negative infinity to a multiple of zoom: -1 gives -10, and -11 gives -20. Zoom 0
// yields 0 rather than dividing.
TEST(SnapToCorner, SnapsDownWithoutClamping) {
    struct Case {
        int v, zoom, want;
    };
    const Case cases[] = {
        {37, 10, 30},  {12, 10, 10},  {0, 10, 0},     {500, 10, 500}, {79, 10, 70},
        {-1, 10, -10}, {-5, 10, -10}, {-10, 10, -10}, {-11, 10, -20}, {5, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(snapToCorner(c.v, c.zoom), c.want) << c.v;
}

// The corner is snapped, then kept between 0 and cells x zoom: 500 on an 8-cell canvas at zoom 10
// becomes 80.
TEST(ClipCorner, KeepsTheSelectionOnTheCanvas) {
    struct Case {
        int v, zoom, cells, want;
    };
    const Case cases[] = {
        {37, 10, 8, 30}, {-5, 10, 8, 0},           {500, 10, 8, 80},
        {80, 10, 8, 80}, {2000000, 2, 2000, 2048}, {5, 0, 8, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(clipCorner(c.v, c.zoom, c.cells), c.want) << c.v;
}

// Corners given in either order describe the same rectangle. A rectangle one cell wide or high is
// a plain line, and cells past the 5 x 4 surface are dropped.
TEST(DrawCellRect, OutlinesAndFills) {
    struct Case {
        CellRect r;
        bool fill;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {{0, 0, 3, 2}, false, {"XXXX.", "X..X.", "XXXX.", "....."}},
        {{3, 2, 0, 0}, true, {"XXXX.", "XXXX.", "XXXX.", "....."}},
        {{1, 0, 1, 3}, false, {".X...", ".X...", ".X...", ".X..."}},  // one cell wide
        {{0, 1, 4, 1}, false, {".....", "XXXXX", ".....", "....."}},  // one cell high
        {{2, 2, 2, 2}, true, {".....", ".....", "..X..", "....."}},
        {{3, 1, 9, 9}, false, {".....", "...XX", "...X.", "...X."}},  // clipped to the sign
    };
    for (const auto& c : cases) {
        CellGrid g;
        auto s = surfaceOf(g, 5, 4);
        drawCellRect<Color>(s, c.r, c.fill, 1u);
        EXPECT_EQ(ascii(g, 5, 4), c.want) << c.r.x0 << "," << c.r.y0 << "," << c.r.x1 << "," << c.r.y1;
        // The column just past the surface must stay zero, which shows the surface clipped the
        // write and the text view did not merely hide it.
        EXPECT_EQ(g.at(5, 1), 0u);
    }
}

// In Xor mode, the left and right sides of a one-column outline are the same cells. Putting them
// twice would cancel them to nothing, so the single column shows each cell is combined once.
TEST(DrawCellRect, CoincidingSidesCombineOnce) {
    CellGrid g;
    auto s = surfaceOf(g, 5, 4, Combine::Xor);
    drawCellRect<Color>(s, {1, 0, 1, 3}, false, 1u);
    EXPECT_EQ(ascii(g, 5, 4), (std::vector<std::string>{".X...", ".X...", ".X...", ".X..."}));
}

// Corners that share a column or a row give no rectangle. Otherwise the cells run from the smaller
// corner up to one before the larger: (50, 30) and (20, 10) give columns 2..4 and rows 1..2.
TEST(RectCellsFromCorners, SharedColumnOrRowDrawsNothing) {
    EXPECT_FALSE(rectCellsFromCorners({20, 10}, {20, 40}, 10));
    EXPECT_FALSE(rectCellsFromCorners({20, 10}, {50, 10}, 10));
    EXPECT_EQ(rectCellsFromCorners({50, 30}, {20, 10}, 10), (CellRect{2, 1, 4, 2}));
    EXPECT_EQ(rectCellsFromCorners({20, 10}, {30, 40}, 10), (CellRect{2, 1, 2, 3}));
}

// Or and Xor merge into the existing cell, while the default mode replaces it. Puts at x = 4 and x
// = -1 fall outside the 4-wide surface and are ignored.
TEST(CellSurface, CombineModes) {
    CellGrid g;
    g.at(1, 1) = 0x0F;
    auto orS = surfaceOf(g, 4, 4, Combine::Or);
    orS.put(1, 1, 0xF0);
    EXPECT_EQ(g.at(1, 1), 0xFFu);
    auto xorS = surfaceOf(g, 4, 4, Combine::Xor);
    xorS.put(1, 1, 0x0F);
    EXPECT_EQ(g.at(1, 1), 0xF0u);
    auto setS = surfaceOf(g, 4, 4);
    setS.put(1, 1, 3);
    setS.put(4, 0, 3);
    setS.put(-1, 0, 3);
    EXPECT_EQ(g.at(1, 1), 3u);
    EXPECT_EQ(g.at(4, 0), 0u);
}

// The buttons step by one within 2..15 and stop at the ends, and a zoom already outside that
// range, such as 1 or 20, comes back unchanged.
TEST(Zoom, ButtonsKeepTwoToFifteen) {
    EXPECT_EQ(zoomedOut(2), 2);
    EXPECT_EQ(zoomedOut(3), 2);
    EXPECT_EQ(zoomedIn(15), 15);
    EXPECT_EQ(zoomedIn(14), 15);
    EXPECT_EQ(zoomedOut(1), 1);
    EXPECT_EQ(zoomedIn(20), 20);
}

}  // namespace
}  // namespace glow
