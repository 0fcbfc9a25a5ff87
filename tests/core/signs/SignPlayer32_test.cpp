// The 32-row interpreter: a message's pages spread over its effects, Time and Date giving way
// to Random after the first round, the work areas, the band-plane operations the effects use,
// stops, and programs that end early or lie.
#include "core/signs/SignPlayer32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/signs/SignFontFixture.h"
#include "core/signs/SignPlayerFixture.h"

using namespace glow;
using glow::testing::columnsOf;
using glow::testing::FixedClock;
using glow::testing::LoggingSink;
using glow::testing::Synthetic32;

namespace {

using Bytes = std::vector<uint8_t>;
using Rows = std::vector<std::string>;

constexpr uint8_t G = 1;   // a Persian glyph of the test font: 4 columns, all 16 rows, and a gap
constexpr uint8_t E = 98;  // an English glyph of table 8: the same
constexpr uint8_t Sp = 0;  // space: 4 blank columns

Synthetic32 testFonts() {
    Synthetic32 f;
    const auto block = columnsOf({"####", "####", "####", "####", "####", "####", "####", "####", "####",
                                  "####", "####", "####", "####", "####", "####", "####"});
    f.set(0, G, block);
    f.set(8, E, block);
    return f;
}

// A message of the 16-px font `font` (0 Persian table 0, 9 English table 8), through its end.
Bytes message(const Bytes& codes, uint8_t font = 0) {
    Bytes m = {0xFE, 0x01, font, 0x00, 0x00, 0x00, 0x00};
    m.insert(m.end(), codes.begin(), codes.end());
    m.push_back(0xFF);
    return m;
}

EffectSlot slot(uint8_t code, WorkArea area, uint8_t flags = 0) {
    EffectSlot s;
    s.code = code;
    s.parameter = flags;
    s.area = area;
    return s;
}

Bytes program(const Bytes& msg, const std::vector<EffectSlot>& slots, int width, int height) {
    EffectList32 list;
    for (size_t k = 0; k < slots.size(); ++k) list.store(static_cast<int>(k), slots[k]);
    auto p = BuildProgramPacket32(msg, list, width, height);
    EXPECT_TRUE(p.ok());
    return Bytes(p->bytes.begin(), p->bytes.begin() + static_cast<std::ptrdiff_t>(p->end));
}

// Test routines: the laid-out page copied in and shown; the screen shown as it stands.
void showSource(SignPlayer32& p) {
    p.CopyPlanes(12);
    p.ShowStep();
}
void showScreen(SignPlayer32& p) { p.ShowStep(); }

// Every code shows the laid-out page, but 42, which shows the screen as it stands.
std::vector<SignEffectRow32> testTable() {
    std::vector<SignEffectRow32> rows;
    for (int code = 1; code <= 90; ++code)
        rows.push_back({static_cast<uint8_t>(code), 0, code == 42 ? showScreen : showSource});
    return rows;
}

struct Player32 {
    Synthetic32 fonts = testFonts();
    std::vector<SignEffectRow32> table = testTable();
    Random random{99};
    FixedClock clock;
    SignPlayer32 player{random, clock, fonts.tables()};
    std::vector<int> codes;  // the code dispatched at each picture
    std::vector<int> flags;  // and its flags byte

    Player32(int width, int height) {
        player.setSign(width, height);
        player.effectTable = table;
    }
    void play(const Bytes& packet, LoggingSink& sink, bool recording = false) {
        sink.onShow = [this, chained = sink.onShow] {
            codes.push_back(player.EffectCode);
            flags.push_back(player.CurrentEffectFlags);
            if (chained) chained();
        };
        player.loadProgram(packet);
        player.StopPlay = 0;
        player.GenerateFrames = recording ? 1 : 0;
        player.RunSignProgram(sink);
    }
};

// The rows of a picture that have a lit LED.
std::vector<int> litRows(const Rows& picture) {
    std::vector<int> rows;
    for (size_t y = 0; y < picture.size(); ++y)
        if (picture[y].find_first_not_of('.') != std::string::npos) rows.push_back(static_cast<int>(y));
    return rows;
}
std::vector<int> range(int first, int last) {
    std::vector<int> r;
    for (int k = first; k <= last; ++k) r.push_back(k);
    return r;
}

const WorkArea kWhole48x32{0, 0, 32, 48};

}  // namespace

