/*
 * Tests FloatingBlock, which lifts a rectangle of the work grid into a floating grid, then lets it
 * move, invert, copy, cut and paste through a clipboard grid. It also floats rendered text,
 * stamping only the exact-red pixels as ink, and settles whatever floats back into the work grid
 * clipped to the sign. Each test first lifts a block or floats a text and then settles it. The
 * effects are read straight from the fixture's three grids, which the block writes into.
 * convertPicture, which reduces a picture's channels for each colour type, is covered at the end.
 */
#include "core/editor/FloatingBlock.h"

#include <gtest/gtest.h>

#include "core/common/Random.h"

namespace glow {
namespace {

// A 384 x 128 sign with noise in the frame and markers just outside it.
struct Editor {
    // Cells beyond this 384 x 128 sign, but inside the CellGrid, start at zero and must stay zero.
    static constexpr int W = 384, H = 128;
    CellGrid work, floating, clipboard;
    FloatingBlock block{work, floating, clipboard};
    Editor() {
        // The fixed seed makes the noise repeatable, and OR-ing 1 keeps every cell nonzero. A cell
        // that reads 0 after a lift can therefore only have been cleared by the block.
        uint32_t seed = 99;
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) work.at(x, y) = ((seed = seed * 134775813u + 1) >> 8) | 1;
    }
    // Scans the entire grid, so any write that escaped the sign's clip shows up as a nonzero cell.
    bool outsideUntouched() const {
        for (int x = 0; x < CellGrid::kSide; ++x)
            for (int y = 0; y < CellGrid::kSide; ++y)
                if ((x >= W || y >= H) && work.at(x, y) != 0) return false;
        return true;
    }
};

// Each case lifts by corners in a different order or reaching past the sign, checks that the
// hole's top row is cleared, and settles without moving. The grid must then match the original, so
// lift and settle undo each other exactly.
TEST(FloatingBlock, LiftAndDropInPlaceRestoresTheFrame) {
    struct Case {
        int zoom;
        CanvasPoint a, b;
    };
    const Case cases[] = {
        {10, {20, 10}, {50, 30}},               // cells 2..4 x 1..2
        {2, {100, 40}, {6, 2}},                 // dragged up and left
        {7, {7 * 380, 7 * 120}, {9000, 9000}},  // ends past the sign
        {15, {-40, -3}, {15 * 5, 15 * 4}},      // starts before it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        Editor e;
        const CellGrid before = e.work;
        e.block.lift(c.a, c.b, c.zoom, Editor::W, Editor::H);
        ASSERT_TRUE(e.block.selectionFloats());
        for (int x = 0; x < e.block.width(); ++x) EXPECT_EQ(e.work.at(e.block.x() + x, e.block.y()), 0u);
        e.block.settle(Editor::W, Editor::H);
        EXPECT_FALSE(e.block.floats());
        // Compares all kCells raw values, including the cells outside the sign.
        EXPECT_TRUE(std::equal(before.data(), before.data() + CellGrid::kCells, e.work.data()));
    }
}

// At zoom 10 the reversed corners give cells 2..4 x 1..2: origin (2, 1), 3 wide and 2 high.
// Columns 1 and 5 keep their noise.
TEST(FloatingBlock, LiftTakesTheCellsBetweenTheCorners) {
    Editor e;
    const Color c24 = e.work.at(2, 1), c42 = e.work.at(4, 2);
    e.block.lift({50, 30}, {20, 10}, 10, Editor::W, Editor::H);
    EXPECT_EQ(e.block.x(), 2);
    EXPECT_EQ(e.block.y(), 1);
    EXPECT_EQ(e.block.width(), 3);
    EXPECT_EQ(e.block.height(), 2);
    EXPECT_EQ(e.floating.at(0, 0), c24);
    EXPECT_EQ(e.floating.at(2, 1), c42);
    EXPECT_NE(e.work.at(5, 1), 0u);
    EXPECT_NE(e.work.at(1, 1), 0u);
    // Corners sharing a row lift nothing.
    Editor f;
    f.block.lift({20, 10}, {50, 10}, 10, Editor::W, Editor::H);
    EXPECT_FALSE(f.block.floats());
}

// Paste first drops the lifted block back where it came from. It then floats the copy at cell (0,
// 0), sized in cells, so a zoom change in between cannot alter it.
TEST(FloatingBlock, CopyThenPasteAfterAZoomChangeIsTheSameBlock) {
    Editor e;
    CellGrid want;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) want.at(x, y) = e.work.at(2 + x, 1 + y);
    e.block.lift({20, 10}, {50, 30}, 10, Editor::W, Editor::H);  // zoom 10
    e.block.copy(Editor::W, Editor::H);
    e.block.paste(Editor::W, Editor::H);  // zoom 5 now: the block is in cells
    EXPECT_EQ(e.block.x(), 0);
    EXPECT_EQ(e.block.width(), 3);
    EXPECT_EQ(e.block.height(), 2);
    e.block.settle(Editor::W, Editor::H);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) EXPECT_EQ(e.work.at(x, y), want.at(x, y));
    // The pasted block is three columns wide, so column 3 keeps its own noise.
    EXPECT_NE(e.work.at(3, 0), want.at(0, 0));
    // The lifted block was dropped back where it came from by the paste.
    for (int x = 0; x < 3; ++x) EXPECT_EQ(e.work.at(2 + x, 1 + 1), want.at(x, 1));
}

