// The 16-row interpreter: how a program's pages and effect lists become steps, waits and
// frames, what each effect starts from, and how a stop ends the play.
#include "core/signs/SignPlayer16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/signs/SignEffectSteps.h"
#include "core/signs/SignPlayerFixture.h"

using namespace glow;
using glow::testing::FixedClock;
using glow::testing::graphicPage16;
using glow::testing::LoggingSink;
using glow::testing::Page16;
using glow::testing::program16;

namespace {

using Rows = std::vector<std::string>;

// Test routines: the page shown as it stands; BeginEffect then shown; ten steps of the page
// with a wait of 3 after each.
void showPage(SignPlayer16& p) { p.ShowStep(); }
void beginThenShow(SignPlayer16& p) {
    p.BeginEffect();
    p.ShowStep();
}
void tenSteps(SignPlayer16& p) {
    for (int k = 0; k < 10 && !p.stopped(); ++k) {
        p.ShowStep();
        p.StepDelay(3);
    }
}

constexpr SignEffectRow16 kTestTable[] = {
    {1, 0, showPage},      {2, 0, beginThenShow},        {3, 0, tenSteps},
    {41, 0, HoldEffect16}, {91, 0, PreviewPageEffect16},
};

struct Player16 {
    Random random{7};
    FixedClock clock;
    SignPlayer16 player{random, clock};
    explicit Player16(int width = 12, bool ownTable = true) {
        player.DisplayWidth = width;
        if (ownTable) player.effectTable = kTestTable;
    }
    void play(const std::vector<uint8_t>& program, LoggingSink& sink, bool recording = false) {
        player.loadProgram(program);
        player.StopPlay = 0;
        player.GenerateFrames = recording ? 1 : 0;
        player.RunSignProgram(sink);
    }
};

// Rows 0..3 of a picture (the test pages light only those).
Rows top4(const Rows& picture) { return Rows(picture.begin(), picture.begin() + 4); }

// A picture of four columns: a diagonal in rows 0..3, leftmost column first.
const std::vector<uint16_t> kDiagonal = {0x1, 0x2, 0x4, 0x8};
const std::vector<uint16_t> kBar = {0xF, 0xF};

}  // namespace

TEST(SignPlayer16, APageIsCentredAndItsEffectsPlayInOrder) {
    Player16 t;
    LoggingSink sink;
    t.play(program16({{graphicPage16(kDiagonal), {{1, 0}, {1, 0}}, 1, 0}}), sink);
    ASSERT_EQ(sink.pictures.size(), 2u);
    // A page of 4 columns on a 12-column sign: 4 dark columns on each side, its first word
    // leftmost.
    EXPECT_EQ(top4(sink.pictures[0]), (Rows{"....1.......", ".....1......", "......1.....", ".......1...."}));
    EXPECT_EQ(sink.pictures[1], sink.pictures[0]);
    EXPECT_EQ(t.player.PlayDone, 1);
    // The margins join the spans the Word effects walk.
    EXPECT_EQ(t.player.Page.glyphWidths, (std::vector<uint16_t>{4, 4, 4}));
    EXPECT_EQ(t.player.ReadPosition, static_cast<int32_t>(20 + 5 + 8 + 10));
}

TEST(SignPlayer16, WaitsAfterEachEffectOnlyWhenSimulating) {
    // "Hold" at speed 1 (parameter 0x04), then the list's delay of 2: 150 + 200 and twice 500,
    // each as 2n + 1 ms.
    const auto program = program16({{graphicPage16(kBar), {{41, 0x04}}, 1, 2}});
    Player16 simulate(12, false);
    LoggingSink shown;
    simulate.play(program, shown);
    EXPECT_EQ(shown.pictures.size(), 1u);
    EXPECT_EQ(shown.delays, (std::vector<int>{701, 1001, 1001}));
    EXPECT_EQ(shown.records, 0);

    Player16 apply(12, false);
    LoggingSink recorded;
    apply.play(program, recorded, true);
    EXPECT_EQ(recorded.pictures.size(), 1u);
    EXPECT_TRUE(recorded.delays.empty());
    EXPECT_EQ(recorded.records, 1);
}

TEST(SignPlayer16, ListRepeatsAndPagesFollowOneAnother) {
    Player16 t;
    LoggingSink sink;
    auto program =
        program16({{graphicPage16(kDiagonal), {{1, 0}}, 3, 0}, {graphicPage16(kBar), {{1, 0}}, 1, 1}});
    t.play(program, sink);
    ASSERT_EQ(sink.pictures.size(), 4u);
    EXPECT_EQ(sink.pictures[2], sink.pictures[0]);
    EXPECT_EQ(top4(sink.pictures[3])[0], ".....11.....");
    EXPECT_EQ(sink.delays, (std::vector<int>{1001}));
    // Byte 1 of 1 plays the first page only.
    program[1] = 1;
    LoggingSink first;
    t.play(program, first);
    EXPECT_EQ(first.pictures.size(), 3u);
}

