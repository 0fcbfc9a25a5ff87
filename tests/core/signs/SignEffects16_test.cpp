// The 16-row family's transition effects: how many steps each plays, what its steps show on a
// small sign, what it starts from, that the page is whole at the end, and that a stop ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/signs/SignPlayer16.h"
#include "core/signs/SignPlayerFixture.h"
#include "core/signs/SignRotateEffects.h"
#include "core/signs/SignWordEffects.h"

using namespace glow;
using glow::testing::FixedClock;
using glow::testing::graphicPage16;
using glow::testing::LoggingSink;
using glow::testing::program16;

namespace {

using Rows = std::vector<std::string>;

// A picture of 16 rows `width` wide: the given top rows ("" a dark row), the rest dark.
Rows picture(Rows top, int width = 8) {
    top.resize(16);
    for (std::string& row : top)
        if (row.empty()) row.assign(static_cast<size_t>(width), '.');
    return top;
}
Rows dark(int width = 8) { return picture({}, width); }

// A staircase of four columns in rows 0..3, its tall column on the right; on an 8-column sign
// it stands in the middle (two dark columns on each side).
const std::vector<uint16_t> kStairs = {0x1, 0x3, 0x7, 0xF};
const Rows kStairsShown = picture({"..1111..", "...111..", "....11..", ".....1.."});
// Two columns lit in every row.
const std::vector<uint16_t> kBar = {0xFFFF, 0xFFFF};
const Rows kBarShown = picture(Rows(16, "...11..."));

struct Run16 {
    Random random{7};
    FixedClock clock;
    SignPlayer16 player{random, clock};
    LoggingSink sink;

    explicit Run16(int width = 8, uint16_t colorType = 5) {
        player.DisplayWidth = width;
        player.Sign16ColorType = colorType;
    }
    // Plays a one-page program with one effect and no pause after it; recording by default.
    const std::vector<Rows>& play(const std::vector<uint16_t>& page, uint8_t code, uint8_t parameter = 0,
                                  bool recording = true) {
        player.loadProgram(program16({{graphicPage16(page), {{code, parameter}}, 1, 0}}));
        player.StopPlay = 0;
        player.GenerateFrames = recording ? 1 : 0;
        player.RunSignProgram(sink);
        return sink.pictures;
    }
};

// Every code of the 16 family built here, with the parameter its run uses (speed 0).
struct CountCase {
    int code;
    uint8_t parameter;
    std::function<int(int width)> steps;
};
int half(int w) { return w - w / 2; }
int log2Ceil(int n) {
    int k = 0;
    while ((1 << k) < n) ++k;
    return k;
}
const std::vector<CountCase>& countCases() {
    static const std::vector<CountCase> cases = [] {
        std::vector<CountCase> c;
        auto add = [&](std::initializer_list<int> codes, uint8_t parameter, std::function<int(int)> f) {
            for (int code : codes) c.push_back({code, parameter, f});
        };
        add({1, 2, 39}, 0, [](int) { return 16; });
        add({3, 4, 13, 14, 22, 23}, 0, half);
        add({5, 6, 7, 8, 9, 10, 15, 16, 19, 20, 21}, 0, [](int w) { return w; });
        // The row wipes show the start screen, then 16 steps.
        add({11, 12, 17, 18}, 0, [](int) { return 17; });
        // One turn from 0 to 180 degrees: 37 angles, a pause at 90 (edge-on rotations) or the
        // way back to 5 degrees (centred ones), then the page once more.
        add({25, 26, 28, 29}, 0, [](int) { return 37 + 1 + 1; });
        add({24, 27}, 0, [](int) { return 37 + 35 + 1; });
        add({30, 31, 45, 46}, 0, [](int w) { return 4 * w - 3 + 1; });
        add({32, 34, 35, 36, 37, 38}, 0, [](int w) { return w; });
        add({33}, 0, [](int) { return 16; });
        add({40, 42}, 0, [](int) { return 6; });
        add({41}, 0, [](int) { return 1; });
        add({43, 44}, 0, [](int) { return 4; });
        add({47}, 0, [](int) { return 36; });
        add({48}, 0, [](int) { return 41; });
        add({49}, 0, [](int) { return 8; });
        add({50}, 0, [](int w) { return log2Ceil(w / 2); });
        add({51}, 0, [](int) { return 128 + 1; });
        add({52}, 0, [](int) { return 8; });
        add({53, 54}, 0, [](int w) { return 8 * ((w + 7) / 8); });
        add({55}, 0, [](int) { return 120 + 1; });
        return c;
    }();
    return cases;
}

}  // namespace

