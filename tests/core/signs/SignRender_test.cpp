// The glyph drawer of both sign families: lookup in the fonts, the colour types, outlines,
// shadow and invert bits, on small synthetic fonts drawn in the tests.
#include "core/signs/SignRender.h"

#include <gtest/gtest.h>

#include "core/signs/SignFontFixture.h"
#include "core/signs/fonts/SignFontTables.h"

namespace glow {
namespace {

using testing::columnsOf;
using testing::planeRows;
using testing::Synthetic16;
using testing::Synthetic32;
using Rows = std::vector<std::string>;

// --- lookup ------------------------------------------------------------------------------

struct Lookup16Case {
    const char* name;
    uint8_t persianFont;
    uint8_t englishFont;
    uint8_t code;
    std::vector<uint16_t> expected;
};

class Lookup16 : public ::testing::TestWithParam<Lookup16Case> {};

TEST_P(Lookup16, FillsTheGlyphColumnsOfTheFontInForce) {
    Synthetic16 f;
    f.fonts.set(2, 5, {0x0001, 0x0002});          // beh, class 8
    f.fonts.set(2, 4, {0x0010, 0x0020, 0x0040});  // initial beh, class 0
    f.fonts.set(3, 5, {0x0100});                  // another Persian font
    f.fonts.set(10, 98, {0x000F, 0x00F0});        // "A" in the first English font
    f.fonts.set(13, 180, {0x8000});               // "@" in the last English font
    const Lookup16Case& c = GetParam();
    SignDrawState state = SignDrawState::family16();
    state.persianFont = c.persianFont;
    state.englishFont = c.englishFont;
    SignGlyph16 glyph;
    glyph.columns = {0xDEAD};  // whatever the previous glyph left
    LookupSignGlyph(f.tables(), c.code, state, glyph);
    EXPECT_EQ(glyph.columns, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lookup16,
    ::testing::Values(Lookup16Case{"space_is_four_blank_columns", 2, 10, 0, {0, 0, 0, 0}},
                      Lookup16Case{"class_8_adds_a_gap", 2, 10, 5, {0x0001, 0x0002, 0}},
                      Lookup16Case{"class_0_touches_the_next", 2, 10, 4, {0x0010, 0x0020, 0x0040}},
                      Lookup16Case{"persian_font_in_force", 3, 10, 5, {0x0100, 0}},
                      Lookup16Case{"english_code_minus_97", 2, 10, 98, {0x000F, 0x00F0, 0}},
                      Lookup16Case{"last_english_code_of_last_font", 2, 13, 180, {0x8000, 0}},
                      Lookup16Case{"empty_glyph_has_no_gap", 2, 10, 7, {}},
                      Lookup16Case{"code_above_180_draws_nothing", 2, 10, 181, {}},
                      Lookup16Case{"english_font_above_13_draws_nothing", 2, 14, 98, {}},
                      Lookup16Case{"persian_code_never_reads_an_english_font", 10, 10, 5, {}},
                      Lookup16Case{"english_code_never_reads_a_persian_font", 2, 9, 98, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lookup16Tables, IndexPointingOutsideTheColumnsDrawsNothing) {
    std::vector<uint16_t> index(1303, 0);
    const std::vector<uint16_t> columns = {1, 2, 3};
    index[2 * 97 + 4] = 2;
    index[2 * 97 + 5] = 40;  // glyph 5 of font 2 would run past the columns
    index[2 * 97 + 6] = 1;   // glyph 6 ends before it begins
    SignGlyph16 glyph;
    const SignDrawState state = SignDrawState::family16();
    LookupSignGlyph(SignFonts16{index, columns, {}, {}}, 5, state, glyph);
    EXPECT_TRUE(glyph.columns.empty());
    LookupSignGlyph(SignFonts16{index, columns, {}, {}}, 7, state, glyph);
    EXPECT_TRUE(glyph.columns.empty());
    // A short index table: no entry is read past its end.
    LookupSignGlyph(SignFonts16{std::span(index).first(10), columns, {}, {}}, 180, state, glyph);
    EXPECT_TRUE(glyph.columns.empty());
}

TEST(InlineGraphic, ColumnsOfTheSymbolThenOneBlankColumn) {
    Synthetic16 f;
    f.fonts.setSymbol(0, {0x0003});
    f.fonts.setSymbol(207, {0x1111, 0x2222});
    SignGlyph16 glyph;
    LoadInlineGraphic(f.tables(), 207, glyph);
    EXPECT_EQ(glyph.columns, (std::vector<uint16_t>{0x1111, 0x2222, 0}));
    LoadInlineGraphic(f.tables(), 0, glyph);
    EXPECT_EQ(glyph.columns, (std::vector<uint16_t>{0x0003, 0}));
    for (int n : {208, 255, -1}) {
        LoadInlineGraphic(f.tables(), n, glyph);
        EXPECT_TRUE(glyph.columns.empty()) << n;
    }
}

TEST(InlineGraphic, BuiltInSymbolsAreTheGallerysItems) {
    const SignFonts16 fonts = builtInSignFonts16();
    SignGlyph16 glyph;
    LoadInlineGraphic(fonts, 3, glyph);
    ASSERT_GT(glyph.width(), 1);
    EXPECT_EQ(glyph.columns.back(), 0);
    EXPECT_EQ(static_cast<size_t>(glyph.width() - 1),
              static_cast<size_t>(fonts.symbolIndex[4] - fonts.symbolIndex[3]));
}

// The 32 family: 12 and 16 px glyphs sit in rows 8..23; 24 and 32 px are doubled and smoothed.
TEST(Lookup32, SmallSizesShiftTheFontWordIntoRows8To23) {
    Synthetic32 f;
    f.small.set(0, 5, {0x0004});
    f.large.set(0, 5, {0x8001, 0x0002});
    SignDrawState state = SignDrawState::family32();
    SignGlyph32 glyph;
    state.size = Size12;
    LookupSignGlyph(f.tables(), 5, state, glyph);
    EXPECT_EQ(glyph.columns, (std::vector<uint32_t>{0x0400, 0}));
    state.size = Size16;
    LookupSignGlyph(f.tables(), 5, state, glyph);
    EXPECT_EQ(glyph.columns, (std::vector<uint32_t>{0x00800100, 0x0200, 0}));
}

TEST(Lookup32, DoubledSizesSpreadEachFontPixelOverFourAndSmoothTheSteps) {
    Synthetic32 f;
    // A diagonal rising to the left: the right column has row 1, the left one row 0; and a
    // class-0 form (code 4) so no gap follows.
    f.large.set(0, 4, columnsOf({"#.", ".#"}));
    SignDrawState state = SignDrawState::family32();
    state.size = Size32;
    SignGlyph32 glyph;
    LookupSignGlyph(f.tables(), 4, state, glyph);
    ASSERT_EQ(glyph.width(), 4);
    EXPECT_EQ(planeRows(glyph.columns, glyph.columns, 0, 5),
              (Rows{"33..", "333.", ".333", "..33", "....", "...."}));
    // The mirrored diagonal.
    f.large.set(0, 4, columnsOf({".#", "#."}));
    LookupSignGlyph(f.tables(), 4, state, glyph);
    EXPECT_EQ(planeRows(glyph.columns, glyph.columns, 0, 3), (Rows{"..33", ".333", "333.", "33.."}));
    // Size 24 doubles the 12-px drawing; class 8 adds two blank columns.
    f.small.set(0, 5, columnsOf({"#"}, 2));
    state.size = Size24;
    LookupSignGlyph(f.tables(), 5, state, glyph);
    EXPECT_EQ(glyph.columns, (std::vector<uint32_t>{0x30, 0x30, 0, 0}));
}

TEST(Lookup32, SmoothingLeavesStraightEdgesAndSameColumnPairsAlone) {
    SignGlyph32 glyph;
    glyph.columns = {0x0F0, 0x0F0, 0x0F0, 0x0F0};  // a straight stroke
    SmoothDoubledGlyph(glyph);
    EXPECT_EQ(glyph.columns, (std::vector<uint32_t>{0x0F0, 0x0F0, 0x0F0, 0x0F0}));
    glyph.columns = {0x03, 0x03, 0x30, 0x30};  // a jump, no step between touching rows
    SmoothDoubledGlyph(glyph);
    EXPECT_EQ(glyph.columns, (std::vector<uint32_t>{0x03, 0x03, 0x30, 0x30}));
    glyph.columns = {0x3, 0x3, 0xC, 0xC};
    SmoothDoubledGlyph(glyph);
    EXPECT_EQ(glyph.columns, (std::vector<uint32_t>{0x3, 0x7, 0xE, 0xC}));
}

TEST(Lookup32, MeasureGlyphIsTheWidthLookupGives) {
    const SignFonts32 fonts = builtInSignFonts32();
    SignDrawState state = SignDrawState::family32();
    SignGlyph32 glyph;
    for (int size = Size12; size <= Size32; ++size)
        for (uint8_t table : {uint8_t{0}, uint8_t{5}, uint8_t{8}, uint8_t{10}})
            for (int code = 0; code <= 182; ++code) {
                state.size = static_cast<uint8_t>(size);
                state.persianFont = table < 8 ? table : 0;
                state.englishFont = table >= 8 ? table : 8;
                LookupSignGlyph(fonts, static_cast<uint8_t>(code), state, glyph);
                ASSERT_EQ(MeasureGlyph(fonts, static_cast<uint8_t>(code), state), glyph.width())
                    << "size " << size << " table " << int(table) << " code " << code;
            }
    state.englishFont = 11;  // no such table
    EXPECT_EQ(MeasureGlyph(fonts, 100, state), 0);
    EXPECT_EQ(MeasureGlyph(fonts, 0, state), 4);
}

// --- colour masks ------------------------------------------------------------------------

struct MaskCase {
    uint8_t code;
    uint8_t phase;
    uint32_t a16, b16;
};

TEST(ColourMasks, SixteenRowTable) {
    const MaskCase cases[] = {
        {0, 0, 0xFFFF, 0},       {1, 0, 0, 0xFFFF},       {2, 0, 0xFFFF, 0xFFFF},  {3, 0, 0xFF00, 0x00FF},
        {4, 0, 0x00FF, 0xFF00},  {5, 0, 0xFFFF, 0x00FF},  {6, 0, 0xFFFF, 0xFF00},  {7, 0, 0xFF00, 0xFFFF},
        {8, 0, 0x00FF, 0xFFFF},  {9, 0, 0x00FF, 0xFF00},  {9, 1, 0xFFFF, 0x00FF},  {9, 2, 0xFF00, 0xFFFF},
        {10, 0, 0xFFE0, 0x07FF}, {11, 0, 0xFFE0, 0xF81F}, {12, 0, 0xF81F, 0x07FF}, {13, 0, 0x07FF, 0xF81F},
        {14, 0, 0x07FF, 0xFFE0}, {15, 0, 0xF81F, 0xFFE0}, {16, 0, 0x07FF, 0xF81F}, {16, 1, 0xFFE0, 0x07FF},
        {16, 2, 0xF81F, 0xFFE0}, {17, 1, 0xFFFF, 0xFFFF}, {18, 0, 0, 0xFFFF},      {18, 1, 0xFFFF, 0},
        {18, 2, 0xFFFF, 0xFFFF}, {19, 0, 0, 0},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(colourMasks16(c.code, c.phase), (PlaneMasks{c.a16, c.b16}))
            << int(c.code) << "/" << int(c.phase);
}

TEST(ColourMasks, ThirtyTwoRowHalvesAndBandsBySize) {
    // Halves are the same for every size.
    for (int size = Size12; size <= Size32; ++size) {
        EXPECT_EQ(colourMasks32(3, 0, size), (PlaneMasks{0xFFFF0000u, 0x0000FFFFu}));
        EXPECT_EQ(colourMasks32(9, 1, size), (PlaneMasks{0xFFFFFFFFu, 0x0000FFFFu}));
        EXPECT_EQ(colourMasks32(0, 0, size), (PlaneMasks{0xFFFFFFFFu, 0}));
    }
    struct BandCase {
        int size;
        uint32_t topMiddle, middleBottom, topBottom;
    };
    const BandCase bands[] = {{Size12, 0x0003FC00u, 0x003FC000u, 0x003C3C00u},
                              {Size16, 0x0007FF00u, 0x00FFE000u, 0x00F81F00u},
                              {Size24, 0x000FFFF0u, 0x0FFFF000u, 0x0FF00FF0u},
                              {Size32, 0x001FFFFFu, 0xFFFFF800u, 0xFFE007FFu}};
    for (const BandCase& c : bands) {
        EXPECT_EQ(colourMasks32(10, 0, c.size), (PlaneMasks{c.middleBottom, c.topMiddle})) << c.size;
        EXPECT_EQ(colourMasks32(13, 0, c.size), (PlaneMasks{c.topMiddle, c.topBottom})) << c.size;
        EXPECT_EQ(colourMasks32(15, 0, c.size), (PlaneMasks{c.topBottom, c.middleBottom})) << c.size;
    }
}

// --- colour types on a glyph -------------------------------------------------------------

// A solid block glyph of the given width, all 16 rows lit.
SignGlyph16 block(int width) {
    SignGlyph16 g;
    g.columns.assign(static_cast<size_t>(width), 0xFFFF);
    return g;
}

// One character per column of the glyph's planes at row 0, leftmost (last) column first.
std::string row0(const SignGlyph16& g) { return planeRows(g.planeA, g.planeB, 0, 0).front(); }

TEST(Rainbow2, WidthSevenPhaseByPhase) {
    // Columns run right to left: offsets 0..6 are read from the end of the string.
    struct Case {
        uint8_t phase;
        const char* row;  // leftmost LED first: offset 6 .. offset 0
    };
    const Case cases[] = {
        {0, "3331122"},  // 0-1 Color2, 2-3 Color1, 4-6 Color3
        {1, "1122333"},  // 0-2 Color3, 3-4 Color2, 5-6 Color1
        {2, "2233311"},  // 0-1 Color1, 2-4 Color3, 5-6 Color2
    };
    for (const Case& c : cases) {
        SignGlyph16 g = block(7);
        SignDrawState s = SignDrawState::family16();
        s.rainbowPhase = c.phase;
        ApplyColourType(g, 17, 0, s);
        EXPECT_EQ(row0(g), c.row) << int(c.phase);
        EXPECT_EQ(s.rainbowPhase, (c.phase + 1) % 3);
    }
}

TEST(RainbowPhase, AdvancesOnlyAfterTheFourRainbowCodes) {
    SignDrawState s = SignDrawState::family16();
    SignGlyph16 g = block(3);
    const std::pair<uint8_t, uint8_t> steps[] = {{9, 1},  {0, 1},  {16, 2}, {27, 2},
                                                 {17, 0}, {18, 1}, {9, 2},  {40, 2}};
    for (auto [code, after] : steps) {
        ApplyColourType(g, code, 0, s);
        EXPECT_EQ(s.rainbowPhase, after) << int(code);
    }
    s.startPlay();
    EXPECT_EQ(s.rainbowPhase, 0);
}

TEST(ColourTypes, CodesAbove39DrawNothing) {
    SignGlyph16 g = block(3);
    SignDrawState s = SignDrawState::family16();
    for (int code : {40, 63, 127, 255}) {
        ApplyColourType(g, static_cast<uint8_t>(code), 0, s);
        EXPECT_EQ(g.planeA, (std::vector<uint16_t>(3, 0)));
        EXPECT_EQ(g.planeB, (std::vector<uint16_t>(3, 0)));
    }
}

// A joined letter form: a stroke three rows deep across its columns, an arm on its left.
const Rows kJoined = {
    "#...", "#...", "####", "####", "####",
};

TEST(ThinContour, JoinedLetterHasNoOutlineAtItsJoiningEdge) {
    SignGlyph16 g;
    g.columns = columnsOf(kJoined);
    ComputeContour(g, false, 0);
    EXPECT_EQ(planeRows(g.outline, g.outline, 0, 5), (Rows{"3...", "3...", "3333", "3...", "3333", "...."}));
    // After a glyph with a gap the run starts in column 0 and its first pixel is marked.
    ComputeContour(g, false, 8);
    EXPECT_EQ(planeRows(g.outline, g.outline, 0, 5), (Rows{"3...", "3...", "3333", "3..3", "3333", "...."}));
}

TEST(ThinContour, RunReachingTheBottomRowMarksIt) {
    SignGlyph16 g;
    g.columns = {0xE000, 0xE000, 0xE000};
    ComputeContour(g, false, 8);
    EXPECT_EQ(g.outline, (std::vector<uint16_t>{0xE000, 0xA000, 0xE000}));
}

TEST(BoldContour, AddsALeadingColumnAfterAGlyphWithAGap) {
    SignGlyph16 g;
    g.columns = columnsOf({".##", "#.."}, 1);
    ComputeContour(g, true, 8);
    ASSERT_EQ(g.width(), 4);
    EXPECT_EQ(planeRows(g.columns, g.columns, 0, 3), (Rows{"....", ".33.", "3...", "...."}));
    EXPECT_EQ(planeRows(g.outline, g.outline, 0, 3), (Rows{".33.", "3..3", ".33.", "3..."}));
}

TEST(BoldContour, NoLeadingColumnAfterAJoinedLetterAndNothingPastTheLastColumn) {
    SignGlyph16 g;
    g.columns = columnsOf({"###"}, 0);  // the run reaches both ends of the glyph
    ComputeContour(g, true, 0);
    ASSERT_EQ(g.width(), 3);
    // Nothing above the top row, nothing before column 0 or after the last column.
    EXPECT_EQ(g.outline, (std::vector<uint16_t>{0x0002, 0x0002, 0x0002}));
}

TEST(BoldContour, EmptyGlyphStaysEmpty) {
    SignGlyph16 g;
    ComputeContour(g, true, 8);
    EXPECT_EQ(g.width(), 0);
    EXPECT_TRUE(g.outline.empty());
}

TEST(Shadow, FallsOneRowDownAndOneColumnOn) {
    SignGlyph16 g;
    g.columns = columnsOf({"..#", ".##", "...", "..."});
    ComputeShadow(g);
    EXPECT_EQ(planeRows(g.outline, g.outline, 0, 3), (Rows{"...", "...", "33.", "..."}));
    g.columns = {0x8000};
    ComputeShadow(g);  // column 0 is always empty, and the bottom row's shadow is dropped
    EXPECT_EQ(g.outline, (std::vector<uint16_t>{0}));
}

struct OutlineCase {
    uint8_t code;
    Rows expected;  // rows 0..3
};

TEST(ColourTypes, OutlineAndShadowPlanesPerCode) {
    // A 2 x 2 block in rows 1..2 with a gap column: thin outline = the block, bold outline
    // around it (a leading column after class 8), shadow below and to its left.
    const Rows glyph = {"...", "##.", "##.", "..."};
    const OutlineCase cases[] = {
        {19, {"...", "22.", "22.", "..."}},
        {20, {"...", "33.", "33.", "..."}},
        {21, {"...", "11.", "11.", "..."}},
        {22, {"...", "33.", "33.", "..."}},
        {23, {"...", "11.", "11.", "..."}},
        {24, {"...", "22.", "22.", "..."}},
        {25, {"...", "22.", "22.", "..."}},
        {26, {"...", "11.", "11.", "..."}},
        {27, {"...", "33.", "33.", "..."}},
        // bold: the glyph moves one column on; the outline wraps it except past its last column
        {28, {"22..", "112.", "112.", "22.."}},
        {29, {"33..", "113.", "113.", "33.."}},
        {30, {"11..", "221.", "221.", "11.."}},
        {31, {"33..", "223.", "223.", "33.."}},
        {32, {"22..", "332.", "332.", "22.."}},
        {33, {"11..", "331.", "331.", "11.."}},
        // shadow: the second column's shadow falls under the first; the first's leaves the glyph
        {34, {"...", "22.", "22.", "3.."}},
        {35, {"...", "22.", "22.", "1.."}},
        {36, {"...", "11.", "11.", "3.."}},
        {37, {"...", "11.", "11.", "2.."}},
        {38, {"...", "33.", "33.", "2.."}},
        {39, {"...", "33.", "33.", "1.."}},
    };
    for (const OutlineCase& c : cases) {
        SignGlyph16 g;
        g.columns = columnsOf(glyph);
        SignDrawState s = SignDrawState::family16();
        ApplyColourType(g, c.code, 0, s);
        EXPECT_EQ(planeRows(g.planeA, g.planeB, 0, 3), c.expected) << int(c.code);
    }
}

// --- drawing into the 16 page ------------------------------------------------------------

TEST(DrawGlyph16, InvertBitsFlipEveryColumnOfTheGlyphGapIncluded) {
    SignPage16 page;
    SignDrawState s = SignDrawState::family16();
    SignGlyph16 g;
    g.columns = {0x000F, 0x00F0, 0};  // two columns and the gap
    DrawGlyphInColourMode(g, 0, 0x80, s, page, 96);
    EXPECT_EQ(page.width, 3u);
    EXPECT_EQ(page.a, (std::vector<uint16_t>{0, 0xFFF0, 0xFF0F, 0xFFFF}));
    EXPECT_EQ(page.b, (std::vector<uint16_t>{0, 0, 0, 0}));
    // Invert Color 2 in Color2: plane B flips, plane A stays dark.
    g.columns = {0x000F, 0};
    DrawGlyphInColourMode(g, 1, 0x40, s, page, 96);
    EXPECT_EQ(page.b[4], 0xFFF0);
    EXPECT_EQ(page.b[5], 0xFFFF);
    EXPECT_EQ(page.a[4], 0);
    // Both bits with a colour type that draws nothing: both planes fully lit.
    g.columns = {0x000F};
    DrawGlyphInColourMode(g, 45, 0xC0, s, page, 96);
    EXPECT_EQ(page.a[6], 0xFFFF);
    EXPECT_EQ(page.b[6], 0xFFFF);
    EXPECT_EQ(page.width, 6u);
}

TEST(DrawGlyph16, SpansOfGlyphsThatEndInsideTheDisplay) {
    SignPage16 page;
    SignDrawState s = SignDrawState::family16();
    SignGlyph16 g;
    for (int w : {5, 0, 3, 4, 2}) {
        g.columns.assign(static_cast<size_t>(w), 0x0101);
        DrawGlyphInColourMode(g, 2, 0, s, page, 12);
    }
    // 5 and 3 end at 5 and 8; 4 ends at 12, the display's edge, and is not inside; a glyph of
    // no width is no span.
    EXPECT_EQ(page.glyphWidths, (std::vector<uint16_t>{5, 3}));
    EXPECT_EQ(page.width, 14u);
}

TEST(DrawGlyph16, OutlineBuffersStartAfreshForEachGlyph) {
    SignPage16 page;
    SignDrawState s = SignDrawState::family16();
    SignGlyph16 g;
    g.columns.assign(6, 0xFFFF);
    DrawGlyphInColourMode(g, 28, 0, s, page, 96);
    s.previousClass = 0;
    g.columns = {0x0100};
    DrawGlyphInColourMode(g, 28, 0, s, page, 96);
    // The second glyph: one column, its outline the pixels above and below its dot only.
    ASSERT_EQ(page.width, 8u);
    EXPECT_EQ(page.a[8], 0x0100);
    EXPECT_EQ(page.b[8], 0x0280);
}

// --- drawing into the 32 line ------------------------------------------------------------

TEST(DrawGlyph32, InvertBitsComeFromTheFlagsByteAndFlipTheGapToo) {
    Synthetic32 f;
    f.set(8, 98, {0x0001, 0x0002});  // "A": rows 8 and 9 of the line, then its gap
    struct Case {
        uint8_t flags;
        std::vector<uint32_t> a, b;
    };
    const Case cases[] = {
        {0x00, {0x0100, 0x0200, 0}, {0, 0, 0}},
        {0x80, {~0x0100u, ~0x0200u, ~0u}, {0, 0, 0}},
        {0x40, {0x0100, 0x0200, 0}, {~0u, ~0u, ~0u}},
        {0xC0, {~0x0100u, ~0x0200u, ~0u}, {~0u, ~0u, ~0u}},
    };
    for (const Case& c : cases) {
        SignDrawState s = SignDrawState::family32();
        // FE size font colour flags 0 0, the font byte already a table.
        const uint8_t record[7] = {0xFE, Size16, 8, 0, c.flags, 0, 0};
        applyRecord32(s, record);
        SignLine32 line;
        SignGlyph32 scratch;
        DrawSignGlyph32(f.tables(), 98, s, scratch, line);
        ASSERT_EQ(line.textWidth, 3u);
        EXPECT_EQ(std::vector<uint32_t>(line.a.begin(), line.a.begin() + 3), c.a) << int(c.flags);
        EXPECT_EQ(std::vector<uint32_t>(line.b.begin(), line.b.begin() + 3), c.b) << int(c.flags);
    }
}

TEST(BuiltInFonts, EveryGlyphOfEveryFontRendersInsideItsTables) {
    const SignFonts16 fonts = builtInSignFonts16();
    SignDrawState s = SignDrawState::family16();
    SignGlyph16 g;
    int drawn = 0;
    for (int font = 0; font < kSignFonts16; ++font)
        for (int code = 1; code <= 180; ++code) {
            // The other script's font names no font at all.
            s.persianFont = static_cast<uint8_t>(font < 10 ? font : 99);
            s.englishFont = static_cast<uint8_t>(font >= 10 ? font : 99);
            LookupSignGlyph(fonts, static_cast<uint8_t>(code), s, g);
            if ((font < 10) == (code <= 97)) {
                EXPECT_GT(g.width(), 0) << font << "/" << code;
                ++drawn;
            } else {
                EXPECT_EQ(g.width(), 0) << font << "/" << code;
            }
        }
    EXPECT_EQ(drawn, 10 * 97 + 4 * 83);
}

}  // namespace
}  // namespace glow
