/*
 * Checks the pixel geometry of a wiring grid built from a cell size plus a column and a row count,
 * whose picture adds one cell of margin. The tests cover cell and circle rectangles, centres,
 * chain width, which cell a point falls in, the cell range an area touches, and the marks drawn
 * around a cell centre. Each test builds its own grid, and nothing is shared between tests.
 */
#include "core/wiring/WiringGrid.h"

#include <gtest/gtest.h>

namespace glow {
namespace {

// Cell (2, 1) of 20-pixel cells spans 40..60 by 20..40. Its circle is inset 4 on each side, and
// its centre is the corner plus half a cell; for a 21-pixel cell the half rounds down to 10.
TEST(WiringGridShape, PictureCellsCirclesAndCentres) {
    const WiringGrid g(20, 12, 6);
    EXPECT_EQ(g.imageWidth(), 12 * 20 + 20);
    EXPECT_EQ(g.imageHeight(), 6 * 20 + 20);
    EXPECT_EQ(g.cellRect(2, 1), (PixelRect{40, 20, 60, 40}));
    EXPECT_EQ(g.circleRect(2, 1), (PixelRect{44, 24, 56, 36}));
    EXPECT_EQ(g.centre(2, 1), (GridPoint{50, 30}));
    EXPECT_EQ(WiringGrid(21, 1, 1).centre(0, 0), (GridPoint{10, 10}));
}

TEST(WiringGridShape, ChainWidthGrowsWithTheCell) {
    struct Case {
        int cell, width;
    };
    for (const Case c : {Case{4, 1}, Case{6, 1}, Case{10, 2}, Case{20, 4}, Case{42, 10}})
        EXPECT_EQ(WiringGrid(c.cell, 8, 8).chainWidth(), c.width) << "cell " << c.cell;
}

// Negative coordinates round towards minus infinity: −1 falls in cell −1 and −21 in cell −2.
// Column 12 lies in the margin of a 12-column sign, so it is not in the sign.
TEST(WiringGridHit, CellsUnderPointsIncludingLeftOfAndAboveThePicture) {
    const WiringGrid g(20, 12, 6);
    struct Case {
        int px, py;
        GridPoint cell;
        bool inSign;
    };
    for (const Case c : {Case{0, 0, {0, 0}, true}, Case{19, 19, {0, 0}, true}, Case{20, 39, {1, 1}, true},
                         Case{239, 119, {11, 5}, true}, Case{240, 60, {12, 3}, false},
                         Case{-1, 5, {-1, 0}, false}, Case{-20, -21, {-1, -2}, false}}) {
        EXPECT_EQ(g.cellAt(c.px, c.py), c.cell) << c.px << "," << c.py;
        EXPECT_EQ(g.inSign(g.cellAt(c.px, c.py)), c.inSign) << c.px << "," << c.py;
    }
    EXPECT_EQ(g.cornerAt(-1, 45), (GridPoint{-20, 40}));
}

// Areas are half-open and the range is clamped to the sign. {19, 19, 21, 21} touches four cells,
// and the right margin yields x0 12 past x1 11, which counts as empty.
TEST(WiringGridVisible, AreasGiveTheCellsTheyTouchClampedToTheSign) {
    const WiringGrid g(20, 12, 6);
    struct Case {
        PixelRect area;
        CellRange cells;
    };
    for (const Case c : {
             Case{{0, 0, 20, 20}, {0, 0, 0, 0}},          // one cell exactly
             Case{{19, 19, 21, 21}, {0, 0, 1, 1}},        // a corner of four cells
             Case{{-50, -50, 10, 10}, {0, 0, 0, 0}},      // partly left of and above the picture
             Case{{200, 100, 400, 400}, {10, 5, 11, 5}},  // past the sign: its last cells
             Case{{240, 0, 260, 140}, {12, 0, 11, 5}},    // the margin right of the sign: none
         }) {
        const CellRange r = g.visibleCells(c.area);
        EXPECT_EQ(r.empty(), c.cells.empty());
        if (!r.empty()) {
            EXPECT_EQ(r.x0, c.cells.x0);
            EXPECT_EQ(r.y0, c.cells.y0);
            EXPECT_EQ(r.x1, c.cells.x1);
            EXPECT_EQ(r.y1, c.cells.y1);
        }
    }
    EXPECT_TRUE(g.visibleCells({30, 30, 30, 60}).empty());
}

TEST(WiringGridMarks, CrossPlusAndColourMarkAroundTheCentre) {
    const WiringGrid g(20, 4, 4);
    // centre of cell (1, 2) is (30, 50)
    EXPECT_EQ(g.crossDown(1, 2).from, (GridPoint{21, 41}));
    EXPECT_EQ(g.crossDown(1, 2).to, (GridPoint{39, 59}));
    EXPECT_EQ(g.crossUp(1, 2).from, (GridPoint{21, 59}));
    EXPECT_EQ(g.crossUp(1, 2).to, (GridPoint{39, 41}));
    EXPECT_EQ(g.plusAcross(1, 2).from, (GridPoint{21, 50}));
    EXPECT_EQ(g.plusDown(1, 2).to, (GridPoint{30, 59}));
    EXPECT_EQ(g.markBox(1, 2), (PixelRect{22, 47, 38, 53}));
    EXPECT_EQ(g.markPatch(1, 2, 0), (PixelRect{23, 48, 28, 52}));
    EXPECT_EQ(g.markPatch(1, 2, 1), (PixelRect{28, 48, 32, 52}));
    EXPECT_EQ(g.markPatch(1, 2, 2), (PixelRect{33, 48, 37, 52}));
}

}  // namespace
}  // namespace glow