TEST(SignEffects16, EveryEffectRecordsAsManyFramesAsItHasSteps) {
    // A page of 20 columns, narrower than both signs.
    std::vector<uint16_t> page;
    for (int k = 0; k < 20; ++k) page.push_back(static_cast<uint16_t>(0x0F0F << (k % 4)));
    for (int width : {48, 384})
        for (const CountCase& c : countCases()) {
            Run16 run(width);
            run.play(page, static_cast<uint8_t>(c.code), c.parameter);
            EXPECT_EQ(run.sink.records, c.steps(width)) << "code " << c.code << " width " << width;
            EXPECT_EQ(run.sink.pictures.size(), static_cast<size_t>(run.sink.records)) << "code " << c.code;
            EXPECT_TRUE(run.sink.delays.empty()) << "recording never waits, code " << c.code;
        }
}

TEST(SignEffects16, TheMoveEffectsRunThePageThroughTheSign) {
    // "Out of Screen" unchecked (bit 1 set): page width + 1 steps; checked: the sign's width more.
    for (int code : {66, 67}) {
        Run16 kept(48);
        kept.play(std::vector<uint16_t>(20, 0x00FF), static_cast<uint8_t>(code), 0x02);
        EXPECT_EQ(kept.sink.records, 21) << code;
        Run16 out(48);
        out.play(std::vector<uint16_t>(20, 0x00FF), static_cast<uint8_t>(code), 0x00);
        EXPECT_EQ(out.sink.records, 20 + 48 + 1) << code;
        EXPECT_EQ(out.sink.pictures.back(), dark(48)) << "the text has left the sign, code " << code;
    }
}

TEST(SignEffects16, EveryTransitionEndsOnThePage) {
    for (const CountCase& c : countCases()) {
        // Color Cycle ends in its colour bands; Zoom Out ends dark.
        if (c.code == 48 || c.code == 44) continue;
        Run16 run;
        const auto& shown = run.play(kStairs, static_cast<uint8_t>(c.code), c.parameter);
        ASSERT_FALSE(shown.empty()) << c.code;
        EXPECT_EQ(shown.back(), kStairsShown) << "code " << c.code;
    }
}

// ---- golden runs on an 8-column sign: first, middle and last pictures

TEST(SignEffects16, RollLeftPushesThePageInFromTheRightEdge) {
    Run16 run;
    const auto& shown = run.play(kStairs, 5);
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0], dark());  // the margin enters first
    EXPECT_EQ(shown[3], picture({"......11", ".......1"}));
    EXPECT_EQ(shown[7], kStairsShown);
}

TEST(SignEffects16, RollsEnterFromTheirEdges) {
    // Roll Down: the page's bottom row comes in first, at the top.
    Run16 down;
    const auto& d = down.play(kBar, 1);
    EXPECT_EQ(d[0], picture({"...11..."}));
    EXPECT_EQ(d[4], picture(Rows(5, "...11...")));
    // Roll In: both halves move towards the centre, the page's centre columns entering first.
    Run16 in;
    const auto& i = in.play(kStairs, 3);
    ASSERT_EQ(i.size(), 4u);
    EXPECT_EQ(i[1], picture({"11....11", ".1....11", "......11", ".......1"}));
    EXPECT_EQ(i[3], kStairsShown);
    // Roll Left Right: the top rows move left, the bottom rows right.
    Run16 split;
    const auto& s = split.play(kBar, 7);
    EXPECT_EQ(s[0], picture({}));
    Rows top(8, "......11");
    Rows bottom(8, "11......");
    top.insert(top.end(), bottom.begin(), bottom.end());
    EXPECT_EQ(s[4], top);
    EXPECT_EQ(s[7], kBarShown);
}

