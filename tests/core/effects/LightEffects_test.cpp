/*
 * Checks the table of light effects and pressLightEffect. Grids are written as rows of tokens, so
 * a failing case prints the expected and the actual sign as text. Every sign sits in a work grid
 * filled with a sentinel, so writes outside it show up. A parameterised test applies each table
 * row to a small sign and compares the result, while further tests pin each tag's entry and
 * sequencer rule and the corner bands of tag 22. The rest press effects on a document: a press
 * inserts a frame after the current one, shifts in the effect colour before stepping the
 * sequencer, and is refused with nothing changed.
 */
#include "core/effects/LightEffects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/effects/FrameRoutines.h"

namespace glow {
namespace {

// ---- grids written as rows of cells: a number n is the grey (n, n, n), "C" the effect
// colour, "S" the sentinel that fills the work frame outside the sign.

constexpr Color kC = makeColor(250, 0, 5);
// Close to grey 7 but not equal to it, so tokenOf prints it as S and never as a number.
constexpr Color kSentinel = makeColor(7, 7, 8);

// A token is C, S or a decimal grey level; std::stoi throws on anything else.
Color cellOf(const std::string& token) {
    if (token == "C") return kC;
    if (token == "S") return kSentinel;
    const int n = std::stoi(token);
    return makeColor(static_cast<uint8_t>(n), static_cast<uint8_t>(n), static_cast<uint8_t>(n));
}

// A colour that is neither C, S nor grey prints as # and its hex value, so a mismatch stays
// readable.
std::string tokenOf(Color c) {
    if (c == kC) return "C";
    if (c == kSentinel) return "S";
    if (redOf(c) == greenOf(c) && greenOf(c) == blueOf(c)) return std::to_string(redOf(c));
    std::ostringstream out;
    out << "#" << std::hex << c;
    return out.str();
}

// One row of colours per string, split on whitespace; rows are kept as given, even if their
// lengths differ.
std::vector<std::vector<Color>> parse(const std::vector<std::string>& rows) {
    std::vector<std::vector<Color>> cells;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::vector<Color> line;
        for (std::string t; in >> t;) line.push_back(cellOf(t));
        cells.push_back(line);
    }
    return cells;
}

// Prints the top-left w x h cells row by row, in the same token form as the expected rows, so the
// two strings compare directly.
std::string render(const CellGrid& g, int w, int h) {
    std::string out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) out += (x ? " " : "") + tokenOf(g.at(x, y));
        out += "\n";
    }
    return out;
}

std::string render(const std::vector<std::vector<Color>>& cells) {
    std::string out;
    for (const auto& row : cells) {
        for (size_t x = 0; x < row.size(); ++x) out += (x ? " " : "") + tokenOf(row[x]);
        out += "\n";
    }
    return out;
}

// tag indexes lightEffects(), step is passed to the effect unchanged, and before and after are the
// sign as rows of tokens.
struct EffectCase {
    int tag;
    int step;
    std::vector<std::string> before;
    std::vector<std::string> after;
};

// Sign cells 10 (y + 1) + x: each cell tells where it came from.
const std::vector<std::string> k5x3 = {"10 11 12 13 14", "20 21 22 23 24", "30 31 32 33 34"};
const std::vector<std::string> k6x4 = {"10 11 12 13 14 15", "20 21 22 23 24 25", "30 31 32 33 34 35",
                                       "40 41 42 43 44 45"};
const std::vector<std::string> k2x5 = {"10 11", "20 21", "30 31", "40 41", "50 51"};
const std::vector<std::string> k5x4 = {"10 11 12 13 14", "20 21 22 23 24", "30 31 32 33 34",
                                       "40 41 42 43 44"};
// A single row, which some row-based effects in the table leave unchanged.
const std::vector<std::string> kStrip = {"10 11 12 13 14 15"};
const std::vector<std::string> k4x4 = {"10 11 12 13", "20 21 22 23", "30 31 32 33", "40 41 42 43"};
const std::vector<std::string> k6x6 = {"10 11 12 13 14 15", "20 21 22 23 24 25", "30 31 32 33 34 35",
                                       "40 41 42 43 44 45", "50 51 52 53 54 55", "60 61 62 63 64 65"};
