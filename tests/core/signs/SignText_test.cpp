// Unicode to Windows-1256 with the Persian keyboard's folds, and the shaping of one character.
#include "core/signs/SignText.h"

#include <gtest/gtest.h>

#include "SignEditing.h"

using namespace glow;
using namespace glow::testing;

namespace {

struct ShapeCase {
    const char* what;
    SignText text;
    size_t index;
    bool englishDigitSet;
    uint8_t glyph;
};

const ShapeCase kShapes[] = {
    {"ain isolated", T({Ain}), 0, false, 42},
    {"ain final", T({Beh, Ain}), 1, false, 41},
    {"ain initial", T({Ain, Beh}), 0, false, 39},
    {"ain medial", T({Beh, Ain, Beh}), 1, false, 40},
    {"heh isolated", T({Heh}), 0, false, 65},
    {"heh final", T({Beh, Heh}), 1, false, 64},
    {"heh initial", T({Heh, Beh}), 0, false, 62},
    {"heh medial", T({Beh, Heh, Beh}), 1, false, 63},
    {"sad medial", T({Beh, 213, Beh}), 1, false, 30},
    {"keheh as kaf", T({152, Beh}), 0, false, 51},
    {"kaf initial", T({223, Beh}), 0, false, 51},
    {"tatweel between letters", T({Beh, 220, Beh}), 1, false, 97},
    {"reh after a joining letter", T({Beh, 209}), 1, false, 22},
    {"alef after alef stays isolated", T({Alef, Alef}), 1, false, 2},
    {"letter after a right-joiner starts a word", T({209, Beh, Beh}), 1, false, 4},
    {"hamza breaks joining", T({Beh, 193, Beh}), 0, false, 5},
    {"hamza itself", T({Beh, 193, Beh}), 1, false, 69},
    {"yeh with hamza initial", T({YehHamza, Beh}), 0, false, 70},
    {"yeh with hamza alone has no glyph (persian set)", T({YehHamza}), 0, false, 82},
    {"yeh with hamza alone has no glyph (english set)", T({YehHamza}), 0, true, 160},
    {"multiplication sign alone", T({215}), 0, false, 88},
    {"multiplication sign made to join shows the question mark", T({Beh, 215, Beh}), 1, false, 82},
    {"dollar between letters keeps its glyph", T({Beh, '$', Beh}), 1, false, 173},
    {"colon does not break joining", T({Beh, ':'}), 0, false, 4},
    {"exclamation, persian set", T("!"), 0, false, 83},
    {"exclamation, english set", T("!"), 0, true, 161},
    {"zero, persian set", T("0"), 0, false, 81},
    {"zero, english set", T("0"), 0, true, 159},
    {"question mark in both sets", T("?"), 0, false, 160},
    {"a character without a glyph, persian set", T({0xE9}), 0, false, 82},
    {"a character without a glyph, english set", T({0xE9}), 0, true, 160},
    {"arabic comma", T({161}), 0, true, 94},
    {"capital Z", T("Z"), 0, false, 123},
    {"zero-width non-joiner ends the word before it", T({Beh, Zwnj}), 0, false, 5},
};

// Each case streams its description, so a failure names the case that broke instead of only the
// glyph numbers.
TEST(ShapeGlyph, FormsByNeighbours) {
    for (const ShapeCase& c : kShapes)
        EXPECT_EQ(ShapeGlyph(c.text, c.index, c.englishDigitSet), c.glyph) << c.what;
}

// Each pair is a UTF-16 unit and its expected byte. Farsi yeh 0x06CC folds to the byte of Arabic
// yeh 0x064A (237). Extended (0x06F4) and Arabic-Indic (0x0664) digits fold to the ASCII digit. A
// CJK unit and a lone high surrogate give 0x80. A lone low surrogate gives 0x9D, the same byte as
// the zero-width non-joiner.
TEST(UnicodeToCp1256, CodePageLettersAndPersianKeyboardFolds) {
    const std::pair<char16_t, uint8_t> cases[] = {
        {u'A', 'A'},       {u'\u0627', 199},         {u'\u067E', 129},         {u'\u06A9', 152},
        {u'\u06AF', 144},  {u'\u0686', 141},         {u'\u0698', 142},         {u'\u064A', 237},
        {u'\u06CC', 237},  {u'\u06F4', '4'},         {u'\u0664', '4'},         {u'\u06F0', '0'},
        {u'\u200C', 0x9D}, {u'\u00D7', 215},         {u'\u060C', 161},         {u'\u061F', 191},
        {u'\u4E2D', 0x80}, {char16_t(0xD83D), 0x80}, {char16_t(0xDE00), 0x9D},
    };
    // The unit is printed as int because a char16_t would not stream as a readable number.
    for (auto [unit, byte] : cases) EXPECT_EQ(unicodeToCp1256(unit), byte) << int(unit);
}

TEST(MessageTextFromMemo, FirstLineBreakIsNotPartOfTheMessage) {
    // A caret of 5 in "ab\ncd" sits after all five units; dropping the break shortens the text to
    // four, so the caret moves to 4.
    MessageText m = messageTextFromMemo(u"ab\ncd", 5);
    EXPECT_EQ(m.text, T("abcd"));
    EXPECT_EQ(m.caret, 4);
    // A caret of 2 is before the break, so nothing ahead of it is removed and it stays 2.
    EXPECT_EQ(messageTextFromMemo(u"ab\ncd", 2).caret, 2);
    // A second break stays and shows as the question mark.
    m = messageTextFromMemo(u"a\nb\nc", 5);
    EXPECT_EQ(m.text, T({'a', 'b', '\n', 'c'}));
    // Under the English set that break shapes to 160, the glyph the shape table expects for the
    // question mark.
    EXPECT_EQ(ShapeGlyph(m.text, 2, true), 160);
}

TEST(MessageTextFromMemo, PersianKeyboardTextEncodes) {
    // Farsi yeh and an extended Arabic-Indic digit, typed under a Persian font.
    const MessageText m = messageTextFromMemo(u"\u06CC\u06F1", 2);
    // With englishDigitSet false, the digit is shaped with the Persian set rather than the English
    // one.
    SignMessage message(SignFamily::Rows16);
    message.englishDigitSet = false;
    EncodeRequest r;
    r.text = m.text;
    r.caret = m.caret;
    r.current = rec16(0, 0);
    ASSERT_TRUE(EncodeMessage(message, r).ok());
    // The two typed units encode as the bytes 68 and 72, between the stream's three leading bytes
    // and its closing 0xFF.
    EXPECT_EQ(message.messageStream(), (Bytes{0xFE, 0x00, 0x00, 68, 72, 0xFF}));
}

}  // namespace