TEST(SignPlayer16, AnEmptyListPlaysItsFirstEntryAndAnUnknownCodeNothing) {
    Player16 t;
    LoggingSink sink;
    t.play(program16({{graphicPage16(kBar), {}, 1, 1}}), sink);
    EXPECT_TRUE(sink.pictures.empty());
    // The list's delay still follows the (empty) effect.
    EXPECT_EQ(sink.delays, (std::vector<int>{1001}));
    LoggingSink unknown;
    t.play(program16({{graphicPage16(kBar), {{63, 0}, {200, 0}}, 1, 0}}), unknown);
    EXPECT_TRUE(unknown.pictures.empty());
    EXPECT_EQ(t.player.PlayDone, 1);
}

TEST(SignPlayer16, BeginEffectStartsFromWhatTheWorkPlanesHeldBeforeThePage) {
    Player16 t;
    // At start the sign is dark: without Clear Screen the first effect starts dark too.
    LoggingSink first;
    t.play(program16({{graphicPage16(kDiagonal), {{2, 0}}, 1, 0}}), first);
    ASSERT_EQ(first.pictures.size(), 1u);
    EXPECT_EQ(top4(first.pictures[0])[0], "............");
    EXPECT_EQ(t.player.TargetPlanes.a[7], 0x1);  // the centred page waits in TargetPlanes

    // The next play starts from the picture the last one left: BeginEffect left WorkPlanes
    // dark, so a page shown as it stands comes first and the next effect starts from it.
    LoggingSink second;
    t.play(program16({{graphicPage16(kDiagonal), {{1, 0}}, 1, 0}, {graphicPage16(kBar), {{2, 0}}, 1, 0}}),
           second);
    ASSERT_EQ(second.pictures.size(), 2u);
    EXPECT_EQ(second.pictures[1], second.pictures[0]);

    // Clear Screen (parameter bit 0) starts dark whatever was there.
    LoggingSink cleared;
    t.play(program16({{graphicPage16(kDiagonal), {{1, 0}}, 1, 0}, {graphicPage16(kBar), {{2, 1}}, 1, 0}}),
           cleared);
    ASSERT_EQ(cleared.pictures.size(), 2u);
    EXPECT_EQ(top4(cleared.pictures[1])[0], "............");
}

TEST(SignPlayer16, APreviewRefreshLeavesTheCentredPageForTheNextEffect) {
    Player16 t;
    LoggingSink preview;
    t.play(program16({{graphicPage16(kDiagonal), {{91, 0xFF}}, 1, 1}}), preview);
    // Effect 91 draws the strip and waits for nothing.
    ASSERT_TRUE(preview.strip.has_value());
    EXPECT_TRUE(preview.pictures.empty());
    EXPECT_TRUE(preview.delays.empty());
    LoggingSink sink;
    t.play(program16({{graphicPage16(kBar), {{2, 0}}, 1, 0}}), sink);
    ASSERT_EQ(sink.pictures.size(), 1u);
    EXPECT_EQ(top4(sink.pictures[0])[3], ".......1....");
}

TEST(SignPlayer16, PreviewStripShowsTwoByTwoPixelsPerLedFromTheRight) {
    Player16 t;
    t.player.colours = {0x0000FF, 0x00FF00, 0xFFFFFF};
    LoggingSink sink;
    t.play(program16({{graphicPage16(kDiagonal), {{91, 0xFF}}, 1, 1}}), sink);
    ASSERT_TRUE(sink.strip.has_value());
    const Picture& strip = *sink.strip;
    ASSERT_EQ(strip.width, kPreviewStripWidth16);
    ASSERT_EQ(strip.height, kPreviewStripHeight16);
    // Page column 1 (the last word, row 3) is the rightmost LED: pixels 579..580, rows 6..7.
    for (int x : {579, 580})
        for (int y : {6, 7}) EXPECT_EQ(strip.at(x, y), 0x0000FFu) << x << "," << y;
    EXPECT_EQ(strip.at(579, 5), 0u);
    // Page column 4 (the first word, row 0): k = 3, x = 573..574.
    EXPECT_EQ(strip.at(573, 0), 0x0000FFu);
    EXPECT_EQ(strip.at(574, 1), 0x0000FFu);
    EXPECT_EQ(strip.at(0, 0), 0u);
}