TEST(SignPlayer32, ThreeLinesOverTwoEffects) {
    // An area 16 columns wide: "GG " fits a line (5 + 5 + 4), a third glyph does not.
    Player32 t(48, 32);
    const WorkArea area{0, 0, 32, 16};
    LoggingSink sink;
    t.play(program(message({G, G, Sp, G, G, Sp, G, G}), {slot(41, area), slot(40, area)}, 48, 32), sink);
    ASSERT_EQ(sink.pictures.size(), 2u);
    EXPECT_EQ(t.codes, (std::vector<int>{41, 40}));
    // The first effect shows the first two lines, one above the other.
    EXPECT_EQ(litRows(sink.pictures[0]), range(0, 31));
    // The second shows the third line in the middle of the area; the play ends.
    EXPECT_EQ(litRows(sink.pictures[1]), range(8, 23));
    // Centred across the area's 16 columns: the line is 10 wide (its gap included).
    EXPECT_EQ(sink.pictures[1][8].substr(0, 16), "....1111.1111...");
    EXPECT_EQ(t.player.PlayDone, 1);
    EXPECT_EQ(sink.delays, (std::vector<int>{801, 801}));
}

TEST(SignPlayer32, FourPagesWithTimeReplayTheListAndTimeBecomesRandom) {
    // One line per page (the area is 16 rows high), four pages, the effects Hold and Time.
    Player32 t(48, 32);
    t.clock.seedValue = 0xC0FFEE;
    const WorkArea area{0, 0, 16, 16};
    LoggingSink sink;
    t.play(program(message({G, G, Sp, G, G, Sp, G, G, Sp, G, G}), {slot(41, area), slot(68, area, 0x0C)}, 48,
                   32),
           sink);
    Random expected(0xC0FFEE);
    const int drawn = RandomEffectTable[expected.next(44)];
    // Time lays out nothing in the first round (the page stays for the next effect) and plays
    // as Random after it, re-seeding the generator from the clock.
    EXPECT_EQ(t.codes, (std::vector<int>{41, 68, 41, drawn, 41}));
    EXPECT_EQ(t.clock.seeds, 1);
    EXPECT_EQ(t.random.seed(), expected.seed());
    ASSERT_EQ(sink.pictures.size(), 5u);
    // Time found the source area cleared; the pages follow each other.
    EXPECT_TRUE(litRows(sink.pictures[1]).empty());
    for (size_t k : {0u, 2u, 3u, 4u}) EXPECT_EQ(litRows(sink.pictures[k]), range(0, 15)) << k;
    EXPECT_EQ(sink.pictures[4][0].substr(0, 16), "....1111.1111...");
}

TEST(SignPlayer32, RandomInTheListIsDrawnEveryTime) {
    Player32 t(48, 32);
    t.clock.seedValue = 5;
    LoggingSink sink;
    t.play(program(message({G}), {slot(62, kWhole48x32), slot(62, kWhole48x32)}, 48, 32), sink);
    Random expected(5);
    const int first = RandomEffectTable[expected.next(44)];
    expected.setSeed(5);
    const int second = RandomEffectTable[expected.next(44)];
    EXPECT_EQ(t.codes, (std::vector<int>{first, second}));
    EXPECT_EQ(t.clock.seeds, 2);
}

TEST(SignPlayer32, AFirstLineTooWideBecomesAMarquee) {
    // Seven glyphs in 16 columns: 3 x 16 - 20 = 28 columns at most; the line ends after six.
    for (auto [font, code] : {std::pair{uint8_t{0}, 80}, std::pair{uint8_t{9}, 81}}) {
        Player32 t(48, 32);
        const uint8_t g = font == 0 ? G : E;
        LoggingSink sink;
        t.play(program(message(Bytes(7, g), font), {slot(41, {0, 0, 16, 16}, 0x0D)}, 48, 32), sink);
        // Persian fonts run to the right, English ones to the left, with no flags; the last
        // glyph is the next page.
        EXPECT_EQ(t.codes, (std::vector<int>{code, 41})) << int(font);
        EXPECT_EQ(t.flags, (std::vector<int>{0, 0x0D})) << int(font);
    }
}

