// The text-and-graphics effects 71..79 of both families: how many steps each plays, a step by
// step run of two of them, the frame cycle, the waits, pictures wider than the sign or the
// area, Double Size and Invert Picture, and the gallery pictures the effects load.
#include "core/signs/SignGraphicEffects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/signs/SignEffectFixture.h"
#include "core/signs/SignEffectSteps.h"
#include "core/signs/SignPlayer16.h"
#include "core/signs/SignPlayer32.h"
#include "core/signs/graphics/GraphicGallery.h"

using namespace glow;
using namespace glow::testing;

namespace {

using Rows = std::vector<std::string>;

// A picture of `width` columns and `frames` frames; column i of frame f lights row f in plane A
// and, on two planes, row i in plane B (so every frame and column can be told apart).
PlayGraphic testPicture(int width, int frames, int planes) {
    PlayGraphic g;
    g.width = width;
    g.frames = frames;
    g.planes = planes;
    for (int f = 0; f < frames; ++f) {
        for (int i = 0; i < width; ++i) g.words.push_back(static_cast<uint16_t>(1u << f));
        if (planes == 2)
            for (int i = 0; i < width; ++i) g.words.push_back(static_cast<uint16_t>(1u << (i % 16)));
    }
    return g;
}

const PlayGraphic kColour3x2 = testPicture(3, 2, 2);
const PlayGraphic kMono3x2 = testPicture(3, 2, 1);
const PlayGraphic kWide = testPicture(40, 3, 2);
const PlayGraphic kWideMono = testPicture(40, 3, 1);
// Frame f lights row f of its single column: the frame shown can be read off row by row.
const PlayGraphic kFourFrames = testPicture(1, 4, 1);
// 2 columns, 1 frame: plane A lights rows 0-1 of column 0, plane B rows 0-1 of column 1.
const PlayGraphic kGolden16 = [] {
    PlayGraphic g;
    g.width = 2;
    g.frames = 1;
    g.planes = 2;
    g.words = {0x0003, 0x0000, 0x0000, 0x0003};
    return g;
}();
// 2 columns, 2 frames: frame f lights row f, plane A in column 0 and plane B in column 1.
const PlayGraphic kGolden32 = [] {
    PlayGraphic g;
    g.width = 2;
    g.frames = 2;
    g.planes = 2;
    g.words = {0x0001, 0x0000, 0x0000, 0x0001, 0x0002, 0x0000, 0x0000, 0x0002};
    return g;
}();

template <const PlayGraphic& G>
void play16(SignPlayer16& p) {
    playTextGraphic16(p, G);
}
template <const PlayGraphic& G>
void play32(SignPlayer32& p) {
    playTextGraphic32(p, G);
}

// The rows of the family's table for 71..79 with the picture G in place of the gallery's.
template <const PlayGraphic& G>
std::vector<SignEffectRow16> rows16() {
    std::vector<SignEffectRow16> rows;
    for (int code = 71; code <= 79; ++code)
        rows.push_back({static_cast<uint8_t>(code), findSignEffect16(code)->variant, play16<G>});
    return rows;
}
template <const PlayGraphic& G>
std::vector<SignEffectRow32> rows32() {
    std::vector<SignEffectRow32> rows;
    for (int code = 71; code <= 79; ++code)
        rows.push_back({static_cast<uint8_t>(code), findSignEffect32(code)->variant, play32<G>});
    return rows;
}

struct Graphic16 {
    Random random{7};
    FixedClock clock;
    SignPlayer16 player{random, clock};
    LoggingSink sink;
    std::vector<SignEffectRow16> rows;

    Graphic16(int width, uint16_t colorType, std::vector<SignEffectRow16> table) : rows(std::move(table)) {
        player.DisplayWidth = width;
        player.Sign16ColorType = colorType;
        player.effectTable = rows;
    }
    // A graphic page of these words (page column 1 the last word) with one effect.
    void play(const std::vector<uint16_t>& page, uint8_t code, uint8_t parameter, bool recording = true) {
        player.loadProgram(program16({{graphicPage16(page), {{code, parameter}}, 1, 0}}));
        player.StopPlay = 0;
        player.GenerateFrames = recording ? 1 : 0;
        player.RunSignProgram(sink);
    }
};

Rows top16(Rows top, int width) {
    top.resize(16);
    for (std::string& row : top)
        if (row.empty()) row.assign(static_cast<size_t>(width), '.');
    return top;
}

}  // namespace

