#pragma once
// The scrolls: the 16 family's "BMP Scroll" (80), which runs a picture slot of the program up
// through the sign, and the 32 family's marquees, which run a line through the work area to
// the right (80, also the Date) or to the left (81); the 32 player turns a first line too wide
// for its area into one of them by itself.
#include <cstdint>

#include "core/signs/SignPlanes.h"

namespace glow {

class SignPlayer16;
class SignPlayer32;

// BmpScrollEffect (16): picture slot EffectParam AND 7 of the program, centred with an even
// left margin (DisplayWidth - 2 columns of it when it is wider than the sign), enters at the
// bottom row by row from a dark sign, then leaves at the top in 17 more steps; each step waits
// StepDelay((EffectParam div 64) x 20 + 5). The page is back in WorkPlanes afterwards, not
// shown. A slot number outside 1..5 or a slot the program does not carry plays nothing.
void BmpScrollEffect(SignPlayer16& player);
inline constexpr int kBmpScrollOutSteps = 17;

enum class MarqueeDirection { Right, Left };

// The whole sign cleared, then Sign32Width + TextWidth steps: the work area moves one column
// (Right: line column i enters at the area's left column, column 0 first; Left: the line's
// columns from TextWidth - 1 down enter at its right column), blank columns after the line,
// each column placed by `size` as PutColumnPair places it; StepDelay(20 x speed + 5) after each.
void playMarquee(SignPlayer32& player, const SignLine32& line, int size, MarqueeDirection direction);
// MarqueeRight (80), MarqueeLeft (81): the line the player laid out (LineColumns).
void MarqueeRight(SignPlayer32& player);
void MarqueeLeft(SignPlayer32& player);

}  // namespace glow
