// "BMP Scroll" and the marquees: step by step on small signs, the number of steps, the picture
// slot found through the program's picture table (and refused when it is not there), stops,
// and the 32 player's own marquee for a first line too wide for its area.
#include "core/signs/SignScrollEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/signs/ProgramPacket.h"
#include "core/signs/SignEffectFixture.h"
#include "core/signs/SignPlayer16.h"
#include "core/signs/SignPlayer32.h"

using namespace glow;
using namespace glow::testing;

namespace {

using Rows = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// A picture slot: width, height, planes, then the bands (per band, plane A's bytes, then plane
// B's).
PictureSlot pictureSlot(int width, int height, int planes, const Bytes& bands) {
    PictureSlot s;
    s.bytes[0] = static_cast<uint8_t>(width);
    s.bytes[1] = static_cast<uint8_t>(height);
    s.bytes[2] = static_cast<uint8_t>(planes);
    std::copy(bands.begin(), bands.end(), s.bytes.begin() + 3);
    return s;
}

// A 16 program of a one-glyph text page with these effects, carrying the slots they use.
Bytes bmpProgram(const std::vector<EffectEntry>& effects, const PictureSlots& slots) {
    EffectList list;
    for (size_t k = 0; k < effects.size(); ++k) list.store(static_cast<int>(k), effects[k]);
    auto p = BuildProgramPacket16({1, 0xFF}, list, slots);
    EXPECT_TRUE(p.ok());
    return Bytes(p->bytes.begin(), p->bytes.begin() + static_cast<std::ptrdiff_t>(p->end));
}

struct Scroll16 {
    Synthetic16 fonts = codeFonts16();
    Random random{3};
    FixedClock clock;
    SignPlayer16 player{random, clock, fonts.tables()};
    explicit Scroll16(int width) { player.DisplayWidth = width; }
    void play(const Bytes& program, LoggingSink& sink) {
        player.loadProgram(program);
        player.StopPlay = 0;
        player.RunSignProgram(sink);
    }
};

Rows blank16(int width) { return Rows(16, std::string(static_cast<size_t>(width), '.')); }

// 3 columns, 8 rows, two planes: A lights row c of column c, B lights row 7 of column 0 and
// every row of column 2.
const PictureSlot kSmall = pictureSlot(3, 8, 2, {0x01, 0x02, 0x04, 0x80, 0x00, 0xFF});

}  // namespace

TEST(BmpScroll, RowsEnterAtTheBottomAndLeaveAtTheTop) {
    PictureSlots slots;
    slots[1] = kSmall;
    Scroll16 t(9);
    LoggingSink sink;
    // Slot 2, speed bits 1: StepDelay(25) after every step.
    t.play(bmpProgram({{80, 0x42}}, slots), sink);
    // 8 rows in, 17 steps out.
    ASSERT_EQ(sink.pictures.size(), 25u);
    // Centred with an even left margin: (9 - 3) / 2 = 3 becomes 2.
    Rows first = blank16(9);
    first[15] = "..1.2....";
    EXPECT_EQ(sink.pictures[0], first);
    Rows second = blank16(9);
    second[14] = "..1.2....";
    second[15] = "...12....";
    EXPECT_EQ(sink.pictures[1], second);
    Rows in = blank16(9);
    in[8] = "..1.2....";
    in[9] = "...12....";
    in[10] = "....3....";
    in[11] = in[12] = in[13] = in[14] = "....2....";
    in[15] = "..2.2....";
    EXPECT_EQ(sink.pictures[7], in);
    // Eight steps later the picture is at the top; after 16 it is gone.
    Rows top = blank16(9);
    std::copy(in.begin() + 8, in.end(), top.begin());
    EXPECT_EQ(sink.pictures[15], top);
    EXPECT_EQ(sink.pictures[23], blank16(9));
    EXPECT_EQ(sink.pictures[24], blank16(9));
    EXPECT_EQ(std::vector<int>(sink.delays.begin(), sink.delays.begin() + 25), std::vector<int>(25, 51));
    // The page is back in the work planes, not shown.
    EXPECT_EQ(t.player.WorkPlanes.a[3], 1);
}

