/*
 * Checks the per-channel helpers used to mix effect colours: a fixed arctangent level curve, an
 * overlay-over-document mix with a linear and a curved mode, a midpoint on/off threshold and a 3:1
 * colour blend. Each test pins exact integer outputs, so a change to the order of rounding or
 * truncation shows up here.
 */
#include "core/effects/ChannelCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace glow {
namespace {

TEST(NonLinearLevel, WholeTableFollowsTheCurveRoundedHalfToEven) {
    for (int v = 0; v < 256; ++v) {
        // std::nearbyint under the default rounding mode rounds halves to even, so the expected
        // table follows that rule and not std::round.
        const double exact =
            (std::atan((v - 128) * 0.035) + std::numbers::pi / 2 - 0.0015) * 290 / std::numbers::pi - 20;
        EXPECT_EQ(nonLinearLevel(static_cast<uint8_t>(v)), std::nearbyint(exact)) << "v = " << v;
        EXPECT_LE(nonLinearLevel(static_cast<uint8_t>(v)), 249) << v;
    }
    EXPECT_EQ(nonLinearLevel(0), 0);
    EXPECT_EQ(nonLinearLevel(128), 125);
    EXPECT_EQ(nonLinearLevel(255), 249);
    // values that sit close to a half must not drift
    EXPECT_EQ(nonLinearLevel(69), 21);
    EXPECT_EQ(nonLinearLevel(75), 26);
}

TEST(MixPixel, LinearAndNonLinearCases) {
    struct Case {
        int g, f, rate;
        bool nonlinear;
        int expected;
    };
    const Case cases[] = {
        {200, 40, 20, false, 200},   // all overlay
        {200, 40, 0, false, 40},     // all document
        {200, 111, 10, false, 155},  // each product divided on its own: 100 + 55
        {255, 255, 7, false, 254},   // 89 + 165: truncation shows
        {200, 111, 10, true, 242},   // x = 200 + 111 - 160 = 151
        {0, 0, 10, true, 0},         // x = -160: the curve dips below 0 and is clamped
        {255, 255, 20, true, 252},   // x = 350
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mixPixel(static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.f), c.rate, c.nonlinear),
                  c.expected)
            << c.g << " over " << c.f << " at " << c.rate << (c.nonlinear ? " nonlinear" : " linear");
    }
}

TEST(OnOffThreshold, SplitsAtTheMiddle) {
    EXPECT_EQ(onOffThreshold(0), 0);
    EXPECT_EQ(onOffThreshold(127), 0);
    // 128 is the first input that switches fully on.
    EXPECT_EQ(onOffThreshold(128), 255);
    EXPECT_EQ(onOffThreshold(255), 255);
}

TEST(BlendColors, ThreeQuartersOfTheFirst) {
    // 0xFF*3/4 = 191 (0xBF) and 0xFF/4 = 63 (0x3F), so each quarter is truncated before the sum;
    // per channel the third case gives blue 4*3/4 + 8/4 = 3 + 2 = 5.
    EXPECT_EQ(blendColors(0xFFFFFF, 0), 0xBFBFBFu);
    EXPECT_EQ(blendColors(0, 0xFFFFFF), 0x3F3F3Fu);
    EXPECT_EQ(blendColors(makeColor(100, 0, 4), makeColor(0, 100, 8)), makeColor(75, 25, 5));
}

}  // namespace
}  // namespace glow