TEST(SignPlayer32, AnEmptyEffectListShowsNothing) {
    Player32 t(48, 32);
    LoggingSink sink;
    t.play(program(message({G}), {}, 48, 32), sink);
    EXPECT_TRUE(sink.pictures.empty());
    EXPECT_TRUE(sink.delays.empty());
    EXPECT_EQ(t.player.PlayDone, 1);
}

TEST(SignPlayer32, EffectsThatNeverFinishTheMessageEndIt) {
    // Move Left draws the text itself; a routine that never sets MessageDone (one not written
    // yet) must not keep the player for ever.
    Player32 t(48, 32);
    std::vector<SignEffectRow32> table = {{66, 0, showScreen}, {41, 0, showSource}};
    t.player.effectTable = table;
    LoggingSink sink;
    t.play(program(message({G, G, Sp, G, G, Sp, G, G}), {slot(66, {0, 0, 16, 16}), slot(41, {0, 0, 16, 16})},
                   48, 32),
           sink);
    EXPECT_EQ(t.codes, (std::vector<int>{66, 41, 66, 41}));
    EXPECT_EQ(t.player.PlayDone, 1);
}

TEST(SignPlayer32, StopDuringThePauseBlanksTheSign) {
    Player32 t(48, 32);
    LoggingSink sink;
    sink.onShow = [&] { sink.stopAsked = true; };
    t.play(program(message({G, G, Sp, G, G, Sp, G, G}), {slot(41, {0, 0, 16, 16})}, 48, 32), sink);
    // The stop is seen right after the first picture; nothing more is laid out.
    ASSERT_EQ(sink.pictures.size(), 2u);
    EXPECT_TRUE(litRows(sink.pictures[1]).empty());
    EXPECT_TRUE(sink.delays.empty());
    EXPECT_EQ(t.player.StopPlay, 1);
    EXPECT_EQ(t.player.PlayDone, 1);
    EXPECT_EQ(t.player.ScreenPlanes.a.get(1, 3), 0);
}

TEST(SignPlayer32, StopAtStepKDuringApplyRecordsKFrames) {
    // Six one-line pages shown by Hold: a stop after picture k leaves k frames.
    for (int k : {1, 3, 6}) {
        Player32 t(48, 32);
        Document doc(1 << 20);
        doc.createBlank({48, 32, 3});
        LoggingSink sink(&doc);
        sink.stopAfterShows = k;
        t.play(program(message({G, G, Sp, G, G, Sp, G, G, Sp, G, G, Sp, G, G, Sp, G, G}),
                       {slot(41, {0, 0, 16, 16})}, 48, 32),
               sink, true);
        EXPECT_EQ(sink.recorder->framesRecorded(), static_cast<uint32_t>(k)) << k;
        EXPECT_EQ(doc.frameCount(), 1 + k);
        EXPECT_TRUE(sink.delays.empty());
    }
}

TEST(SignPlayer32, ScreenKeepsItsPictureFromOnePlayToTheNext) {
    Player32 t(48, 32);
    LoggingSink first;
    t.play(program(message({G}), {slot(41, kWhole48x32)}, 48, 32), first);
    LoggingSink second;
    t.play(program(message({G, G}), {slot(42, kWhole48x32)}, 48, 32), second);
    ASSERT_EQ(second.pictures.size(), 1u);
    EXPECT_EQ(second.pictures[0], first.pictures[0]);
}

TEST(SignPlayer32, ProgramsThatEndEarlyOrLiePlayNothingPastTheirEnd) {
    const Bytes good = program(message({G}), {slot(41, kWhole48x32)}, 48, 32);
    auto played = [](Bytes packet) {
        Player32 t(48, 32);
        LoggingSink sink;
        t.play(packet, sink);
        EXPECT_EQ(t.player.PlayDone, 1);
        return sink.pictures.size();
    };
    EXPECT_EQ(played(good), 1u);
    // A message position holding 0xFD ends the program.
    Bytes graphic = good;
    graphic[40] = 0xFD;
    EXPECT_EQ(played(graphic), 0u);
    // The total length (bytes 2, 3 and 9) cuts the message or its list short.
    for (size_t end : {size_t{40}, size_t{45}, good.size() - 20}) {
        Bytes cut = good;
        cut[2] = static_cast<uint8_t>(end);
        cut[3] = static_cast<uint8_t>(end >> 8);
        cut[9] = 0;
        EXPECT_EQ(played(cut), 0u) << end;
    }
    // A length beyond the packet reads no further than the packet.
    Bytes beyond = good;
    beyond[9] = 0x7F;
    EXPECT_EQ(played(beyond), 1u);
    // Every cut of the packet.
    for (size_t n = 0; n < good.size(); ++n) EXPECT_LE(played(Bytes(good.begin(), good.begin() + n)), 1u);
}

