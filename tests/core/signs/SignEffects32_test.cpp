// The 32-row family's transition effects: how many steps each plays on areas of 8 to 96 rows,
// what its steps show on a small sign, that it stays inside its work area, that the page is
// whole at the end, and that a stop ends it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/signs/SignEditing.h"
#include "core/signs/SignEffectsFixture.h"
#include "core/signs/SignFontFixture.h"
#include "core/signs/SignPlayer32.h"
#include "core/signs/SignPlayerFixture.h"

using namespace glow;
using glow::testing::columnsOf;
using glow::testing::CountingSink;
using glow::testing::FixedClock;
using glow::testing::LoggingSink;
using glow::testing::Synthetic32;

namespace {

using Bytes = std::vector<uint8_t>;
using Rows = std::vector<std::string>;

constexpr uint8_t Stairs = 1;  // four columns in rows 0..3, the tall one on the right, and a gap
constexpr uint8_t Block = 2;   // four columns in every row, and a gap

Synthetic32 testFonts() {
    Synthetic32 f;
    Rows stairs = {"####", ".###", "..##", "...#"};
    stairs.resize(16, "....");
    f.set(0, Stairs, columnsOf(stairs));
    f.set(0, Block, columnsOf(Rows(16, "####")));
    // Persian digits 1, 2 and 5 in row 0, as wide as their value; the slash in row 1.
    f.set(0, 72, columnsOf({"#"}));
    f.set(0, 73, columnsOf({"##"}));
    f.set(0, 76, columnsOf({"#####"}));
    f.set(0, 96, columnsOf({".", "#"}));
    return f;
}

// A message in Persian table 0 at 16 px, colour code `colour`, through its end byte.
Bytes message(const Bytes& codes, uint8_t colour = 0) {
    Bytes m = {0xFE, 0x01, 0x00, colour, 0x00, 0x00, 0x00};
    for (uint8_t code : codes) m.push_back(code);
    m.push_back(0xFF);
    return m;
}

// A picture `width` wide and `height` high: the given top rows ("" a dark row), the rest dark.
Rows picture(Rows top, int width = 16, int height = 16) {
    top.resize(static_cast<size_t>(height));
    for (std::string& row : top)
        if (row.empty()) row.assign(static_cast<size_t>(width), '.');
    return top;
}
Rows dark(int width = 16, int height = 16) { return picture({}, width, height); }

// The stairs laid out in the middle of a 16 x 16 sign: the gap at LED 5, the glyph at 6..9.
const Rows kStairsShown =
    picture({"......1111......", ".......111......", "........11......", ".........1......"});

struct Run32 {
    Synthetic32 fonts = testFonts();
    Random random{99};
    FixedClock clock;
    SignPlayer32 player{random, clock, fonts.tables()};

    Run32(int width = 16, int height = 16) { player.setSign(width, height); }

    Bytes program(const Bytes& msg, uint8_t code, uint8_t flags, WorkArea area) {
        EffectList32 list;
        EffectSlot s;
        s.code = code;
        s.parameter = flags;
        s.area = area;
        list.store(0, s);
        auto p = BuildProgramPacket32(msg, list, player.Sign32Width, player.Sign32Height);
        EXPECT_TRUE(p.ok());
        Bytes bytes(p->bytes.begin(), p->bytes.begin() + static_cast<std::ptrdiff_t>(p->end));
        bytes[72 + msg.size() + 1] = 0;  // no pause after the effect
        return bytes;
    }
    WorkArea whole() const { return {0, 0, player.Sign32Height, player.Sign32Width}; }

