#pragma once
// The wipe effects (codes 11..23) of both sign families: the old picture stays and the page
// replaces it part by part, rows or columns at a time.

namespace glow {

class SignPlayer16;
class SignPlayer32;

// 11 "Wipe Down" (variant 0), 12 "Wipe Up" (3), 17 "Wipe In Vertical" (1), 18 "Wipe Out
// Vertical" (2).
void WipeRows16(SignPlayer16& player);
// 13 "Wipe In" (0), 14 "Wipe Out" (1).
void WipeHalves16(SignPlayer16& player);
// 15 "Wipe Left" (0), 16 "Wipe Right" (1).
void WipeSideways16(SignPlayer16& player);
// 19 "Wipe Left Right" (0), 20 "Wipe Right Left" (1), 21 "Wipe Interlock" (2).
void WipeSplit16(SignPlayer16& player);
// 22 "Wipe In double" (0), 23 "Wipe Out Double" (1).
void WipeDouble16(SignPlayer16& player);

// 11, 12, 17, 18.
void WipeRows32(SignPlayer32& player);
// 13, 14, 15, 16, 22, 23.
void WipeColumns32(SignPlayer32& player);
// 19, 20, 21.
void WipeSplit32(SignPlayer32& player);

}  // namespace glow