TEST(SignPlayer16, OneColourSignShowsNoPlaneB) {
    Player16 t;
    t.player.Sign16ColorType = 0;
    auto page = graphicPage16(kBar);
    LoggingSink sink;
    t.player.loadProgram(program16({{page, {{1, 0}}, 1, 0}}));
    t.player.WorkPlanes.b.fill(0xFFFF);
    // Plane B is forced dark however the working planes hold it.
    t.player.ShowStep();
    EXPECT_EQ(t.player.ShownPlanes.b[0], 0);
    t.player.Sign16ColorType = 3;
    t.player.ShowStep();
    EXPECT_EQ(t.player.ShownPlanes.b[0], 0xFFFF);
}

TEST(SignPlayer16, StopAtStepKRecordsKFramesAndBlanksTheSign) {
    for (int k : {1, 4, 10}) {
        Player16 t;
        Document doc(1 << 20);
        doc.createBlank({12, 16, 5});
        LoggingSink sink(&doc);
        sink.stopAfterShows = k;
        t.play(program16({{graphicPage16(kDiagonal), {{3, 0}, {3, 0}}, 2, 5}}), sink, true);
        EXPECT_EQ(doc.frameCount(), 1 + k) << k;
        EXPECT_EQ(sink.recorder->framesRecorded(), static_cast<uint32_t>(k));
        EXPECT_EQ(t.player.StopPlay, 1);
        EXPECT_EQ(t.player.PlayDone, 1);
        // The blank picture follows the last step (shown, not recorded), and nothing after.
        ASSERT_EQ(sink.pictures.size(), static_cast<size_t>(k) + 1) << k;
        EXPECT_EQ(sink.pictures.back(), Rows(16, "............"));
    }
}

TEST(SignPlayer16, AStopWhileAPictureIsDrawnKeepsThatPicture) {
    // The window's deactivation sets StopPlay while the step's picture is being drawn: that
    // picture was shown, so it is recorded; the next step draws nothing and records nothing.
    Player16 t;
    Document doc(1 << 20);
    doc.createBlank({12, 16, 5});
    LoggingSink sink(&doc);
    sink.onShow = [&] {
        if (sink.pictures.size() == 3) t.player.StopPlay = 1;
    };
    t.play(program16({{graphicPage16(kDiagonal), {{3, 0}}, 1, 0}}), sink, true);
    EXPECT_EQ(sink.recorder->framesRecorded(), 3u);
    EXPECT_EQ(sink.pictures.size(), 4u);
}

TEST(SignPlayer16, StopDuringAWaitEndsTheProgram) {
    Player16 t;
    LoggingSink sink;
    // The stop arrives with the first poll after the first picture (the wait's).
    sink.onShow = [&] { sink.stopAsked = true; };
    t.play(program16({{graphicPage16(kBar), {{3, 0}}, 5, 9}, {graphicPage16(kBar), {{3, 0}}, 1, 0}}), sink);
    EXPECT_EQ(sink.delays, (std::vector<int>{7}));
    EXPECT_EQ(sink.pictures.size(), 2u);  // the step and the blank sign
    EXPECT_EQ(t.player.WorkPlanes.a[5], 0);
}