TEST(SignEffects16, CombLikeRollsNeighbouringColumnsBothWaysAndEndsUpright) {
    Run16 run;
    const auto& shown = run.play(kStairs, 39);
    ASSERT_EQ(shown.size(), 16u);
    // After 4 steps the up-rolling columns (odd work columns: 3 and 5, LEDs 4 and 2) show the
    // page's top rows at the bottom; the down-rolling ones have only taken dark rows.
    EXPECT_EQ(shown[3], picture({"", "", "", "", "", "", "", "", "", "", "", "", "..1.1...", "....1...",
                                 "....1...", "........"}));
    EXPECT_EQ(shown[15], kStairsShown);
}

TEST(SignEffects16, WipeOutVerticalWaitsFourStepsBeforeTheMiddleRows) {
    Run16 run;
    const auto& shown = run.play(kBar, 18);
    ASSERT_EQ(shown.size(), 17u);
    // The start screen and four unchanged steps.
    for (size_t k = 0; k <= 4; ++k) EXPECT_EQ(shown[k], dark()) << k;
    EXPECT_EQ(shown[5], picture({"", "", "", "", "", "", "", "...11...", "...11..."}));
    EXPECT_EQ(shown[12], kBarShown);
    EXPECT_EQ(shown[16], kBarShown);
}

TEST(SignEffects16, RowWipesWaitBeforeEachPicture) {
    // Simulate: the start screen is shown without a wait, each step waits before it is shown.
    Run16 run;
    run.play(kBar, 11, 0x04, false);
    ASSERT_EQ(run.sink.pictures.size(), 17u);
    EXPECT_EQ(run.sink.delays, std::vector<int>(16, 2 * 300 + 1));
}

TEST(SignEffects16, ColumnWipes) {
    // Wipe In double: the edge columns, the ones two further in, then the pairs between.
    Run16 run;
    const auto& shown = run.play(kStairs, 22);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], dark());
    EXPECT_EQ(shown[1], picture({"..1..1..", ".....1..", ".....1..", ".....1.."}));
    EXPECT_EQ(shown[2], shown[1]);
    EXPECT_EQ(shown[3], kStairsShown);
    // Wipe Left Right: the right edge takes the top half, the left edge the bottom half.
    Run16 split;
    const auto& s = split.play(kBar, 19);
    Rows expected(8, "....1...");
    Rows bottom(8, "...1....");
    expected.insert(expected.end(), bottom.begin(), bottom.end());
    EXPECT_EQ(s[3], expected);
    EXPECT_EQ(s[7], kBarShown);
}

TEST(SignEffects16, RotateRightSqueezesThePageTowardsItsEdge) {
    // One turn from 0 to "90": angles 0..90, the dark pause, the page again.
    Run16 run;
    const auto& shown = run.play(kStairs, 28, 0x80);
    ASSERT_EQ(shown.size(), 19u + 1 + 1);
    EXPECT_EQ(shown[0], kStairsShown);
    // 45 degrees (factor 177): the columns 2, 3 and 5 from the right edge stay, at 1, 2 and 3.
    EXPECT_EQ(shown[9], picture({"....111.", ".....11.", ".....11.", "......1."}));
    EXPECT_EQ(shown[18], dark());  // edge-on: only the dark edge column is left
    EXPECT_EQ(shown[19], dark());
    EXPECT_EQ(shown[20], kStairsShown);
}

TEST(SignEffects16, CentredRotationsShowThePageMirroredPastNinetyDegrees) {
    // Rotate Middle from 0 to "180": at 180 degrees the halves have changed sides.
    Run16 run;
    const auto& shown = run.play(kStairs, 27, 0x40);
    ASSERT_EQ(shown.size(), 37u + 1);
    EXPECT_EQ(shown[36], picture({"..1111..", "..111...", "..11....", "..1....."}));
    // Rotate Center about the middle rows: upside down at 180.
    Run16 centre;
    const auto& c = centre.play(kStairs, 24, 0x40);
    EXPECT_EQ(c[36], picture({"", "", "", "", "", "", "", "", "", "", "", "", ".....1..", "....11..",
                              "...111..", "..1111.."}));
    EXPECT_EQ(c.back(), kStairsShown);
}

