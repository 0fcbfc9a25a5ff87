/*
 * Exercises the pixel position table and the design editor that writes into it. The table is a
 * width by height grid of marker records addressed as at(x, y). The editor holds a reference to
 * one table and turns each click into a grid-snapped marker, choosing the cell by its mode and
 * selection.
 */
#include "core/output/DesignLayout.h"

#include <gtest/gtest.h>

namespace glow {
namespace {

TEST(PixelPositions, ResizeKeepsCommonCellsAndZeroesNewOnes) {
    PixelPositions p;
    p.resize(3, 2);
    p.at(0, 0).left = 1;
    p.at(2, 1).left = 2;
    p.at(1, 1).left = 3;
    // Growing to 2 x 4 drops column 2 and adds rows 2 and 3; cells present in both shapes keep
    // their values.
    p.resize(2, 4);
    EXPECT_EQ(p.at(0, 0).left, 1);
    EXPECT_EQ(p.at(1, 1).left, 3);
    EXPECT_EQ(p.at(1, 3), PixelPlace{});
    p.resize(3, 2);
    EXPECT_EQ(p.at(2, 1), PixelPlace{});  // dropped when the table shrank
    EXPECT_EQ(p.at(1, 1).left, 3);
}

TEST(PixelPositions, PositionFreeCountsUnplacedRecordsAtTheOrigin) {
    PixelPositions p;
    p.resize(2, 1);
    EXPECT_FALSE(p.positionFree(0, 0));
    EXPECT_TRUE(p.positionFree(10, 0));
    p.at(0, 0) = {1, 0, 5, 5, 0, 0};
    p.at(1, 0) = {1, 0, 5, 5, 20, 10};
    EXPECT_FALSE(p.positionFree(0, 0));  // (0, 0) is now a real marker
    // The arguments are left then top, so (10, 20) matches the marker with left 10 and top 20,
    // while (20, 10) is free.
    EXPECT_FALSE(p.positionFree(10, 20));
    EXPECT_TRUE(p.positionFree(20, 10));
}

TEST(PixelPositions, DeleteAndClearKeepTheShape) {
    PixelPositions p;
    p.resize(2, 1);
    p.at(0, 0) = {1, 1, 5, 6, 7, 8};
    p.at(1, 0) = {1, 0, 5, 6, 9, 9};
    p.deletePlace(0, 0);
    // Deleting clears the placed flag, half sizes and position but keeps the shape; clearAll does
    // the same to every cell.
    EXPECT_EQ(p.at(0, 0), (PixelPlace{0, 1, 0, 0, 0, 0}));
    EXPECT_TRUE(p.at(1, 0).isPlaced());
    p.clearAll();
    EXPECT_FALSE(p.at(1, 0).isPlaced());
    EXPECT_EQ(p.at(0, 0).shape, 1);
}

struct Fixture {
    // positions is declared before editor, so it is built first and the editor binds to a live
    // table; resize runs afterwards in the body.
    explicit Fixture(int w, int h) : editor(positions) { positions.resize(w, h); }
    PixelPositions positions;
    DesignEditor editor;
};

TEST(DesignEditor, ClickSnapsToTheGrid) {
    struct Case {
        int grid, click, snapped;
    };
    // Each case floors the click to a multiple of the grid: 37 on a grid of 10 gives 30, 100 on a
    // grid of 3 gives 99, and 24 on a grid of 25 gives 0.
    for (const Case c :
         {Case{10, 37, 30}, Case{10, 40, 40}, Case{1, 37, 37}, Case{25, 24, 0}, Case{3, 100, 99}}) {
        Fixture f(1, 1);
        f.editor.xGrid = c.grid;
        f.editor.yGrid = c.grid;
        ASSERT_TRUE(f.editor.clickAt(c.click, c.click + 50)) << c.grid << " " << c.click;
        EXPECT_EQ(f.positions.at(0, 0).left, c.snapped);
        EXPECT_EQ(f.positions.at(0, 0).top, snapToGrid(c.click + 50, c.grid));
    }
}

TEST(DesignEditor, PlaceModeFillsRowsTopToBottomLeftToRight) {
    Fixture f(2, 2);
    f.editor.style = {MarkerShape::Rectangle, 7, 4};
    // Each click fills the next unplaced cell, x first within a row, and the record takes the
    // current style's shape and half sizes.
    const CellPos expected[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(f.editor.clickAt(100 + 10 * i, 50));
        EXPECT_EQ(f.editor.selected, expected[i]);
        const PixelPlace& p = f.positions.at(expected[i].x, expected[i].y);
        EXPECT_EQ(p, (PixelPlace{1, 1, 7, 4, 50, 100 + 10 * i}));
    }
    // All placed: the selection stays and a further click moves its marker.
    ASSERT_TRUE(f.editor.clickAt(500, 60));
    EXPECT_EQ(f.editor.selected, (CellPos{1, 1}));
    EXPECT_EQ(f.positions.at(1, 1).left, 500);
}

TEST(DesignEditor, OccupiedPointIsRefused) {
    Fixture f(3, 1);
    f.editor.xGrid = 10;
    ASSERT_TRUE(f.editor.clickAt(37, 20));
    EXPECT_FALSE(f.editor.clickAt(31, 20));  // snaps onto the first marker's point
    EXPECT_FALSE(f.positions.at(1, 0).isPlaced());
    EXPECT_FALSE(f.editor.clickAt(0, 0));  // unplaced records hold the origin
    EXPECT_TRUE(f.editor.clickAt(45, 20));
    EXPECT_EQ(f.positions.at(1, 0).left, 40);
}

TEST(DesignEditor, EditModeMovesTheSelectedMarkerAndShowNumDoesNothing) {
    Fixture f(2, 1);
    ASSERT_TRUE(f.editor.clickAt(10, 10));
    ASSERT_TRUE(f.editor.clickAt(20, 10));
    f.editor.mode = DesignMode::Edit;
    f.editor.selected = {0, 0};
    f.editor.style.shape = MarkerShape::Rectangle;
    // Edit mode moves only the selected marker and applies the current shape; the half sizes stay
    // at the default style's 5.
    ASSERT_TRUE(f.editor.clickAt(30, 40));
    EXPECT_EQ(f.positions.at(0, 0), (PixelPlace{1, 1, 5, 5, 40, 30}));
    EXPECT_EQ(f.positions.at(1, 0).left, 20);

    f.editor.mode = DesignMode::ShowNum;
    EXPECT_FALSE(f.editor.clickAt(50, 50));
    EXPECT_EQ(f.positions.at(0, 0).left, 30);
}

}  // namespace
}  // namespace glow
