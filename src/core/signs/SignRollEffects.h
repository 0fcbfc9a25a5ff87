#pragma once
// The roll effects (codes 1..10 and "CombLike" 39) and the moving text (66 "Move Left",
// 67 "Move Right") of both sign families. A roll pushes the old picture out while the page is
// pushed in, a row or a column per step; Move runs the text through the sign.
//
// 16 routines share code through EffectVariant (see the dispatch table); the 32 routines tell
// their codes apart by EffectCode.

namespace glow {

class SignPlayer16;
class SignPlayer32;

// 1 "Roll Down" (variant 1), 2 "Roll Up" (0), 39 "CombLike" (2).
void RollVertical16(SignPlayer16& player);
// 3 "Roll In" (0), 4 "Roll Out" (1).
void RollHalves16(SignPlayer16& player);
// 5 "Roll Left" (0), 6 "Roll Right" (1).
void RollSideways16(SignPlayer16& player);
// 7 "Roll Left Right", 8 "Roll Right Left", 9 "Roll Interlock", 10 "Roll Comblike" (0..3).
void RollSplit16(SignPlayer16& player);
// 66 "Move Left" (0), 67 "Move Right" (1).
void Move16(SignPlayer16& player);

// 1 "Roll Down", 2 "Roll Up", 39 "CombLike".
void RollVertical32(SignPlayer32& player);
// 3 "Roll In", 4 "Roll Out", 5 "Roll Left", 6 "Roll Right".
void RollColumns32(SignPlayer32& player);
// 7 "Roll Left Right", 8 "Roll Right Left", 9 "Roll Interlock", 10 "Roll Comblike".
void RollSplit32(SignPlayer32& player);
// 66 "Move Left", 67 "Move Right".
void Move32(SignPlayer32& player);

}  // namespace glow