    // Plays one message with one effect over the whole sign (or `area`), recording.
    template <class Sink>
    void play(Sink& sink, const Bytes& msg, uint8_t code, uint8_t flags = 0, const WorkArea* area = nullptr) {
        player.loadProgram(program(msg, code, flags, area ? *area : whole()));
        player.StopPlay = 0;
        player.GenerateFrames = 1;
        player.RunSignProgram(sink);
    }
    std::vector<Rows> pictures(uint8_t code, uint8_t flags = 0, const Bytes& codes = {Stairs}) {
        LoggingSink sink;
        play(sink, message(codes), code, flags);
        return sink.pictures;
    }
};

int log2Ceil(int n) {
    int k = 0;
    while ((1 << k) < n) ++k;
    return k;
}

struct CountCase {
    int code;
    std::function<int(int rows, int width)> steps;
};
const std::vector<CountCase>& countCases() {
    static const std::vector<CountCase> cases = [] {
        std::vector<CountCase> c;
        auto add = [&](std::initializer_list<int> codes, std::function<int(int, int)> f) {
            for (int code : codes) c.push_back({code, f});
        };
        auto half = [](int, int w) { return w - w / 2; };
        auto width = [](int, int w) { return w; };
        auto rows = [](int r, int) { return r; };
        add({1, 2, 39, 11, 12, 17, 33}, rows);
        add({18}, [](int r, int) { return r / 2; });
        add({3, 4, 13, 14, 22, 23, 32, 36}, half);
        add({5, 6, 7, 8, 9, 10, 15, 16, 19, 20, 21, 34, 35, 37, 38}, width);
        // One turn from 0 to 180: 37 angles and the pause edge-on, or back to 5 centred.
        add({26, 28}, [](int, int) { return 37 + 1; });
        add({27}, [](int, int) { return 37 + 35; });
        add({30, 31, 45, 46}, [](int, int w) { return 4 * w - 3; });
        add({40, 42}, [](int, int) { return 6; });
        add({41}, [](int, int) { return 1; });
        add({50}, [](int, int w) { return log2Ceil(w / 2); });
        add({51}, [](int r, int) { return 8 * r; });
        add({52}, [](int, int) { return 8; });
        add({53, 54}, [](int, int w) { return 8 * ((w + 7) / 8); });
        add({55}, [](int, int) { return 64; });
        return c;
    }();
    return cases;
}

}  // namespace

TEST(SignEffects32, TheLaidOutPageOfTheTests) {
    Run32 run;
    EXPECT_EQ(run.pictures(41), std::vector<Rows>{kStairsShown});
}

TEST(SignEffects32, EveryEffectRecordsAsManyFramesAsItHasSteps) {
    for (int rows : {8, 16, 24, 96})
        for (int width : {48, 384})
            for (const CountCase& c : countCases()) {
                Run32 run(width, rows);
                CountingSink sink;
                run.play(sink, message({Stairs, Block}), static_cast<uint8_t>(c.code));
                EXPECT_EQ(sink.records, c.steps(rows, width))
                    << "code " << c.code << ", " << width << " x " << rows;
                EXPECT_EQ(sink.shows, sink.records) << "code " << c.code;
                EXPECT_EQ(sink.delays, 0);
            }
}

TEST(SignEffects32, TheMoveEffectsRunTheTextOutOfTheArea) {
    // Two glyphs of five columns each, then the sign's width and one more of dark columns.
    for (int code : {66, 67}) {
        Run32 run(48, 16);
        LoggingSink sink;
        run.play(sink, message({Stairs, Block}), static_cast<uint8_t>(code));
        EXPECT_EQ(sink.records, 10 + 48 + 1) << code;
        EXPECT_EQ(sink.pictures.back(), dark(48)) << code;
        EXPECT_EQ(run.player.PlayDone, 1);
    }
}

TEST(SignEffects32, EveryTransitionEndsOnThePage) {
    for (const CountCase& c : countCases()) {
        // Twinkle ends with a row of each band dark; a centred rotation ends at 5 degrees.
        if (c.code == 55 || c.code == 27) continue;
        Run32 run;
        const auto shown = run.pictures(static_cast<uint8_t>(c.code));
        ASSERT_FALSE(shown.empty()) << c.code;
        EXPECT_EQ(shown.back(), kStairsShown) << "code " << c.code;
    }
}

// ---- golden runs on a 16 x 16 sign: first, middle and last pictures

TEST(SignEffects32, RollLeftPushesThePageInFromTheRightEdge) {
    Run32 run;
    const auto shown = run.pictures(5);
    ASSERT_EQ(shown.size(), 16u);
    EXPECT_EQ(shown[0], dark());
    EXPECT_EQ(shown[7], picture({"..............11", "...............1"}));
    EXPECT_EQ(shown[15], kStairsShown);
}