TEST(SignEffects16, RotationAnglesFollowTheParameterByte) {
    auto range = [](int from, int to, int step) {
        std::vector<int> v;
        for (int a = from;; a += step) {
            v.push_back(a);
            if (a == to) break;
        }
        return v;
    };
    struct Case {
        uint8_t parameter;
        bool centred;
        std::vector<int> angles;
    };
    std::vector<int> full = range(0, 180, 5);
    const std::vector<int> back = range(175, 5, -5);
    std::vector<int> fullTurn = full;
    fullTurn.insert(fullTurn.end(), back.begin(), back.end());
    std::vector<int> halfTurnBack = {180};
    halfTurnBack.insert(halfTurnBack.end(), back.begin(), back.end());
    const Case cases[] = {
        {0x00, false, full},               // 0 to "360": 0..180
        {0x00, true, fullTurn},            // centred: and back to 5
        {0x40, false, range(0, 90, 5)},    // "180" is 90 edge-on
        {0x40, true, full},                // and 180 centred
        {0x80, true, range(0, 90, 5)},     // "90"
        {0x90, false, {90}},               // start 90, end "90"
        {0xA0, true, range(180, 90, -5)},  // start 180 above end "90": counting down
        {0x20, true, halfTurnBack},        // start 180 to "360"
        {0x20, false, range(90, 180, 5)},  // start "180" edge-on is 90
    };
    for (const Case& c : cases)
        EXPECT_EQ(rotationAngles(c.parameter, c.centred), c.angles) << int(c.parameter) << " " << c.centred;
    EXPECT_EQ(rotateFactor(0, false), 250);
    EXPECT_EQ(rotateFactor(95, false), 20);
    EXPECT_EQ(rotateFactor(95, true), -20);
    EXPECT_EQ(rotateFactor(180, true), -250);
    // Outside 0..180 the table is never read past its ends.
    EXPECT_EQ(rotateFactor(-5, false), 250);
    EXPECT_EQ(rotateFactor(400, true), -250);
}

TEST(SignEffects16, RotationsRepeatAndPauseEdgeOn) {
    // Two turns of Rotate Up to "90" at speed 1: 19 angles twice, each with its pause of
    // 1000 + 1000 after the 20 of the angle at 90.
    Run16 run;
    run.play(kStairs, 29, 0x80 | 0x04 | 0x01, false);
    EXPECT_EQ(run.sink.pictures.size(), 2u * (19 + 1) + 1);
    EXPECT_EQ(std::count(run.sink.delays.begin(), run.sink.delays.end(), 2 * 2000 + 1), 2);
    EXPECT_EQ(std::count(run.sink.delays.begin(), run.sink.delays.end(), 2 * 20 + 1), 2 * 19);
}

TEST(SignEffects16, MoveLeftFeedsThePageFromItsLeftmostColumn) {
    // "Out of Screen" unchecked: the page's first columns stay on the sign.
    Run16 run;
    const auto& shown = run.play(kStairs, 66, 0x02);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0], picture({".......1"}));
    EXPECT_EQ(shown[2], picture({".....111", "......11", ".......1"}));
    EXPECT_EQ(shown[4], picture({"...1111.", "....111.", ".....11.", "......1."}));
    // Move Right feeds the page's first column (its rightmost) first, at the left edge.
    Run16 right;
    const auto& r = right.play(kStairs, 67, 0x02);
    EXPECT_EQ(r[0], picture({"1.......", "1.......", "1.......", "1......."}));
    EXPECT_EQ(r[4], picture({".1111...", "..111...", "...11...", "....1..."}));
}

