#pragma once
// The light effects that draw rings: circles (Cross F and B), circles with corner bands
// (Slant F and B) and squares (Radiate A and D). Each draws an S x S picture (S the smaller
// side of the sign), stretches it over the sign and reads it back into the work frame.
#include "core/effects/LightEffects.h"

namespace glow {

void circlesIn(const LightEffectInput& in);
void circlesOut(const LightEffectInput& in);
void slantCirclesIn(const LightEffectInput& in);
void slantCirclesOut(const LightEffectInput& in);
void squaresIn(const LightEffectInput& in);
void squaresOut(const LightEffectInput& in);

}  // namespace glow