const std::vector<std::string> k8x8 = {"10 11 12 13 14 15 16 17", "20 21 22 23 24 25 26 27",
                                       "30 31 32 33 34 35 36 37", "40 41 42 43 44 45 46 47",
                                       "50 51 52 53 54 55 56 57", "60 61 62 63 64 65 66 67",
                                       "70 71 72 73 74 75 76 77", "80 81 82 83 84 85 86 87"};
const std::vector<std::string> k10x6 = {"10 11 12 13 14 15 16 17 18 19", "20 21 22 23 24 25 26 27 28 29",
                                        "30 31 32 33 34 35 36 37 38 39", "40 41 42 43 44 45 46 47 48 49",
                                        "50 51 52 53 54 55 56 57 58 59", "60 61 62 63 64 65 66 67 68 69"};
// Row 0 holds runs for the slanting circles' scan.
const std::vector<std::string> kRuns6x6 = {"5 5 5 6 6 7",       "20 21 22 23 24 25", "30 31 32 33 34 35",
                                           "40 41 42 43 44 45", "50 51 52 53 54 55", "60 61 62 63 64 65"};
// Channel levels for the brightening, darkening and blending effects.
const std::vector<std::string> kLevels3x2 = {"0 200 250", "100 19 255"};
const std::vector<std::string> kLevels4x3 = {"0 0 0 0", "100 0 200 60", "40 80 120 200"};
const std::vector<std::string> kLevels5x1 = {"100 0 200 40 80"};

