// What the families draw: the cases where a pixel's fate is easy to state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/transitions/PictureFixture.h"
#include "core/transitions/TransitionFamilies.h"

namespace glow {
namespace {

using testing::bitmapFromRows;
using testing::patterned;
using testing::rowsOf;
using Rows = std::vector<std::string>;

// Each call starts from a fresh generator for id and an empty workspace and draws over a copy of
// the old picture, so two calls with the same arguments give equal results for any style.
Bitmap32 step(int style, const Bitmap32& oldImage, const Bitmap32& newImage, int progress, uint32_t id = 1) {
    TransitionRandom rnd = TransitionRandom::forNewImage(id);
    StyleWorkspace work;
    Bitmap32 screen = oldImage;
    drawTransitionStep(style, screen, newImage, progress, rnd, work);
    return screen;
}

// '#' where the screen shows the new picture, '.' the old one, '?' anything else.
Rows revealed(const Bitmap32& screen, const Bitmap32& oldImage, const Bitmap32& newImage) {
    Rows rows;
    for (int y = 0; y < screen.height(); ++y) {
        std::string r;
        for (int x = 0; x < screen.width(); ++x) {
            const uint32_t p = screen.pixel(x, y);
            r += p == newImage.pixel(x, y) ? '#' : p == oldImage.pixel(x, y) ? '.' : '?';
        }
        rows.push_back(r);
    }
    return rows;
}

// Share of all pixels equal to newColor, from 0.0 to 1.0.
double newShare(const Bitmap32& screen, uint32_t newColor) {
    const auto n = std::count(screen.data(), screen.data() + screen.pixelCount(), newColor);
    return static_cast<double>(n) / static_cast<double>(screen.pixelCount());
}

// For 10 × 10 at progress 1 the extent is 10 × 1 / 100, which is 0 on both sides, so these block
// families have nothing to move or draw and must leave every pixel of the old picture.
TEST(BlockStyles, AtProgressOneASmallPictureKeepsTheOldImage) {
    const Bitmap32 oldImage = patterned(10, 10, 1), newImage = patterned(10, 10, 2);  // X = Y = 0
    for (int style = 1; style <= kStyleCount; ++style) {
        const StyleFamily f = ShowStyleTable()[style - 1].family;
        if (f != StyleFamily::Copy && f != StyleFamily::Stretch && f != StyleFamily::Push &&
            f != StyleFamily::SlideOut && f != StyleFamily::Unroll)
            continue;
        EXPECT_EQ(step(style, oldImage, newImage, 1), oldImage) << style;
    }
}

TEST(BlockStyles, PushesAndSlidesMoveTheOldPictureBeforeDrawingTheNew) {
    const Bitmap32 oldRow = bitmapFromRows({"abcdefghij"}), newRow = bitmapFromRows({"ABCDEFGHIJ"});
    struct Case {
        int style;
        std::string expected;
    };
    // Progress 30 on width 10 gives X = 3. Styles 129 and 130 move the old row three columns and
    // fill the gap from the far end of the new row; 131 and 132 squeeze the old row into seven
    // columns, dropping b, e and i; 173 and 174 move the old row but show the new row's own
    // columns in the gap.
    const Case rowCases[] = {
        {129, "HIJabcdefg"}, {130, "defghijABC"}, {131, "HIJacdfghj"},
        {132, "acdfghjABC"}, {173, "ABCabcdefg"}, {174, "defghijHIJ"},
    };
    for (const Case& c : rowCases)
        EXPECT_EQ(rowsOf(step(c.style, oldRow, newRow, 30))[0], c.expected) << c.style;
    const Bitmap32 oldColumn = bitmapFromRows({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    const Bitmap32 newColumn = bitmapFromRows({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"});
    // The same cases stood upright: 133, 134, 175 and 176 act on the column, read top to bottom,
    // as 129, 130, 173 and 174 act on the row.
    const Case columnCases[] = {
        {133, "HIJabcdefg"}, {134, "defghijABC"}, {175, "ABCabcdefg"}, {176, "defghijHIJ"}};
    for (const Case& c : columnCases) {
        std::string column;
        for (const std::string& r : rowsOf(step(c.style, oldColumn, newColumn, 30))) column += r;
        EXPECT_EQ(column, c.expected) << c.style;
    }
}

TEST(Unroll, NearItsEndTheStripIsHalfOfWhatRemains) {
    Bitmap32 newImage(100, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 100; ++x) newImage.pixel(x, y) = 0x808080u + static_cast<uint32_t>(x);
    const Bitmap32 oldImage(100, 2, 0);
    // At progress 95 there are 5 columns left; half of them, rounded down, gives the strip of 2.
    const Bitmap32 s = step(14, oldImage, newImage, 95);  // X = 95, strip 2
    for (int x = 0; x < 95; ++x) ASSERT_EQ(s.pixel(x, 1), newImage.pixel(x, 1)) << x;
    // Column 98 holds 0x808080 + 98 = 0x8080E2; taking 64 (0x40) from each channel gives 0x4040A2.
    // The strip mirrors in pairs, 95 with 98 and 96 with 97.
    EXPECT_EQ(s.pixel(95, 0), 0x4040A2u) << "column 98 mirrored to 95, darkened by 64";
    EXPECT_EQ(s.pixel(96, 0), newImage.pixel(97, 0));
    for (int x = 97; x < 100; ++x) EXPECT_EQ(s.pixel(x, 0), 0u) << x;
}

TEST(Unroll, ShadeRampsDarkenTheBandsEdges) {
    using transition::shadeRamp;
    // With a band of 10 the ramp climbs by 12 per entry from −64 to −4 at entry 5 and falls back;
    // with the flag set it turns one entry earlier and keeps falling past −64.
    EXPECT_EQ(shadeRamp(64, 10, false), (std::vector<int>{-64, -52, -40, -28, -16, -4, -16, -28, -40, -52}));
    EXPECT_EQ(shadeRamp(64, 10, true), (std::vector<int>{-64, -52, -40, -28, -16, -28, -40, -52, -64, -76}));
    EXPECT_EQ(shadeRamp(64, 2, false), (std::vector<int>{-64, 0}));
    // On 300 entries the ramp rises from −64 at entry 0 to 10 at entry 148, 74 over 148 entries,
    // about half a unit per entry.
    const std::vector<int> wide = shadeRamp(64, 300, false);
    EXPECT_EQ(wide[0], -64);
    EXPECT_EQ(wide[2], -63);
    EXPECT_EQ(wide[148], 10);
    EXPECT_EQ(wide[150], 9);
    Bitmap32 b(3, 2, 0x808080);
    transition::ShadeColumns(b, 64, 2, 1);  // a band of one column: nothing
    EXPECT_EQ(b.pixel(2, 0), 0x808080u);
    transition::ShadeRows(b, 64, 0, 2);  // ramp −64 (bottom row), −128 (top row)
    EXPECT_EQ(b.pixel(0, 1), 0x404040u);
    EXPECT_EQ(b.pixel(0, 0), 0x000000u) << "clamped at 0";
}

TEST(Fade, BlendsByAnArithmeticShift) {
    using transition::fadePixel;
    // The expected values follow old + ((new − old) × alpha >> 8) per channel with an arithmetic
    // shift: 200 + (−200 × 128 >> 8) = 100, and 1 + (−128 >> 8) = 0.
    EXPECT_EQ(fadePixel(1, 0, 128), 0u) << "floor(-128 / 256) is -1";
    EXPECT_EQ(fadePixel(0xAA0000C8u, 0, 128), 0xAA000064u) << "the spare byte stays";
    EXPECT_EQ(fadePixel(0, 200, 128), 100u);
    EXPECT_EQ(fadePixel(0x00C8C8C8u, 0, 256), 0u);
    const Bitmap32 grey(1, 1, 0xC8C8C8), black(1, 1, 0);
    // Style 119 turns progress into alpha as (256 × p + 50) / 100, as the fade check further down
    // does: 50 gives 128 and 200 halves to 100 (0x64); 1 gives 3, and 200 + floor(−600 / 256) =
    // 197 (0xC5).
    EXPECT_EQ(step(119, grey, black, 50).pixel(0, 0), 0x646464u);
    EXPECT_EQ(step(119, grey, black, 1).pixel(0, 0), 0xC5C5C5u) << "alpha 3: 200 − 3";
}

TEST(ChannelMix, MovesOneChannelAtATime) {
    const Bitmap32 black(6, 4, 0), white(6, 4, 0xFFFFFF);
    const auto channels = [](uint32_t p) {
        return std::multiset<int>{int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF)};
    };
    // For each id the three channels must hold the same values; only which channel moves first may
    // change with id.
    for (uint32_t id : {1u, 2u, 3u, 1234567u}) {
        const Bitmap32 a = step(172, black, white, 20, id);
        EXPECT_EQ(channels(a.pixel(0, 0)), (std::multiset<int>{0, 0, 154})) << id;
        const Bitmap32 b = step(172, black, white, 50, id);
        EXPECT_EQ(channels(b.pixel(0, 0)), (std::multiset<int>{0, 131, 255})) << id;
        const Bitmap32 c = step(172, black, white, 80, id);
        EXPECT_EQ(channels(c.pixel(5, 3)), (std::multiset<int>{108, 255, 255})) << id;
        // The channel that moves first is the one that is full in the middle.
        const auto channelOf = [](uint32_t p, int value) {
            for (int c = 0; c < 3; ++c)
                if (static_cast<int>((p >> (8 * c)) & 0xFF) == value) return c;
            return -1;
        };
        const int first = channelOf(a.pixel(0, 0), 154), second = channelOf(b.pixel(0, 0), 131);
        EXPECT_EQ(channelOf(b.pixel(0, 0), 255), first) << id;
        // Channel indices 0, 1 and 2 add up to 3, so 3 − first − second is the one channel not yet
        // named, the last to move and still partway at 80.
        EXPECT_EQ(channelOf(c.pixel(0, 0), 108), 3 - first - second) << id;
    }
}

TEST(Pixelate, MagnifiesTheOldThenBlendsThenTheNew) {
    const Bitmap32 oldImage = patterned(40, 20, 1), newA = patterned(40, 20, 2), newB = patterned(40, 20, 3);
    // Up to progress 40 the frame must not depend on the new picture; from 60 on the pictures are
    // passed swapped, so equal frames there show the old picture no longer counts.
    for (int p : {1, 20, 40}) EXPECT_EQ(step(168, oldImage, newA, p), step(168, oldImage, newB, p)) << p;
    for (int p : {60, 80, 99}) EXPECT_EQ(step(168, newA, oldImage, p), step(168, newB, oldImage, p)) << p;
    // Between 41 and 59 both pictures take part, so a different new picture must change the frame.
    for (int p : {41, 50, 59}) EXPECT_NE(step(168, oldImage, newA, p), step(168, oldImage, newB, p)) << p;
    // Around the middle the picture is a few blocks of a 2 × 2 source.
    const Bitmap32 mid = step(168, patterned(384, 128, 1), patterned(384, 128, 2), 50);
    EXPECT_LE(std::set<uint32_t>(mid.data(), mid.data() + mid.pixelCount()).size(), 8u * 2);
}

TEST(Bars, OnTheLargestMatrixEvenBandsFirstThenOddOnes) {
    const Bitmap32 oldImage(384, 128, 0), newImage(384, 128, 0xFFFFFF);  // bands of 3 rows
    // On 384 × 128 the bands are 3 rows high, rows 0–2 forming band 0 and rows 3–5 band 1; at 50
    // every even band is fully new and every odd band fully old.
    const Bitmap32 half = step(60, oldImage, newImage, 50);
    for (int y : {0, 2, 6, 122})
        EXPECT_EQ(std::count(half.row(y), half.row(y) + 384, 0xFFFFFFu), 384) << "even band row " << y;
    for (int y : {3, 5, 9, 125})
        EXPECT_EQ(std::count(half.row(y), half.row(y) + 384, 0u), 384) << "odd row " << y;
    // At 75 the odd bands have started from the right edge, so columns 192 to 383 of row 3 are new
    // and 0 to 191 still old.
    const Bitmap32 later = step(60, oldImage, newImage, 75);
    EXPECT_EQ(later.pixel(191, 3), 0u);
    EXPECT_EQ(later.pixel(192, 3), 0xFFFFFFu) << "odd bands fill from the right up to column 192";
    EXPECT_EQ(later.pixel(0, 0), 0xFFFFFFu);
    // Style 64 runs both sets at once: at 50 the even bands show the new picture on the right half
    // and the odd bands on the left half.
    const Bitmap32 both = step(64, oldImage, newImage, 50);
    EXPECT_EQ(both.pixel(191, 0), 0u);
    EXPECT_EQ(both.pixel(192, 0), 0xFFFFFFu) << "even bands: right half";
    EXPECT_EQ(both.pixel(191, 3), 0xFFFFFFu) << "odd bands: left half";
    EXPECT_EQ(both.pixel(192, 3), 0u);
}

TEST(Shreds, AtProgressOneStripsReachUpToATenthLessOne) {
    const Bitmap32 oldImage(40, 20, 0), newImage(40, 20, 0xFFFFFF);  // X = 0, jag 4
    // At progress 1 the extent is 0, yet the ragged edge still reaches in; over 50 seeds the
    // longest new run from the left edge must be 3, a tenth of the width of 40 less one.
    int longest = 0;
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        const Bitmap32 s = step(66, oldImage, newImage, 1, seed);
        for (int y = 0; y < 20; ++y) {
            int run = 0;
            while (run < 40 && s.pixel(run, y) != 0) ++run;
            longest = std::max(longest, run);
        }
    }
    EXPECT_EQ(longest, 3);
}

TEST(Shreds, TheRaggedEdgeChangesFromStepToStep) {
    TransitionRandom rnd = TransitionRandom::forNewImage(9);
    StyleWorkspace work;
    const Bitmap32 oldImage(100, 50, 0), newImage(100, 50, 0xFFFFFF);
    Bitmap32 a = oldImage, b = oldImage;
    // Unlike step, both draws share one generator and workspace, so the second call sees the
    // generator run on and must draw another edge at the same progress.
    drawTransitionStep(65, a, newImage, 40, rnd, work);
    drawTransitionStep(65, b, newImage, 40, rnd, work);
    EXPECT_NE(a, b);
}

TEST(RandomSquares, ShowWholeSquaresOfTheGrid) {
    const Bitmap32 oldImage(100, 20, 0), newImage(100, 20, 0xFFFFFF);  // squares of 2 × 2
    const Bitmap32 s = step(128, oldImage, newImage, 30);
    // 100 × 20 in 2 × 2 squares gives 50 × 10 = 500 squares; each must be all new or all old, and
    // at 30 some but not all are shown.
    int shown = 0;
    for (int y = 0; y < 20; y += 2)
        for (int x = 0; x < 100; x += 2) {
            const uint32_t p = s.pixel(x, y);
            EXPECT_TRUE(s.pixel(x + 1, y) == p && s.pixel(x, y + 1) == p && s.pixel(x + 1, y + 1) == p);
            shown += p != 0;
        }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 500);
}

TEST(Blinds, ThinPicturesAndSizeGuards) {
    const Bitmap32 oldImage(30, 10, 0), newImage(30, 10, 0xFFFFFF);
    EXPECT_EQ(newShare(step(137, oldImage, newImage, 60), 0xFFFFFF), 1.0) << "slats every 2 columns, a = 1";
    EXPECT_EQ(newShare(step(137, oldImage, newImage, 40), 0xFFFFFF), 0.0) << "a = 0";
    // Heights under 20 give H div 20 = 0, so styles 146 and 147 must leave every step equal to the
    // old picture.
    for (int style : {146, 147}) {
        const Bitmap32 low(200, 19, 0), lowNew(200, 19, 0xFFFFFF);  // H div 20 = 0
        for (int p = 1; p <= 99; ++p) ASSERT_EQ(step(style, low, lowNew, p), low) << style << " at " << p;
    }
    const Rows slats = revealed(step(139, Bitmap32(10, 1, 0), Bitmap32(10, 1, 0xFFFFFF), 50),
                                Bitmap32(10, 1, 0), Bitmap32(10, 1, 0xFFFFFF));
    EXPECT_EQ(slats[0], "###..###..") << "X = 5, each slat open a = 3 from its left";
}

TEST(Sweep, AQuarterAtTwentyFive) {
    const Bitmap32 oldImage(100, 100, 0), newImage(100, 100, 0xFFFFFF);
    const Bitmap32 s = step(144, oldImage, newImage, 25);
    // At 25 the new picture covers a sector turning clockwise from the top: (60, 45) and (90, 40)
    // are in, while (90, 48), nearly level with the centre, is not yet; style 145 turns the other
    // way and shows the upper left.
    const std::pair<int, int> inside[] = {{75, 25}, {52, 10}, {90, 40}, {60, 45}};
    const std::pair<int, int> outside[] = {{25, 25}, {75, 75}, {47, 10}, {90, 48}, {25, 75}};
    for (auto [x, y] : inside) EXPECT_EQ(s.pixel(x, y), 0xFFFFFFu) << x << "," << y;
    for (auto [x, y] : outside) EXPECT_EQ(s.pixel(x, y), 0u) << x << "," << y;
    const Bitmap32 anti = step(145, oldImage, newImage, 25);
    EXPECT_EQ(anti.pixel(25, 25), 0xFFFFFFu);
    EXPECT_EQ(anti.pixel(75, 25), 0u);
    EXPECT_EQ(step(144, oldImage, newImage, 1), oldImage) << "two points cover nothing";
}

TEST(RegionStyles, InvertedOnesShowLittleAtFirstAndMostAtTheEnd) {
    const Bitmap32 oldImage(100, 60, 0), newImage(100, 60, 0xFFFFFF);
    // Styles 85, 161 and 166 must show under a tenth of the new picture at 1 and over nine tenths
    // at 99.
    for (int style : {85, 161, 166}) {
        EXPECT_LT(newShare(step(style, oldImage, newImage, 1), 0xFFFFFF), 0.1) << style;
        EXPECT_GT(newShare(step(style, oldImage, newImage, 99), 0xFFFFFF), 0.9) << style;
    }
}

TEST(Pivot, TheNewPictureSwingsIntoPlace) {
    const Bitmap32 oldImage(96, 48, 0), newImage(96, 48, 0xFFFFFF);
    // Styles 120–123, whose rotation is checked pixel by pixel further down, must raise the new
    // share from under 5% at 1 to between 20% and 90% at 50 and over 95% at 99.
    for (int style = 120; style <= 123; ++style) {
        EXPECT_LT(newShare(step(style, oldImage, newImage, 1), 0xFFFFFF), 0.05) << style;
        const double mid = newShare(step(style, oldImage, newImage, 50), 0xFFFFFF);
        EXPECT_GT(mid, 0.2) << style;
        EXPECT_LT(mid, 0.9) << style;
        EXPECT_GT(newShare(step(style, oldImage, newImage, 99), 0xFFFFFF), 0.95) << style;
    }
}

TEST(RandomBars, WholeRowsOrWholeColumns) {
    const Bitmap32 oldImage(50, 30, 0), newImage(50, 30, 0xFFFFFF);
    // Style 170 must make each row one colour and 171 each column one colour, and at 50 both
    // colours must occur.
    const Bitmap32 rows = step(170, oldImage, newImage, 50), columns = step(171, oldImage, newImage, 50);
    std::set<uint32_t> rowKinds, columnKinds;
    for (int y = 0; y < 30; ++y) {
        EXPECT_EQ(std::count(rows.row(y), rows.row(y) + 50, rows.pixel(0, y)), 50);
        rowKinds.insert(rows.pixel(0, y));
    }
    for (int x = 0; x < 50; ++x) {
        for (int y = 1; y < 30; ++y) ASSERT_EQ(columns.pixel(x, y), columns.pixel(x, 0));
        columnKinds.insert(columns.pixel(x, 0));
    }
    EXPECT_EQ(rowKinds.size(), 2u);
    EXPECT_EQ(columnKinds.size(), 2u);
}

}  // namespace
}  // namespace glow

namespace glow {
namespace {

// The pixel loops are written for speed; here they are held to the plain rules they stand for.
TEST(FastPixelLoops, FadeMatchesThePlainRuleForEveryPair) {
    // d and n place every pair of channel values a, b side by side, swapped between red and green,
    // with different spare bytes, so every pair meets in the fast fade.
    Bitmap32 d(256, 256), n(256, 256);
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            d.pixel(a, b) = 0xA5000000u | uint32_t(a) << 16 | uint32_t(b) << 8 | uint32_t(255 - a);
            n.pixel(a, b) = 0x5A000000u | uint32_t(b) << 16 | uint32_t(a) << 8 | uint32_t(b ^ 0x55);
        }
    for (int p : {1, 13, 50, 77, 99}) {
        const Bitmap32 got = step(119, d, n, p);
        // Rounds 256 × p / 100 to the nearest: 13 gives (3328 + 50) / 100 = 33, and 99 gives 253.
        const int alpha = (256 * p + 50) / 100;
        for (size_t i = 0; i < d.pixelCount(); ++i)
            ASSERT_EQ(got.data()[i], transition::fadePixel(d.data()[i], n.data()[i], alpha))
                << p << " at " << i;
    }
}

TEST(FastPixelLoops, DissolveDrawsTheGeneratorsSequenceInMemoryOrder) {
    const Bitmap32 oldImage = patterned(37, 11, 1), newImage = patterned(37, 11, 2);  // not a multiple of 8
    for (int p : {1, 50, 99}) {
        // The expectation draws next(100) once per pixel in memory order from Random(0xBEEF), the
        // id given to step, and takes the new pixel when the draw is below p; 37 × 11 = 407 pixels
        // leaves a tail past any group of 8.
        Random r(0xBEEF);
        Bitmap32 expected = oldImage;
        for (size_t i = 0; i < expected.pixelCount(); ++i)
            if (r.next(100) < static_cast<uint32_t>(p)) expected.data()[i] = newImage.data()[i];
        EXPECT_EQ(step(169, oldImage, newImage, p, 0xBEEF), expected) << p;
    }
}

TEST(FastPixelLoops, PivotMatchesThePixelByPixelRotation) {
    const Bitmap32 oldImage = patterned(61, 23, 1), newImage = patterned(61, 23, 2);
    const double pi = 3.14159265358979323846;
    struct Pivot {
        int style, px, pm, sign;
    };
    const Pivot pivots[] = {{120, -1, -1, 1}, {121, -1, 23, -1}, {122, 61, -1, -1}, {123, 61, 23, 1}};
    for (const Pivot& v : pivots)
        for (int p : {1, 30, 50, 71, 99}) {
            // The angle shrinks from nearly π/2 at progress 1 to π/4 at 50 and 0 at 100, and sign
            // sets the turning direction for each corner; sin and cos become 16.16 fixed point,
            // and >> 16 turns each product back into whole pixels.
            const double angle = v.sign * (100 - p) * pi / 200;
            const int S = static_cast<int>(std::sin(-angle) * 65536.0),
                      C = static_cast<int>(std::cos(-angle) * 65536.0);
            Bitmap32 expected = oldImage;
            for (int m = 0; m < 23; ++m)
                for (int x = 0; x < 61; ++x) {
                    // Each screen pixel is rotated about the pivot to the source pixel it shows;
                    // only sources inside the 61 × 23 picture replace the old pixel, so corners
                    // the new picture has not reached keep the old one.
                    const int dx = x + 1 - v.px, dm = m + 1 - v.pm;
                    const int sx = v.px + ((dx * C - dm * S) >> 16), sm = v.pm + ((dx * S + dm * C) >> 16);
                    if (sx >= 0 && sx < 61 && sm >= 0 && sm < 23)
                        expected.memoryRow(m)[x] = newImage.memoryRow(sm)[sx];
                }
            EXPECT_EQ(step(v.style, oldImage, newImage, p), expected) << v.style << " at " << p;
        }
}

TEST(FastPixelLoops, ManyRectanglesGiveTheSameRegionAsFew) {
    // The sweep used for long rectangle lists against the rectangles one by one.
    TComplexRegion list;
    // The generator from seed 7 makes 400 rectangles with left −5 to 64, top −5 to 34, width 0 to
    // 8 and height 0 to 29, so some are empty, many overlap and some leave the 64 × 32 mask.
    uint32_t v = 7;
    for (int i = 0; i < 400; ++i) {
        v = v * 1664525u + 1013904223u;
        const int l = int(v % 70) - 5, t = int((v >> 8) % 40) - 5;
        list.AddRect(l, t, l + int((v >> 16) % 9), t + int((v >> 20) % 30));
    }
    RegionMask swept, plain;
    swept.reset(64, 32);
    plain.reset(64, 32);
    list.CreateRegion(swept);
    // Restarting from 7 repeats the same 400 rectangles, this time added one by one.
    v = 7;
    for (int i = 0; i < 400; ++i) {
        v = v * 1664525u + 1013904223u;
        const int l = int(v % 70) - 5, t = int((v >> 8) % 40) - 5;
        plain.addRect(l, t, l + int((v >> 16) % 9), t + int((v >> 20) % 30), RegionOp::Or);
    }
    EXPECT_EQ(rowsOf(swept), rowsOf(plain));
}

}  // namespace
}  // namespace glow