TEST(TextGraphic16, StepCountsFollowTheCodeAndTheSign) {
    // w = 3 columns, D = 10, P = 4 page columns, 2 frames.
    const int w = 3, d = 10, pw = 4;
    struct Case {
        int code;
        int colour;
        int mono;
    };
    const std::vector<Case> cases = {
        {71, pw + d - w + 1, pw + d - w + 1},
        {72, w + d + pw, w + d + pw + 1},
        {73, w + d + 1, w + d + 2},
        {74, (w + d + 2 + 1) / 2, w + d + 1},
        {75, pw + d - w + 1, pw + d - w + 1},
        {76, w + d + pw, w + d + pw - 1},
        {77, w + d + 1, w + d + 1},
        {78, w + d + 1, w + d + 1},
        {79, 4 * 2, 4 * 2},
    };
    for (const Case& c : cases) {
        Graphic16 colour(d, 5, rows16<kColour3x2>());
        colour.play({1, 2, 4, 8}, static_cast<uint8_t>(c.code), 0x81);
        EXPECT_EQ(colour.sink.pictures.size(), static_cast<size_t>(c.colour)) << c.code << " colour";
        EXPECT_EQ(colour.sink.records, c.colour) << c.code;
        Graphic16 mono(d, 0, rows16<kMono3x2>());
        mono.play({1, 2, 4, 8}, static_cast<uint8_t>(c.code), 0x81);
        EXPECT_EQ(mono.sink.pictures.size(), static_cast<size_t>(c.mono)) << c.code << " one colour";
    }
}

TEST(TextGraphic16, TextRunsIntoThePictureStepByStep) {
    // Effect 71, 8 columns, page columns 1 (row 1) and 2 (row 0), a 2-column picture.
    Graphic16 t(8, 5, rows16<kGolden16>());
    t.play({0x0001, 0x0002}, 71, 0x81);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"......21", "1.....21"}, {"1.....21", ".1....21"}, {".1....21", "..1...21"},
        {"..1...21", "...1..21"}, {"...1..21", "....1.21"}, {"....1.21", ".....121"},
        {".....121", "......21"}, {"......21", "......21"}, {"......21", "......21"},
    };
    ASSERT_EQ(t.sink.pictures.size(), expected.size());
    for (size_t s = 0; s < expected.size(); ++s)
        EXPECT_EQ(t.sink.pictures[s], top16({expected[s].first, expected[s].second}, 8)) << "step " << s;
    // The centred page is back in the work planes, not shown.
    EXPECT_EQ(t.player.WorkPlanes.a[3], 0x0002);
    EXPECT_EQ(t.player.WorkPlanes.a[4], 0x0001);
}

TEST(TextGraphic16, EachFrameStaysThreeStepsThenTheCycleStartsAgain) {
    Graphic16 t(14, 0, rows16<kFourFrames>());
    t.play({0}, 71, 0x81);
    ASSERT_GE(t.sink.pictures.size(), 13u);
    // The picture is work column 0: the rightmost LED; frame f lights row f.
    for (size_t s = 0; s < 13; ++s) {
        const size_t frame = s / 3 % 4;
        for (size_t row = 0; row < 4; ++row)
            EXPECT_EQ(t.sink.pictures[s][row][13], row == frame ? '1' : '.')
                << "step " << s << " row " << row;
    }
}

