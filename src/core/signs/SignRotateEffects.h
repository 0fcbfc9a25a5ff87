#pragma once
// The rotations (codes 24..29): the page turns about an edge or a centre line, drawn squeezed
// by the cosine of the angle, the angle swept in steps of 5 degrees.
#include <array>
#include <cstdint>
#include <vector>

namespace glow {

class SignPlayer16;
class SignPlayer32;

// 250 x cos(angle) for 0, 5, ..., 90 degrees; 180 - angle has the same factor.
extern const std::array<uint8_t, 19> RotateCosTable;

// The squeeze factor of an angle (clamped to 0..180): negative past 90 degrees for the centred
// rotations, which show the page mirrored there.
int rotateFactor(int angle, bool centred);

// The angles a rotation parameter byte sweeps (one rotation): from the start angle (bits 4-5)
// to the end angle (bits 6-7) in steps of 5 degrees, counting down when the start lies above
// the end; a centred rotation to "360" runs back from 180 to 5 degrees.
std::vector<int> rotationAngles(uint8_t parameter, bool centred);

// 24 "Rotate Center" (variant 5), 25 "Rotate Down" (4), 26 "Rotate Left" (1), 27 "Rotate
// Middle" (2), 28 "Rotate Right" (0), 29 "Rotate Up" (3).
void Rotate16(SignPlayer16& player);
// 26 "Rotate Left", 27 "Rotate Middle", 28 "Rotate Right".
void Rotate32(SignPlayer32& player);

}  // namespace glow
