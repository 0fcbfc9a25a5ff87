// The editor state machine the custom transition dialog draws with: every tool bounded by the
// sign (also on a 1000-pixel strip), text whose black cells let the frame show through, and the
// tool buttons settling what floats.
#include "core/editor/CellEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glow {
namespace {

constexpr Color kRed = 0x0000FF, kBlue = 0xFF0000;

struct Strip {
    int W, H, zoom;
    CellGrid work, floating, clipboard;
    CellEditor editor{work, floating, clipboard, Combine::SkipZero};
    Strip(int w, int h, int z, int colorType = 5) : W(w), H(h), zoom(z) { editor.reset(w, h, colorType, z); }

    void drag(int tool, PointerButton b, CanvasPoint from, CanvasPoint to) {
        editor.chooseTool(tool);
        editor.press(b, b == PointerButton::Right, from.x, from.y);
        editor.move((from.x + to.x) / 2, (from.y + to.y) / 2);
        editor.move(to.x, to.y);
        editor.release(b, to.x, to.y);
    }
    bool outsideUntouched() const {
        for (int x = 0; x < CellGrid::kSide; ++x)
            for (int y = 0; y < CellGrid::kSide; ++y)
                if ((x >= W || y >= H) && work.at(x, y) != 0) return false;
        return true;
    }
    int count(Color c) const {
        int n = 0;
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) n += work.at(x, y) == c;
        return n;
    }
};

TEST(CellEditorZoom, FitsTheBoxButNeverHidesTheCellsBehindTheGrid) {
    struct Case {
        int w, h, zoom;
    };
    const Case cases[] = {
        {384, 128, 2},               // the largest matrix
        {8, 4, 68},                  // the height decides
        {40, 20, 13},  {100, 2, 7},  // the width lowers it
        {500, 8, 2},                 // would be 1: only grid
        {1000, 2, 2},                // would be 0: the strip scrolls
    };
    for (const Case& c : cases) EXPECT_EQ(fittedZoom(c.w, c.h, 792, 282), c.zoom) << c.w << " x " << c.h;
}

TEST(CellEditorStrip, EveryToolStaysOnAThousandPixelStrip) {
    Strip s(1000, 2, 2);
    s.editor.leftColor = kRed;
    s.editor.rightColor = kBlue;

    // Pen on the last cell, and a press far past the canvas, which names no cell.
    s.editor.chooseTool(ToolPen);
    EditorUpdate u = s.editor.press(PointerButton::Left, false, 999 * 2 + 1, 3);
    ASSERT_TRUE(u.cells);
    EXPECT_EQ(*u.cells, (CellRect{999, 1, 999, 1}));
    s.editor.move(50000, 50000);
    s.editor.release(PointerButton::Left, 50000, 50000);
    EXPECT_EQ(s.work.at(999, 1), kRed);
    EXPECT_EQ(s.count(kRed), 1);

    // A line the whole strip long with the right button.
    s.drag(ToolLine, PointerButton::Right, {0, 0}, {2000, 2});
    EXPECT_EQ(s.work.at(0, 0), kBlue);
    EXPECT_EQ(s.work.at(999, 0), kBlue);
    EXPECT_EQ(s.count(kBlue), 1000);

    // Rectangles dragged past every edge.
    s.drag(ToolFillRect, PointerButton::Left, {-50, -50}, {9000, 9000});
    EXPECT_EQ(s.count(kRed), 2000);
    s.drag(ToolRect, PointerButton::Right, {10, 0}, {30, 4});
    EXPECT_EQ(s.count(kBlue), 20);

    // A selection of the whole strip dragged right by three cells and dropped.
    s.drag(ToolSelect, PointerButton::Left, {0, 0}, {2000, 4});
    ASSERT_TRUE(s.editor.floating().selectionFloats());
    EXPECT_EQ(s.editor.floating().width(), 1000);
    s.editor.floatPress(PointerButton::Left, 100, 1);
    EXPECT_TRUE(s.editor.floatMove(106, 1).floating);
    s.editor.floatRelease(PointerButton::Left);
    EXPECT_EQ(s.editor.floating().x(), 3);
    s.editor.chooseTool(ToolPen);
    EXPECT_FALSE(s.editor.floating().floats());
    EXPECT_EQ(s.work.at(2, 0), 0u);
    EXPECT_EQ(s.work.at(3, 0), kRed);
    EXPECT_EQ(s.work.at(17, 0), kBlue);  // was column 14
    EXPECT_EQ(s.work.at(18, 0), kRed);

    // Copy, paste at the top-left cell, invert, drop.
    s.drag(ToolSelect, PointerButton::Left, {6, 0}, {10, 4});  // columns 3..4
    s.editor.copy();
    s.editor.paste();
    EXPECT_EQ(s.editor.floating().x(), 0);
    s.editor.invertSelection();
    s.editor.settle();
    EXPECT_EQ(s.work.at(0, 0), 0xFFFFFFu ^ kRed);
    EXPECT_EQ(s.work.at(3, 0), kRed);  // the lifted cells went back when the paste dropped them

    // A text wider than the strip, placed at its last columns.
    Picture text(1500, 3, kBlue);
    s.editor.chooseTool(ToolText);
    s.editor.floatText(text);
    s.editor.floatPress(PointerButton::Left, 0, 0);
    s.editor.floatMove(996 * 2, 0);
    u = s.editor.press(PointerButton::Left, false, 0, 0);
    EXPECT_TRUE(u.textPlaced);
    EXPECT_EQ(s.work.at(996, 1), kBlue);
    EXPECT_EQ(s.work.at(995, 1), kRed);

    // A picture stretched over the strip.
    Picture picture(2, 1);
    picture.at(0, 0) = 0x102030;
    picture.at(1, 0) = 0x405060;
    s.editor.loadPicture(picture, true);
    EXPECT_EQ(s.work.at(0, 1), 0x102030u);
    EXPECT_EQ(s.work.at(999, 0), 0x405060u);

    EXPECT_TRUE(s.outsideUntouched());
    EXPECT_EQ(s.editor.picture().width, 1000);
    EXPECT_EQ(s.editor.picture().at(999, 1), 0x405060u);
}