TEST(TextGraphic16, PicturesCrossTheSignInBothDirections) {
    // The test picture: frame f lights row f in plane A; plane B lights row i of column i.
    // 73 on a colour sign: the picture enters at the left edge, upright (column 0 leading).
    Graphic16 right(6, 5, rows16<kColour3x2>());
    right.play({0}, 73, 0x81);
    EXPECT_EQ(right.sink.pictures[0][0], "3.....");
    EXPECT_EQ(right.sink.pictures[2][0], "113...");
    EXPECT_EQ(right.sink.pictures[2][1], ".2....");
    EXPECT_EQ(right.sink.pictures[3][1], ".131..");  // frame 1 from step 3 on
    EXPECT_EQ(right.sink.pictures[3][0], "...2..");
    // 77: from the right, mirrored.
    Graphic16 left(6, 5, rows16<kColour3x2>());
    left.play({0}, 77, 0x81);
    EXPECT_EQ(left.sink.pictures[0][0], ".....3");
    EXPECT_EQ(left.sink.pictures[2][0], "...311");
    EXPECT_EQ(left.sink.pictures[2][1], "....2.");
    // 74: two columns a step on a colour sign, one on a one-colour sign; the page (one lit
    // column, centred at LED 3) shows through the picture's dark LEDs.
    Graphic16 over(6, 5, rows16<kColour3x2>());
    over.play({0xFFFF}, 74, 0x81);
    EXPECT_EQ(over.sink.pictures[0][5], "...1..");
    EXPECT_EQ(over.sink.pictures[1][0], "1131..");
    EXPECT_EQ(over.sink.pictures[1][5], "...1..");
    Graphic16 overMono(6, 0, rows16<kMono3x2>());
    overMono.play({0xFFFF}, 74, 0x81);
    EXPECT_EQ(overMono.sink.pictures[1][0], "11.1..");  // exclusive or with the page
    EXPECT_EQ(overMono.sink.pictures[2][0], "1111..");  // and one column on
}

TEST(TextGraphic16, WaitsFollowDoubleSpeedAndTheCode) {
    struct Case {
        uint8_t code;
        uint8_t parameter;
        int wait;  // StepDelay(n): 2n + 1 ms
    };
    for (const Case& c :
         std::vector<Case>{{71, 0x83, 31}, {71, 0x03, 11}, {74, 0x80, 31}, {79, 0x83, 121}, {79, 0x03, 51}}) {
        Graphic16 t(8, 5, rows16<kColour3x2>());
        t.play({1}, c.code, c.parameter, false);
        ASSERT_FALSE(t.sink.delays.empty());
        EXPECT_EQ(t.sink.delays.front(), c.wait) << int(c.code) << " " << int(c.parameter);
        EXPECT_EQ(t.sink.delays.size(), t.sink.pictures.size());
    }
}

TEST(TextGraphic16, PicturesWiderThanTheSignAreClipped) {
    for (uint16_t colorType : {uint16_t{0}, uint16_t{5}}) {
        for (int code = 71; code <= 79; ++code) {
            Graphic16 t(12, colorType, colorType ? rows16<kWide>() : rows16<kWideMono>());
            t.play({1, 2, 3}, static_cast<uint8_t>(code), 0x81);
            for (const Rows& picture : t.sink.pictures) ASSERT_EQ(picture.front().size(), 12u);
            EXPECT_EQ(t.player.PlayDone, 1);
        }
    }
    // 79 starts a picture wider than the sign at its right edge.
    Graphic16 t(12, 5, rows16<kWide>());
    t.play({1}, 79, 0x81);
    EXPECT_EQ(t.sink.pictures[0][0], "111111111113");
}

TEST(TextGraphic16, AStopEndsTheEffect) {
    for (int code = 71; code <= 79; ++code) {
        Graphic16 t(8, 5, rows16<kColour3x2>());
        t.sink.stopAfterShows = 2;
        t.play({1, 2}, static_cast<uint8_t>(code), 0x81);
        // Two steps, then the blank picture of the stopped player.
        EXPECT_EQ(t.sink.pictures.size(), 3u) << code;
    }
}

TEST(TextGraphic16, GalleryPicturesPlayAndMissingOnesPlayNothing) {
    struct Case {
        uint16_t colorType;
        uint8_t parameter;
        bool plays;
    };
    const std::vector<Case> cases = {
        {5, 0x81, true}, {5, 0x80 | 102, true}, {5, 0x80 | 103, false}, {5, 0x80, false},
        {0, 0x81, true}, {0, 0x80 | 99, true},  {0, 0x80 | 100, false},
    };
    for (const Case& c : cases) {
        Random random{1};
        FixedClock clock;
        SignPlayer16 player{random, clock};
        player.DisplayWidth = 64;
        player.Sign16ColorType = c.colorType;
        LoggingSink sink;
        player.loadProgram(program16({{graphicPage16({1, 2}), {{79, c.parameter}}, 1, 0}}));
        player.GenerateFrames = 1;
        player.RunSignProgram(sink);
        EXPECT_EQ(!sink.pictures.empty(), c.plays) << int(c.parameter) << " type " << c.colorType;
    }
}

