// Region masks: the shapes rasterised at pixel centres and their combinations.
#include "core/transitions/RegionMask.h"

#include <gtest/gtest.h>

#include "core/transitions/PictureFixture.h"

namespace glow {
namespace {

using testing::rowsOf;
using Rows = std::vector<std::string>;

// Rectangles are given as left, top, right, bottom with the right and bottom edges left out.
// Traced on 5 × 3: the Or fills columns 0–2 of rows 0–1; the Xor over columns 2–4 of rows 1–2
// clears (2,1) and sets the rest; the Exclude clears (0,0); the clipped rectangle adds only (0,2).
TEST(RegionMask, RectanglesUniteXorAndExclude) {
    RegionMask m;
    m.reset(5, 3);
    m.addRect(0, 0, 3, 2, RegionOp::Or);
    m.addRect(2, 1, 5, 3, RegionOp::Xor);
    m.addRect(0, 0, 1, 1, RegionOp::Exclude);
    m.addRect(4, 0, 3, 3, RegionOp::Or);     // inverted: nothing
    m.addRect(-10, 2, 1, 90, RegionOp::Or);  // reaches outside: clipped
    EXPECT_EQ(rowsOf(m), (Rows{".##..", "##.##", "#.###"}));
}

TEST(RegionMask, PolygonsFillByTheWindingRule) {
    RegionMask m;
    m.reset(5, 5);
    const RegionPoint triangle[] = {{0, 0}, {4, 0}, {0, 4}};
    m.addPolygon(triangle, RegionOp::Or);
    // Pixel centres (x + 0.5, y + 0.5) with x + y < 4 give three pixels in row 0, two in row 1,
    // one in row 2 and none in row 3.
    EXPECT_EQ(rowsOf(m), (Rows{"###..", "##...", "#....", ".....", "....."}));

    // A square traced twice winds twice round its inside: still inside, unlike even-odd.
    m.reset(4, 4);
    const RegionPoint twice[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}};
    m.addPolygon(twice, RegionOp::Or);
    EXPECT_EQ(rowsOf(m), (Rows{"####", "####", "####", "####"}));

    const RegionPoint line[] = {{0, 0}, {4, 4}};
    m.reset(4, 4);
    m.addPolygon(line, RegionOp::Or);
    EXPECT_FALSE(m.any()) << "two points cover nothing";
}

TEST(RegionMask, EllipsesAndRoundedRectangles) {
    RegionMask m;
    m.reset(8, 8);
    m.addEllipse(0, 0, 8, 8, RegionOp::Or);
    // Row 0's centre lies 3.5 above the middle, so only columns 2–5 fall within the radius of 4.
    EXPECT_EQ(rowsOf(m), (Rows{"..####..", ".######.", "########", "########", "########", "########",
                               ".######.", "..####.."}));
    m.reset(8, 4);
    m.addRoundRect(0, 0, 8, 4, 4, 4, RegionOp::Or);
    EXPECT_EQ(rowsOf(m), (Rows{".######.", "########", "########", ".######."}));
    m.reset(6, 3);
    m.addRoundRect(-100, 0, 4, 3, 0, 0, RegionOp::Or);  // no corners: a rectangle
    EXPECT_EQ(rowsOf(m), (Rows{"####..", "####..", "####.."}));
    m.reset(6, 3);
    m.addWhole(RegionOp::Or);
    // This ellipse has its middle at (3, 1.5) and radii 1 and 2.5; only columns 2 and 3 of each
    // row fall inside, and the Xor cuts them out of the whole.
    m.addEllipse(2, -1, 4, 4, RegionOp::Xor);
    EXPECT_EQ(rowsOf(m), (Rows{"##..##", "##..##", "##..##"}));
}

TEST(RegionMask, DrawsTheNewPictureOnlyInside) {
    RegionMask m;
    m.reset(3, 2);
    m.addRect(1, 0, 3, 1, RegionOp::Or);
    Bitmap32 display = testing::bitmapFromRows({"abc", "def"});
    m.drawThrough(display, testing::bitmapFromRows({"xyz", "uvw"}));
    EXPECT_EQ(rowsOf(display), (Rows{"ayz", "def"}));
}

TEST(ComplexRegion, GrowsByFiveHundredAndKnowsWhetherAnythingWasAdded) {
    TComplexRegion list;
    RegionMask m;
    m.reset(4, 4);
    EXPECT_FALSE(list.CreateRegion(m)) << "no rectangle: no region";
    list.AddRect(3, 3, 1, 1);  // inverted: adds no pixel, but it is a rectangle of the list
    EXPECT_TRUE(list.CreateRegion(m));
    EXPECT_FALSE(m.any());
    EXPECT_EQ(list.capacity(), 500);
    // Each rectangle covers column 0 from row i to i + 1, so the bounds reach row 500 while the 4
    // × 4 mask can show only column 0 of rows 0–3; the 501st rectangle doubles the capacity of
    // 500.
    for (int i = 0; i < 500; ++i) list.AddRect(0, i, 1, i + 1);
    EXPECT_EQ(list.count(), 501);
    EXPECT_EQ(list.capacity(), 1000);
    EXPECT_EQ(list.bounds().left, 0);
    EXPECT_EQ(list.bounds().top, 0);
    EXPECT_EQ(list.bounds().right, 1);
    EXPECT_EQ(list.bounds().bottom, 500);
    list.CreateRegion(m);
    EXPECT_EQ(rowsOf(m), (Rows{"#...", "#...", "#...", "#..."}));
    list.Clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.capacity(), 0);
}

}  // namespace
}  // namespace glow
