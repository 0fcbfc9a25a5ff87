#pragma once
// Per-channel colour curves the generators and importers share.
#include <cstdint>

#include "core/common/Color.h"
#include "core/document/ColorType.h"

namespace glow {

// onOffThreshold (on/off channels of outside pictures) is in core/document/ColorType.h, where
// the editor's Load Picture reaches it too.

// The importers' "NonLinear" filter: an arctangent S-curve, 0 -> 0, 128 -> 125, 255 -> 249.
uint8_t nonLinearLevel(uint8_t v);

// Mixes an overlay channel g over a document channel f at rate 0..20 (20 = all overlay).
// The non-linear mix runs the weighted sum through an S-curve and clamps to 0..255.
uint8_t mixPixel(uint8_t g, uint8_t f, int rate, bool nonlinear);

// Three parts of a to one part of b, channel by channel.
Color blendColors(Color a, Color b);

}  // namespace glow