TEST(SignPlayer16, ProgramsCutShortPlayWhatTheyHold) {
    const auto whole =
        program16({{graphicPage16(kBar), {{1, 0}}, 1, 0}, {graphicPage16(kBar), {{1, 0}}, 1, 0}});
    // Every cut of the program, a claim of 256 pages (byte 1 = 0) included: nothing is read
    // past the copy and the play ends.
    for (size_t cut = 0; cut <= whole.size(); ++cut)
        for (uint8_t pages : {uint8_t{0}, uint8_t{2}}) {
            std::vector<uint8_t> program(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
            if (program.size() > 1) program[1] = pages;
            Player16 t;
            LoggingSink sink;
            t.play(program, sink);
            EXPECT_EQ(t.player.PlayDone, 1);
            EXPECT_LE(sink.pictures.size(), 2u) << cut;
            if (cut == whole.size()) {
                EXPECT_EQ(sink.pictures.size(), 2u);
            }
        }
}

TEST(SignPlayer16, TextPageWithTheShippedFonts) {
    // "FE 02 00" Persian font 2, colour 0; two letters; end.
    Player16 t(48, false);
    LoggingSink sink;
    t.play(program16({{{0xFE, 0x02, 0x00, 0x05, 0x07, 0xFF}, {{41, 0}}, 1, 0}}), sink);
    ASSERT_EQ(sink.pictures.size(), 1u);
    // Something is lit, in Color1 only, and centred: as many dark columns on each side (give
    // or take one).
    int first = 48, last = -1;
    for (const std::string& row : sink.pictures[0])
        for (int x = 0; x < 48; ++x)
            if (row[static_cast<size_t>(x)] != '.') {
                EXPECT_EQ(row[static_cast<size_t>(x)], '1');
                first = std::min(first, x);
                last = std::max(last, x);
            }
    ASSERT_LE(first, last);
    EXPECT_LE(std::abs(first - (47 - last)), 2);
}

TEST(SignPlayer16, DispatchTableGivesEachCodeItsVariant) {
    // Codes one 16 routine shares, with the variant each is handed.
    const std::vector<std::pair<int, int>> shared = {
        {1, 1},  {2, 0},  {39, 2}, {3, 0},  {4, 1},  {5, 0},  {6, 1},  {7, 0},  {8, 1},  {9, 2},
        {10, 3}, {11, 0}, {12, 3}, {17, 1}, {18, 2}, {13, 0}, {14, 1}, {15, 0}, {16, 1}, {19, 0},
        {20, 1}, {21, 2}, {22, 0}, {23, 1}, {24, 5}, {25, 4}, {26, 1}, {27, 2}, {28, 0}, {29, 3},
        {30, 2}, {31, 3}, {45, 0}, {46, 1}, {32, 5}, {34, 3}, {35, 4}, {36, 2}, {37, 0}, {38, 1},
        {53, 0}, {54, 1}, {58, 0}, {59, 1}, {60, 0}, {61, 1}, {66, 0}, {67, 1}, {71, 0}, {72, 1},
        {73, 2}, {74, 3}, {75, 4}, {76, 5}, {77, 6}, {78, 7}, {79, 8}};
    for (auto [code, variant] : shared) {
        const SignEffectRow16* row = findSignEffect16(code);
        ASSERT_NE(row, nullptr) << code;
        EXPECT_EQ(row->variant, variant) << code;
    }
    for (int code = 0; code < 256; ++code) {
        const bool plays = (code >= 1 && code <= 61) || (code >= 66 && code <= 80) || code == 91;
        EXPECT_EQ(findSignEffect16(code) != nullptr, plays) << code;
    }
}

// Moving a block of work columns equals copying them one by one in the order that reads each
// before it is overwritten, also where the block reaches past the planes or the sign.
TEST(SignPlayer16, MovingWorkColumnsAsABlockEqualsCopyingThemOneByOne) {
    struct Case {
        int from, to, count;
    };
    const std::vector<Case> cases = {{0, 1, 11}, {1, 0, 11}, {5, 2, 4},     {2, 5, 4},     {3, 3, 6},
                                     {-2, 0, 5}, {0, -2, 5}, {510, 512, 4}, {512, 510, 4}, {7, 9, 0}};
    for (const Case& c : cases) {
        Player16 fast, slow;
        for (int k = 0; k < kSignColumns16; ++k) {
            const auto i = static_cast<size_t>(k);
            fast.player.WorkPlanes.a[i] = slow.player.WorkPlanes.a[i] = static_cast<uint16_t>(k * 37 + 1);
            fast.player.WorkPlanes.b[i] = slow.player.WorkPlanes.b[i] = static_cast<uint16_t>(k * 91 + 5);
        }
        fast.player.MoveWorkColumns(c.from, c.to, c.count);
        if (c.to > c.from)
            for (int k = c.count - 1; k >= 0; --k) slow.player.CopyWorkColumn(c.from + k, c.to + k);
        else
            for (int k = 0; k < c.count; ++k) slow.player.CopyWorkColumn(c.from + k, c.to + k);
        EXPECT_EQ(fast.player.WorkPlanes.a, slow.player.WorkPlanes.a)
            << c.from << " " << c.to << " " << c.count;
        EXPECT_EQ(fast.player.WorkPlanes.b, slow.player.WorkPlanes.b)
            << c.from << " " << c.to << " " << c.count;
    }
    // Along a lane reaching past the sign, columns beyond it read dark and take nothing, even
    // where the planes go on.
    struct LaneCase {
        signfx::Lane16 lane;
        int from, to, count;
        std::vector<uint16_t> expected;  // work plane A over the planes' first 13 columns
    };
    const std::vector<LaneCase> lanes = {
        // Positions 0..5 = columns 4, 3, .. -1 onto positions 2..7.
        {{4, false}, 0, 2, 6, {3, 4, 5, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}},
        // Positions 0..4 = columns 8..12 onto positions 1..5.
        {{8, true}, 0, 1, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 10, 11, 0}},
        // Inside the sign: columns 9..11 onto 8..10.
        {{8, true}, 1, 0, 3, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 12, 0}},
    };
    for (const LaneCase& c : lanes) {
        Player16 t(12);
        for (int k = 0; k < 12; ++k) t.player.SetWorkColumn(k, static_cast<uint16_t>(k + 1), 0);
        signfx::moveLane16(t.player, c.lane, c.from, c.to, c.count);
        const std::vector<uint16_t> a(t.player.WorkPlanes.a.begin(), t.player.WorkPlanes.a.begin() + 13);
        EXPECT_EQ(a, c.expected) << c.lane.start << " " << c.from << " " << c.to;
    }
}
