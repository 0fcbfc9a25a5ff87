#pragma once
// The sign players' effect dispatch: one row per effect code with the routine that plays it
// and, where one 16 routine serves several codes, the variant it is handed.
//
// An effect routine is a plain function taking the player. It plays one page in steps: change
// the working planes (16: WorkPlanes towards TargetPlanes; 32: ScreenPlanes towards
// SourcePlanes inside `area`), ShowStep(), StepDelay(n), and return as soon as
// player.stopped(). The player has set EffectCode, EffectParam / CurrentEffectFlags and
// EffectVariant (from the row) before the call, and laid out the page (16: Page, WorkPlanes
// centred; 32: SourcePlanes of the work area, LineColumns, layout).
//
// Adding an effect is one function and one row: write the routine in a file of its own under
// core/signs/ (e.g. SignRollEffects.cpp), declare it in that file's header, include the header
// here and put the routine's name into the code's row of the family's table in
// SignEffects.cpp, in place of EffectNotBuilt16 / EffectNotBuilt32. The row's variant is already
// the one the routine is to be handed.
//
// A code without a row plays nothing; a code whose routine is not written yet ends at once.
// Tests may hand a player a table of their own (SignPlayer16::effectTable).
#include <array>
#include <cstdint>
#include <span>

namespace glow {

class SignPlayer16;
class SignPlayer32;

using SignEffect16 = void (*)(SignPlayer16& player);
using SignEffect32 = void (*)(SignPlayer32& player);

struct SignEffectRow16 {
    uint8_t code;
    uint8_t variant;  // EffectVariant
    SignEffect16 play;
};
struct SignEffectRow32 {
    uint8_t code;
    uint8_t variant;  // the variant of the text-and-graphic effects 71..79
    SignEffect32 play;
};

std::span<const SignEffectRow16> signEffectTable16();
std::span<const SignEffectRow32> signEffectTable32();
// The row of a code in a table, or nullptr when the family plays nothing for it.
const SignEffectRow16* findSignEffect(std::span<const SignEffectRow16> table, int code);
const SignEffectRow32* findSignEffect(std::span<const SignEffectRow32> table, int code);
inline const SignEffectRow16* findSignEffect16(int code) { return findSignEffect(signEffectTable16(), code); }
inline const SignEffectRow32* findSignEffect32(int code) { return findSignEffect(signEffectTable32(), code); }

// The codes the 32 player's "Random" (62) draws from.
extern const std::array<uint8_t, 44> RandomEffectTable;

// The 16 player plays a page whose first byte is 0xFD (an animation page) with this routine.
SignEffect16 animationPageRoutine16();
// The 32 player plays an image message (a message whose second byte has bit 7 set) with this
// routine; it must leave ReadPosition just after the image bytes.
SignEffect32 imageMessageRoutine32();

// A routine not written yet: it shows nothing and ends at once.
void EffectNotBuilt16(SignPlayer16& player);
void EffectNotBuilt32(SignPlayer32& player);

// The effects the players themselves define: "Hold" (41), the page shown and held, and the
// preview strip (91).
void HoldEffect16(SignPlayer16& player);
void HoldEffect32(SignPlayer32& player);
void PreviewPageEffect16(SignPlayer16& player);

}  // namespace glow