TEST(CellEditorText, BlackCellsShowTheFrameAndNothingLandsOutsideTheSign) {
    Strip s(20, 6, 10);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 6; ++y) s.work.at(x, y) = 0x00AA00;
    // Ink on a black background, wider and higher than the sign.
    Picture text(40, 9, 0);
    for (int x = 0; x < 40; x += 2)
        for (int y = 0; y < 9; ++y) text.at(x, y) = 0x8080FF;
    s.editor.chooseTool(ToolText);
    EXPECT_TRUE(s.editor.floatText(text).floating);
    EXPECT_TRUE(s.editor.floating().textFloats());
    // Re-rendered text floats where the earlier one stood.
    s.editor.floatPress(PointerButton::Left, 5, 5);
    s.editor.floatMove(5 + 160, 5 + 20);
    s.editor.floatText(text);
    EXPECT_EQ(s.editor.floating().x(), 16);
    EXPECT_EQ(s.editor.floating().y(), 2);
    s.editor.press(PointerButton::Left, false, 0, 0);
    EXPECT_FALSE(s.editor.floating().floats());
    EXPECT_EQ(s.work.at(15, 3), 0x00AA00u);
    EXPECT_EQ(s.work.at(16, 3), 0x8080FFu);
    EXPECT_EQ(s.work.at(17, 3), 0x00AA00u);  // black ink cell
    EXPECT_EQ(s.work.at(18, 5), 0x8080FFu);
    EXPECT_TRUE(s.outsideUntouched());
}

TEST(CellEditorTools, ToolButtonsSettleWhatFloats) {
    Strip s(10, 5, 10);
    s.work.at(2, 2) = kRed;
    // Choosing Select again keeps the selection floating; another tool drops it in place.
    s.drag(ToolSelect, PointerButton::Left, {20, 20}, {40, 40});
    EXPECT_EQ(s.work.at(2, 2), 0u);
    EXPECT_TRUE(s.editor.chooseTool(ToolSelect).redraw);
    EXPECT_TRUE(s.editor.floating().selectionFloats());
    // Text does not drop it either: the Text tool's next press does.
    EXPECT_FALSE(s.editor.chooseTool(ToolText).frame);
    EXPECT_TRUE(s.editor.floating().selectionFloats());
    EXPECT_TRUE(s.editor.press(PointerButton::Left, false, 90, 40).frame);
    EXPECT_EQ(s.work.at(2, 2), kRed);
    // A text left floating is placed by any other tool button, Select included.
    s.editor.floatText(Picture(1, 1, kBlue));
    s.editor.chooseTool(ToolSelect);
    EXPECT_EQ(s.work.at(0, 0), kBlue);
    EXPECT_EQ(s.editor.tool(), ToolSelect);
    EXPECT_EQ(s.editor.rubberShape(), 1);
    s.editor.chooseTool(ToolLine);
    EXPECT_EQ(s.editor.rubberShape(), 0);
    // Text typed while a selection floats drops the selection before the text floats.
    s.drag(ToolSelect, PointerButton::Left, {20, 20}, {30, 30});
    s.editor.chooseTool(ToolText);
    s.editor.floatText(Picture(2, 2, kBlue));
    EXPECT_EQ(s.work.at(2, 2), kRed);
    EXPECT_TRUE(s.editor.floating().textFloats());
}