TEST(BmpScroll, OnePlanePicturesLightPlaneAOnly) {
    PictureSlots slots;
    slots[0] = pictureSlot(2, 8, 1, {0xFF, 0x81});
    Scroll16 t(6);
    LoggingSink sink;
    t.play(bmpProgram({{80, 0x01}}, slots), sink);
    ASSERT_EQ(sink.pictures.size(), 25u);
    Rows in = blank16(6);
    in[8] = in[15] = "..11..";
    for (int r = 9; r < 15; ++r) in[static_cast<size_t>(r)] = "..1...";
    EXPECT_EQ(sink.pictures[7], in);
    // Speed bits 0: StepDelay(5).
    EXPECT_EQ(sink.delays[0], 11);
}

TEST(BmpScroll, StepsFollowThePictureHeight) {
    // A picture of 24 rows: 24 rows in, 17 out.
    PictureSlots slots;
    slots[4] = pictureSlot(4, 24, 1, Bytes(12, 0x55));
    Scroll16 t(10);
    LoggingSink sink;
    t.play(bmpProgram({{80, 0x05}}, slots), sink);
    EXPECT_EQ(sink.pictures.size(), 41u);
}

TEST(BmpScroll, APictureWiderThanTheSignShowsTheSignWidthLessTwo) {
    // 12 columns on a 9-column sign: 7 shown from the picture's left, margin (9 - 7) / 2 = 1
    // made even: 0.
    PictureSlots slots;
    slots[2] = pictureSlot(12, 8, 1, Bytes(12, 0x01));
    Scroll16 t(9);
    LoggingSink sink;
    t.play(bmpProgram({{80, 0x03}}, slots), sink);
    ASSERT_EQ(sink.pictures.size(), 25u);
    EXPECT_EQ(sink.pictures[0][15], "1111111..");
}

TEST(BmpScroll, EachEffectScrollsItsOwnSlot) {
    // A program of two effects on slots 1 and 3: the packet carries both pictures and each
    // effect plays its own.
    PictureSlots slots;
    slots[0] = pictureSlot(1, 8, 1, {0x01});
    slots[2] = pictureSlot(1, 8, 1, {0x80});
    Scroll16 t(5);
    LoggingSink sink;
    t.play(bmpProgram({{80, 0x01}, {80, 0x03}}, slots), sink);
    ASSERT_EQ(sink.pictures.size(), 50u);
    EXPECT_EQ(sink.pictures[0][15], "..1..");
    EXPECT_EQ(sink.pictures[7][8], "..1..");
    EXPECT_EQ(sink.pictures[25][15], ".....");
    EXPECT_EQ(sink.pictures[32][15], "..1..");
    // After each effect, the list's delay of 500.
    EXPECT_EQ(sink.delays[25], 1001);
    EXPECT_EQ(sink.delays.back(), 1001);
}

