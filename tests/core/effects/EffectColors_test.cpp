/*
 * Tests the effect colour rows: 24 level panels filled from list colours or a fixed table, and a
 * marked panel whose colour becomes both the effect colour and the shown colour (current). A
 * sequencer fades the effect colour and moves the mark. advanceEffectColor keeps its place in
 * fadeCounter and holdCounter, so each test builds a fresh row or runs its calls in a fixed order.
 * LightEffectColors groups the effect row with foreground and background auto rows, and applying a
 * preset writes all three.
 */
#include "core/effects/EffectColors.h"

#include <gtest/gtest.h>

#include "core/effects/ColorPresets.h"

namespace glow {
namespace {

// From / To list items.
constexpr int kBlack = 0, kRed = 1, kGreen = 2, kWhite = 7;

TEST(SnowBar, BlackToWhiteSteps) {
    EffectColorRow row;
    row.marked = 5;
    // Each channel steps by round(i*255/23) from the From end to the To end; panel 11 gets
    // round(121.96) = 122 = 0x7A. Filling the panels also moves the mark back to panel 0, which
    // overrides the 5 set above.
    setLevelPanels(row, kBlack, kWhite);
    EXPECT_EQ(row.panels[0], 0u);
    EXPECT_EQ(row.panels[1], 0x0B0B0Bu);
    EXPECT_EQ(row.panels[11], 0x7A7A7Au);
    EXPECT_EQ(row.panels[22], 0xF4F4F4u);
    EXPECT_EQ(row.panels[23], 0xFFFFFFu);
    // LC1 is marked and gives the effect colour and PLColor.
    EXPECT_EQ(row.marked, 0);
    EXPECT_EQ(row.effectColor, 0u);
    EXPECT_EQ(row.current, 0u);
}

TEST(SnowBar, RedToGreenAndEqualEnds) {
    EffectColorRow row;
    setLevelPanels(row, kRed, kGreen);
    EXPECT_EQ(row.panels[1], 0x0BF4u);  // red 244, green 11
    EXPECT_EQ(row.effectColor, 0xFFu);
    // With equal ends every step is zero, so all panels hold the same colour.
    setLevelPanels(row, kGreen, kGreen);
    for (Color c : row.panels) EXPECT_EQ(c, 0xFF00u);
}

TEST(MainColors, TableAndTheMarkedPanel) {
    EffectColorRow row;
    row.marked = 11;
    row.effectColor = 1;
    setMainColors(row);
    EXPECT_EQ(row.panels, mainEffectColors());
    EXPECT_EQ(row.panels[8], 0xFFFF80u);
    EXPECT_EQ(row.effectColor, 0xFF8080u);  // LC12
    EXPECT_EQ(row.current, 0xFF8080u);
    // No panel marked: the colours stay.
    row.marked = -1;
    row.effectColor = row.current = 42;
    setMainColors(row);
    EXPECT_EQ(row.effectColor, 42u);
    EXPECT_EQ(row.current, 42u);
}

TEST(PickEffectColor, MarksThePanelAndTakesItsColour) {
    EffectColorRow row;
    pickEffectColor(row, 6);
    EXPECT_EQ(row.marked, 6);
    EXPECT_EQ(row.effectColor, initialEffectColors()[6]);
    EXPECT_EQ(row.current, initialEffectColors()[6]);
    turnEffectDirection(row);
    EXPECT_FALSE(row.forward);
    turnEffectDirection(row);
    EXPECT_TRUE(row.forward);
}

TEST(CaptionColour, WhiteUpToChannelSum250) {
    // The caption is white while red + green + blue is at most 250 (100+100+50) and black from 251
    // on; 0xFFFF sums to 510.
    EXPECT_EQ(captionColorFor(makeColor(100, 100, 50)), 0xFFFFFFu);
    EXPECT_EQ(captionColorFor(makeColor(100, 100, 51)), 0u);
    EXPECT_EQ(captionColorFor(0), 0xFFFFFFu);
    EXPECT_EQ(captionColorFor(0xFFFF), 0u);
}

// Every call changes the panel (FS = CS = 1): where the mark goes and which way it goes next.
TEST(AdvanceEffectColor, TheMarkMovesByDirectionWaveAndPanel) {
    struct Case {
        bool forward;
        bool fullWave;
        int marked;
        int next;
        bool forwardAfter;
    };
    // Without full wave the mark wraps (23 to 0 going forward, 0 to 23 going back). With full wave
    // it stays on the end panel and turns. An unset mark (-1) lands on panel 1 whichever way it
    // runs.
    const Case cases[] = {
        {true, false, 5, 6, true},     {true, true, 5, 6, true},    {true, false, 23, 0, true},
        {true, true, 23, 23, false},   {false, false, 5, 4, false}, {false, true, 5, 4, false},
        {false, false, 0, 23, false},  {false, true, 0, 0, true},   {true, true, 0, 1, true},
        {false, false, 23, 22, false}, {true, false, -1, 1, true},  {false, true, -1, 1, false},
    };
    for (const Case& c : cases) {
        EffectColorRow row;
        // Each panel gets its own colour, 100 + index, so the effect colour shows which panel the
        // mark reached.
        for (int i = 0; i < kEffectPanels; ++i)
            row.panels[static_cast<size_t>(i)] = static_cast<Color>(100 + i);
        row.forward = c.forward;
        row.marked = c.marked;
        advanceEffectColor(row, SequencerSettings{1, 1, c.fullWave});
        EXPECT_EQ(row.marked, c.next) << c.forward << c.fullWave << " from " << c.marked;
        EXPECT_EQ(row.forward, c.forwardAfter) << c.forward << c.fullWave << " from " << c.marked;
        EXPECT_EQ(row.effectColor, static_cast<Color>(100 + c.next));
        EXPECT_EQ(row.current, static_cast<Color>(100 + c.next));
    }
}

TEST(AdvanceEffectColor, FullWaveTurnsAtTheEndThenWalksBack) {
    EffectColorRow row;
    row.marked = 23;
    // Turning at the end takes a whole call: the mark stays on 23 and only the direction flips, so
    // the walk back starts on the next call.
    advanceEffectColor(row, SequencerSettings{1, 1, true});
    EXPECT_EQ(row.marked, 23);
    EXPECT_FALSE(row.forward);
    advanceEffectColor(row, SequencerSettings{1, 1, true});
    EXPECT_EQ(row.marked, 22);
}

TEST(AdvanceEffectColor, DefaultsChangeThePanelEveryThirdCall) {
    EffectColorRow row;  // FS 1, CS 3, LC1 marked
    const SequencerSettings defaults;
    // With CS 3 the first two calls only count: the mark stays on LC1 and effectColor keeps the
    // full 255. The third call moves on and clears holdCounter.
    advanceEffectColor(row, defaults);
    advanceEffectColor(row, defaults);
    EXPECT_EQ(row.marked, 0);
    EXPECT_EQ(row.effectColor, 255u);
    advanceEffectColor(row, defaults);
    EXPECT_EQ(row.marked, 1);
    EXPECT_EQ(row.holdCounter, 0);
}

// FS = 3, CS = 2: two fading calls, then a hold that keeps the darkest colour, two more fading
// calls, then the next panel at full colour.
TEST(AdvanceEffectColor, FadeSequenceWithFadeStep3AndChangeStep2) {
    EffectColorRow row;
    const Color x = makeColor(90, 150, 255), y = makeColor(30, 3, 201);
    row.panels[0] = x;
    row.panels[1] = y;
    pickEffectColor(row, 0);
    const SequencerSettings s{3, 2, false};
    // Fading scales each channel by (FS - fadeCounter)/FS: 90*2/3 = 60, 150*2/3 = 100 and 255*2/3
    // = 170, then one third gives 30, 50 and 85.
    const Color twoThirdsX = makeColor(60, 100, 170), thirdX = makeColor(30, 50, 85);
    struct Step {
        Color effect;
        int marked;
        int fade;
        int hold;
    };
    // When fadeCounter would reach FS it returns to 0 and holdCounter goes up. Once holdCounter
    // reaches CS, the mark moves to the next panel at full colour and both counters restart, as in
    // call 6.
    const Step steps[] = {
        {twoThirdsX, 0, 1, 0},
        {thirdX, 0, 2, 0},
        {thirdX, 0, 0, 1},
        {twoThirdsX, 0, 1, 1},
        {thirdX, 0, 2, 1},
        {y, 1, 0, 0},
        {makeColor(20, 2, 134), 1, 1, 0},
    };
    int call = 0;
    for (const Step& step : steps) {
        advanceEffectColor(row, s);
        ++call;
        EXPECT_EQ(row.effectColor, step.effect) << "call " << call;
        EXPECT_EQ(row.marked, step.marked) << "call " << call;
        EXPECT_EQ(row.fadeCounter, step.fade) << "call " << call;
        EXPECT_EQ(row.holdCounter, step.hold) << "call " << call;
        // PLColor shows the panel's full colour throughout.
        EXPECT_EQ(row.current, step.marked == 0 ? x : y) << "call " << call;
    }
}

TEST(AutoColours, ClickMarksAndSetsTheRunsColour) {
    LightEffectColors colors;
    EXPECT_EQ(colors.fore.marked, 0);
    EXPECT_EQ(colors.fore.color, 255u);
    EXPECT_EQ(colors.back.marked, 1);
    EXPECT_EQ(colors.back.color, 0u);
    // Index 7 is the last one accepted; an accepted pick also sets the row's colour.
    pickAutoColor(colors.back, 7);
    EXPECT_EQ(colors.back.marked, 7);
    EXPECT_EQ(colors.back.color, 0xFFFFFFu);
    pickAutoColor(colors.back, 8);  // no such panel
    EXPECT_EQ(colors.back.marked, 7);
}

TEST(ColourTypePresets, RowsTakeTheTypesColours) {
    LightEffectColors colors;
    colors.effect.marked = 9;
    colors.effect.effectColor = 1;
    // Type 5 only replaces the panels. Type 3 rebuilds them from red to black, with 255 -
    // round(255/23) = 244 in panel 1, and it marks LC1 and takes its colour.
    applyColorTypePresets(colors, colorTypePresets(5));
    EXPECT_EQ(colors.effect.panels[8], 0xFF0060u);
    EXPECT_EQ(colors.effect.marked, 9);  // marks and colours stay
    EXPECT_EQ(colors.effect.effectColor, 1u);
    // Red levels: From "Red" to "Black", LC1 marked and taken.
    applyColorTypePresets(colors, colorTypePresets(3));
    EXPECT_EQ(colors.effect.panels[0], 0xFFu);
    EXPECT_EQ(colors.effect.panels[1], 0xF4u);
    EXPECT_EQ(colors.effect.panels[23], 0u);
    EXPECT_EQ(colors.effect.marked, 0);
    EXPECT_EQ(colors.effect.effectColor, 0xFFu);
    EXPECT_EQ(colors.fore.panels[1], 0u);
    EXPECT_EQ(colors.back.panels[2], 0xFFu);
}

}  // namespace
}  // namespace glow