TEST(CellEditorTools, StrokesAndThePopup) {
    Strip s(10, 5, 10);
    s.editor.leftColor = kRed;
    // A rectangle release on the press's column draws nothing.
    s.drag(ToolRect, PointerButton::Left, {20, 0}, {20, 40});
    EXPECT_EQ(s.count(kRed), 0);
    // A line from corner (0, 0) to corner (50, 20) sets cells (0, 0) to (4, 1).
    s.drag(ToolLine, PointerButton::Left, {0, 0}, {50, 20});
    EXPECT_EQ(s.work.at(0, 0), kRed);
    EXPECT_EQ(s.work.at(4, 1), kRed);
    EXPECT_EQ(s.work.at(5, 2), 0u);
    // The right button's release in Select opens the popup and lifts nothing.
    s.editor.chooseTool(ToolSelect);
    s.editor.press(PointerButton::Right, true, 0, 0);
    const EditorUpdate u = s.editor.release(PointerButton::Right, 30, 30);
    EXPECT_TRUE(u.popup);
    EXPECT_FALSE(s.editor.floating().floats());
    // A release without a press changes nothing.
    EXPECT_FALSE(s.editor.release(PointerButton::Left, 30, 30).frame);
}

// The pointer is snapped down to its cell, never clamped to the canvas; only the cells are
// clipped to the sign. A 6 x 4 sign at zoom 10 (canvas 60 x 40).
TEST(CellEditorTools, PointerPastTheEdgeKeepsTheShape) {
    struct Case {
        const char* name;
        int tool;
        std::vector<CanvasPoint> path;  // press, moves, release
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"rectangle past the right edge stays open on the right",
         ToolRect,
         {{10, 0}, {95, 40}},
         {".XXXXX", ".X....", ".X....", ".XXXXX"}},
        {"rectangle past the left edge stays open on the left",
         ToolRect,
         {{50, 0}, {-25, 40}},
         {"XXXXX.", "....X.", "....X.", "XXXXX."}},
        {"rectangle past the top edge stays open at the top",
         ToolRect,
         {{0, 30}, {40, -15}},
         {"X..X..", "X..X..", "XXXX..", "......"}},
        {"rectangle past the bottom edge stays open at the bottom",
         ToolRect,
         {{0, 10}, {40, 75}},
         {"......", "XXXX..", "X..X..", "X..X.."}},
        {"line past the bottom right keeps its slope",
         ToolLine,
         {{0, 0}, {95, 95}},
         {"X.....", ".X....", "..X...", "...X.."}},
        {"line past the top left keeps its slope",
         ToolLine,
         {{55, 35}, {-25, -45}},
         {"..X...", "...X..", "....X.", "......"}},
        {"pen off the canvas paints nothing",
         ToolPen,
         {{35, 15}, {-3, 15}, {-3, -3}, {35, -3}, {65, 15}, {35, 45}, {35, -3}},
         {"......", "...X..", "......", "......"}},
    };
    for (const Case& c : cases) {
        Strip s(6, 4, 10);
        s.editor.leftColor = kRed;
        s.editor.chooseTool(c.tool);
        s.editor.press(PointerButton::Left, false, c.path.front().x, c.path.front().y);
        for (size_t i = 1; i < c.path.size(); ++i) s.editor.move(c.path[i].x, c.path[i].y);
        s.editor.release(PointerButton::Left, c.path.back().x, c.path.back().y);
        std::vector<std::string> got;
        for (int y = 0; y < 4; ++y) {
            std::string row;
            for (int x = 0; x < 6; ++x) row += s.work.at(x, y) == kRed ? 'X' : '.';
            got.push_back(row);
        }
        EXPECT_EQ(got, c.want) << c.name;
        EXPECT_TRUE(s.outsideUntouched()) << c.name;
    }
}

}  // namespace
}  // namespace glow
