/*
 * Tests the text form of palette entries and palettes: named colours or $00-prefixed hex in both
 * directions, the other numeric spellings accepted on input, the error text for refused entries,
 * "/"-delimited palettes and "!"-delimited lists of saved palettes.
 */
#include "core/common/PaletteText.h"

#include <gtest/gtest.h>

namespace glow {
namespace {

TEST(PaletteText, EntriesBothWays) {
    struct Case {
        Color color;
        const char* text;
    };
    // Colours with a name are written as the name; every other colour is written as "$00" followed
    // by six hex digits, and both forms must parse back to the same value.
    const Case cases[] = {
        {0x808080, "clGray"},  {0x7F7F7F, "$007F7F7F"}, {0x0000F0, "$000000F0"}, {0xF0CAA6, "clSkyBlue"},
        {0x000000, "clBlack"}, {0xFFFFFF, "clWhite"},   {0xA4A0A0, "clMedGray"}, {0xFEFFFF, "$00FEFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(paletteEntry(c.color), c.text);
        auto back = parsePaletteEntry(c.text);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(*back, c.color);
    }
}

// Names are matched regardless of case. Decimal, short $ hex and 0x hex are accepted on input.
TEST(PaletteText, ReadsOtherSpellingsAndRefusesTheRest) {
    EXPECT_EQ(*parsePaletteEntry("clbtnface"), 0xC8D0D4u);  // a system colour, fixed value
    EXPECT_EQ(*parsePaletteEntry("clInfoBk"), 0xE1FFFFu);
    EXPECT_EQ(*parsePaletteEntry("255"), 0xFFu);
    EXPECT_EQ(*parsePaletteEntry("$ff00"), 0xFF00u);
    EXPECT_EQ(*parsePaletteEntry("0x10"), 0x10u);
    // Refused inputs: empty text, an unknown name, a bare "$", trailing letters, values above
    // 0xFFFFFF (hex or decimal), a negative number and an overlong hex string.
    for (const char* bad : {"", "clPink", "$", "12a", "$01000000", "16777216", "-1", "$FFFFFFFFFFFFFFFFFF"}) {
        SCOPED_TRACE(bad);
        auto r = parsePaletteEntry(bad);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().message, std::string("'") + bad + "' is not a valid integer value");
    }
}

TEST(PaletteText, PalettesAndSavedLists) {
    // Both "/" and empty text are palettes with no entries.
    EXPECT_EQ(parsePalette("/")->size(), 0u);
    EXPECT_EQ(parsePalette("")->size(), 0u);
    EXPECT_EQ(*parsePalette("/clRed/$00FF8000/"), (std::vector<Color>{0xFF, 0xFF8000}));
    EXPECT_EQ(*parsePalette("/clRed/junk"), (std::vector<Color>{0xFF}));  // after the last "/" is no entry
    // The empty entry between the two trailing slashes makes the whole palette fail.
    EXPECT_FALSE(parsePalette("/clRed//").ok());
    // Each of the four default palette texts must parse to its matching colour list.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(*parsePalette(defaultPalettes()[i]), defaultPaletteColors()[i]);
    EXPECT_EQ(paletteEntry(defaultPaletteColors()[0][160]), "$00F800FE");

    EXPECT_EQ(savedPaletteTexts("!"), std::vector<std::string>{});
    // Palette texts are the pieces between "!" marks; a final piece without a closing "!" is still
    // returned.
    EXPECT_EQ(savedPaletteTexts("!/a/!/b/!"), (std::vector<std::string>{"/a/", "/b/"}));
    EXPECT_EQ(savedPaletteTexts("!/a/!/b/"), (std::vector<std::string>{"/a/", "/b/"}));  // no closing "!"
    EXPECT_TRUE(validateSavedPalettes(defaultSavedPalettes()).ok());
    EXPECT_TRUE(validateSavedPalettes("!/!!").ok());
    // "Red" is not a valid entry, so the second palette fails the whole list.
    EXPECT_FALSE(validateSavedPalettes("!/clRed/!/Red/!").ok());
    // A palette text that does not start with "/" is refused.
    EXPECT_FALSE(validateSavedPalettes("!clRed/!").ok());
}

}  // namespace
}  // namespace glow
