#include "core/signs/SignEffects.h"

#include <algorithm>

#include "core/signs/ImageMessage.h"
#include "core/signs/SignAnimationPage.h"
#include "core/signs/SignClockEffects.h"
#include "core/signs/SignFlowEffects.h"
#include "core/signs/SignGraphicEffects.h"
#include "core/signs/SignPlayer16.h"
#include "core/signs/SignPlayer32.h"
#include "core/signs/SignRollEffects.h"
#include "core/signs/SignRotateEffects.h"
#include "core/signs/SignScrollEffects.h"
#include "core/signs/SignSimpleEffects.h"
#include "core/signs/SignSpecialEffects.h"
#include "core/signs/SignWipeEffects.h"
#include "core/signs/SignWordEffects.h"

namespace glow {

namespace {

// code, variant, routine. Codes sharing a routine differ by their variant.
constexpr SignEffectRow16 kTable16[] = {
    // Roll (1..10) and CombLike (39): the vertical rolls share one routine.
    {1, 1, RollVertical16},
    {2, 0, RollVertical16},
    {39, 2, RollVertical16},
    {3, 0, RollHalves16},
    {4, 1, RollHalves16},
    {5, 0, RollSideways16},
    {6, 1, RollSideways16},
    {7, 0, RollSplit16},
    {8, 1, RollSplit16},
    {9, 2, RollSplit16},
    {10, 3, RollSplit16},
    // Wipe (11..23): the row wipes share one routine.
    {11, 0, WipeRows16},
    {12, 3, WipeRows16},
    {17, 1, WipeRows16},
    {18, 2, WipeRows16},
    {13, 0, WipeHalves16},
    {14, 1, WipeHalves16},
    {15, 0, WipeSideways16},
    {16, 1, WipeSideways16},
    {19, 0, WipeSplit16},
    {20, 1, WipeSplit16},
    {21, 2, WipeSplit16},
    {22, 0, WipeDouble16},
    {23, 1, WipeDouble16},
    // Rotate (24..29).
    {24, 5, Rotate16},
    {25, 4, Rotate16},
    {26, 1, Rotate16},
    {27, 2, Rotate16},
    {28, 0, Rotate16},
    {29, 3, Rotate16},
    // Flow Block and Bandlook; Flow and Elastic; Flow Down.
    {30, 2, FlowBlock16},
    {31, 3, FlowBlock16},
    {45, 0, FlowBlock16},
    {46, 1, FlowBlock16},
    {32, 5, FlowStretch16},
    {34, 3, FlowStretch16},
    {35, 4, FlowStretch16},
    {36, 2, FlowStretch16},
    {37, 0, FlowStretch16},
    {38, 1, FlowStretch16},
    {33, 0, FlowDown16},
    // Simple and special effects.
    {40, 0, Flash16},
    {41, 0, HoldEffect16},
    {42, 0, Invert16},
    {43, 0, Zoom16},
    {44, 0, Zoom16},
    {47, 0, Clock16},
    {48, 0, ColorCycle16},
    {49, 0, Explode16},
    {50, 0, Shrink16},
    {51, 0, Snow16},
    {52, 0, Sparkle16},
    {53, 0, Spray16},
    {54, 1, Spray16},
    {55, 0, Twinkle16},
    // Word effects.
    {56, 0, WordLeft16},
    {57, 0, WordRight16},
    {58, 0, WordDown16},
    {59, 1, WordDown16},
    {60, 0, WordWipe16},
    {61, 1, WordWipe16},
    // Move Left and Move Right.
    {66, 0, Move16},
    {67, 1, Move16},
    // Time, Date, Temperature.
    {68, 0, ShowTime},
    {69, 0, ShowDate},
    {70, 0, ShowTemperature},
    // Text and graphics.
    {71, 0, TextGraphEffect16},
    {72, 1, TextGraphEffect16},
    {73, 2, TextGraphEffect16},
    {74, 3, TextGraphEffect16},
    {75, 4, TextGraphEffect16},
    {76, 5, TextGraphEffect16},
    {77, 6, TextGraphEffect16},
    {78, 7, TextGraphEffect16},
    {79, 8, TextGraphEffect16},
    // BMP Scroll.
    {80, 0, BmpScrollEffect},
    // The preview strip.
    {91, 0, PreviewPageEffect16},
};

// 62 ("Random") has no row: the player draws one of RandomEffectTable in its place. 91 is
// played by the preview program only (PlaySignPreview).
constexpr SignEffectRow32 kTable32[] = {
    // Roll (1..10), Wipe (11..23).
    {1, 0, RollVertical32},
    {2, 0, RollVertical32},
    {3, 0, RollColumns32},
    {4, 0, RollColumns32},
    {5, 0, RollColumns32},
    {6, 0, RollColumns32},
    {7, 0, RollSplit32},
    {8, 0, RollSplit32},
    {9, 0, RollSplit32},
    {10, 0, RollSplit32},
    {11, 0, WipeRows32},
    {12, 0, WipeRows32},
    {13, 0, WipeColumns32},
    {14, 0, WipeColumns32},
    {15, 0, WipeColumns32},
    {16, 0, WipeColumns32},
    {17, 0, WipeRows32},
    {18, 0, WipeRows32},
    {19, 0, WipeSplit32},
    {20, 0, WipeSplit32},
    {21, 0, WipeSplit32},
    {22, 0, WipeColumns32},
    {23, 0, WipeColumns32},
    // Rotate Left, Middle, Right.
    {26, 0, Rotate32},
    {27, 0, Rotate32},
    {28, 0, Rotate32},
    // Flow, Elastic, CombLike, Flash, Hold, Invert.
    {30, 0, FlowBlock32},
    {31, 0, FlowBlock32},
    {32, 0, FlowStretch32},
    {33, 0, FlowDown32},
    {34, 0, FlowStretch32},
    {35, 0, FlowStretch32},
    {36, 0, FlowStretch32},
    {37, 0, FlowStretch32},
    {38, 0, FlowStretch32},
    {39, 0, RollVertical32},
    {40, 0, Flash32},
    {41, 0, HoldEffect32},
    {42, 0, Invert32},
    // Bandlook; Shrink, Snow, Sparkle, Spray, Twinkle.
    {45, 0, FlowBlock32},
    {46, 0, FlowBlock32},
    {50, 0, Shrink32},
    {51, 0, Snow32},
    {52, 0, Sparkle32},
    {53, 0, Spray32},
    {54, 0, Spray32},
    {55, 0, Twinkle32},
    // Move Left and Move Right.
    {66, 0, Move32},
    {67, 0, Move32},
    // Time and Date.
    {68, 0, ShowTime},
    {69, 0, ShowDate},
    // Text and graphics.
    {71, 0, TextGraphEffect32},
    {72, 1, TextGraphEffect32},
    {73, 2, TextGraphEffect32},
    {74, 3, TextGraphEffect32},
    {75, 4, TextGraphEffect32},
    {76, 5, TextGraphEffect32},
    {77, 6, TextGraphEffect32},
    {78, 7, TextGraphEffect32},
    {79, 8, TextGraphEffect32},
    // The marquees: to the right (80) and to the left (81).
    {80, 0, MarqueeRight},
    {81, 0, MarqueeLeft},
};

template <class Row>
const Row* findRow(std::span<const Row> table, int code) {
    const auto it = std::find_if(table.begin(), table.end(), [code](const Row& r) { return r.code == code; });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace

const std::array<uint8_t, 44> RandomEffectTable = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                                   16, 17, 18, 19, 20, 21, 22, 23, 30, 31, 32, 33, 34, 35, 36,
                                                   37, 38, 39, 40, 41, 42, 45, 46, 50, 51, 52, 53, 54, 55};

std::span<const SignEffectRow16> signEffectTable16() { return kTable16; }
std::span<const SignEffectRow32> signEffectTable32() { return kTable32; }
const SignEffectRow16* findSignEffect(std::span<const SignEffectRow16> table, int code) {
    return findRow(table, code);
}
const SignEffectRow32* findSignEffect(std::span<const SignEffectRow32> table, int code) {
    return findRow(table, code);
}

SignEffect16 animationPageRoutine16() { return PlayAnimationPage; }
SignEffect32 imageMessageRoutine32() { return PlayImageMessage; }

void EffectNotBuilt16(SignPlayer16&) {}
void EffectNotBuilt32(SignPlayer32&) {}

// "Hold": the page as it stands, shown once and held for 150s + 200 (16) or 300s + 200 (32).
void HoldEffect16(SignPlayer16& player) {
    player.ShowStep();
    player.StepDelay(150 * effectSpeed(player.EffectParam) + 200);
}

void HoldEffect32(SignPlayer32& player) {
    player.CopyPlanes(12);
    player.ShowStep();
    player.StepDelay(300 * effectSpeed(player.CurrentEffectFlags) + 200);
}

void PreviewPageEffect16(SignPlayer16& player) { player.PreviewPage(); }

}  // namespace glow