TEST(PlayGraphic, RecordsLoadAsTheSignShowsThem) {
    // Width 2 (twice is 4: 0b00000100 reversed 0b00100000), 2 frames (0b01000000 reversed).
    const uint16_t widthWord = reverseBits(4);
    const uint16_t onePlane = static_cast<uint16_t>(0x8000 | reverseBits(2));
    const uint16_t twoPlanes = static_cast<uint16_t>(0xC000 | reverseBits(2));
    const std::vector<uint16_t> mono = {widthWord, onePlane, 1, 2, 3, 4};
    const std::vector<uint16_t> colour = {widthWord, twoPlanes, 1, 2, 5, 6, 3, 4, 7, 8};

    auto g = playGraphicFromRecord(colour, true);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->width, 2);
    EXPECT_EQ(g->frames, 2);
    EXPECT_EQ(g->stepCount(), 6);
    EXPECT_EQ(g->words, (std::vector<uint16_t>{1, 2, 5, 6, 3, 4, 7, 8}));
    // A one-plane record on a colour sign lights both planes alike.
    g = playGraphicFromRecord(mono, true);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->words, (std::vector<uint16_t>{1, 2, 1, 2, 3, 4, 3, 4}));
    // A two-plane record on a one-colour sign keeps plane A.
    g = playGraphicFromRecord(colour, false);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->words, (std::vector<uint16_t>{1, 2, 3, 4}));
    // Invert Picture mirrors every plane of every frame.
    g = playGraphicFromRecord(colour, true, true);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->words, (std::vector<uint16_t>{2, 1, 6, 5, 4, 3, 8, 7}));
    // Cut short, or no columns at all.
    EXPECT_FALSE(playGraphicFromRecord(std::vector<uint16_t>(colour.begin(), colour.end() - 1), true));
    EXPECT_FALSE(playGraphicFromRecord(std::vector<uint16_t>{0, onePlane}, true));

    for (int n : {1, 38}) EXPECT_TRUE(loadPlayGraphic32(n, true, false)) << n;
    for (int n : {1, 70}) EXPECT_TRUE(loadPlayGraphic32(n, false, false)) << n;
    for (int n : {0, 39, 255}) EXPECT_FALSE(loadPlayGraphic32(n, true, false)) << n;
    EXPECT_FALSE(loadPlayGraphic32(71, false, false));
}

TEST(DoubleGraphicColumns, EveryRowBecomesTwo) {
    EXPECT_EQ(doubleGraphicRows(0x0000), 0u);
    EXPECT_EQ(doubleGraphicRows(0x0001), 0x3u);
    EXPECT_EQ(doubleGraphicRows(0x8001), 0xC0000003u);
    EXPECT_EQ(doubleGraphicRows(0xFFFF), 0xFFFFFFFFu);
}

// ---- 32 family

namespace {

// The code fonts are made once: making them is most of a small run's time.
const Synthetic32& sharedFonts32() {
    static const Synthetic32 fonts = codeFonts32();
    return fonts;
}

struct Graphic32 {
    Random random{9};
    RunningClock clock;
    SignPlayer32 player{random, clock, sharedFonts32().tables()};
    std::vector<SignEffectRow32> rows;
    LoggingSink sink;
    Graphic32(int width, int height, uint16_t colorType, std::vector<SignEffectRow32> table)
        : rows(std::move(table)) {
        player.setSign(width, height);
        player.Sign32ColorType = colorType;
        player.effectTable = rows;
    }
    void play(const std::vector<uint8_t>& codes, uint8_t code, WorkArea area, uint8_t flags = 0) {
        EffectList32 list;
        list.store(0, effectSlot(code, area, flags));
        auto p = BuildProgramPacket32(message32(codes), list, player.Sign32Width, player.Sign32Height);
        ASSERT_TRUE(p.ok());
        player.loadProgram(std::span<const uint8_t>(p->bytes).first(p->end));
        player.StopPlay = 0;
        player.RunSignProgram(sink);
    }
};

const WorkArea kWhole{0, 0, 32, 24};

}  // namespace