// The lift at zoom 2 takes only cell (0, 0). Floating and settling a text afterwards must not
// replace the clipboard, so paste still brings back that 1 x 1 cell.
TEST(FloatingBlock, PasteAfterATextStillPastesTheCopy) {
    Editor e;
    const Color first = e.work.at(0, 0);
    e.block.lift({0, 0}, {2, 2}, 2, Editor::W, Editor::H);
    e.block.cut(Editor::W, Editor::H);
    EXPECT_FALSE(e.block.floats());
    EXPECT_EQ(e.work.at(0, 0), 0u);  // cut cells stay out of the frame
    Picture text(4, 3, 0xFFFFFF);
    text.at(3, 2) = 0x0000FF;
    e.block.floatText(text, 0x00FF00, 0);
    e.block.settle(Editor::W, Editor::H);
    e.block.paste(Editor::W, Editor::H);
    EXPECT_EQ(e.block.width(), 1);
    EXPECT_EQ(e.block.height(), 1);
    EXPECT_EQ(e.floating.at(0, 0), first);
}

// The moves go past the top-left, to the last column, to the last row, and far off in both
// directions. After settling, no cell outside 384 x 128 may be set.
TEST(FloatingBlock, DraggedOffTheSignWritesOnlyInsideIt) {
    for (auto [dx, dy] : {std::pair{-2, -1}, std::pair{383, 0}, std::pair{0, 127}, std::pair{-900, 2000}}) {
        Editor e;
        e.block.lift({0, 0}, {30, 30}, 10, Editor::W, Editor::H);
        e.block.moveBy(dx, dy);
        e.block.settle(Editor::W, Editor::H);
        EXPECT_TRUE(e.outsideUntouched()) << dx << "," << dy;
    }
}

// Exact-red pixels take the ink 0x0000F0 and the other pixels take the background. Both are ORed
// into the work cells, so the 0x000100 already at (301, 50) survives under a white text pixel and
// gains the background's bits.
TEST(FloatingBlock, TextIsOredAndClippedToTheSign) {
    Picture text(3, 2, 0xFFFFFF);
    text.at(0, 0) = 0x0000FF;
    text.at(2, 1) = 0x0000FF;
    for (Color back : {0u, 0x010000u}) {
        SCOPED_TRACE(back);
        Editor e;
        e.work.at(301, 50) = 0x000100;
        e.block.floatText(text, 0x0000F0, back);
        ASSERT_TRUE(e.block.textFloats());
        e.block.moveBy(300, 50);
        e.block.settle(Editor::W, Editor::H);
        EXPECT_EQ(e.work.at(300, 50) & 0xF0, 0xF0u);
        EXPECT_EQ(e.work.at(301, 50) & 0xFFFF00, 0x000100u | back);
        EXPECT_EQ(e.work.at(302, 51) & 0xF0, 0xF0u);
    }
    // A text placed across the right edge of the sign loses only the columns past it.
    Editor e;
    // Placed at column 374, the 20-column text would reach column 393. Only columns 374..383 land,
    // on the last row, 127.
    Picture wide(20, 1, 0x0000FF);
    e.block.floatText(wide, 0x0000FF, 0);
    e.block.moveBy(374, 127);
    e.block.settle(Editor::W, Editor::H);
    EXPECT_EQ(e.work.at(383, 127) & 0xFF, 0xFFu);
    EXPECT_TRUE(e.outsideUntouched());
}