TEST(SignEffects16, MoveStartsFromThePreviousPictureUnlessClearScreen) {
    // Two pages: the bar shown as it stands, then the stairs moving in over it.
    auto play = [](uint8_t parameter) {
        Run16 run;
        run.player.loadProgram(program16(
            {{graphicPage16(kBar), {{41, 0}}, 1, 0}, {graphicPage16(kStairs), {{66, parameter}}, 1, 0}}));
        run.player.GenerateFrames = 1;
        run.player.RunSignProgram(run.sink);
        return run.sink.pictures.at(1);
    };
    Rows overBar(16, "..11....");
    overBar[0] = "..11...1";
    EXPECT_EQ(play(0x02), overBar);
    EXPECT_EQ(play(0x03), picture({".......1"}));
}

TEST(SignEffects16, FlowAndElasticContractIntoPlace) {
    Run16 flow;
    const auto& f = flow.play(kStairs, 35);  // Flow Right
    ASSERT_EQ(f.size(), 8u);
    EXPECT_EQ(f[0], picture({"11111...", "11111...", "11111...", "..111..."}));
    EXPECT_EQ(f[4], picture({"111111..", "111111..", "....11..", ".....1.."}));
    EXPECT_EQ(f[7], kStairsShown);
    // Elastic Left: from the left edge, page column c repeated c - a + 1 times.
    Run16 elastic;
    const auto& e = elastic.play(kStairs, 37);
    EXPECT_EQ(e[2], picture({"..111111", "...11111", ".....111"}));
}

TEST(SignEffects16, BandlookAndFlowBlockPileThePageUpAtTheFarEdge) {
    Run16 band;
    const auto& b = band.play(kStairs, 45);  // Bandlook Left
    ASSERT_EQ(b.size(), 30u);
    EXPECT_EQ(b[0], dark());
    EXPECT_EQ(b[12], picture({"..1...1.", "......1."}));
    EXPECT_EQ(b[29], kStairsShown);
    Run16 block;
    const auto& k = block.play(kStairs, 30);  // Flow Block Left
    EXPECT_EQ(k[12], picture({"..111111", "......11"}));
    EXPECT_EQ(k[29], kStairsShown);
}

TEST(SignEffects16, FlowDownFillsEachRowAndEveryRowAboveIt) {
    Run16 run;
    const auto& shown = run.play(kStairs, 33);
    ASSERT_EQ(shown.size(), 16u);
    EXPECT_EQ(shown[0], dark());
    EXPECT_EQ(shown[12], picture({".....1..", ".....1..", ".....1..", ".....1.."}));
    EXPECT_EQ(shown[13], picture({"....11..", "....11..", "....11..", ".....1.."}));
    EXPECT_EQ(shown[15], kStairsShown);
    // A lit bottom row fills whole columns at once.
    Run16 bar;
    EXPECT_EQ(bar.play(kBar, 33)[0], kBarShown);
}

TEST(SignEffects16, FlashInvertAndZoom) {
    Run16 flash;
    const auto& f = flash.play(kStairs, 40);
    EXPECT_EQ(f, (std::vector<Rows>{dark(), kStairsShown, dark(), kStairsShown, dark(), kStairsShown}));

    Run16 invert;
    const auto& i = invert.play(kStairs, 42);
    ASSERT_EQ(i.size(), 6u);
    Rows inverted = picture({"33222233", "33322233", "33332233", "33333233"});
    std::fill(inverted.begin() + 4, inverted.end(), "33333333");
    EXPECT_EQ(i[0], inverted);
    EXPECT_EQ(i[1], kStairsShown);
    EXPECT_EQ(i[4], inverted);

    // Zoom on the bar: half size keeps every second column about the centre and rows 0, 2, 4,
    // 6, 9, 11, 13 and 15 in rows 4..11.
    Run16 zoom;
    const auto& z = zoom.play(kBar, 43);
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0], dark());
    EXPECT_EQ(z[1], picture({"", "", "", "", "", "", "...1....", "...1....", "...1....", "...1...."}));
    EXPECT_EQ(z[2], picture({"", "", "", "", "...1....", "...1....", "...1....", "...1....", "...1....",
                             "...1....", "...1....", "...1...."}));
    EXPECT_EQ(z[3], kBarShown);
    Run16 out;
    const auto& o = out.play(kBar, 44);
    EXPECT_EQ(o.front(), kBarShown);
    EXPECT_EQ(o.back(), dark());
    // Zoom Out puts the page back unseen: the next effect starts from it.
    EXPECT_EQ(out.player.WorkPlanes.a[3], 0xFFFF);
}