TEST(TextGraphic32, StepCountsFollowTheCodeTheTextAndTheArea) {
    // Sign 24 x 32, area 16 columns wide; picture 3 columns (6 with Double Size), 2 frames.
    const WorkArea area{0, 4, 32, 20};
    const int sign = 24, a = 16;
    for (bool doubled : {false, true}) {
        const int w = doubled ? 6 : 3;
        const uint8_t flags = doubled ? 1 : 0;
        Graphic32 probe(sign, 32, 5, rows32<kColour3x2>());
        probe.player.MessageCopy = message32({5, 6, 7});
        int text = 0;
        for (const auto& g : signfx::movingGlyphs(probe.player, probe.player.MessageCopy))
            text += static_cast<int>(g.a.size());
        ASSERT_GT(text, 0);
        struct Case {
            int code;
            int steps;
        };
        const std::vector<Case> cases = {
            {71, text + sign}, {72, w + text + a + 4}, {73, w + a}, {74, a + w},
            {75, text + sign}, {76, w + text + a + 4}, {77, w + a}, {78, a + w},
            {79, 5 * 2},
        };
        for (const Case& c : cases) {
            for (uint16_t colorType : {uint16_t{0}, uint16_t{5}}) {
                Graphic32 t(sign, 32, colorType, colorType ? rows32<kColour3x2>() : rows32<kMono3x2>());
                t.play({5, 6, 7}, static_cast<uint8_t>(c.code), area, flags);
                EXPECT_EQ(t.sink.pictures.size(), static_cast<size_t>(c.steps))
                    << c.code << (doubled ? " doubled" : "") << " type " << colorType;
                EXPECT_TRUE(t.player.layout.messageDone) << c.code;
            }
        }
    }
}

TEST(TextGraphic32, PictureCentreStepByStep) {
    // 79 in an 8-column area: the picture mirrored, its first column at (8 - 2) / 2 = 3, one
    // frame a step, rows 8..23 of a 32-row area.
    Graphic32 t(8, 32, 5, rows32<kGolden32>());
    t.play({5}, 79, WorkArea{0, 0, 32, 8});
    ASSERT_EQ(t.sink.pictures.size(), 10u);
    for (size_t s = 0; s < 10; ++s) {
        const size_t frame = s % 2;
        for (size_t row = 0; row < 32; ++row) {
            const std::string lit = row == 8 + frame ? "...12..." : "........";
            EXPECT_EQ(t.sink.pictures[s][row], lit) << "step " << s << " row " << row;
        }
    }
}

TEST(TextGraphic32, TextRunsIntoThePictureFromEitherEnd) {
    // 71: the picture upright at the right end, the text entering at the left edge.
    Graphic32 right(8, 16, 5, rows32<kColour3x2>());
    right.play({5}, 71, WorkArea{0, 0, 16, 8});
    // Column 0 of the picture (plane B row 0) at the right edge.
    EXPECT_EQ(right.sink.pictures[0][0].substr(5), "113");
    EXPECT_EQ(right.sink.pictures[0][1].substr(5), ".2.");
    // 75: mirrored at the left end, the text entering at the right edge.
    Graphic32 left(8, 16, 5, rows32<kColour3x2>());
    left.play({5}, 75, WorkArea{0, 0, 16, 8});
    EXPECT_EQ(left.sink.pictures[0][0].substr(0, 3), "311");
}

TEST(TextGraphic32, DoubleSizeFillsTheRowsOfA32RowArea) {
    // One column lit in every row: 3 columns become 6 over all 32 rows; without Double Size
    // rows 8..23 only.
    static const PlayGraphic full = [] {
        PlayGraphic g;
        g.width = 3;
        g.frames = 1;
        g.planes = 1;
        g.words = {0xFFFF, 0xFFFF, 0xFFFF};
        return g;
    }();
    static const auto fullRows = [] {
        std::vector<SignEffectRow32> r;
        r.push_back({79, 8, [](SignPlayer32& p) { playTextGraphic32(p, full); }});
        return r;
    }();
    for (bool doubled : {false, true}) {
        Graphic32 t(16, 32, 0, fullRows);
        t.play({5}, 79, WorkArea{0, 0, 32, 16}, doubled ? 1 : 0);
        ASSERT_FALSE(t.sink.pictures.empty());
        for (size_t row = 0; row < 32; ++row) {
            const bool lit = doubled || (row >= 8 && row < 24);
            EXPECT_EQ(t.sink.pictures[0][row],
                      lit ? (doubled ? ".....111111....." : "......111.......") : std::string(16, '.'))
                << row << (doubled ? " doubled" : "");
        }
    }
}