// A picture with no exact-red pixel, or with no pixels at all, leaves nothing floating.
TEST(FloatingBlock, EmptyTextFloatsNothing) {
    Editor e;
    e.block.floatText(Picture(40, 10, 0xFFFFFF), 0xFF, 0);
    EXPECT_FALSE(e.block.floats());
    e.block.floatText(Picture(), 0xFF, 0);
    EXPECT_FALSE(e.block.floats());
}

// Each plane is one byte, counted from the low end. On 0x123478, one plane flips 0x78 to 0x87, two
// also flip 0x34 to 0xCB, and three flip all bytes.
TEST(FloatingBlock, InvertFlipsThePlanesTheTypeHas) {
    for (auto [planes, want] : {std::pair{1, 0x123487u}, std::pair{2, 0x12CB87u}, std::pair{3, 0xEDCB87u}}) {
        Editor e;
        e.work.at(0, 0) = 0x123478;
        e.block.lift({0, 0}, {1, 1}, 1, Editor::W, Editor::H);
        e.block.invert(planes);
        e.block.settle(Editor::W, Editor::H);
        EXPECT_EQ(e.work.at(0, 0), want) << planes;
    }
}

// The stamp's extent reaches column 5 and row 4, so the almost-red pixel counts toward the size
// even though it maps to the background 9. Only exact 0x0000FF becomes the ink 7.
TEST(TextStampCells, CropsToTheTextAndMapsExactRed) {
    Picture p(10, 8, 0xFFFFFF);
    p.at(2, 1) = 0x0000FF;
    p.at(5, 4) = 0x0000FE;  // almost red: background
    CellGrid stamp;
    EXPECT_EQ(textStampCells(p, 7, 9, stamp), (CellSize{6, 5}));
    EXPECT_EQ(stamp.at(2, 1), 7u);
    EXPECT_EQ(stamp.at(0, 0), 9u);  // the left and top margins stay
    EXPECT_EQ(stamp.at(5, 4), 9u);
}

// Types 3, 4 and 5 keep one, two and three channels; types 0, 1 and 2 keep the same channels, each
// forced to 0 or 0xFF. The grey 0x406080 shows both rules: its 0x80 channel is on, while 0x60 and
// 0x40 are off.
TEST(ConvertPicture, ChannelsByColourType) {
    // A 2 x 2 picture: red, green / blue, grey.
    Picture p(2, 2);
    p.at(0, 0) = 0x0000FF;
    p.at(1, 0) = 0x00FF00;
    p.at(0, 1) = 0xFF0000;
    p.at(1, 1) = 0x406080;
    struct Case {
        int type;
        Color c00, c10, c01, c11;
    };
    const Case cases[] = {
        {3, 0xFF, 0, 0, 0x80},
        {4, 0xFF, 0xFF00, 0, 0x6080},
        {5, 0xFF, 0xFF00, 0xFF0000, 0x406080},
        // On/off: each channel on above 0x7F; blue keeps its lowest bit (0xFF0000, not 0xFE0000).
        {0, 0xFF, 0, 0, 0xFF},
        {1, 0xFF, 0xFF00, 0, 0xFF},
        {2, 0xFF, 0xFF00, 0xFF0000, 0xFF},
    };
    for (const auto& c : cases) {
        CellGrid work;
        // This cell lies inside the 3 x 3 sign but outside the 2 x 2 picture, so its value shows
        // whether convertPicture clears cells the picture does not cover.
        work.at(2, 2) = 5;
        convertPicture(p, c.type, 3, 3, work);
        EXPECT_EQ(work.at(0, 0), c.c00) << c.type;
        EXPECT_EQ(work.at(1, 0), c.c10) << c.type;
        EXPECT_EQ(work.at(0, 1), c.c01) << c.type;
        EXPECT_EQ(work.at(1, 1), c.c11) << c.type;
        EXPECT_EQ(work.at(2, 2), 0u) << "cells past a smaller picture are zero";
        EXPECT_EQ(work.at(3, 0), 0u);
    }
}

}  // namespace
}  // namespace glow
