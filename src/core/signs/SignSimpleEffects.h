#pragma once
// The effects that show the page whole or in a few pictures: "Flash" (40), "Invert" (42),
// "Zoom In" and "Zoom Out" (43, 44), and the 16 family's "Clock" (47), "Color Cycle" (48) and
// "Explode" (49). "Hold" (41) is the players' own (SignEffects.h).
#include <cstdint>

namespace glow {

class SignPlayer16;
class SignPlayer32;
struct SignPlanes16;

void Flash16(SignPlayer16& player);
void Flash32(SignPlayer32& player);
void Invert16(SignPlayer16& player);
void Invert32(SignPlayer32& player);
// 43 "Zoom In", 44 "Zoom Out" (by EffectCode).
void Zoom16(SignPlayer16& player);
void Clock16(SignPlayer16& player);
void ColorCycle16(SignPlayer16& player);
void Explode16(SignPlayer16& player);

// HalfSizePicture: `from` at half width (every second column, kept about the centre) and half
// height (rows 0, 2, 4, 6, 9, 11, 13, 15 moved to rows 4..11), over `width` columns.
void HalfSizePicture(const SignPlanes16& from, SignPlanes16& to, int width);

}  // namespace glow
