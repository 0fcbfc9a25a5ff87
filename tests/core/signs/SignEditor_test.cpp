// The sign editors' text state: colour pickers, fonts and language, the keyboard layout, the
// attributes shown at the caret, refused edits, and the 32 editor's Simulate rule.
#include "core/signs/SignEditor.h"

#include <gtest/gtest.h>

#include <string>

namespace glow {
namespace {

struct SnapCase {
    int colorType;
    Color picked;
    Color snapped;
};

TEST(SignEditorColours, PickedColoursSnapToTheSignsColourType) {
    const SnapCase cases[] = {
        {1, 0x0080FF, 0x00FFFF},                           // light orange: red bit 7, green 0x80: yellow
        {1, 0x007FFF, 0x0000FF},                           // green below 0x80: red only
        {1, 0x00FF7F, 0x00FF00},                           // red 0x7F has no bit 7: green only
        {1, 0x017F7F, 0x000000},                           // bit 16 cleared first, nothing on
        {2, 0x80807F, 0xFFFF00},                           // blue and green on, red off
        {2, 0x7F7F80, 0x0000FF}, {3, 0x123456, 0x000056},  // only red kept
        {4, 0x123456, 0x003456},                           // red and green kept
        {0, 0x123456, 0x123456}, {5, 0x123456, 0x123456},
    };
    for (const SnapCase& c : cases)
        EXPECT_EQ(snapPickedColour(c.colorType, c.picked), c.snapped)
            << c.colorType << " " << std::hex << c.picked;
}

TEST(SignEditorColours, PickerDefaultsByColourType) {
    EXPECT_EQ(colourPickerDefaults(0).enabled, false);
    EXPECT_EQ(colourPickerDefaults(0).color2, 0u);
    for (int t : {1, 4}) {
        const ColourPickerDefaults d = colourPickerDefaults(t);
        EXPECT_TRUE(d.enabled);
        EXPECT_EQ(d.color1, 0x0000FFu);
        EXPECT_EQ(d.color2, 0x00FF00u);
        EXPECT_EQ(d.color3, 0x00FFFFu);
    }
    for (int t : {2, 5}) EXPECT_EQ(colourPickerDefaults(t).color3, 0xFF0000u);
    const ColourPickerDefaults red = colourPickerDefaults(3);
    EXPECT_EQ(red.color2, 0x00007Fu);
    EXPECT_EQ(red.color3, 0x00003Fu);
}

TEST(SignEditorFonts, ListsAndCountsOfEachEditor) {
    EXPECT_EQ(signEditorFonts(SignFamily::Rows16).size(), 14u);
    EXPECT_EQ(signEditorFonts(SignFamily::Rows16)[12], "Times(Eng)");
    EXPECT_EQ(signEditorFonts(SignFamily::Rows32).size(), 13u);
    EXPECT_EQ(signEditorFonts(SignFamily::Rows32)[8], "Random PER");
    EXPECT_EQ(graphicEffectCount16(0), 99);
    EXPECT_EQ(graphicEffectCount16(2), 102);
    EXPECT_EQ(graphicEffectCount32(0), 70);
    EXPECT_EQ(graphicEffectCount32(5), 38);
}

TEST(SignEditorText, NewMessageDefaults) {
    SignEditorText t16(SignFamily::Rows16);
    EXPECT_EQ(t16.current(), (AttributeRecord{0, 10, 0, 0}));
    EXPECT_TRUE(t16.englishMode());
    EXPECT_EQ(t16.message().messageStream(), std::vector<uint8_t>{0xFF});
    SignEditorText t32(SignFamily::Rows32);
    EXPECT_EQ(t32.current(), (AttributeRecord{1, 9, 0, 0}));
    EXPECT_EQ(t32.message().messageStream(), (std::vector<uint8_t>{0xFE, 1, 9, 0, 0, 0, 0, 0xFF}));
}

TEST(SignEditorText, AFontOfTheOtherScriptIsRefused) {
    SignEditorText t(SignFamily::Rows16);
    t.toggleLanguage();  // Persian, font 0
    ASSERT_TRUE(t.chooseFont(3));
    EXPECT_FALSE(t.chooseFont(12));  // Times(Eng) in Persian mode
    EXPECT_EQ(t.fontNumber(), 3);
    EXPECT_EQ(t.lastPersianFont(), 3);
    t.toggleLanguage();
    EXPECT_FALSE(t.chooseFont(3));
    EXPECT_TRUE(t.chooseFont(12));
    EXPECT_EQ(t.lastEnglishFont(), 12);
}

TEST(SignEditorText, TheButtonSwapsTheWholeFontByteTheLayoutOnlyTheFont) {
    SignEditorText t(SignFamily::Rows16);
    t.setInvert(true, true);  // English font 10 with Invert Color 1
    t.toggleLanguage();
    EXPECT_FALSE(t.englishMode());
    EXPECT_FALSE(t.message().englishDigitSet);
    EXPECT_EQ(t.current().font, 0);  // LastPersianFont 0, inversion left with English
    t.toggleLanguage();
    EXPECT_EQ(t.current().font, 0x80 | 10);

    EXPECT_FALSE(t.followLayout(true));  // already English
    ASSERT_TRUE(t.followLayout(false));
    EXPECT_EQ(t.current().font, 0x80 | 0);  // font from LastPersianFont, inversion kept
    EXPECT_EQ(t.lastEnglishFont(), 10);
    ASSERT_TRUE(t.followLayout(true));
    EXPECT_EQ(t.current().font, 0x80 | 10);
    EXPECT_TRUE(t.message().englishDigitSet);
}

TEST(SignEditorText, The32LayoutSwitchKeepsEachLanguageInItsScript) {
    SignEditorText t(SignFamily::Rows32);
    t.toggleLanguage();                  // Persian: LastEnglishFont = 9, font 0
    t.toggleLanguage();                  // English again, LastPersianFont = 0
    ASSERT_TRUE(t.followLayout(false));  // English font 9 remembered
    ASSERT_TRUE(t.chooseFont(5));
    ASSERT_TRUE(t.followLayout(true));
    EXPECT_EQ(t.fontNumber(), 9);
    EXPECT_EQ(t.lastPersianFont(), 5);
}

TEST(SignEditorText, ALayoutIsFollowedWhenItChanges) {
    LayoutFollower f;
    EXPECT_EQ(f.poll(std::nullopt), std::nullopt);  // the platform does not say
    EXPECT_EQ(f.poll(true), std::optional<bool>(true));
    EXPECT_EQ(f.poll(true), std::nullopt);  // the button decides until the layout changes
    EXPECT_EQ(f.poll(false), std::optional<bool>(false));
    f.restart();
    EXPECT_EQ(f.poll(false), std::optional<bool>(false));
}

TEST(SignEditorText, TheControlsFollowTheRecordAtTheCaret) {
    SignEditorText t(SignFamily::Rows16);
    ASSERT_TRUE(t.memoEdited(u"ab", 2));
    t.toggleLanguage();
    ASSERT_TRUE(t.chooseFont(2));
    t.chooseColour(1, 2);  // colour code 5
    t.setInvert(false, true);
    // A Persian word after the English one.
    const std::u16string text = u"ab \u0628\u062A";
    ASSERT_TRUE(t.memoEdited(text, 5));
    auto at = t.syncAtCaret(1, false);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->font, 10);
    EXPECT_EQ(at->colourGroup, 0);
    EXPECT_FALSE(at->invertColor2);
    EXPECT_TRUE(t.englishMode());
    at = t.syncAtCaret(5, false);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->font, 2);
    EXPECT_EQ(at->colourGroup, 1);
    EXPECT_EQ(at->colourType, 2);
    EXPECT_TRUE(at->invertColor2);
    EXPECT_FALSE(t.englishMode());
    EXPECT_EQ(t.current(), (AttributeRecord{0, 0x40 | 2, 5, 0}));
}

TEST(SignEditorText, ATextTheStreamsCannotHoldIsRefusedAndNothingIsLost) {
    SignEditorText t(SignFamily::Rows16);
    ASSERT_TRUE(t.memoEdited(u"hello", 5));
    const std::vector<uint8_t> before = t.message().messageStream();
    const std::u16string huge = u"hello" + std::u16string(streamCapacity(SignFamily::Rows16), u'x');
    EXPECT_FALSE(t.memoEdited(huge, static_cast<int>(huge.size())));
    EXPECT_EQ(t.message().messageStream(), before);
    // The next edit is found against the text kept, not the refused one.
    ASSERT_TRUE(t.memoEdited(u"hello!", 6));
    EXPECT_EQ(t.message().text().size(), 6u);
}

TEST(SignEditorCommands, The32SimulateRule) {
    EXPECT_EQ(simulateEnabled32(0, true, true), std::optional<bool>(false));
    EXPECT_EQ(simulateEnabled32(1, false, false), std::nullopt);
    EXPECT_EQ(simulateEnabled32(1, true, false), std::optional<bool>(true));
    EXPECT_EQ(simulateEnabled32(2, false, true), std::optional<bool>(true));
}

}  // namespace
}  // namespace glow
