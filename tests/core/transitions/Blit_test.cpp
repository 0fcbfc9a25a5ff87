// Block copies, nearest-pixel stretches and the rounding multiply-divide under them.
#include "core/transitions/Blit.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/common/MulDiv.h"
#include "core/transitions/PictureFixture.h"

namespace glow {
namespace {

using testing::bitmapFromRows;
using testing::rowsOf;
using Rows = std::vector<std::string>;

// Traced cases: 10*20/3 = 66.67 gives 67. 5*1/2 = 2.5 rounds away from zero to 3, and to -3
// whichever operand carries the minus. 256*1/100 = 2.56 gives 3. -25*82/50 is exactly -41. A zero
// divisor, and INT_MAX*2 overflowing int, both give -1. INT_MIN*1/1 fits and comes back unchanged.
TEST(MulDiv, RoundsHalvesAwayFromZeroAndGivesMinusOneOnZeroOrOverflow) {
    struct Case {
        int a, b, c, expected;
    };
    const Case cases[] = {
        {10, 20, 3, 67}, {5, 1, 2, 3},        {-5, 1, 2, -3},      {5, -1, 2, -3},
        {5, 1, -2, -3},  {256, 50, 100, 128}, {256, 1, 100, 3},    {-25, 82, 50, -41},
        {4, 30, 0, -1},  {0, 0, 0, -1},       {INT_MAX, 2, 1, -1}, {INT_MIN, 1, 1, INT_MIN},
        {1, 1, 3, 0},    {2, 1, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

// BlitRect is read here as x, y, width, height. At {-1,-1} the off-picture row and column are
// dropped, so source (1,1) 'e' lands at (0,0). At {2,1} only two columns and two rows fit.
TEST(CopyRect, ClipsAtBothPicturesEdges) {
    const Bitmap32 src = bitmapFromRows({"abc", "def", "ghi"});
    struct Case {
        BlitRect d;
        int sx, sy;
        Rows expected;
    };
    const Case cases[] = {
        {{-1, -1, 3, 3}, 0, 0, {"ef..", "hi..", "...."}}, {{2, 1, 3, 3}, 0, 0, {"....", "..ab", "..de"}},
        {{0, 0, 4, 3}, 1, 2, {"hi..", "....", "...."}},    // the source runs out
        {{0, 0, 2, 2}, -1, -1, {"....", ".a..", "...."}},  // source outside the picture: not drawn
        {{0, 0, 0, 3}, 0, 0, {"....", "....", "...."}},   {{5, 0, 3, 3}, 0, 0, {"....", "....", "...."}},
    };
    for (const Case& c : cases) {
        // A fresh 4x3 bitmap shows as all '.', so only drawn pixels appear in the expected rows.
        Bitmap32 dst(4, 3);
        copyRect(dst, c.d, src, c.sx, c.sy);
        EXPECT_EQ(rowsOf(dst), c.expected) << c.d.x << "," << c.d.y;
    }
}

// Source and destination are the same bitmap. Moving right by one gives "aabc", not "aaaa", only
// if each source pixel is read before the overlapping write lands on it.
TEST(CopyRect, OverlappingMovesInOnePictureReadBeforeTheyWrite) {
    const Rows start{"abcd", "efgh", "ijkl", "mnop"};
    struct Case {
        BlitRect d;
        int sx, sy;
        Rows expected;
    };
    const Case cases[] = {
        {{1, 0, 3, 4}, 0, 0, {"aabc", "eefg", "iijk", "mmno"}},
        {{0, 0, 3, 4}, 1, 0, {"bcdd", "fghh", "jkll", "nopp"}},
        {{0, 1, 4, 3}, 0, 0, {"abcd", "abcd", "efgh", "ijkl"}},
        {{0, 0, 4, 3}, 0, 1, {"efgh", "ijkl", "mnop", "mnop"}},
    };
    for (const Case& c : cases) {
        Bitmap32 b = bitmapFromRows(start);
        copyRect(b, c.d, b, c.sx, c.sy);
        EXPECT_EQ(rowsOf(b), c.expected);
    }
}

// Halving "abcd" gives "bd": each destination pixel copies one source pixel, with no averaging. A
// negative width runs leftward from its x, mirroring the strip. A source column of -1 repeats the
// edge pixel 'a'.
TEST(StretchRect, NearestPixelScalingMirroringAndEdgeReads) {
    const Bitmap32 src = bitmapFromRows({"abcd"});
    struct Case {
        BlitRect d, s;
        std::string expected;
    };
    const Case cases[] = {
        {{0, 0, 8, 1}, {0, 0, 4, 1}, "aabbccdd"},
        {{0, 0, 2, 1}, {0, 0, 4, 1}, "bd......"},   // each destination pixel takes one source pixel
        {{3, 0, -4, 1}, {0, 0, 4, 1}, "dcba...."},  // negative width: leftward from column 3
        {{5, 0, -2, 1}, {2, 0, 2, 1}, "....dc.."},  // the unroll strip: [4, 6) mirrored
        {{0, 0, 3, 1}, {-1, 0, 3, 1}, "aab....."},  // column −1 reads the edge pixel
        {{6, 0, 4, 1}, {0, 0, 4, 1}, "......ab"},   // clipped at the right
        {{-2, 0, 4, 1}, {0, 0, 4, 1}, "cd......"},  // and at the left
        {{0, 0, 4, 1}, {0, 0, 0, 1}, "........"},   // an empty source draws nothing
        {{0, 0, 0, 1}, {0, 0, 4, 1}, "........"},
    };
    for (const Case& c : cases) {
        Bitmap32 dst(8, 1);
        stretchRect(dst, c.d, src, c.s);
        EXPECT_EQ(rowsOf(dst)[0], c.expected) << c.d.x << " " << c.d.w << " <- " << c.s.x << " " << c.s.w;
    }
    // The destination starts at row 3 with height -4, so rows are filled upward and the column
    // comes out reversed.
    Bitmap32 tall(1, 4);
    stretchRect(tall, {0, 3, 1, -4}, bitmapFromRows({"a", "b", "c", "d"}), {0, 0, 1, 4});
    EXPECT_EQ(rowsOf(tall), (Rows{"d", "c", "b", "a"})) << "a negative height runs upward";
}

// The reference result stretches from a separate copy. The same stretch done in place must match
// it both with a scratch buffer and without one.
TEST(StretchRect, InOnePictureTheSourceIsReadFirst) {
    Bitmap32 b = bitmapFromRows({"abcdefgh", "ijklmnop"});
    const Bitmap32 copy = b;
    Bitmap32 expected = b;
    stretchRect(expected, {3, 0, 5, 2}, copy, {0, 0, 8, 2});
    std::vector<uint32_t> scratch;
    stretchRect(b, {3, 0, 5, 2}, b, {0, 0, 8, 2}, &scratch);
    EXPECT_EQ(b, expected);
    Bitmap32 c = copy;
    stretchRect(c, {3, 0, 5, 2}, c, {0, 0, 8, 2});  // without a scratch buffer
    EXPECT_EQ(c, expected);
}

}  // namespace
}  // namespace glow