TEST(SignEffects32, CombLikeRollsOddColumnsDownAndEvenColumnsUp) {
    Run32 run;
    const auto shown = run.pictures(39);
    ASSERT_EQ(shown.size(), 16u);
    // After four steps the even columns 6 and 8 show the page's top rows at the bottom.
    EXPECT_EQ(shown[3], picture({"", "", "", "", "", "", "", "", "", "", "", "", "......1.1.......",
                                 "........1.......", "........1.......", ""}));
    EXPECT_EQ(shown[15], kStairsShown);
}

TEST(SignEffects32, WipeOutVerticalGrowsFromTheMiddleRows) {
    Run32 run;
    const auto shown = run.pictures(18);
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0], dark());
    EXPECT_EQ(shown[4], picture({"", "", "", ".........1......"}));
    EXPECT_EQ(shown[7], kStairsShown);
}

TEST(SignEffects32, RotateRightSqueezesThePageTowardsTheAreasRightEdge) {
    Run32 run;
    const auto shown = run.pictures(28, 0x80);  // to "90"
    ASSERT_EQ(shown.size(), 19u + 1);
    EXPECT_EQ(shown[0], kStairsShown);
    EXPECT_EQ(shown[9],
              picture({".........111....", "..........11....", "...........1....", "...........1...."}));
    // Edge-on, the one column left is shown twice.
    EXPECT_EQ(shown[18], dark());
    EXPECT_EQ(shown[19], dark());
}

TEST(SignEffects32, RotateMiddleMirrorsThePagePastNinetyDegrees) {
    Run32 run;
    const auto shown = run.pictures(27, 0x40);  // to "180"
    ASSERT_EQ(shown.size(), 37u);
    EXPECT_EQ(shown[36],
              picture({"......1111......", "......111.......", "......11........", "......1........."}));
}

TEST(SignEffects32, MoveRightBringsEachGlyphInFromTheLeftEdge) {
    Run32 run;
    const auto shown = run.pictures(67);
    ASSERT_EQ(shown.size(), 5u + 16 + 1);
    EXPECT_EQ(shown[0],
              picture({"1...............", "1...............", "1...............", "1..............."}));
    EXPECT_EQ(shown[4],
              picture({".1111...........", "..111...........", "...11...........", "....1..........."}));
    EXPECT_EQ(shown.back(), dark());
    EXPECT_TRUE(run.player.layout.messageDone);
}

TEST(SignEffects32, MoveLeftBringsEachWordFromItsLastGlyph) {
    // One word: the block (typed second) enters first, so it ends up left of the stairs.
    Run32 run;
    const auto shown = run.pictures(66, 0, {Stairs, Block});
    ASSERT_EQ(shown.size(), 10u + 16 + 1);
    EXPECT_EQ(shown[0], dark());  // the block's gap, its last column
    Rows expected = picture({".......1111.1111", ".......1111..111", ".......1111...11", ".......1111....1"});
    std::fill(expected.begin() + 4, expected.end(), ".......1111.....");
    EXPECT_EQ(shown[9], expected);
}

TEST(SignEffects32, MoveLeftBringsANumberWithSeparatorsAsOneWordReadingAsTyped) {
    // "12/5" typed in Persian digits: the number is one word and enters from its left end, so
    // once in it reads 12/5 at the right edge.
    glow::testing::Memo memo(SignFamily::Rows32, AttributeRecord{Size16, 0, 0, 0});
    memo.type(glow::testing::T("12/5"));
    Run32 run;
    LoggingSink sink;
    run.play(sink, memo.display(), 66);
    ASSERT_GE(sink.pictures.size(), 13u);
    EXPECT_EQ(sink.pictures[12], picture({"....1.11...11111", ".........1......"}));
}

TEST(SignEffects32, MoveFeedsWholeColumnsSoNothingTrailsBehind) {
    // A 32-row sign lit up to its right edge in every band; the 16-px text moves through its
    // middle bands, and the old picture moves out with it instead of the entry column's top
    // and bottom bands smearing across the sign.
    Run32 run(20, 32);
    LoggingSink first;
    const Bytes big = {0xFE, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, Block, Block, 0xFF};  // 32 px
    run.play(first, big, 41);
    ASSERT_EQ(first.pictures.at(0)[0].back(), '1');
    LoggingSink moving;
    run.play(moving, message({Stairs}), 66);
    EXPECT_EQ(moving.pictures.back(), dark(20, 32));
}