TEST(SignEffects16, SparkleLightsEachColumnFromItsOwnRow) {
    Run16 run;
    const auto& shown = run.play(kStairs, 52);
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0], picture({"", "....1..."}));
    EXPECT_EQ(shown[3], picture({"....1...", "...11...", "", ".....1.."}));
    EXPECT_EQ(shown[7], kStairsShown);
}

TEST(SignEffects16, SnowFlakesFallFromTheirColumnsOfTheGroup) {
    Run16 run;
    const auto& shown = run.play(kBar, 51);
    ASSERT_EQ(shown.size(), 129u);
    // Step 0 drops a flake in work column 3 (LED 4), step 2 one in work column 4 (LED 3).
    EXPECT_EQ(shown[0], picture({"....1..."}));
    EXPECT_EQ(shown[2], picture({"...1....", "", "....1..."}));
    // Before the last step the pile is the page but for the flakes still in the air.
    EXPECT_EQ(shown[127], kBarShown);
}

TEST(SignEffects16, SprayRevealsTheLastCellSliceBySlice) {
    // On 8 columns the only cell is the last: its slices appear in place.
    Run16 run;
    const auto& shown = run.play(kBar, 53);
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0], picture({"", "", "", "", "", "...11...", "", "", "", "", "", "", "", "...11..."}));
    EXPECT_EQ(shown[7], kBarShown);
}

TEST(SignEffects16, SprayPilesCellsUpAtTheFarEdge) {
    // 24 columns: three cells. The first cell's eight slices arrive after 3 + 6 steps.
    Run16 run(24);
    std::vector<uint16_t> full(24, 0xFFFF);
    const auto& shown = run.play(full, 54);  // Sprey Right: the pile grows from the right edge
    ASSERT_EQ(shown.size(), 24u);
    auto litAt = [](const Rows& p, size_t x) {
        for (const std::string& row : p)
            if (row[x] != '.') return true;
        return false;
    };
    // Step 0 sprays the first slice into the entry cell and moves it one cell on.
    EXPECT_FALSE(litAt(shown[0], 23));
    EXPECT_TRUE(litAt(shown[0], 8));
    // After 9 steps the rightmost cell is whole.
    EXPECT_EQ(shown[8][0].substr(16), std::string(8, '1'));
    EXPECT_EQ(shown.back(), picture(Rows(16, std::string(24, '1')), 24));
}

TEST(SignEffects16, TwinkleShowsThePageThroughATurningMask) {
    Run16 run;
    const auto& shown = run.play(kBar, 55);
    ASSERT_EQ(shown.size(), 121u);
    // Work column 3 (LED 4) has rows 3, 7, 11, 15 dark, work column 4 (LED 3) rows 0, 4, 8, 12.
    Rows first(16, "...11...");
    for (int r : {3, 7, 11, 15}) first[static_cast<size_t>(r)][4] = '.';
    for (int r : {0, 4, 8, 12}) first[static_cast<size_t>(r)][3] = '.';
    EXPECT_EQ(shown[0], first);
    EXPECT_EQ(shown[120], kBarShown);
}

TEST(SignEffects16, ColorCycleLightsThePageInBandsOfColour) {
    Run16 run;
    const auto& shown = run.play(kBar, 48);
    ASSERT_EQ(shown.size(), 41u);
    // 0x3CF3: rows 0, 1, 4-7, 10-13 in plane A; 0xCF3C: rows 2-5, 8-11, 14, 15 in plane B.
    Rows first(16, "........");
    const std::string exact = "1122331122331122";
    for (int r = 0; r < 16; ++r) {
        first[static_cast<size_t>(r)][3] = exact[static_cast<size_t>(r)];
        first[static_cast<size_t>(r)][4] = exact[static_cast<size_t>(r)];
    }
    EXPECT_EQ(shown[0], first);
    // On a one-colour sign it only shows the screen.
    Run16 mono(8, 0);
    EXPECT_EQ(mono.play(kBar, 48).size(), 1u);
}

