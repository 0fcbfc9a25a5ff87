/*
 * Per-channel curves shared by the generators and importers: a 256-entry level table built once
 * from an arctangent S-curve, a weighted mix of an overlay channel over a document channel, either
 * linear or run through a second S-curve, and a fixed three-to-one blend of two colours.
 */
#include "core/effects/ChannelCurves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace glow {

namespace {

// Rounds halves to even (the default floating-point rounding mode), as the curves were tuned with.
long roundHalfEven(long double v) { return std::lrint(v); }

long double sCurve(long double x, long double scale, long double shift) {
    return (std::atan(x * 0.035L) + std::numbers::pi_v<long double> / 2 - 0.0015L) * scale /
               std::numbers::pi_v<long double> -
           shift;
}

const std::array<uint8_t, 256>& nonLinearTable() {
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        // The input is shifted by 128 so the curve's midpoint sits at level 128; the table is
        // filled on the first call only, and every later call reads it.
        for (int v = 0; v < 256; ++v) t[v] = static_cast<uint8_t>(roundHalfEven(sCurve(v - 128, 290, 20)));
        return t;
    }();
    return table;
}

}  // namespace

uint8_t nonLinearLevel(uint8_t v) { return nonLinearTable()[v]; }

uint8_t mixPixel(uint8_t g, uint8_t f, int rate, bool nonlinear) {
    // Each side is truncated on its own: rate 10, g 200, f 100 gives 100 + 50 = 150, and rate 20
    // gives g alone.
    if (!nonlinear) return static_cast<uint8_t>(rate * g / 20 + (20 - rate) * f / 20);
    // The weighted sum runs 0..510 and is shifted down by 160 before the curve; for example, rate
    // 10 with g = f = 128 gives x = 96.
    const int x = rate * g / 10 + (20 - rate) * f / 10 - 160;
    return static_cast<uint8_t>(std::clamp<long>(roundHalfEven(sCurve(x, 275, 16)), 0, 255));
}

Color blendColors(Color a, Color b) {
    // Truncating division, so a channel of 255 blended with 0 gives 191.
    auto channel = [](uint8_t ca, uint8_t cb) { return static_cast<uint8_t>((ca * 75 + cb * 25) / 100); };
    return makeColor(channel(redOf(a), redOf(b)), channel(greenOf(a), greenOf(b)),
                     channel(blueOf(a), blueOf(b)));
}

}  // namespace glow