TEST(SignPlayer32, WorkAreasAreClampedToTheSign) {
    struct Case {
        WorkArea in;
        WorkArea out;
    };
    const Case cases[] = {
        {{0, 0, 32, 384}, {0, 0, 32, 384}},      // the whole sign
        {{0, 200, 32, 100}, {0, 200, 32, 201}},  // right before left: one column
        {{0, 200, 32, 200}, {0, 200, 32, 201}},  // no width
        {{0, 400, 32, 500}, {0, 383, 32, 384}},  // beyond the right edge
        {{0, 0, 64, 48}, {0, 0, 32, 48}},        // below the bottom
        {{16, 0, 8, 48}, {16, 0, 24, 48}},       // bottom above top: one band
        {{4, 3, 20, 13}, {0, 3, 16, 13}},        // rows in whole bands
        {{40, 0, 48, 8}, {24, 0, 32, 8}},        // top below the sign: the last band
    };
    for (const Case& c : cases)
        EXPECT_EQ(clampWorkArea(c.in, 384, 32), c.out) << c.in.left << ".." << c.in.right;
}

TEST(SignPlayer32, AWideSignWithAnAreaPastColumn256) {
    // 384 x 32 with the area 200..300: the page lands in those columns only. Run under the
    // sanitizers, it also shows that nothing reads or writes outside the planes.
    Player32 t(384, 32);
    LoggingSink sink;
    t.play(
        program(message({G, G, Sp, G}), {slot(41, {0, 200, 32, 300}), slot(42, {0, 200, 32, 300})}, 384, 32),
        sink);
    ASSERT_EQ(sink.pictures.size(), 2u);
    EXPECT_EQ(sink.pictures[1], sink.pictures[0]);
    // The line is 19 columns (its last glyph's gap leftmost), centred: columns 240..258.
    const std::string& row = sink.pictures[0][12];
    EXPECT_EQ(row.find_first_not_of('.'), 241u);
    EXPECT_EQ(row.find_last_not_of('.'), 258u);

    // Every plane operation over the whole area and one column past each edge.
    SignPlayer32& p = t.player;
    for (int c = 199; c <= 300; ++c) {
        p.ShiftColumnsDown(31, c);
        p.ShiftColumnsUp(0, c);
        p.ShiftAreaRight(c);
        p.ShiftAreaLeft(c);
        for (int size = 0; size < 4; ++size) p.PutColumnPair(size, c, 0xFFFFFFFF, 0x12345678);
    }
    p.ShiftAreaRight(383);
    p.ShiftAreaLeft(383);
    p.ShiftColumnsDown(-1, 383);
    p.CopyPlanes(21);
    p.ClearWorkArea();
    p.ClearSourceArea();
    for (int c = 200; c < 300; ++c) EXPECT_EQ(p.ScreenPlanes.a.get(0, c), 0) << c;
}

