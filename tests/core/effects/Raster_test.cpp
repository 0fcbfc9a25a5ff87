#include "core/effects/Raster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glow {
namespace {

// '#' where the picture holds 1, '.' where it holds 0.
std::vector<std::string> rows(const Picture& p) {
    std::vector<std::string> out;
    for (int y = 0; y < p.height; ++y) {
        std::string line;
        for (int x = 0; x < p.width; ++x) line += p.at(x, y) ? '#' : '.';
        out.push_back(line);
    }
    return out;
}

struct ShapeCase {
    bool ellipse;
    int l, t, r, b;
    std::vector<std::string> expected;  // on a 6 x 5 picture
};

const ShapeCase kShapes[] = {
    // A 4 x 4 circle loses its corners.
    {true, 1, 1, 5, 5, {"......", "..##..", ".####.", ".####.", "..##.."}},
    // Right and bottom edges excluded.
    {false, 1, 1, 4, 3, {"......", ".###..", ".###..", "......", "......"}},
    // A 5 x 3 ellipse: the end columns only in the middle row.
    {true, 0, 1, 5, 4, {"......", ".###..", "#####.", ".###..", "......"}},
    // The smallest boxes.
    {true, 2, 2, 3, 3, {"......", "......", "..#...", "......", "......"}},
    {true, 2, 2, 4, 4, {"......", "......", "..##..", "..##..", "......"}},
    // Empty boxes paint nothing.
    {true, 2, 2, 2, 4, {"......", "......", "......", "......", "......"}},
    {false, 3, 3, 2, 4, {"......", "......", "......", "......", "......"}},
    // Reaching outside: only the pixels inside are painted.
    {false, -2, -2, 2, 1, {"##....", "......", "......", "......", "......"}},
    {true, -3, -3, 9, 8, {"######", "######", "######", "######", "######"}},
    {true, 3, -1, 9, 3, {"...###", "...###", "....##", "......", "......"}},
};

TEST(Raster, ShapesCoverThePixelsWhoseCentresTheyContain) {
    int i = 0;
    for (const ShapeCase& c : kShapes) {
        Picture p(6, 5, 0);
        if (c.ellipse)
            fillEllipse(p, c.l, c.t, c.r, c.b, 1);
        else
            fillRectangle(p, c.l, c.t, c.r, c.b, 1);
        EXPECT_EQ(rows(p), c.expected) << "case " << i;
        ++i;
    }
}

TEST(Raster, StretchTakesTheNearestPixelBelow) {
    Picture source(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) source.at(x, y) = static_cast<uint32_t>(10 * y + x);
    Picture target(7, 5);
    stretchNearest(source, target);
    // x -> x * 3 div 7: 0 0 0 1 1 2 2; y -> y * 2 div 5: 0 0 0 1 1.
    const uint32_t columns[7] = {0, 0, 0, 1, 1, 2, 2};
    const uint32_t rowsOf[5] = {0, 0, 0, 10, 10};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(target.at(x, y), rowsOf[y] + columns[x]) << x << "," << y;
    // Shrinking drops pixels the same way.
    Picture small(2, 1);
    stretchNearest(source, small);
    EXPECT_EQ(small.at(0, 0), 0u);
    EXPECT_EQ(small.at(1, 0), 1u);
}

}  // namespace
}  // namespace glow