TEST(SignEffects16, ExplodeEndsWithTheWholePageOnAnyWidth) {
    // 24 columns (not a multiple of 16): the edge columns show the page after the last step.
    Run16 run(24);
    std::vector<uint16_t> full(24, 0x8001);
    const auto& shown = run.play(full, 49);
    ASSERT_EQ(shown.size(), 8u);
    Rows page = picture({std::string(24, '1')}, 24);
    page[15] = std::string(24, '1');
    EXPECT_EQ(shown[7], page);
    // Step 1: the centre (one column a side) shows the outermost page columns pressed to the
    // middle: the bottom row at row 8, the top row at row 7.
    Rows first = dark(24);
    first[7] = std::string(11, '.') + "11" + std::string(11, '.');
    first[8] = first[7];
    EXPECT_EQ(shown[0], first);
}

TEST(SignEffects16, ShrinkHalvesItsMagnificationEachStep) {
    // 16 columns: g = 8, 4, 2; the first step repeats each page column four times about the
    // centre line.
    Run16 run(16);
    const std::vector<uint16_t> page = {0x1,   0x2,   0x4,   0x8,   0x10,   0x20,   0x40,   0x80,
                                        0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000};
    const auto& shown = run.play(page, 50);
    ASSERT_EQ(shown.size(), 3u);
    // The page's two centre columns (rows 7 and 8) spread over four columns each.
    Rows first = dark(16);
    first[7] = "....1111........";
    first[8] = "........1111....";
    first[6] = "1111............";
    first[9] = "............1111";
    EXPECT_EQ(shown[0], first);
}

TEST(SignEffects16, ClockSweepsTheRightHalfThenTheLeftHalf) {
    Run16 run(48);
    const auto& shown = run.play(std::vector<uint16_t>(48, 0xFFFF), 47);
    ASSERT_EQ(shown.size(), 36u);
    auto lit = [](const Rows& p, int fromX, int toX) {
        int n = 0;
        for (const std::string& row : p)
            for (int x = fromX; x < toX; ++x) n += row[static_cast<size_t>(x)] != '.';
        return n;
    };
    // The first half leaves the left half dark; the second half shows the whole right half.
    for (size_t k = 0; k < 17; ++k) EXPECT_EQ(lit(shown[k], 0, 24), 0) << k;
    EXPECT_GT(lit(shown[8], 24, 48), 0);
    for (size_t k = 17; k < 36; ++k) EXPECT_EQ(lit(shown[k], 24, 48), 24 * 16) << k;
    EXPECT_GT(lit(shown[35], 0, 24), lit(shown[20], 0, 24));
}

TEST(SignEffects16, WordSpansCoverTheDisplayAndEndAtAZeroSpan) {
    Run16 run;
    run.play(kStairs, 41);
    // The page's span between its two margins.
    EXPECT_EQ(wordSpans(run.player), (std::vector<WordSpan>{{0, 2}, {2, 4}, {6, 2}}));
    run.player.Page.glyphWidths = {3, 0, 2};
    EXPECT_EQ(wordSpans(run.player), (std::vector<WordSpan>{{0, 3}}));
    // Spans that stop short leave the rest as one; a span past the edge is cut there.
    run.player.Page.glyphWidths = {3};
    EXPECT_EQ(wordSpans(run.player), (std::vector<WordSpan>{{0, 3}, {3, 5}}));
    run.player.Page.glyphWidths = {5, 9};
    EXPECT_EQ(wordSpans(run.player), (std::vector<WordSpan>{{0, 5}, {5, 3}}));
}

