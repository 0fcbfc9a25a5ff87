#include "core/signs/SignEffects.h"

#include <algorithm>

#include "core/signs/SignPlayer16.h"
#include "core/signs/SignPlayer32.h"

namespace glow {

namespace {

constexpr SignEffect16 kNot16 = EffectNotBuilt16;
constexpr SignEffect32 kNot32 = EffectNotBuilt32;

// code, variant, routine. Codes sharing a routine differ by their variant.
constexpr SignEffectRow16 kTable16[] = {
    // Roll (1..10) and CombLike (39): the vertical rolls share one routine.
    {1, 1, kNot16},
    {2, 0, kNot16},
    {39, 2, kNot16},
    {3, 0, kNot16},
    {4, 1, kNot16},
    {5, 0, kNot16},
    {6, 1, kNot16},
    {7, 0, kNot16},
    {8, 1, kNot16},
    {9, 2, kNot16},
    {10, 3, kNot16},
    // Wipe (11..23): the row wipes share one routine.
    {11, 0, kNot16},
    {12, 3, kNot16},
    {17, 1, kNot16},
    {18, 2, kNot16},
    {13, 0, kNot16},
    {14, 1, kNot16},
    {15, 0, kNot16},
    {16, 1, kNot16},
    {19, 0, kNot16},
    {20, 1, kNot16},
    {21, 2, kNot16},
    {22, 0, kNot16},
    {23, 1, kNot16},
    // Rotate (24..29).
    {24, 5, kNot16},
    {25, 4, kNot16},
    {26, 1, kNot16},
    {27, 2, kNot16},
    {28, 0, kNot16},
    {29, 3, kNot16},
    // Flow Block and Bandlook; Flow and Elastic; Flow Down.
    {30, 2, kNot16},
    {31, 3, kNot16},
    {45, 0, kNot16},
    {46, 1, kNot16},
    {32, 5, kNot16},
    {34, 3, kNot16},
    {35, 4, kNot16},
    {36, 2, kNot16},
    {37, 0, kNot16},
    {38, 1, kNot16},
    {33, 0, kNot16},
    // Simple and special effects.
    {40, 0, kNot16},
    {41, 0, HoldEffect16},
    {42, 0, kNot16},
    {43, 0, kNot16},
    {44, 0, kNot16},
    {47, 0, kNot16},
    {48, 0, kNot16},
    {49, 0, kNot16},
    {50, 0, kNot16},
    {51, 0, kNot16},
    {52, 0, kNot16},
    {53, 0, kNot16},
    {54, 1, kNot16},
    {55, 0, kNot16},
    // Word effects.
    {56, 0, kNot16},
    {57, 0, kNot16},
    {58, 0, kNot16},
    {59, 1, kNot16},
    {60, 0, kNot16},
    {61, 1, kNot16},
    // Move Left and Move Right.
    {66, 0, kNot16},
    {67, 1, kNot16},
    // Time, Date, Temperature.
    {68, 0, kNot16},
    {69, 0, kNot16},
    {70, 0, kNot16},
    // Text and graphics.
    {71, 0, kNot16},
    {72, 1, kNot16},
    {73, 2, kNot16},
    {74, 3, kNot16},
    {75, 4, kNot16},
    {76, 5, kNot16},
    {77, 6, kNot16},
    {78, 7, kNot16},
    {79, 8, kNot16},
    // BMP Scroll.
    {80, 0, kNot16},
    // The preview strip.
    {91, 0, PreviewPageEffect16},
};

// 62 ("Random") has no row: the player draws one of RandomEffectTable in its place. 91 is
// played by the preview program only (PlaySignPreview).
constexpr SignEffectRow32 kTable32[] = {
    // Roll (1..10), Wipe (11..23).
    {1, 0, kNot32},
    {2, 0, kNot32},
    {3, 0, kNot32},
    {4, 0, kNot32},
    {5, 0, kNot32},
    {6, 0, kNot32},
    {7, 0, kNot32},
    {8, 0, kNot32},
    {9, 0, kNot32},
    {10, 0, kNot32},
    {11, 0, kNot32},
    {12, 0, kNot32},
    {13, 0, kNot32},
    {14, 0, kNot32},
    {15, 0, kNot32},
    {16, 0, kNot32},
    {17, 0, kNot32},
    {18, 0, kNot32},
    {19, 0, kNot32},
    {20, 0, kNot32},
    {21, 0, kNot32},
    {22, 0, kNot32},
    {23, 0, kNot32},
    // Rotate Left, Middle, Right.
    {26, 0, kNot32},
    {27, 0, kNot32},
    {28, 0, kNot32},
    // Flow, Elastic, CombLike, Flash, Hold, Invert.
    {30, 0, kNot32},
    {31, 0, kNot32},
    {32, 0, kNot32},
    {33, 0, kNot32},
    {34, 0, kNot32},
    {35, 0, kNot32},
    {36, 0, kNot32},
    {37, 0, kNot32},
    {38, 0, kNot32},
    {39, 0, kNot32},
    {40, 0, kNot32},
    {41, 0, HoldEffect32},
    {42, 0, kNot32},
    // Bandlook; Shrink, Snow, Sparkle, Spray, Twinkle.
    {45, 0, kNot32},
    {46, 0, kNot32},
    {50, 0, kNot32},
    {51, 0, kNot32},
    {52, 0, kNot32},
    {53, 0, kNot32},
    {54, 0, kNot32},
    {55, 0, kNot32},
    // Move Left and Move Right.
    {66, 0, kNot32},
    {67, 0, kNot32},
    // Time and Date.
    {68, 0, kNot32},
    {69, 0, kNot32},
    // Text and graphics.
    {71, 0, kNot32},
    {72, 1, kNot32},
    {73, 2, kNot32},
    {74, 3, kNot32},
    {75, 4, kNot32},
    {76, 5, kNot32},
    {77, 6, kNot32},
    {78, 7, kNot32},
    {79, 8, kNot32},
    // The marquees: to the right (80) and to the left (81).
    {80, 0, kNot32},
    {81, 0, kNot32},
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

SignEffect16 animationPageRoutine16() { return EffectNotBuilt16; }
SignEffect32 imageMessageRoutine32() { return EffectNotBuilt32; }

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