// Each row gives the tag, the step, the sign before and the sign after. For example, tag 0 with
// step 1 on k5x3 moves every row one cell left and fills column 4 with C. The level rows for tags
// 4 and 5 match scaling each grey by 1.05 and by 0.95, with fractions dropped and a cap of 255:
// 200 gives 210 and 190, 250 gives 255 and 237, and 19 gives 19 and 18.
const std::vector<EffectCase> kEffects = {
    // ---- Move
    {0, 1, k5x3, {"11 12 13 14 C", "21 22 23 24 C", "31 32 33 34 C"}},
    {0, 20, k5x3, {"12 13 14 C C", "22 23 24 C C", "32 33 34 C C"}},  // a = W div 2
    {1, 2, k6x4, {"C C 10 11 12 13", "C C 20 21 22 23", "C C 30 31 32 33", "C C 40 41 42 43"}},
    {2, 1, k5x3, {"20 21 22 23 24", "30 31 32 33 34", "C C C C C"}},
    {2, 1, kStrip, kStrip},  // a = 0: an unchanged frame
    {3, 3, k6x4, {"C C C C C C", "C C C C C C", "10 11 12 13 14 15", "20 21 22 23 24 25"}},
    {3, 1, kStrip, kStrip},
    {4, 1, kLevels3x2, {"0 210 255", "105 19 255"}},
    {5, 1, kLevels3x2, {"0 190 237", "95 18 242"}},
    // ---- Doube Side
    {6, 1, k6x4, {"C 10 11 14 15 C", "C 20 21 24 25 C", "C 30 31 34 35 C", "C 40 41 44 45 C"}},
    {6, 1, k5x3, {"C 10 13 14 C", "C 20 23 24 C", "C 30 33 34 C"}},
    {7, 1, k6x4, {"11 12 C C 13 14", "21 22 C C 23 24", "31 32 C C 33 34", "41 42 C C 43 44"}},
    {7, 1, k5x3, {"11 C C 12 13", "21 C C 22 23", "31 C C 32 33"}},
    {8, 1, k6x4, {"20 21 22 23 24 25", "C C C C C C", "C C C C C C", "30 31 32 33 34 35"}},
    {8, 1, k2x5, {"20 21", "C C", "C C", "30 31", "40 41"}},
    {8, 1, k5x3, k5x3},  // a = H div 4 = 0
    {9, 1, k2x5, {"C C", "10 11", "40 41", "50 51", "C C"}},
    {9, 1, k6x4, {"C C C C C C", "10 11 12 13 14 15", "40 41 42 43 44 45", "C C C C C C"}},
    {10, 1, kLevels5x1, {"100 25 160 50 80"}},  // odd width: the left side stops at column 1
    {10, 1, {"100 0 200 40 80 60"}, {"100 25 150 50 75 60"}},
    {10, 1, {"100 0", "0 100", "200 40", "40 200", "80 20"}, {"100 0", "25 75", "160 80", "50 155", "80 20"}},
    {10, 1, kLevels4x3, {"0 0 0 0", "85 36 158 95", "40 70 140 200"}},
    {11, 1, kLevels4x3, {"18 0 50 23", "75 0 200 95", "56 60 140 158"}},
    {11, 1, kLevels5x1, {"75 50 200 80 70"}},
    // ---- Cross
    {12, 1, k5x3, {"11 12 13 14 C", "C 20 21 22 23", "31 32 33 34 C"}},
    {12, 2, kStrip, {"12 13 14 15 C C"}},
    {13, 1, k5x3, {"C 10 11 12 13", "21 22 23 24 C", "C 30 31 32 33"}},
    {14, 1, k5x3, {"20 C 22 C 24", "30 11 32 13 34", "C 21 C 23 C"}},
    {14, 1, kStrip, kStrip},
    {15, 1, k5x3, {"C 21 C 23 C", "10 31 12 33 14", "20 C 22 C 24"}},
    {15, 1, kStrip, kStrip},
    {16, 1, k4x4, {"C C C C", "C C C C", "C C C C", "C C C C"}},
    {16,
     1,
     k6x6,
     {"C C C C C C", "C C 30 30 C C", "C 30 30 30 30 C", "C 30 30 30 30 C", "C C 30 30 C C", "C C C C C C"}},
    // A wide sign: the colours come down the column left of the middle, the square picture
    // is stretched to 10 x 6.
    {16,
     1,
     k10x6,
     {"C C C C C C C C C C", "C C C C 14 14 14 C C C", "C C 14 14 14 14 14 14 14 C",
      "C C 14 14 14 14 14 14 14 C", "C C C C 14 14 14 C C C", "C C C C C C C C C C"}},
    {17, 1, k4x4, {"21 C C 21", "C C C C", "C C C C", "21 C C 21"}},
    {17,
     1,
     k6x6,
     {"31 31 31 31 31 31", "31 31 C C 31 31", "31 C C C C 31", "31 C C C C 31", "31 31 C C 31 31",
      "31 31 31 31 31 31"}},
    {17,
     1,
     k8x8,
     {"41 41 41 41 41 41 41 41", "41 41 42 42 42 42 41 41", "41 42 42 C C 42 42 41", "41 42 C C C C 42 41",
      "41 42 C C C C 42 41", "41 42 42 C C 42 42 41", "41 41 42 42 42 42 41 41", "41 41 41 41 41 41 41 41"}},
    // ---- Slant
    {18, 1, k5x3, {"20 21 22 23 24", "30 31 32 33 34", "31 32 33 34 C"}},
    {18, 2, k6x4, {"30 31 32 33 34 35", "40 41 42 43 44 45", "30 31 32 33 34 35", "31 32 33 34 35 C"}},
    {18, 1, kStrip, {"11 12 13 14 15 C"}},  // one line: the bottom row takes itself
    {19, 1, k5x3, {"20 21 22 23 24", "30 31 32 33 34", "C 30 31 32 33"}},
    {19, 1, kStrip, {"C 10 11 12 13 14"}},
    {20, 1, k5x3, {"C 10 11 12 13", "10 11 12 13 14", "20 21 22 23 24"}},
    {20, 1, kStrip, {"C 10 11 12 13 14"}},
    {21, 1, k5x3, {"11 12 13 14 C", "10 11 12 13 14", "20 21 22 23 24"}},
    {21, 1, kStrip, {"11 12 13 14 15 C"}},
    // The corner bands are all covered on a sign this small: the last band (7) shows; the
    // scan past column 5 takes column 5.
    {22,
     1,
     kRuns6x6,
     {"7 7 7 7 7 7", "7 7 30 30 7 7", "7 30 30 30 30 7", "7 30 30 30 30 7", "7 7 30 30 7 7", "7 7 7 7 7 7"}},
    {22, 1, {"5 5 5 6 6 7"}, {"7 7 7 7 7 7"}},
    {23,
     1,
     kRuns6x6,
     {"7 7 7 7 7 7", "7 7 C C 7 7", "7 C C C C 7", "7 C C C C 7", "7 7 C C 7 7", "7 7 7 7 7 7"}},
    // ---- Radiate
    {24,
     1,
     k6x6,
     {"C C C C C C", "C 30 30 30 30 C", "C 30 30 30 30 C", "C 30 30 30 30 C", "C 30 30 30 30 C",
      "C C C C C C"}},
    {24,
     1,
     k10x6,
     {"C C C C C C C C C C", "C C 14 14 14 14 14 14 14 C", "C C 14 14 14 14 14 14 14 C",
      "C C 14 14 14 14 14 14 14 C", "C C 14 14 14 14 14 14 14 C", "C C C C C C C C C C"}},
    {25,
     1,
     k6x6,
     {"31 31 31 31 31 31", "31 C C C C 31", "31 C C C C 31", "31 C C C C 31", "31 C C C C 31",
      "31 31 31 31 31 31"}},
    {25,
     1,
     k8x8,
     {"41 41 41 41 41 41 41 41", "41 42 42 42 42 42 42 41", "41 42 C C C C 42 41", "41 42 C C C C 42 41",
      "41 42 C C C C 42 41", "41 42 C C C C 42 41", "41 42 42 42 42 42 42 41", "41 41 41 41 41 41 41 41"}},
    {26, 1, k5x4, {"20 21 22 23 24", "21 22 23 24 C", "21 22 23 24 C", "30 31 32 33 34"}},
    {26, 1, k5x3, {"20 21 22 23 24", "21 22 23 24 C", "21 22 23 24 C"}},
    {26, 1, kStrip, {"11 12 13 14 15 C"}},  // one line: the middle rows take row 0
    {27, 1, k5x4, {"20 21 22 23 24", "C 20 21 22 23", "C 20 21 22 23", "30 31 32 33 34"}},
    {27, 1, kStrip, {"C 10 11 12 13 14"}},
    {28, 1, k6x4, {"C 10 11 14 15 C", "10 11 12 13 14 15", "40 41 42 43 44 45", "C 40 41 44 45 C"}},
    // Odd sizes: column 5 and row 3 of the work frame, just outside the sign, take part.
    {28, 1, k5x3, {"C 10 11 14 S", "10 11 12 13 14", "S S S S S"}},
    {29, 1, k6x4, {"20 21 22 23 24 25", "21 22 C C 23 24", "21 22 C C 23 24", "30 31 32 33 34 35"}},
    {29, 1, kStrip, {"11 12 C C 13 14"}},
    // ---- All ON
    {30, 1, k5x3, {"C C C C C", "C C C C C", "C C C C C"}},
};