TEST(BmpScroll, ASlotTheProgramDoesNotCarryPlaysNothing) {
    PictureSlots slots;
    slots[0] = kSmall;
    const Bytes good = bmpProgram({{80, 0x01}}, slots);
    const size_t table = good[2] | (good[3] << 8);
    const size_t picture = good[table] | (good[table + 1] << 8);
    struct Case {
        const char* what;
        uint8_t parameter;
        std::function<void(Bytes&)> spoil;
    };
    const std::vector<Case> cases = {
        {"slot 0", 0x00, [](Bytes&) {}},
        {"slot 6", 0x06, [](Bytes&) {}},
        {"slot 7", 0x07, [](Bytes&) {}},
        {"slot not in the table", 0x02, [](Bytes&) {}},
        {"no picture table", 0x01, [](Bytes& p) { p[2] = p[3] = 0xFF; }},
        {"table past the end", 0x01, [](Bytes& p) { p[3] = 0xFE; }},
        {"slot past the end", 0x01, [table](Bytes& p) { p[table + 1] = 0xFE; }},
        {"empty slot", 0x01, [picture](Bytes& p) { p[picture + 2] = 0; }},
        {"three planes", 0x01, [picture](Bytes& p) { p[picture + 2] = 3; }},
        {"height not whole bands", 0x01, [picture](Bytes& p) { p[picture + 1] = 12; }},
        {"height over 160", 0x01, [picture](Bytes& p) { p[picture + 1] = 168; }},
        {"no width", 0x01, [picture](Bytes& p) { p[picture] = 0; }},
        {"bands past the end", 0x01, [picture](Bytes& p) { p.resize(picture + 5); }},
    };
    for (const Case& c : cases) {
        Bytes program = good;
        program[20 + 2 + 1] = c.parameter;
        c.spoil(program);
        Scroll16 t(9);
        LoggingSink sink;
        t.play(program, sink);
        EXPECT_TRUE(sink.pictures.empty()) << c.what;
        EXPECT_EQ(t.player.PlayDone, 1) << c.what;
    }
}

TEST(BmpScroll, AStopEndsTheScroll) {
    PictureSlots slots;
    slots[1] = kSmall;
    Scroll16 t(9);
    LoggingSink sink;
    sink.stopAfterShows = 3;
    t.play(bmpProgram({{80, 0x02}, {80, 0x02}}, slots), sink);
    // Three steps, then the blank sign of a stopped play; the second effect does not start.
    ASSERT_EQ(sink.pictures.size(), 4u);
    EXPECT_EQ(sink.pictures.back(), blank16(9));
}

// ---- the marquees ----

namespace {

// A line given by its columns from its right end (column 0), each a code in rows 8..15 as a
// 16-px line holds it.
SignLine32 testLine(const std::vector<uint32_t>& columnsFromRight) {
    SignLine32 line;
    line.reserveColumns(columnsFromRight.size());
    for (size_t i = 0; i < columnsFromRight.size(); ++i) line.a[i] = columnsFromRight[i] << 8;
    line.textWidth = static_cast<uint32_t>(columnsFromRight.size());
    return line;
}

// Three columns lighting rows 0, 1 and 2, from the line's right end.
const std::vector<uint32_t> kThree = {0x01, 0x02, 0x04};
void rightOfThree(SignPlayer32& p) { playMarquee(p, testLine(kThree), Size16, MarqueeDirection::Right); }
void leftOfThree(SignPlayer32& p) { playMarquee(p, testLine(kThree), Size16, MarqueeDirection::Left); }

struct Marquee32 : CodePlayer32 {
    Marquee32(int width, int height) : CodePlayer32(width, height, 5) {}
};

Rows topRows(const Rows& picture, size_t count) { return Rows(picture.begin(), picture.begin() + count); }

}  // namespace