TEST(SignEffects32, FlowRightStretchesThePageFromTheRightEdge) {
    Run32 run;
    const auto shown = run.pictures(35);
    ASSERT_EQ(shown.size(), 16u);
    EXPECT_EQ(shown[0], dark());
    EXPECT_EQ(shown[6],
              picture({"1111111111......", "1111111111......", "1111111111......", "...1111111......"}));
    EXPECT_EQ(shown[15], kStairsShown);
}

TEST(SignEffects32, BandlookLeftPilesSingleColumnsUpAtTheLeftEdge) {
    Run32 run;
    const auto shown = run.pictures(45);
    ASSERT_EQ(shown.size(), 61u);
    // After 36 steps: page columns 6 and 7 have landed, column 8 travels at LED 11.
    EXPECT_EQ(shown[35], picture({"......11...1....", ".......1...1....", "...........1...."}));
    EXPECT_EQ(shown[60], kStairsShown);
}

TEST(SignEffects32, FlowDownFillsEachRowAndTheRowsAboveIt) {
    Run32 run;
    const auto shown = run.pictures(33);
    ASSERT_EQ(shown.size(), 16u);
    EXPECT_EQ(shown[0], dark());
    EXPECT_EQ(shown[12],
              picture({".........1......", ".........1......", ".........1......", ".........1......"}));
    EXPECT_EQ(shown[15], kStairsShown);
}

TEST(SignEffects32, FlashHoldAndInvert) {
    Run32 flash;
    EXPECT_EQ(flash.pictures(40),
              (std::vector<Rows>{dark(), kStairsShown, dark(), kStairsShown, dark(), kStairsShown}));
    // Invert turns the Color1 plane only: the block in colour 4 is Color1 above, Color2 below.
    Run32 invert;
    LoggingSink sink;
    invert.play(sink, message({Block}, 4), 42);
    ASSERT_EQ(sink.pictures.size(), 6u);
    Rows inverted(16);
    for (int r = 0; r < 16; ++r)
        inverted[static_cast<size_t>(r)] = r < 8 ? "111111....111111" : "1111113333111111";
    EXPECT_EQ(sink.pictures[0], inverted);
    Rows page(16);
    for (int r = 0; r < 16; ++r)
        page[static_cast<size_t>(r)] = r < 8 ? "......1111......" : "......2222......";
    EXPECT_EQ(sink.pictures[1], page);
    EXPECT_EQ(sink.pictures[5], page);
}

TEST(SignEffects32, SparkleSnowSprayAndTwinkle) {
    Run32 sparkle;
    const auto s = sparkle.pictures(52);
    ASSERT_EQ(s.size(), 8u);
    EXPECT_EQ(s[0], picture({".......1........"}));
    Run32 spray;
    const auto p = spray.pictures(53);  // two cells: the pile's first fills in place
    ASSERT_EQ(p.size(), 16u);
    EXPECT_EQ(p[0], dark());
    EXPECT_EQ(p[4], picture({"......11........", ".......1........"}));
    EXPECT_EQ(p[15], kStairsShown);
    Run32 twinkle;
    const auto t = twinkle.pictures(55);
    ASSERT_EQ(t.size(), 64u);
    EXPECT_EQ(t[0],
              picture({"......11.1......", ".......11.......", "........11......", ".........1......"}));
    // The last masked picture stays: a row of each band dark.
    EXPECT_EQ(t[63],
              picture({"......111.......", ".......111......", "........11......", ".........1......"}));
    Run32 snow;
    const auto n = snow.pictures(51);
    ASSERT_EQ(n.size(), 128u);
    EXPECT_EQ(n[0], dark());
}

TEST(SignEffects32, ShrinkStartsMagnifiedAboutTheCentre) {
    Run32 run;
    const auto shown = run.pictures(50);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0],
              picture({"1111111111111111", "....111111111111", "........11111111", "............1111"}));
    EXPECT_EQ(shown[2], kStairsShown);
}