// Runs each EffectCase as its own test, named by the generator passed to INSTANTIATE_TEST_SUITE_P.
class LightEffectTable : public ::testing::TestWithParam<EffectCase> {};

TEST_P(LightEffectTable, GivesTheseCellsAndStaysOnTheSign) {
    const EffectCase& c = GetParam();
    const auto before = parse(c.before);
    const auto after = parse(c.after);
    const int h = static_cast<int>(before.size());
    const int w = static_cast<int>(before[0].size());
    auto grid = std::make_unique<CellGrid>();
    // Every one of the grid's kCells is set to the sentinel before the sign is placed at the
    // top-left.
    std::fill_n(grid->data(), CellGrid::kCells, kSentinel);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) grid->at(x, y) = before[static_cast<size_t>(y)][static_cast<size_t>(x)];

    // The effect gets the grid, the sign's width and height, the step and the effect colour, and
    // changes the grid in place.
    lightEffects()[static_cast<size_t>(c.tag)].apply({*grid, w, h, c.step, kC});

    // Comparing rendered text makes a failure print both signs row by row.
    EXPECT_EQ(render(*grid, w, h), render(after)) << "tag " << c.tag << " on " << w << " x " << h;
    // Nothing outside the sign is written, but the row and column just outside it that the
    // Radiate shapes work with.
    const bool pads = c.tag >= 26 && c.tag <= 29;
    // Scans kSide columns and rows 0 to 255, skipping the sign itself.
    for (int x = 0; x < CellGrid::kSide; ++x)
        for (int y = 0; y < 256; ++y) {
            if (x < w && y < h) continue;
            if (pads && (x == w || y == h) && x <= w && y <= h) continue;
            ASSERT_EQ(grid->at(x, y), kSentinel) << "tag " << c.tag << " wrote cell " << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Effects, LightEffectTable, ::testing::ValuesIn(kEffects),
                         [](const ::testing::TestParamInfo<EffectCase>& info) {
                             const EffectCase& c = info.param;
                             // Names look like Tag0_5x3_step1_0; the trailing index keeps rows
                             // with the same tag, size and step apart, since gtest needs each name
                             // to be unique.
                             return "Tag" + std::to_string(c.tag) + "_" +
                                    std::to_string(parse(c.before)[0].size()) + "x" +
                                    std::to_string(c.before.size()) + "_step" + std::to_string(c.step) + "_" +
                                    std::to_string(info.index);
                         });