TEST(Marquee, RightAndLeftStepByStep) {
    // Three line columns through the work area of columns 2..6 of an 8-column sign.
    struct Case {
        SignEffect32 routine;
        std::vector<Rows> firstSteps;  // rows 0..2 of the first four pictures
    };
    const std::vector<Case> cases = {
        {rightOfThree,
         {{"..1.....", "........", "........"},
          {"...1....", "..1.....", "........"},
          {"....1...", "...1....", "..1....."},
          {".....1..", "....1...", "...1...."}}},
        {leftOfThree,
         {{"........", "........", "......1."},
          {"........", "......1.", ".....1.."},
          {"......1.", ".....1..", "....1..."},
          {".....1..", "....1...", "...1...."}}},
    };
    for (const Case& c : cases) {
        Marquee32 t(8, 16);
        const SignEffectRow32 table[] = {{41, 0, c.routine}};
        t.player.effectTable = table;
        LoggingSink sink;
        // Speed 2: StepDelay(45) after each step.
        t.play(message32({1}, 0), {effectSlot(41, {0, 2, 16, 7}, 0x08)}, sink);
        // Sign32Width + TextWidth steps.
        ASSERT_EQ(sink.pictures.size(), 11u);
        for (size_t k = 0; k < c.firstSteps.size(); ++k)
            EXPECT_EQ(topRows(sink.pictures[k], 3), c.firstSteps[k]) << k;
        // Nothing outside the area moves, nothing stays behind.
        for (const Rows& picture : sink.pictures) {
            for (const std::string& row : picture) {
                EXPECT_EQ(row[0], '.');
                EXPECT_EQ(row[1], '.');
                EXPECT_EQ(row[7], '.');
            }
        }
        EXPECT_EQ(sink.pictures.back(), Rows(16, "........"));
        EXPECT_EQ(std::vector<int>(sink.delays.begin(), sink.delays.begin() + 11), std::vector<int>(11, 46));
    }
}

TEST(Marquee, AFirstLineTooWideRunsThroughItsArea) {
    // Sixteen glyphs of two columns in an area 16 wide: the line ends at 30 columns (over
    // 3 x 16 - 20), runs as a marquee, and the last glyph is the next page (Hold). Persian
    // lines run to the right with their first glyph ahead, English lines to the left with
    // their first (leftmost) glyph ahead.
    struct Case {
        uint8_t font;
        uint8_t firstCode;
        int enteringColumn;
    };
    for (const Case c : {Case{0, 1, 0}, Case{9, 98, 15}}) {
        Bytes codes;
        if (c.font == 0)
            codes = {1, 2, 3, 5, 7, 9, 11, 13, 15, 17, 19, 20, 21, 22, 23, 24};
        else  // typed 98..113; the packet holds English runs in display order
            for (uint8_t k = 0; k < 16; ++k) codes.push_back(static_cast<uint8_t>(113 - k));
        Marquee32 t(48, 16);
        LoggingSink sink;
        t.play(message32(codes, c.font), {effectSlot(41, {0, 0, 16, 16}, 0x0C)}, sink);
        // 48 + 30 marquee steps with StepDelay(5) (the marquee takes no flags), then Hold.
        ASSERT_EQ(sink.pictures.size(), 79u) << int(c.font);
        EXPECT_EQ(std::count(sink.delays.begin(), sink.delays.end(), 6), 78) << int(c.font);
        // The first lit column to come in is the first glyph, at the area's entering edge.
        size_t k = 0;
        while (k < 78 && columnWords(sink.pictures[k])[static_cast<size_t>(c.enteringColumn)] == 0) ++k;
        ASSERT_LT(k, 2u) << int(c.font);
        EXPECT_EQ(columnWords(sink.pictures[k])[static_cast<size_t>(c.enteringColumn)], c.firstCode)
            << int(c.font);
        // Nothing outside the area.
        for (size_t p = 0; p < 78; ++p) {
            const auto words = columnWords(sink.pictures[p]);
            for (size_t x = 16; x < 48; ++x) EXPECT_EQ(words[x], 0u) << p;
        }
    }
}

TEST(Marquee, AStopEndsTheMarquee) {
    Marquee32 t(8, 16);
    const SignEffectRow32 table[] = {{41, 0, leftOfThree}};
    t.player.effectTable = table;
    LoggingSink sink;
    sink.stopAfterShows = 4;
    t.play(message32({1}, 0), {effectSlot(41, {0, 0, 16, 8})}, sink);
    // Four steps, then the blank sign of a stopped play.
    ASSERT_EQ(sink.pictures.size(), 5u);
    EXPECT_EQ(sink.pictures.back(), Rows(16, "........"));
    EXPECT_EQ(sink.delays.size(), 3u);
}