TEST(SignPlayer32, ColumnShiftsCarryBetweenBandsAndFeedFromTheSource) {
    // 3 bands; the area is bands 1 and 2 of columns 0..7.
    Player32 t(8, 24);
    SignPlayer32& p = t.player;
    p.area = {8, 0, 24, 8};
    p.ScreenPlanes.a.set(0, 2, 0xFF);  // outside the area: stays
    p.ScreenPlanes.a.set(1, 2, 0x80);  // row 15
    p.ScreenPlanes.b.set(2, 2, 0x01);  // row 16
    p.SourcePlanes.a.set(0, 2, 0x20);  // source row 5
    p.ShiftColumnsDown(5, 2);
    EXPECT_EQ(p.ScreenPlanes.a.get(0, 2), 0xFF);
    EXPECT_EQ(p.ScreenPlanes.a.get(1, 2), 0x01);  // fed at the area's top row from source row 5
    EXPECT_EQ(p.ScreenPlanes.a.get(2, 2), 0x01);  // row 15 carried to row 16
    EXPECT_EQ(p.ScreenPlanes.b.get(2, 2), 0x02);
    p.ShiftColumnsUp(0, 2);  // source row 0 is dark in plane A
    EXPECT_EQ(p.ScreenPlanes.a.get(1, 2), 0x80);
    EXPECT_EQ(p.ScreenPlanes.a.get(2, 2), 0x00);
    EXPECT_EQ(p.ScreenPlanes.b.get(2, 2), 0x01);
    EXPECT_EQ(p.ScreenPlanes.a.get(0, 2), 0xFF);
    // A whole band's row moves out at the bottom and is lost.
    p.ScreenPlanes.c.set(2, 5, 0x80);
    p.ShiftColumnsDown(-1, 5);
    EXPECT_EQ(p.ScreenPlanes.c.get(2, 5), 0x00);
    // Columns move inside the area's bands only.
    p.ScreenPlanes.a.set(1, 3, 0x42);
    p.ScreenPlanes.a.set(0, 3, 0x24);
    p.ShiftAreaRight(3);
    EXPECT_EQ(p.ScreenPlanes.a.get(1, 4), 0x42);
    EXPECT_EQ(p.ScreenPlanes.a.get(0, 4), 0x00);
    p.ShiftAreaLeft(3);
    EXPECT_EQ(p.ScreenPlanes.a.get(1, 3), 0x42);
}

TEST(SignPlayer32, PutColumnCentresTheLineInTheAreaBands) {
    struct Case {
        int areaRows;
        int size;
        std::vector<std::pair<int, uint8_t>> bands;  // band (from the area's top), byte
    };
    const uint32_t bits = 0x44332211;
    const Case cases[] = {
        {32, 1, {{1, 0x22}, {2, 0x33}}},                        // 16 px in 32 rows: rows 8..23
        {48, 0, {{2, 0x22}, {3, 0x33}}},                        // 12 px in 48 rows
        {8, 1, {{0, 0x22}}},                                    // in one band: its top byte only
        {32, 3, {{0, 0x11}, {1, 0x22}, {2, 0x33}, {3, 0x44}}},  // 32 px fill 32 rows
        {16, 2, {{0, 0x22}, {1, 0x33}}},                        // 24 px in 16 rows: the middle
        {96, 3, {{4, 0x11}, {5, 0x22}, {6, 0x33}, {7, 0x44}}},
    };
    for (const Case& c : cases) {
        Player32 t(8, 96);
        SignPlayer32& p = t.player;
        p.area = {0, 0, c.areaRows, 8};
        p.PutColumnPair(c.size, 5, bits, 0);
        for (int band = 0; band < 12; ++band) {
            uint8_t want = 0;
            for (auto [b, v] : c.bands)
                if (b == band) want = v;
            EXPECT_EQ(p.ScreenPlanes.a.get(band, 5), want)
                << c.areaRows << " rows, size " << c.size << ", band " << band;
        }
    }
}

TEST(SignPlayer32, PreviewDrawsTheWholeMessageFromTheRight) {
    Player32 t(48, 32);
    t.player.colours = {0x0000FF, 0x00FF00, 0xFFFFFF};
    auto packet = BuildPreviewPacket32(message({G, Sp, G}), 48, 32);
    ASSERT_TRUE(packet.ok());
    t.player.loadProgram(packet->bytes);
    LoggingSink sink;
    t.player.PlaySignPreview(sink);
    ASSERT_TRUE(sink.strip.has_value());
    const Picture& strip = *sink.strip;
    ASSERT_EQ(strip.width, kPreviewStripWidth32);
    ASSERT_EQ(strip.height, kPreviewStripHeight32);
    // Line column i at x = 765 - i, row r at y = r + 1: the first glyph (columns 0..3, rows
    // 8..23), its gap, the space, the second glyph from column 9.
    EXPECT_EQ(strip.at(765, 9), 0x0000FFu);
    EXPECT_EQ(strip.at(762, 24), 0x0000FFu);
    EXPECT_EQ(strip.at(761, 9), 0u);
    EXPECT_EQ(strip.at(765, 8), 0u);
    EXPECT_EQ(strip.at(756, 9), 0x0000FFu);
    EXPECT_EQ(strip.at(757, 9), 0u);
    EXPECT_TRUE(sink.pictures.empty());
    EXPECT_EQ(t.player.PlayDone, 1);
}