TEST(LightEffectTable, EveryTagHasARowAndACase) {
    const auto& table = lightEffects();
    // One flag per tag, set by any case in kEffects; the loop then checks that each row's tag
    // matches its index and that it has an apply function.
    std::vector<bool> covered(kLightEffectCount, false);
    for (const EffectCase& c : kEffects) covered[static_cast<size_t>(c.tag)] = true;
    for (int tag = 0; tag < kLightEffectCount; ++tag) {
        EXPECT_EQ(table[static_cast<size_t>(tag)].tag, tag);
        EXPECT_NE(table[static_cast<size_t>(tag)].apply, nullptr);
        EXPECT_TRUE(covered[static_cast<size_t>(tag)]) << "no case for tag " << tag;
    }
}

TEST(LightEffectTable, WhichPressesStepTheColourSequencer) {
    using R = SequencerRule;
    // One rule per tag in table order, six tags per group; the press tests below check IfMove,
    // Never and Always on a few tags.
    const R expected[kLightEffectCount] = {
        R::IfMove, R::IfMove, R::IfMove, R::IfMove, R::Never,  R::Never,   // Move
        R::IfMove, R::IfMove, R::IfMove, R::IfMove, R::Never,  R::Never,   // Doube Side
        R::IfMove, R::IfMove, R::IfMove, R::IfMove, R::IfMove, R::IfMove,  // Cross
        R::Always, R::Always, R::Always, R::Always, R::Always, R::Always,  // Slant
        R::IfMove, R::IfMove, R::Always, R::Always, R::Always, R::Always,  // Radiate
        R::IfMove};                                                        // All ON
    for (int tag = 0; tag < kLightEffectCount; ++tag)
        EXPECT_EQ(lightEffects()[static_cast<size_t>(tag)].sequencer, expected[tag]) << tag;
}

// The slanting circles on a larger sign: the bands of the scan along row 0 show in the corners.
TEST(SlantCircles, CornerBandsFollowTheRunsOfTheTopRow) {
    // Rows below 0 hold red and green 100 with blue y, so a row 0 cell taken from any other row
    // cannot match the red-only values expected.
    auto grid = std::make_unique<CellGrid>();
    const int n = 12;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) grid->at(x, y) = makeColor(100, 100, static_cast<uint8_t>(y));
    // Runs along row 0: 1 1 1 2 2 3 4 ...; the scan paints bands 5..0 in the colours of cells
    // 3, 5, 6, 7, 8 and 9 (2, 3, 4, 5, 6, 7).
    const uint8_t top[n] = {1, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int x = 0; x < n; ++x) grid->at(x, 0) = makeColor(top[x], 0, 0);
    // Tag 22 gets the same kind of arguments as the table cases, on a 12 x 12 sign.
    lightEffects()[22].apply({*grid, n, n, 1, kC});
    // Row 0 of a 12-wide picture: columns 0, 1 and 10, 11 lie in band 2 (colour 5), columns
    // 2, 3 and 8, 9 in band 1 (6), columns 4..7 in band 0 (7); the rings start at row 1.
    const uint8_t expected[n] = {5, 5, 6, 6, 7, 7, 7, 7, 6, 6, 5, 5};
    for (int x = 0; x < n; ++x) EXPECT_EQ(grid->at(x, 0), makeColor(expected[x], 0, 0)) << x;
}