TEST(SignEffects32, EffectsStayInsideTheirWorkArea) {
    // The first play leaves the block across the middle of a 32 x 16 sign; the second plays
    // in the right half only, with Clear Screen: the left half keeps its picture.
    for (int code : {1, 5, 11, 15, 19, 26, 27, 30, 33, 35, 36, 40, 42, 50, 51, 52, 53, 55, 66, 67}) {
        Run32 run(32, 16);
        LoggingSink first;
        run.play(first, message({Block, Block, Block, Block}), 41);
        const Rows before = first.pictures.at(0);
        LoggingSink second;
        const WorkArea right{0, 16, 16, 32};
        run.play(second, message({Stairs}), static_cast<uint8_t>(code), 0x01, &right);
        ASSERT_FALSE(second.pictures.empty()) << code;
        for (const Rows& shown : second.pictures)
            for (size_t r = 0; r < 16; ++r)
                ASSERT_EQ(shown[r].substr(0, 16), before[r].substr(0, 16)) << code;
    }
}

TEST(SignEffects32, AWorkAreaWithItsRightEdgeLeftOfItsLeftEdgeIsOneColumn) {
    // Right 8 left of left 40: the effects play in column 40 alone and light nothing else.
    for (const CountCase& c : countCases()) {
        Run32 run(48, 16);
        LoggingSink sink;
        const WorkArea backwards{0, 40, 16, 8};
        run.play(sink, message({Block}), static_cast<uint8_t>(c.code), 0, &backwards);
        for (const Rows& shown : sink.pictures)
            for (const std::string& row : shown) {
                ASSERT_EQ(row.substr(0, 40), std::string(40, '.')) << c.code;
                ASSERT_EQ(row.substr(41), std::string(7, '.')) << c.code;
            }
    }
}

TEST(SignEffects32, ClearScreenDarkensTheAreaBeforeTheEffect) {
    // Wipe Left over the block: without Clear Screen the block stays where the page has not
    // come yet; with it the area starts dark.
    auto firstStep = [](uint8_t flags) {
        Run32 run;
        LoggingSink first;
        run.play(first, message({Block, Block}), 41);
        LoggingSink second;
        run.play(second, message({Stairs}), 15, flags);
        return second.pictures.at(0);
    };
    EXPECT_EQ(firstStep(0)[8], "....1111.1111...");
    EXPECT_EQ(firstStep(1)[8], std::string(16, '.'));
}

TEST(SignEffects32, AStopEndsTheEffectAfterThatStep) {
    for (int code : {1, 5, 11, 18, 26, 30, 35, 40, 50, 51, 53, 55, 67}) {
        Run32 run(48, 16);
        LoggingSink sink;
        sink.stopAfterShows = 3;
        run.play(sink, message({Stairs, Block}), static_cast<uint8_t>(code));
        EXPECT_EQ(sink.records, 3) << code;
        // The blank display follows.
        EXPECT_EQ(sink.pictures.back(), dark(48)) << code;
        EXPECT_EQ(run.player.PlayDone, 1);
    }
}

TEST(SignEffects32, RandomPlaysOneOfItsEffects) {
    // The clock's seed decides; whatever is drawn ends on the page.
    for (uint32_t seed : {1u, 2u, 3u, 77u, 1000u}) {
        Run32 run;
        run.clock.seedValue = seed;
        const auto shown = run.pictures(62);
        ASSERT_FALSE(shown.empty()) << seed;
        if (run.player.EffectCode != 55) {
            EXPECT_EQ(shown.back(), kStairsShown) << int(run.player.EffectCode);
        }
    }
}

TEST(SignEffects32, SpeedSetsTheWaits) {
    // Simulate: Roll Down at speed 1 waits 40 + 20 (+ 1 ms) a row.
    Run32 run;
    run.player.loadProgram(run.program(message({Stairs}), 1, 0x04, run.whole()));
    run.player.GenerateFrames = 0;
    LoggingSink sink;
    run.player.RunSignProgram(sink);
    EXPECT_EQ(sink.delays, std::vector<int>(16, 61));
}
