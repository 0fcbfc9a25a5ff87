// The 32 editor's image mode over the main editor's tools: its own line rule, drags that leave
// the grid on every side in every tool, the text tool's cycle, the stamp's colour rule, the
// selection commands and the cell sizes.
#include "core/signs/ImageModeEditor.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "core/signs/ImageMessage.h"

using namespace glow;

namespace {

using Cells = std::set<std::pair<int, int>>;  // (column, row)

Cells litCells(const ImageModeEditor& e) {
    Cells c;
    for (int x = 0; x < CellGrid::kSide; ++x)
        for (int y = 0; y < CellGrid::kSide; ++y)
            if (e.PixelBuf().at(x, y) != 0) c.insert({x, y});
    return c;
}

void drag(ImageModeEditor& e, int x0, int y0, int x1, int y1, PointerButton b = PointerButton::Left) {
    e.press(b, x0, y0);
    e.move((x0 + x1) / 2, (y0 + y1) / 2);
    e.move(x1, y1);
    e.release(b, x1, y1);
}

struct Editor : ::testing::Test {
    ImageModeEditor e;
    void SetUp() override { e.setSign(48, 32, 5, 10); }
};

}  // namespace

TEST_F(Editor, LineFollowsTheCellCentresWithinTheTolerance) {
    e.chooseTool(ToolLine);
    drag(e, 0, 0, 50, 30);
    EXPECT_EQ(litCells(e), (Cells{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
}

TEST_F(Editor, LinesOfSlopeOneAndStraightLines) {
    e.chooseTool(ToolLine);
    drag(e, 0, 0, 40, 40);
    EXPECT_EQ(litCells(e), (Cells{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    e.clear();
    // Right to left along a row: the start cell is the one left of the pressed corner.
    drag(e, 50, 20, 10, 20);
    EXPECT_EQ(litCells(e), (Cells{{4, 2}, {3, 2}, {2, 2}, {1, 2}}));
    e.clear();
    // Steep: mostly down the column.
    drag(e, 0, 0, 20, 60);
    EXPECT_EQ(litCells(e), (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {1, 5}}));
    e.clear();
    // A drag that ends where it began draws nothing.
    drag(e, 30, 30, 30, 30);
    EXPECT_TRUE(litCells(e).empty());
}

TEST_F(Editor, PenColourIsTheStampForegroundAtEveryPress) {
    e.chooseTool(ToolPen);
    e.setStampForeground(2);
    e.press(PointerButton::Right, 15, 15);
    e.release(PointerButton::Right, 15, 15);
    EXPECT_EQ(e.PixelBuf().at(1, 1), 2u);
    e.setStampForeground(3);
    e.press(PointerButton::Left, 25, 5);
    e.move(35, 5);
    e.release(PointerButton::Left, 35, 5);
    EXPECT_EQ(e.PixelBuf().at(2, 0), 3u);
    EXPECT_EQ(e.PixelBuf().at(3, 0), 3u);
}

TEST_F(Editor, RectanglesOutlineFillAndOneColumn) {
    e.chooseTool(ToolRect);
    drag(e, 10, 10, 40, 40);
    EXPECT_EQ(litCells(e).size(), 8u);
    EXPECT_EQ(e.PixelBuf().at(2, 2), 0u);
    e.clear();
    e.chooseTool(ToolFillRect);
    drag(e, 40, 40, 10, 10);
    EXPECT_EQ(litCells(e).size(), 9u);
    e.clear();
    e.chooseTool(ToolRect);
    drag(e, 20, 0, 30, 50);
    EXPECT_EQ(litCells(e), (Cells{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}));
    e.clear();
    drag(e, 20, 0, 20, 50);  // one edge: nothing
    EXPECT_TRUE(litCells(e).empty());
}

// Every tool dragged from inside the grid far past each edge and corner: nothing is written
// outside the sign's 48 x 32 cells, and the cells at the edge are reached.
TEST_F(Editor, DragsBeyondEveryEdgeStayOnTheGrid) {
    const std::pair<int, int> far[] = {{-100000, 150},  {100000, 150},   {240, -100000}, {240, 100000},
                                       {-5000, -5000},  {99999, 99999},  {-1, 321},      {481, -1},
                                       {2147483000, 5}, {5, -2147483000}};
    for (int tool : {ToolPen, ToolLine, ToolRect, ToolFillRect, ToolSelect}) {
        for (const auto& [x, y] : far) {
            e.clear();
            e.chooseTool(tool);
            e.setStampForeground(1);
            drag(e, 240, 150, x, y);
            if (tool == ToolSelect) {
                // The lifted block floats; placing it puts it back where it came from.
                e.chooseTool(ToolPen);
            }
            for (const auto& [cx, cy] : litCells(e)) {
                ASSERT_GE(cx, 0);
                ASSERT_GE(cy, 0);
                ASSERT_LT(cx, 48) << tool << " to " << x << "," << y;
                ASSERT_LT(cy, 32) << tool << " to " << x << "," << y;
            }
        }
    }
    // A line to far right reaches the last column.
    e.clear();
    e.chooseTool(ToolLine);
    drag(e, 5, 5, 100000, 5);
    EXPECT_EQ(e.PixelBuf().at(47, 0), 1u);
    EXPECT_EQ(litCells(e).size(), 48u);
    // A filled rectangle to far beyond the bottom left covers the corner.
    e.clear();
    e.chooseTool(ToolFillRect);
    drag(e, 100, 100, -100000, 100000);
    EXPECT_EQ(e.PixelBuf().at(0, 31), 1u);
    EXPECT_EQ(litCells(e).size(), 10u * 22u);
}

TEST_F(Editor, FloatingBlockDraggedPastTheEdgesIsClippedWhenPlaced) {
    e.chooseTool(ToolFillRect);
    drag(e, 0, 0, 40, 40);
    e.chooseTool(ToolSelect);
    drag(e, 0, 0, 40, 40);
    ASSERT_TRUE(e.floating().selectionFloats());
    EXPECT_TRUE(litCells(e).empty());
    e.floatPress(PointerButton::Left, 5, 5);
    e.floatMove(5 + 460, 5 + 300);  // to cell (46, 30): two by two stay on the sign
    e.floatRelease(PointerButton::Left);
    e.chooseTool(ToolPen);
    EXPECT_EQ(litCells(e), (Cells{{46, 30}, {47, 30}, {46, 31}, {47, 31}}));
    // And far off the top left: nothing lands.
    e.chooseTool(ToolSelect);
    drag(e, 460, 300, 480, 320);
    e.floatPress(PointerButton::Left, 465, 305);
    e.floatMove(-100000, -100000);
    e.chooseTool(ToolPen);
    EXPECT_TRUE(litCells(e).empty());
}

TEST_F(Editor, CopyKeepsTheCellSizeOfTheSelection) {
    e.setSign(160, 32, 5, 5);
    e.chooseTool(ToolFillRect);
    drag(e, 0, 0, 500, 10);  // 100 columns, 2 rows
    e.chooseTool(ToolSelect);
    drag(e, 0, 0, 500, 10);
    e.copy();
    e.chooseTool(ToolPen);  // put back
    e.paste();
    ASSERT_TRUE(e.floating().selectionFloats());
    EXPECT_EQ(e.floating().width(), 100);
    EXPECT_EQ(e.floating().height(), 2);
    e.floatPress(PointerButton::Left, 0, 0);
    e.floatMove(0, 50);
    e.chooseTool(ToolPen);
    EXPECT_EQ(e.PixelBuf().at(99, 11), 1u);
    EXPECT_EQ(e.PixelBuf().at(100, 11), 0u);
}

TEST_F(Editor, CutClearAndInvert) {
    e.chooseTool(ToolPen);
    e.press(PointerButton::Left, 5, 5);
    e.release(PointerButton::Left, 5, 5);
    e.chooseTool(ToolSelect);
    drag(e, 0, 0, 30, 20);
    e.invertSelection();
    // The lit cell goes dark, the five dark ones light with 1.
    e.chooseTool(ToolPen);
    EXPECT_EQ(litCells(e).size(), 5u);
    EXPECT_EQ(e.PixelBuf().at(0, 0), 0u);
    EXPECT_EQ(e.PixelBuf().at(2, 1), 1u);
    e.chooseTool(ToolSelect);
    drag(e, 0, 0, 30, 20);
    e.cut();
    EXPECT_FALSE(e.floating().floats());
    EXPECT_TRUE(litCells(e).empty());
    e.paste();
    e.clearSelection();
    EXPECT_FALSE(e.floating().floats());
    EXPECT_TRUE(litCells(e).empty());
}

TEST_F(Editor, TextToolAsksThenDropsTheStampByOr) {
    e.chooseTool(ToolPen);
    e.setStampForeground(2);
    e.press(PointerButton::Left, 5, 5);
    e.release(PointerButton::Left, 5, 5);
    e.chooseTool(ToolText);
    e.setStampForeground(1);
    EXPECT_TRUE(e.press(PointerButton::Left, 0, 0).askText);
    // A red text on white: green 219 or less is text, above it paper; the paper to the right
    // and below the last text pixel is cropped.
    Picture dialog(48, 32, 0xFFFFFF);
    dialog.at(0, 0) = 0x0000FF;
    dialog.at(1, 0) = 0x00DBFF;  // green 219: text
    dialog.at(2, 0) = 0x00DCFF;  // green 220: paper
    dialog.at(3, 1) = 0x0000FF;
    e.floatStamp(dialog);
    ASSERT_TRUE(e.floating().textFloats());
    EXPECT_EQ(e.floating().width(), 4);
    EXPECT_EQ(e.floating().height(), 2);
    // The next press drops it: 1 over 2 gives 3.
    EXPECT_FALSE(e.press(PointerButton::Left, 100, 100).askText);
    EXPECT_FALSE(e.floating().floats());
    EXPECT_EQ(e.PixelBuf().at(0, 0), 3u);
    EXPECT_EQ(e.PixelBuf().at(1, 0), 1u);
    EXPECT_EQ(e.PixelBuf().at(2, 0), 0u);
    EXPECT_EQ(e.PixelBuf().at(3, 1), 1u);
    EXPECT_TRUE(e.press(PointerButton::Left, 0, 0).askText);
    // A blank dialog floats nothing.
    e.floatStamp(Picture(48, 32, 0xFFFFFF));
    EXPECT_FALSE(e.floating().floats());
}

TEST_F(Editor, CellSizesStayWithinThreeToFifteen) {
    e.setSign(48, 32, 5, 15);
    EXPECT_FALSE(e.increaseScale());
    EXPECT_EQ(e.cellSize(), 15);
    EXPECT_TRUE(e.decreaseScale());
    EXPECT_EQ(e.cellSize(), 14);
    e.setSign(48, 32, 5, 3);
    EXPECT_FALSE(e.decreaseScale());
    EXPECT_EQ(e.cellSize(), 3);
    e.setSign(48, 32, 5, 1);
    EXPECT_EQ(e.cellSize(), 3);
}

TEST_F(Editor, WideSignsAreHeldToTheGrid) {
    e.setSign(400, 32, 5, 3);
    EXPECT_EQ(e.width(), 256);
    e.chooseTool(ToolLine);
    drag(e, 0, 0, 400 * 3, 0 + 3);
    EXPECT_EQ(e.PixelBuf().at(255, 0), 1u);
    EXPECT_EQ(e.PixelBuf().at(256, 0), 0u);
    EXPECT_EQ(e.encode()[5], 0);  // X2 + 1 = 256
}

TEST_F(Editor, LoadedPicturesBecomeCellsAndTheSelectToolIsChosen) {
    e.chooseTool(ToolPen);
    Picture p(96, 64, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) p.at(x, y) = 0x0000FF;
    e.loadPicture(p);
    EXPECT_EQ(e.tool(), ToolSelect);
    EXPECT_EQ(litCells(e), (Cells{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_TRUE(e.anyLit());
    EXPECT_EQ(e.encode(), (std::vector<uint8_t>{0xFE, 0x80, 0, 0, 8, 2, 5, 3, 0, 3, 0}));
}

// A picture narrower than the sign fills only its own columns: what was drawn beside it stays.
TEST_F(Editor, LoadingANarrowPictureKeepsTheCellsBesideIt) {
    e.setSign(128, 32, 5, 5);
    e.chooseTool(ToolFillRect);
    drag(e, 95 * 5, 0, 113 * 5, 32 * 5);  // columns 95..112, every row
    Picture p(100, 64, 0);                // one pixel per column, two rows per cell, all dark
    e.loadPicture(p);
    Cells expected;
    for (int x = 100; x <= 112; ++x)
        for (int y = 0; y < 32; ++y) expected.insert({x, y});
    EXPECT_EQ(litCells(e), expected);
}
