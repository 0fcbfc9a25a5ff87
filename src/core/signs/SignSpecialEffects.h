#pragma once
// The special effects of both sign families: "Shrink" (50), "Snow" (51), "Sparkle" (52),
// "Sprey Left" and "Sprey Right" (53, 54) and "Twinkle" (55).
#include <array>
#include <cstdint>

namespace glow {

class SignPlayer16;
class SignPlayer32;

// The column of an 8-column group in which a flake starts at each step of a Snow cycle.
extern const std::array<uint8_t, 8> SnowOrder;
// The first row Sparkle lights in each column of an 8-column group.
extern const std::array<uint8_t, 8> SparkleOrder16;
extern const std::array<uint8_t, 8> SparkleOrder32;
// The rows of a page cell sprayed at each of its 8 steps: 16 as column masks, 32 as the row of
// every band.
extern const std::array<uint16_t, 8> SpraySlices16;
extern const std::array<uint8_t, 8> SprayRows32;

void Shrink16(SignPlayer16& player);
void Shrink32(SignPlayer32& player);
void Snow16(SignPlayer16& player);
void Snow32(SignPlayer32& player);
void Sparkle16(SignPlayer16& player);
void Sparkle32(SignPlayer32& player);
// 53 "Sprey Left" (variant 0), 54 "Sprey Right" (1); the 32 routine goes by EffectCode.
void Spray16(SignPlayer16& player);
void Spray32(SignPlayer32& player);
void Twinkle16(SignPlayer16& player);
void Twinkle32(SignPlayer32& player);

}  // namespace glow