// ---- a press on the document

constexpr Geometry k3x2{3, 2, 5};

// Frame k: every plane byte 16 k + index, prefix bytes 0xA0 + k, 0xB0 + k.
std::unique_ptr<Document> fourFrames() {
    // Three planes of 3 x 2 cells make 18 plane bytes, plus the 2-byte prefix, so each frame is 20
    // bytes and frame k's plane bytes run from 16 k to 16 k + 17.
    auto doc = std::make_unique<Document>(1 << 20);
    doc->createBlank(k3x2);
    doc->setFrameCount(4);
    for (uint32_t k = 0; k < 4; ++k) {
        uint8_t* f = doc->frame(k);
        f[0] = static_cast<uint8_t>(0xA0 + k);
        f[1] = static_cast<uint8_t>(0xB0 + k);
        for (uint32_t i = 0; i < 18; ++i) f[2 + i] = static_cast<uint8_t>(16 * k + i);
    }
    return doc;
}

TEST(PressLightEffect, WithAnEarlierFrameCurrentInsertsAfterItAndKeepsTheLaterFrames) {
    auto doc = fourFrames();
    // A copy of every used byte before the press, used to build the expected store around the
    // inserted frame.
    std::vector<uint8_t> old(doc->frameStore().data(),
                             doc->frameStore().data() + doc->frameStore().usedLength());
    doc->setCurrentFrame(1);
    doc->loadWorkFrame();
    GeneratorFrames frames(*doc);
    EffectColorRow colors;
    colors.effectColor = makeColor(0xE1, 0xE2, 0xE3);
    ASSERT_TRUE(pressLightEffect(*doc, frames, colors, 0, PressSettings{}));  // Move A, step 1

    // Frame 1's planes hold 16 + i at plane byte i (x * 2 + y): red 16..21, green 22..27,
    // blue 28..33. Moved one column left with the colour in column 2.
    const uint32_t size = k3x2.frameSize();
    // The header and frames 0 and 1 stay, then comes the new frame, then old frames 2 and 3, each
    // moved up by one frame.
    std::vector<uint8_t> expected(old.begin(), old.begin() + 20 + 2 * size);
    const uint8_t inserted[20] = {0,  0,                        // prefix
                                  18, 19, 20, 21, 0xE1, 0xE1,   // red
                                  24, 25, 26, 27, 0xE2, 0xE2,   // green
                                  30, 31, 32, 33, 0xE3, 0xE3};  // blue
    expected.insert(expected.end(), inserted, inserted + 20);
    expected.insert(expected.end(), old.begin() + 20 + 2 * size, old.end());
    // The count is at header byte 1 and the used length, little-endian, at bytes 5 to 8: 20 + 5 x
    // 20 = 120 gives 120, 0, 0, 0.
    expected[1] = 5;  // count
    const uint32_t used = 20 + 5 * size;
    for (int i = 0; i < 4; ++i) expected[5 + i] = static_cast<uint8_t>(used >> (8 * i));  // UsedLength
    ASSERT_EQ(doc->frameStore().usedLength(), used);
    EXPECT_EQ(std::vector<uint8_t>(doc->frameStore().data(), doc->frameStore().data() + used), expected);
    // The new frame sits after frame 1 and becomes current.
    EXPECT_EQ(doc->frameCount(), 5);
    EXPECT_EQ(doc->currentFrame(), 2);
    EXPECT_TRUE(doc->modified);
    // The work frame holds the new frame.
    EXPECT_EQ(doc->workFrame().at(2, 1), makeColor(0xE1, 0xE2, 0xE3));
}

