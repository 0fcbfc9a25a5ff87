/*
 * Checks the sign-setup rules: the size limits each lighting type allows, how checkSignSize turns
 * typed width and height text into a size or a message for the user, the clamp on a typed strip
 * width, and the zoom a new document opens at. Each test calls these free functions directly on
 * literal input, so the tests share no state.
 */
#include "core/document/SignSetup.h"

#include <gtest/gtest.h>

namespace glow {
namespace {

// Both strip types pin their height, with min equal to max, and the one-line strip also reports
// its height as not editable, while the width ceiling rises from 384 to 1000.
TEST(SignSetupLimits, PerLightingType) {
    auto general = signLimits(LightingType::General);
    EXPECT_EQ(general.minHeight, 2);
    EXPECT_EQ(general.maxHeight, 128);
    EXPECT_EQ(general.maxWidth, 384);
    EXPECT_EQ(general.defaultWidth, 64);
    EXPECT_EQ(general.defaultHeight, 32);
    auto one = signLimits(LightingType::OneLineStrip);
    EXPECT_EQ(one.minHeight, 1);
    EXPECT_EQ(one.maxHeight, 1);
    EXPECT_EQ(one.maxWidth, 1000);
    EXPECT_EQ(one.defaultWidth, 16);
    EXPECT_FALSE(one.heightEditable);
    auto two = signLimits(LightingType::TwoLineStrip);
    EXPECT_EQ(two.minHeight, 2);
    EXPECT_EQ(two.maxHeight, 2);
}

// Each case must fail with this exact text. Text that does not parse is quoted back: empty,
// letters, or 99999999999, which is past the 32-bit int range. A number that parses but lies
// outside the type's limits names that type's range instead.
TEST(SignSetupInput, BadSizesAreRefusedWithAMessage) {
    struct Case {
        LightingType type;
        const char* width;
        const char* height;
        const char* message;
    };
    const Case cases[] = {
        {LightingType::General, "0", "32", "The width must be between 2 and 384 pixels."},
        {LightingType::General, "-5", "32", "The width must be between 2 and 384 pixels."},
        {LightingType::General, "", "32", "'' is not a valid integer value"},
        {LightingType::General, "64", "129", "The height must be between 2 and 128 pixels."},
        {LightingType::General, "385", "32", "The width must be between 2 and 384 pixels."},
        {LightingType::General, "1500", "32", "The width must be between 2 and 384 pixels."},
        {LightingType::General, "64", "abc", "'abc' is not a valid integer value"},
        {LightingType::General, "64", "1", "The height must be between 2 and 128 pixels."},
        {LightingType::OneLineStrip, "1001", "1", "The width must be between 2 and 1000 pixels."},
        {LightingType::OneLineStrip, "100", "2", "The height of this strip must be 1 pixels."},
        {LightingType::General, "99999999999", "32", "'99999999999' is not a valid integer value"},
    };
    // ASSERT ends the test at the first case that wrongly passes, so error() is never read from a
    // success; the streamed size names that case.
    for (const auto& c : cases) {
        auto r = checkSignSize(c.type, c.width, c.height);
        ASSERT_FALSE(r.ok()) << c.width << " x " << c.height;
        EXPECT_EQ(r.error().message, c.message);
    }
}

// Spaces around the typed height are tolerated, and 1000 is accepted because a strip's width limit
// is inclusive.
TEST(SignSetupInput, GoodSizesPass) {
    auto r = checkSignSize(LightingType::General, "64", " 32 ");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->width, 64);
    EXPECT_EQ(r->height, 32);
    auto strip = checkSignSize(LightingType::OneLineStrip, "1000", "1");
    ASSERT_TRUE(strip.ok());
    EXPECT_EQ(strip->width, 1000);
}

// The clamp works on the text itself: only values above 1000 are rewritten, and empty text comes
// back empty.
TEST(SignSetupInput, TypedWidthAboveThousandBecomesThousand) {
    EXPECT_EQ(limitTypedWidth("1500"), "1000");
    EXPECT_EQ(limitTypedWidth("999"), "999");
    EXPECT_EQ(limitTypedWidth(""), "");
}

// The zoom is the smaller of the fit by height and the fit by width, each taken after subtracting
// 10 from the box. The result is floored at 1, even when the box is smaller than the sign.
TEST(CanvasZoom, NewDocumentRule) {
    EXPECT_EQ(newDocumentZoom(810, 410, 64, 32), 12);   // (410-10)/32 = 12, 12*64 = 768 <= 800
    EXPECT_EQ(newDocumentZoom(810, 410, 384, 128), 2);  // 3 by height, 800/384 = 2 by width
    EXPECT_EQ(newDocumentZoom(810, 410, 1000, 1), 10);  // strips wider than 384 always 10
    EXPECT_EQ(newDocumentZoom(20, 20, 300, 100), 1);    // never 0
}

}  // namespace
}  // namespace glow