TEST(TextGraphic32, WaitsFollowTheSpeedAndTheCode) {
    struct Case {
        uint8_t code;
        uint8_t flags;
        int wait;  // StepDelay(n): n + 1 ms
    };
    for (const Case& c : std::vector<Case>{{71, 0x00, 6},
                                           {71, 0x0C, 66},
                                           {74, 0x00, 31},
                                           {78, 0x04, 71},
                                           {79, 0x00, 41},
                                           {79, 0x0C, 161}}) {
        Graphic32 t(16, 32, 5, rows32<kColour3x2>());
        t.play({5}, c.code, kWhole, c.flags);
        ASSERT_FALSE(t.sink.delays.empty());
        EXPECT_EQ(t.sink.delays.front(), c.wait) << int(c.code) << " " << int(c.flags);
    }
}

TEST(TextGraphic32, PicturesWiderThanTheAreaAreClipped) {
    for (uint8_t flags : {uint8_t{0}, uint8_t{1}, uint8_t{3}})
        for (uint16_t colorType : {uint16_t{0}, uint16_t{5}})
            for (int code = 71; code <= 79; ++code) {
                Graphic32 t(24, 16, colorType, colorType ? rows32<kWide>() : rows32<kWideMono>());
                t.play({5, 6}, static_cast<uint8_t>(code), WorkArea{0, 8, 16, 20}, flags);
                // Nothing outside the area's columns 8..19 is ever lit.
                for (const Rows& picture : t.sink.pictures)
                    for (const std::string& row : picture) {
                        ASSERT_EQ(row.substr(0, 8), std::string(8, '.')) << code;
                        ASSERT_EQ(row.substr(20), std::string(4, '.')) << code;
                    }
            }
    // 79 starts a picture wider than its area at the area's left column.
    Graphic32 t(24, 16, 5, rows32<kWide>());
    t.play({5}, 79, WorkArea{0, 8, 16, 20});
    EXPECT_EQ(t.sink.pictures[0][0], "........311111111111....");
}

TEST(TextGraphic32, RecordsInsideAWordNeverReachTheFontLookup) {
    // 75 takes the text word by word from the typing order: a record in the middle of a word
    // switches the font for the glyphs after it and is never drawn itself.
    Graphic32 t(40, 16, 5, rows32<kMono3x2>());
    std::vector<uint8_t> m = message32({5, 6});
    // Insert a record choosing English table 8 (font byte 9) between the two glyphs.
    const std::vector<uint8_t> record = {0xFE, 0x01, 0x09, 0x00, 0x00, 0x00, 0x00};
    m.insert(m.begin() + 8, record.begin(), record.end());
    t.player.MessageCopy = m;
    t.player.TypingOrderCopy = m;
    t.player.setSign(40, 16);
    const auto glyphs = signfx::movingGlyphs(t.player, t.player.TypingOrderCopy);
    ASSERT_EQ(glyphs.size(), 2u);
    for (const auto& g : glyphs)
        for (uint32_t column : g.a) EXPECT_NE(column & 0xFEu << 8, 0xFEu << 8);
}

TEST(TextGraphic32, MissingPicturesPlayNothingAndEndTheMessage) {
    for (uint8_t picture : {uint8_t{0}, uint8_t{39}}) {
        CodePlayer32 t(24, 32, 3);
        t.player.Sign32ColorType = 5;
        LoggingSink sink;
        EffectSlot slot = effectSlot(71, kWhole);
        slot.picture = picture;
        t.play(message32({5}), {slot}, sink);
        EXPECT_TRUE(sink.pictures.empty()) << int(picture);
        EXPECT_EQ(t.player.PlayDone, 1);
    }
    CodePlayer32 t(24, 32, 3);
    t.player.Sign32ColorType = 5;
    LoggingSink sink;
    EffectSlot slot = effectSlot(79, kWhole);
    slot.picture = 38;
    t.play(message32({5}), {slot}, sink);
    EXPECT_FALSE(sink.pictures.empty());
}