TEST(PressLightEffect, ShiftsInTheColourBeforeTheSequencerStep) {
    auto doc = fourFrames();
    // Frame 3 is the last, so each press adds its frame at the end.
    doc->setCurrentFrame(3);
    doc->loadWorkFrame();
    GeneratorFrames frames(*doc);
    EffectColorRow colors;  // LC1 marked, effect colour 255
    colors.panels[1] = 0x00FF00;
    PressSettings s;
    s.colorChangeMove = true;
    s.sequencer.changeStep = 1;
    // Move D shifts right, so the colour enters at column 0. The press shifts in the effect colour
    // 255 first; only then does marked become 1 and panels[1] become the effect colour for the
    // next press.
    ASSERT_TRUE(pressLightEffect(*doc, frames, colors, 1, s));  // Move D
    EXPECT_EQ(doc->workFrame().at(0, 0), 255u);
    EXPECT_EQ(colors.marked, 1);
    EXPECT_EQ(colors.effectColor, 0x00FF00u);
    // The next press shifts in the new colour.
    ASSERT_TRUE(pressLightEffect(*doc, frames, colors, 1, s));
    EXPECT_EQ(doc->workFrame().at(0, 0), 0x00FF00u);
    EXPECT_EQ(doc->workFrame().at(1, 0), 255u);
    // Two presses on four frames give six.
    EXPECT_EQ(doc->frameCount(), 6);
}

TEST(PressLightEffect, TheSequencerStepsByTheEffectsRule) {
    struct Case {
        int tag;
        bool colorChangeMove;
        bool steps;
    };
    // marked moving from 0 to 1 shows that the sequencer stepped; changeStep 1 makes a single step
    // visible.
    const Case cases[] = {
        {0, false, false}, {0, true, true},  // Move A: only with "Move"
        {4, true, false},                    // Move F: never
        {18, false, true},                   // Slant A: always, even with "Fixed"
        {28, false, true}, {30, false, false}, {30, true, true},
    };
    for (const Case& c : cases) {
        auto doc = fourFrames();
        GeneratorFrames frames(*doc);
        EffectColorRow colors;
        PressSettings s;
        s.colorChangeMove = c.colorChangeMove;
        s.sequencer.changeStep = 1;
        ASSERT_TRUE(pressLightEffect(*doc, frames, colors, c.tag, s));
        EXPECT_EQ(colors.marked, c.steps ? 1 : 0) << "tag " << c.tag;
    }
}

TEST(PressLightEffect, RefusedWithoutRoomOrWithoutAUsableSign) {
    // Room for exactly the two frames set below, so every press is refused.
    Document full(20 + 2 * k3x2.frameSize());
    full.createBlank(k3x2);
    full.setFrameCount(2);
    full.workFrame().at(0, 0) = 77;
    GeneratorFrames frames(full);
    EffectColorRow colors;
    PressSettings s;
    s.colorChangeMove = true;
    s.sequencer.changeStep = 1;
    // Tag 30 with colorChangeMove set would step the sequencer, so marked staying 0 shows that the
    // room check comes before any change.
    const Status refused = pressLightEffect(full, frames, colors, 30, s);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, ErrorCode::NoRoom);
    EXPECT_EQ(full.frameCount(), 2);
    EXPECT_EQ(full.workFrame().at(0, 0), 77u);  // the work frame and the colours as they were
    EXPECT_EQ(colors.marked, 0);

    // Without createBlank the document has no sign, so the effects are unusable and the press
    // fails.
    Document none(1 << 16);
    GeneratorFrames noFrames(none);
    EXPECT_FALSE(pressLightEffect(none, noFrames, colors, 0, s));
    EXPECT_FALSE(lightEffectsUsable(none));
    // A sign one cell wide is also unusable, and the refused press leaves its single frame alone.
    Document narrow(1 << 16);
    narrow.createBlank(Geometry{1, 4, 5});
    EXPECT_FALSE(lightEffectsUsable(narrow));
    GeneratorFrames narrowFrames(narrow);
    EXPECT_FALSE(pressLightEffect(narrow, narrowFrames, colors, 0, s));
    EXPECT_EQ(narrow.frameCount(), 1);
}

}  // namespace
}  // namespace glow
