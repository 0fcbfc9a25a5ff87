#include "core/effects/Border.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/effects/FrameCodec.h"

namespace glow {
namespace {

constexpr uint64_t kSmallStore = 1 << 20;
constexpr Color kMarker = 0x123456;  // '.' in the grids: a cell the border left alone

// Pictures written as rows of letters; the legend names each letter's colour.
using Legend = std::map<char, Color>;

std::vector<std::string> gridOf(const Picture& p, const Legend& legend) {
    std::vector<std::string> rows;
    for (int y = 0; y < p.height; ++y) {
        std::string row;
        for (int x = 0; x < p.width; ++x) {
            char letter = '?';
            for (const auto& [ch, c] : legend)
                if (c == p.at(x, y)) letter = ch;
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}

// A strip whose band of thickness b holds the given rows (letters), white elsewhere.
Picture stripWithBand(const std::vector<std::string>& band, const Legend& legend) {
    const int w = static_cast<int>(band.at(0).size()), b = static_cast<int>(band.size());
    Picture strip(w, kStripHeight, kStripWhite);
    for (int r = 0; r < b; ++r)
        for (int x = 0; x < w; ++x) strip.at(x, borderStripBandTop(b) + r) = legend.at(band[r][x]);
    return strip;
}

// The cells of lane r in the order a clockwise turn moves them: top band left to right,
// right band downward, bottom band right to left, left band upward.
std::vector<Color> laneCells(const Picture& ring, int lanes, int r) {
    const int w = ring.width, h = ring.height, p = lanes;
    std::vector<Color> cells;
    for (int x = p; x <= w - 1 - p; ++x) cells.push_back(ring.at(x, r));
    for (int y = p; y <= h - 1 - p; ++y) cells.push_back(ring.at(w - 1 - r, y));
    for (int x = w - 1 - p; x >= p; --x) cells.push_back(ring.at(x, h - 1 - r));
    for (int y = h - 1 - p; y >= p; --y) cells.push_back(ring.at(r, y));
    return cells;
}

// A mitred ring whose band cells all differ.
Picture distinctRing(int w, int h, int lanes) {
    Picture ring(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ring.at(x, y) = static_cast<Color>(0x10000 + y * 1000 + x);
    mitreBorderCorners(ring, lanes);
    return ring;
}

// ---- drawing the ring

TEST(SimpleBorder, LayersCopyTheOutlineOutwardWithThePenPattern) {
    // Line width 2, dotted pen on 8 x 6: the outline at inset 1 runs clockwise from its
    // top-left cell (line, gap, line, ...); the outer layer repeats it straight outward.
    Picture ring(8, 6, kMarker);
    drawSimpleBorder(ring, 2, 0x0000FF, 0x00FF00, BorderPen::Dot);
    const Legend legend{{'#', 0x0000FF}, {'-', 0x00FF00}, {'.', 0}};
    EXPECT_EQ(gridOf(ring, legend), (std::vector<std::string>{
                                        "##-#-#--",
                                        "##-#-#--",
                                        "--....##",
                                        "##....--",
                                        "--#-#-##",
                                        "--#-#-##",
                                    }));
}

TEST(SimpleBorder, WidthThreeOnTenByEight) {
    Picture ring(10, 8, kMarker);
    drawSimpleBorder(ring, 3, 0x0000FF, 0, BorderPen::Solid);
    const std::vector<std::string> rings{
        "##########", "##########", "##########", "###....###",
        "###....###", "##########", "##########", "##########",
    };
    // The 4 x 2 inside is black in the ring ...
    EXPECT_EQ(gridOf(ring, {{'#', 0x0000FF}, {'.', 0}}), rings);
    // ... and stamped, the ring covers rows 0..2, 5..7 and columns 0..2, 7..9; the inside stays.
    Picture frame(10, 8, kMarker);
    BorderMotion fix;
    stampBorder(frame, ring, 3, fix);
    EXPECT_EQ(gridOf(frame, {{'#', 0x0000FF}, {'.', kMarker}}), rings);
}

TEST(SimpleBorder, PenPatternsRepeat) {
    struct Case {
        BorderPen pen;
        const char* cells;  // # drawn, - gap, for positions 0..17
    };
    const Case cases[] = {
        {BorderPen::Solid, "##################"},      {BorderPen::Dash, "######---######---"},
        {BorderPen::Dot, "#-#-#-#-#-#-#-#-#-"},        {BorderPen::DashDot, "######--#--######-"},
        {BorderPen::DashDotDot, "######--#--#--####"},
    };
    for (const Case& c : cases) {
        std::string got;
        for (uint64_t i = 0; i < 18; ++i) got += borderPenDraws(c.pen, i) ? '#' : '-';
        EXPECT_EQ(got, c.cells) << static_cast<int>(c.pen);
    }
}

TEST(PatternBorder, SingleStripRunsClockwiseAndMitresTheCorners) {
    // A 4-column strip of thickness 2 on 8 x 6: the pattern runs on from band to band, the
    // corners take the end cells of the band each cell is nearer to.
    const Legend legend{{'A', 0x01}, {'B', 0x02}, {'C', 0x03}, {'D', 0x04},   {'E', 0x05},
                        {'F', 0x06}, {'G', 0x07}, {'H', 0x08}, {'.', kMarker}};
    const Picture strip = stripWithBand({"ABCD", "EFGH"}, legend);
    Picture ring(8, 6, kMarker);
    drawPatternBorder(ring, borderPattern(strip, 2, BorderMode::Single, {}));
    EXPECT_EQ(gridOf(ring, legend), (std::vector<std::string>{
                                        "AAABCDDA",
                                        "DEEFGHEA",
                                        "DH....EA",
                                        "CG....FB",
                                        "CGFEHGGB",
                                        "CBBADCCC",
                                    }));
}

TEST(PatternBorder, ColoredStripTakesTheKeyColoursAndSkipsOthers) {
    const Legend strip{
        {'R', kStripRed}, {'G', kStripGreen}, {'Y', kStripYellow}, {'K', kStripBlack}, {'b', 0xFF0000}};
    const std::array<Color, 4> keys{0x11, 0x22, 0x33, 0x44};
    const BorderPattern pattern =
        borderPattern(stripWithBand({"RGYKb"}, strip), 1, BorderMode::Colored, keys);
    Picture ring(7, 3, kMarker);
    drawPatternBorder(ring, pattern);
    const Legend legend{{'1', 0x11}, {'2', 0x22}, {'3', 0x33}, {'4', 0x44}, {'.', kMarker}};
    EXPECT_EQ(gridOf(ring, legend), (std::vector<std::string>{
                                        "11234.1",
                                        "2.....1",
                                        "21.4322",
                                    }));
    // A Single strip is used as it is.
    const BorderPattern single = borderPattern(stripWithBand({"RKKb"}, strip), 1, BorderMode::Single, keys);
    EXPECT_EQ(single.at(0, 0), kStripRed);
    EXPECT_EQ(single.at(5, 0), kStripBlack);
    EXPECT_EQ(single.at(3, 0), 0xFF0000u);
}

TEST(PatternBorder, ThickStripSetsEveryLane) {
    // Thickness 12: the whole strip is the band.
    Picture strip(kStripWidth, kStripHeight);
    for (int y = 0; y < kStripHeight; ++y)
        for (int x = 0; x < kStripWidth; ++x) strip.at(x, y) = static_cast<Color>(y + 1);
    Picture ring(40, 30, kMarker);
    drawPatternBorder(ring, borderPattern(strip, 12, BorderMode::Single, {}));
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(ring.at(20, r), static_cast<Color>(r + 1)) << r;
        EXPECT_EQ(ring.at(39 - r, 15), static_cast<Color>(r + 1)) << r;
        EXPECT_EQ(ring.at(20, 29 - r), static_cast<Color>(r + 1)) << r;
        EXPECT_EQ(ring.at(r, 15), static_cast<Color>(r + 1)) << r;
    }
    EXPECT_EQ(ring.at(12, 12), kMarker);
}

// ---- small signs and thick bands

TEST(PatternBorder, BandsWithNoLengthAreLeftOut) {
    // 4 x 6 with thickness 2: no room for a top or bottom band; the side bands and the corner
    // cells that go with them are drawn, the cells of the missing bands are left alone.
    const Legend legend{{'R', kStripRed}, {'.', kMarker}};
    Picture ring(4, 6, kMarker);
    drawPatternBorder(ring, borderPattern(stripWithBand({"R", "R"}, legend), 2, BorderMode::Single, {}));
    EXPECT_EQ(gridOf(ring, legend), (std::vector<std::string>{
                                        "...R",
                                        "R.RR",
                                        "RRRR",
                                        "RRRR",
                                        "RR.R",
                                        "R...",
                                    }));
}

TEST(PatternBorder, WhichBandsFitTheSign) {
    struct Case {
        int w, h, b;
        bool topBand, sideBand;
    };
    const Case cases[] = {
        {7, 7, 3, true, true},   {6, 7, 3, false, true},  {7, 6, 3, true, false},
        {5, 5, 3, false, false}, {20, 2, 1, true, false}, {3, 20, 1, true, true},
    };
    const Legend legend{{'R', kStripRed}};
    for (const Case& c : cases) {
        Picture ring(c.w, c.h, kMarker);
        std::vector<std::string> band(static_cast<size_t>(c.b), "R");
        drawPatternBorder(ring, borderPattern(stripWithBand(band, legend), c.b, BorderMode::Single, {}));
        EXPECT_EQ(ring.at(c.w / 2, 0) == kStripRed, c.topBand) << c.w << "x" << c.h << " b " << c.b;
        EXPECT_EQ(ring.at(0, c.h / 2) == kStripRed, c.sideBand) << c.w << "x" << c.h << " b " << c.b;
    }
}

TEST(BorderSmallSign, TwoByOneWithBandTwelveStaysInside) {
    // Every routine on the smallest strip with the thickest band: nothing is read or written
    // outside the picture (the sanitizer run checks the memory side).
    Picture strip(kStripWidth, kStripHeight, kStripRed);
    for (BorderMode mode : {BorderMode::Single, BorderMode::Colored}) {
        Picture ring(2, 1, kMarker);
        drawPatternBorder(ring, borderPattern(strip, 12, mode, {1, 2, 3, 4}));
        mitreBorderCorners(ring, 12);
        rotateBorderClockwise(ring, 12);
        rotateBorderAntiClockwise(ring, 12);
        Picture frame(2, 1, 0x777777);
        for (BorderType type :
             {BorderType::Fix, BorderType::Flash, BorderType::Clock, BorderType::AntiClock}) {
            BorderMotion motion{type, 3};
            motion.restart();
            for (int i = 0; i < 7; ++i) stampBorder(frame, ring, 12, motion);
        }
        EXPECT_EQ(frame.pixels.size(), 2u);
    }
    Picture simple(2, 1, kMarker);
    for (int p = 1; p <= 12; ++p) drawSimpleBorder(simple, p, 0xFF, 0x00FF00, BorderPen::DashDot);

    Document doc(kSmallStore);
    doc.createBlank({2, 1, 5});
    doc.setFrameCount(3);
    Picture ring(2, 1, kStripRed);
    BorderMotion motion{BorderType::Clock, 20};
    motion.restart();
    ASSERT_TRUE(stampBorderFrames(doc, 0, 2, ring, 12, motion).ok());
    ASSERT_TRUE(buildBorderDemo(doc, 0, 2, ring, 12, motion).ok());
    EXPECT_EQ(doc.frame(2)[2], 0xFF);  // red plane of cell (0, 0)
}

TEST(BorderSmallSign, SimpleRingOnAStripOfOneRow) {
    Picture ring(6, 1, kMarker);
    drawSimpleBorder(ring, 1, 0x0000FF, 0x00FF00, BorderPen::Dot);
    const Legend legend{{'#', 0x0000FF}, {'-', 0x00FF00}, {'.', kMarker}};
    EXPECT_EQ(gridOf(ring, legend), (std::vector<std::string>{"#-#-#-"}));
}

// ---- turning

TEST(BorderRotation, ClockwiseMovesEveryLaneOneCellOn) {
    const struct { int w, h, lanes; } sizes[] = {{9, 7, 2}, {12, 5, 1}, {6, 9, 2}, {7, 7, 3}};
    for (const auto& s : sizes) {
        const Picture before = distinctRing(s.w, s.h, s.lanes);
        Picture cw = before;
        rotateBorderClockwise(cw, s.lanes);
        Picture acw = before;
        rotateBorderAntiClockwise(acw, s.lanes);
        for (int r = 0; r < s.lanes; ++r) {
            const auto old = laneCells(before, s.lanes, r);
            const auto forward = laneCells(cw, s.lanes, r);
            const auto backward = laneCells(acw, s.lanes, r);
            const size_t n = old.size();
            for (size_t i = 0; i < n; ++i) {
                EXPECT_EQ(forward[(i + 1) % n], old[i])
                    << s.w << "x" << s.h << " lane " << r << " cell " << i;
                EXPECT_EQ(backward[i], old[(i + 1) % n])
                    << s.w << "x" << s.h << " lane " << r << " cell " << i;
            }
        }
        // The corners stay mitred: mitring again changes nothing.
        Picture mitred = cw;
        mitreBorderCorners(mitred, s.lanes);
        EXPECT_EQ(mitred.pixels, cw.pixels);
        // Back and forth gives the ring it started from.
        rotateBorderAntiClockwise(cw, s.lanes);
        EXPECT_EQ(cw.pixels, before.pixels) << s.w << "x" << s.h;
    }
}

TEST(BorderRotation, CellLeavingTheTopBandEntersTheRightBandInItsLane) {
    Picture ring = distinctRing(9, 7, 2);
    const Color lastTop0 = ring.at(6, 0), lastTop1 = ring.at(6, 1);
    rotateBorderClockwise(ring, 2);
    EXPECT_EQ(ring.at(8, 2), lastTop0);
    EXPECT_EQ(ring.at(7, 2), lastTop1);
    // Its corner shows the band's end cells: the diagonal goes with the right band.
    EXPECT_EQ(ring.at(8, 0), lastTop0);
    EXPECT_EQ(ring.at(7, 1), lastTop1);
}

TEST(BorderRotation, AFullTurnComesBackToTheStart) {
    Picture ring = distinctRing(8, 6, 2);
    const Picture start = ring;
    const int laneLength = 2 * (8 - 4) + 2 * (6 - 4);
    for (int i = 0; i < laneLength; ++i) rotateBorderClockwise(ring, 2);
    EXPECT_EQ(ring.pixels, start.pixels);
}

// ---- stamping frames

// A document of n frames whose every cell holds a colour of its own (0x00BBGGRR).
void fillDocument(Document& doc, const Geometry& g, uint32_t n) {
    doc.createBlank(g);
    doc.setFrameCount(n);
    for (uint32_t k = 0; k < n; ++k) {
        Picture p(g.width, g.height);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                p.at(x, y) = makeColor(uint8_t(k * 16 + x), uint8_t(y), uint8_t(k));
        encodeStoreFrame(p, doc.frameStore(), g, k, EncodeRule::AsIs);
        doc.frame(k)[0] = uint8_t(0xA0 + k);
    }
}

TEST(BorderStamp, FrameByFrameByType) {
    // Each type over frames 0..7 of a 7 x 5 sign with a two-lane ring: the frames show the
    // ring as StampBorder leaves it frame by frame, or black, and keep their inside.
    const Geometry g{7, 5, 5};
    struct Case {
        BorderType type;
        int step;
        const char* shows;  // per frame: R ring, K black border
        int turnsPerFrame;  // clockwise (+) or anticlockwise (-) turns before each stamp
    };
    const Case cases[] = {
        {BorderType::Fix, 1, "RRRRRRRR", 0},   {BorderType::Flash, 2, "RRKKRRKK", 0},
        {BorderType::Flash, 1, "RKRKRKRK", 0}, {BorderType::Clock, 1, "RRRRRRRR", 1},
        {BorderType::Clock, 3, "RRRRRRRR", 3}, {BorderType::AntiClock, 2, "RRRRRRRR", -2},
    };
    for (const Case& c : cases) {
        Document doc(kSmallStore);
        fillDocument(doc, g, 8);
        std::vector<Picture> before;
        for (uint32_t k = 0; k < 8; ++k) before.push_back(decodeStoreFrame(doc.frameStore(), g, k));
        Picture ring = distinctRing(7, 5, 2);
        Picture expectedRing = ring;
        BorderMotion motion{c.type, c.step};
        motion.restart();
        std::vector<int> progress;
        ASSERT_TRUE(
            stampBorderFrames(doc, 0, 7, ring, 2, motion, [&](int n) { progress.push_back(n); }).ok());
        EXPECT_EQ(progress, (std::vector<int>{12, 25, 37, 50, 62, 75, 87, 100}));
        for (uint32_t k = 0; k < 8; ++k) {
            for (int t = 0; t < std::abs(c.turnsPerFrame); ++t)
                c.turnsPerFrame > 0 ? rotateBorderClockwise(expectedRing, 2)
                                    : rotateBorderAntiClockwise(expectedRing, 2);
            const Picture got = decodeStoreFrame(doc.frameStore(), g, k);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 7; ++x) {
                    const bool border = x < 2 || x > 4 || y < 2 || y > 2;
                    const Color want = !border             ? before[k].at(x, y)
                                       : c.shows[k] == 'R' ? expectedRing.at(x, y)
                                                           : 0;
                    ASSERT_EQ(got.at(x, y), want) << "type " << int(c.type) << " step " << c.step << " frame "
                                                  << k << " cell " << x << "," << y;
                }
            EXPECT_EQ(doc.frame(k)[0], 0xA0 + k);  // prefix bytes stay
        }
        EXPECT_EQ(ring.pixels, expectedRing.pixels);  // the turned ring carries over
        EXPECT_EQ(doc.frameCount(), 8);
        EXPECT_EQ(doc.frameStore().usedLength(), g.usedLengthFor(8));
    }
}

TEST(BorderStamp, StorePathMatchesStampingPictures) {
    // Apply writes only the ring's cells into the planes; that must equal decoding each frame,
    // stamping the picture and encoding it back, on every colour type.
    for (uint16_t type : {0, 1, 2, 3, 4, 5}) {
        const Geometry g{9, 6, type};
        Document doc(kSmallStore);
        fillDocument(doc, g, 5);
        Picture ring = distinctRing(9, 6, 2);
        Picture pictureRing = ring;
        BorderMotion motion{BorderType::AntiClock, 1}, pictureMotion = motion;
        motion.restart();
        pictureMotion.restart();
        std::vector<Picture> expected;
        for (uint32_t k = 1; k <= 3; ++k) {
            Picture p = decodeStoreFrame(doc.frameStore(), g, k);
            stampBorder(p, pictureRing, 2, pictureMotion);
            expected.push_back(p);
        }
        ASSERT_TRUE(stampBorderFrames(doc, 1, 3, ring, 2, motion).ok());
        for (uint32_t k = 1; k <= 3; ++k) {
            Document want(kSmallStore);
            want.createBlank(g);
            encodeStoreFrame(expected[k - 1], want.frameStore(), g, 0, EncodeRule::AsIs);
            EXPECT_EQ(0, std::memcmp(doc.frame(k) + 2, want.frame(0) + 2, g.frameSize() - 2))
                << type << " " << k;
        }
    }
}

TEST(BorderStamp, ApplyEmptiesThePreviewStore) {
    Document doc(kSmallStore);
    fillDocument(doc, {6, 4, 5}, 2);
    doc.outputStore()[5000] = 9;
    doc.outputStore().setHeaderCount(3);
    Picture ring(6, 4, 0xFF);
    BorderMotion motion;
    ASSERT_TRUE(stampBorderFrames(doc, 0, 1, ring, 1, motion).ok());
    EXPECT_EQ(doc.outputStore()[5000], 0);
    EXPECT_EQ(doc.outputStore().headerCount(), 0u);
}

TEST(BorderStamp, RefusesARangeOutsideTheDocumentOrARingOfAnotherSize) {
    Document doc(kSmallStore);
    fillDocument(doc, {6, 4, 5}, 3);
    Picture ring(6, 4, 0xFF), wrong(5, 4, 0xFF);
    BorderMotion motion;
    EXPECT_FALSE(stampBorderFrames(doc, 2, 3, ring, 1, motion).ok());
    EXPECT_FALSE(stampBorderFrames(doc, 2, 1, ring, 1, motion).ok());
    EXPECT_FALSE(stampBorderFrames(doc, 0, 1, wrong, 1, motion).ok());
    EXPECT_FALSE(buildBorderDemo(doc, 0, 5, ring, 1, motion).ok());
}

TEST(BorderDemo, BuildsThePreviewMovieAndLeavesTheDocument) {
    const Geometry g{6, 4, 5};
    Document doc(kSmallStore);
    fillDocument(doc, g, 9);
    doc.frameStore().setSpeed(7);
    const std::vector<uint8_t> document(doc.frameStore().data(),
                                        doc.frameStore().data() + g.usedLengthFor(9));
    Picture ring(6, 4, 0x0000FF);
    BorderMotion motion{BorderType::Flash, 1};
    motion.restart();
    ASSERT_TRUE(buildBorderDemo(doc, 3, 7, ring, 1, motion).ok());
    const ByteStore& out = doc.outputStore();
    EXPECT_EQ(out.headerCount(), 5u);
    EXPECT_EQ(out.usedLength(), g.usedLengthFor(5));
    EXPECT_EQ(out.speed(), 7);
    for (uint32_t m = 0; m < 5; ++m) {
        Picture want = decodeStoreFrame(doc.frameStore(), g, 3 + m);
        if (m % 2 == 0)
            copyBorderRing(ring, 1, want);
        else
            blackBorderRing(1, want);
        EXPECT_EQ(decodeStoreFrame(out, g, m).pixels, want.pixels) << m;
        EXPECT_EQ(out[g.frameOffset(m)], 0);  // the movie's prefix bytes are as cleared
    }
    EXPECT_EQ(0, std::memcmp(doc.frameStore().data(), document.data(), document.size()));
}

}  // namespace
}  // namespace glow