TEST(SignEffects16, WordEffectsBringThePageInSpanBySpan) {
    Run16 wipe;
    const auto& w = wipe.play(kStairs, 60);  // Word Wipe Left: span 0 first
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0], dark());
    EXPECT_EQ(w[1], kStairsShown);
    Run16 down;
    const auto& d = down.play(kStairs, 59);  // Word Down Right: the left margin first
    ASSERT_EQ(d.size(), 48u);
    // 13 steps into the page's span: its rows 3..15 have come in, row 3 at the top.
    EXPECT_EQ(d[16 + 12], picture({".....1.."}));
    EXPECT_EQ(d[47], kStairsShown);
    // Word Left: the leftmost span first, each sliding in from the right edge a width a step.
    Run16 left;
    const auto& l = left.play(kStairs, 56);
    ASSERT_EQ(l.size(), 4u + 2 + 1);
    EXPECT_EQ(l[4], picture({"......11", ".......1"}));
    EXPECT_EQ(l[5], picture({"..111111", "...111.1", "....11..", ".....1.."}));
    EXPECT_EQ(l[6], kStairsShown);
    // Word Right: span 0 first, sliding in from the left edge.
    Run16 right;
    const auto& r = right.play(kStairs, 57);
    ASSERT_EQ(r.size(), 4u + 2 + 1);
    EXPECT_EQ(r[4], picture({"11......", "11......", "11......", ".1......"}));
}

TEST(SignEffects16, WordLeftSlidesEveryGlyphFromTheRightEdgeOfAWideSign) {
    // A glyph span far from the right edge of a 384-column sign travels all the way.
    Run16 run(384);
    const auto& shown = run.play(std::vector<uint16_t>(8, 0x00FF), 56);
    // Spans: 188, 8, 188. The left margin: offset 188 * 2 = 376 down to 0 (3 steps); the page:
    // 192 down to 0 (25 steps); the right margin: 1 step.
    EXPECT_EQ(shown.size(), 3u + 25 + 1);
    EXPECT_EQ(shown[3][0].substr(376), "....1111");
    EXPECT_EQ(shown[27][0].substr(188, 8), std::string(8, '1'));
}

TEST(SignEffects16, StartPictures) {
    // "Dark" effects start dark even without Clear Screen; BeginEffect ones start from the
    // picture before the page unless Clear Screen; "page" ones start from the page.
    auto firstAfterBar = [](uint8_t code, uint8_t parameter) {
        Run16 run;
        run.player.loadProgram(program16(
            {{graphicPage16(kBar), {{41, 0}}, 1, 0}, {graphicPage16(kStairs), {{code, parameter}}, 1, 0}}));
        run.player.GenerateFrames = 1;
        run.player.RunSignProgram(run.sink);
        return run.sink.pictures.at(1);
    };
    // Flow Right (dark): the bar is gone at once.
    EXPECT_EQ(firstAfterBar(35, 0)[8], "........");
    // Sparkle (BeginEffect): the bar stays where the page has not come yet.
    EXPECT_EQ(firstAfterBar(52, 0)[8], "...11...");
    EXPECT_EQ(firstAfterBar(52, 1)[8], "........");
    // Invert (page): its first picture is the stairs inverted.
    EXPECT_EQ(firstAfterBar(42, 0)[8], "33333333");
}

TEST(SignEffects16, AStopEndsTheEffectAfterThatStep) {
    for (int code : {1, 5, 11, 24, 30, 35, 45, 51, 53, 56, 66}) {
        Run16 run(48);
        run.sink.stopAfterShows = 3;
        run.play(std::vector<uint16_t>(20, 0x0FF0), static_cast<uint8_t>(code), 0, true);
        // Three pictures recorded; then the blank display (not recorded).
        EXPECT_EQ(run.sink.records, 3) << code;
        EXPECT_EQ(run.sink.pictures.size(), 4u) << code;
        EXPECT_EQ(run.sink.pictures.back(), dark(48)) << code;
        EXPECT_EQ(run.player.PlayDone, 1);
    }
}

TEST(SignEffects16, SpeedSetsTheWaits) {
    // Roll Down at speed 2: 16 waits of 40 * 2 + 20 as 2n + 1 ms; Roll Left at speed 3: 5 * 3.
    Run16 down;
    down.play(kBar, 1, 0x08, false);
    EXPECT_EQ(down.sink.delays, std::vector<int>(16, 2 * 100 + 1));
    Run16 left;
    left.play(kBar, 5, 0x0C, false);
    EXPECT_EQ(left.sink.delays, std::vector<int>(8, 2 * 15 + 1));
}
