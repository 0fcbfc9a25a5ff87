// The on-screen keyboard: what each key types in English and Persian, with and without Shift,
// what the editing keys do to the memo, and that keys give the streams typing gives.
#include "core/signs/SignKeyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SignEditing.h"
#include "core/signs/SignText.h"

using namespace glow;
using namespace glow::testing;

namespace {

constexpr bool En = true, Fa = false;
constexpr bool Plain = false, Shift = true;

struct KeyCase {
    int key;
    bool english;
    bool shift;
    std::optional<uint8_t> character;  // Windows-1256; nothing: the key types nothing
    uint8_t glyph = 0;                 // the glyph the character encodes to on its own
};

const KeyCase kKeyCases[] = {
    {46, En, Plain, 'h', 131},     {46, En, Shift, 'H', 105},
    {46, Fa, Plain, 199, 2},  // alef
    {46, Fa, Shift, 194, 1},  // alef with madda
    {14, En, Plain, std::nullopt}, {14, En, Shift, std::nullopt},
    {14, Fa, Plain, 129, 7},  // peh
    {15, En, Plain, '1', 150},     {15, En, Shift, '!', 161},
    {15, Fa, Plain, '1', 72},  // a Persian digit in the Persian digit set
    {15, Fa, Shift, std::nullopt}, {16, En, Shift, '@', 180},
    {17, En, Shift, std::nullopt}, {20, En, Shift, std::nullopt},
    {24, En, Plain, '0', 159},     {24, Fa, Plain, '0', 81},
    {19, Fa, Shift, '%', 90},      {21, Fa, Shift, 161, 94},  // Arabic comma
    {22, Fa, Shift, 215, 88},                                 // multiplication sign
    {23, Fa, Shift, ')', 93},      {24, Fa, Shift, '(', 92},
    {25, En, Plain, '-', 164},     {25, En, Shift, '_', 167},
    {25, Fa, Shift, 220, 97},  // tatweel
    {26, En, Shift, '+', 165},     {26, Fa, Shift, '+', 87},
    {27, En, Plain, std::nullopt}, {27, Fa, Plain, 142, 24},  // jeh
    {29, En, Plain, 'q', 140},     {29, En, Shift, 'Q', 114},
    {29, Fa, Plain, 214, 34},                                 // dad
    {29, Fa, Shift, std::nullopt}, {38, Fa, Plain, 205, 17},  // hah
    {39, En, Plain, std::nullopt}, {39, Fa, Plain, 204, 13},  // jeem
    {40, Fa, Plain, 141, 15},                                 // tcheh
    {41, Fa, Plain, 212, 28},                                 // sheen
    {43, Fa, Plain, 237, 68},                                 // yeh
    {49, Fa, Plain, 227, 58},                                 // meem
    {50, En, Plain, ';', 177},     {50, En, Shift, ':', 175},
    {50, Fa, Plain, 223, 52},  // kaf
    {50, Fa, Shift, ':', 95},      {51, En, Plain, '\'', 169},
    {51, En, Shift, std::nullopt}, {51, Fa, Plain, 144, 54},  // gaf
    {52, En, Plain, 'z', 149},     {52, Fa, Plain, 217, 38},  // zah
    {57, Fa, Plain, 207, 20},                                 // dal
    {58, Fa, Shift, 193, 69},                                 // hamza
    {59, En, Plain, ',', 174},     {59, En, Shift, '<', 178},
    {59, Fa, Plain, 230, 61},  // waw
    {60, Fa, Plain, '.', 84},      {60, En, Shift, '>', 179},
    {61, En, Plain, '/', 176},     {61, En, Shift, '?', 160},
    {61, Fa, Plain, '/', 96},      {61, Fa, Shift, 191, 82},  // Arabic question mark
    {70, En, Plain, ' ', 0},       {70, En, Shift, ' ', 0},
    {70, Fa, Plain, ' ', 0},       {70, Fa, Shift, std::nullopt},
};

// Font 10 is the 16 editor's first English font, font 0 a Persian one.
AttributeRecord fontOf(bool english) { return rec16(english ? 10 : 0, 0); }

// Drives a memo through keys the way the keyboard window does: the memo text changes, then the
// editor encodes from its old and new text.
struct KeyedMemo {
    // Opens a 16-row memo in the first font of the chosen language, and sets the keyboard to that
    // same language, so that typed characters and the memo's font agree.
    explicit KeyedMemo(bool english) : memo(SignFamily::Rows16, fontOf(english)) { state.english = english; }
    // The memo that is encoded, holding its text and caret in message form.
    Memo memo;
    // The UTF-16 text and caret as the keyboard window shows them; pressKey always reads from and
    // writes to this.
    MemoCaret shown;
    KeyboardState state;

    // Updates shown only for EditText and MoveCaret, so Nothing and the toggle actions leave it as
    // it was. Only an edit is converted through messageTextFromMemo and re-encoded, because a
    // caret move leaves the text unchanged. Every re-encode must succeed.
    KeyAction press(int key) {
        const KeyOutcome out = pressKey(key, state, shown);
        if (out.action == KeyAction::EditText || out.action == KeyAction::MoveCaret) shown = out.memo;
        if (out.action == KeyAction::EditText) {
            const MessageText m = messageTextFromMemo(shown.text, shown.caret);
            memo.text = m.text;
            memo.caret = m.caret;
            EXPECT_TRUE(memo.encode().ok());
        }
        return out.action;
    }
    // Presses each key in order and ignores the actions; it returns the memo itself so calls can
    // be chained.
    KeyedMemo& keys(std::initializer_list<int> ks) {
        for (int k : ks) press(k);
        return *this;
    }
};

// Builds the expected shown text from Windows-1256 codes, one UTF-16 unit per code, through
// cp1256ToUnicode.
std::u16string U(std::initializer_list<uint8_t> chars) {
    std::u16string s;
    for (uint8_t c : chars) s.push_back(cp1256ToUnicode(c));
    return s;
}

}  // namespace

// Each table row is checked twice: once through KeyCharacter directly, and once by pressing the
// key on an empty memo. For example, key 46 in English without Shift types 'h' and must encode to
// FE 0A 00 83 FF: the record marker, font 10, a zero byte, glyph 131, and the end byte.
TEST(SignKeyboard, EachKeyTypesItsTableCharacterAndEncodesAsTyped) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << (c.english ? " English" : " Persian")
                                          << (c.shift ? " with Shift" : ""));
        EXPECT_EQ(KeyCharacter(c.key, c.english, c.shift), c.character);
        KeyedMemo m(c.english);
        // Shift must be set before the press, because pressKey reads it from the state.
        m.state.shift = c.shift;
        const KeyAction action = m.press(c.key);
        // A key that types nothing must leave shown at its default and the stream as the lone end
        // byte.
        if (!c.character) {
            EXPECT_EQ(action, KeyAction::Nothing);
            EXPECT_EQ(m.shown, MemoCaret{});
            EXPECT_EQ(m.memo.stream(), Bytes({0xFF}));
            continue;
        }
        EXPECT_EQ(action, KeyAction::EditText);
        EXPECT_EQ(m.shown, (MemoCaret{U({*c.character}), 1}));
        EXPECT_EQ(m.memo.stream(), Bytes({0xFE, c.english ? uint8_t{10} : uint8_t{0}, 0x00, c.glyph, 0xFF}));
    }
}

// Scans key codes 0 to 80 inclusive and compares the hits in ascending order. Any further shifted
// Persian character, on any key, makes this test fail.
TEST(SignKeyboard, PersianShiftTypesOnlyItsElevenCharacters) {
    const std::vector<int> withCharacter = {19, 21, 22, 23, 24, 25, 26, 46, 50, 58, 61};
    std::vector<int> found;
    for (int key = 0; key <= 80; ++key)
        if (KeyCharacter(key, Fa, Shift)) found.push_back(key);
    EXPECT_EQ(found, withCharacter);
}

TEST(SignKeyboard, KeysWithoutACharacterChangeNothing) {
    const MemoCaret memo{u"abc", 1};
    // The third field is the insert flag; the overwrite state in a later test is built the same
    // way with false.
    KeyboardState persianShift{Fa, Shift, true};
    // These keys have a character in other states but none in Persian with Shift.
    for (int key : {14, 15, 27, 29, 41, 51, 70})
        EXPECT_EQ(pressKey(key, persianShift, memo).action, KeyAction::Nothing) << key;
    KeyboardState english;
    // The default state covers keys with no character at all: codes 0 to 13, modifiers, Up and
    // Down, and codes 80 and 200 past the keyboard. For each of these both the action and the memo
    // must be unchanged.
    for (int key : {0, 1, 3, 13, signkey::kLeftShift, signkey::kRightShift, signkey::kTab, signkey::kCaps,
                    signkey::kEnter, signkey::kLeftCtrl, signkey::kLeftAlt, signkey::kRightAlt,
                    signkey::kRightCtrl, signkey::kUp, signkey::kDown, 80, 200}) {
        const KeyOutcome out = pressKey(key, english, memo);
        EXPECT_EQ(out.action, KeyAction::Nothing) << key;
        EXPECT_EQ(out.memo, memo) << key;
    }
    // The language and insert keys report a toggle for the window to apply; they do not change the
    // memo themselves.
    EXPECT_EQ(pressKey(signkey::kLanguage, english, memo).action, KeyAction::ToggleLanguage);
    EXPECT_EQ(pressKey(signkey::kInsert, english, memo).action, KeyAction::ToggleInsert);
}

TEST(SignKeyboard, EditingAndCaretKeys) {
    struct Case {
        const char* name;
        int key;
        MemoCaret before;
        KeyAction action;
        MemoCaret after;
    };
    // A default KeyboardState inserts, as the first cases show: typing at caret 1 pushes 'b' to
    // the right.
    const KeyboardState insert;
    // The caret keys follow right-to-left order: Left moves the caret towards the text's end and
    // Right towards 0. At either limit they still report MoveCaret. A caret past the end is
    // clamped before typing, so caret 9 in "ab" types at index 2 and ends at 3. Backspace at 0 and
    // Delete at the end report Nothing and keep the memo as it was.
    const Case cases[] = {
        {"insert in the middle", signkey::kQ, {u"ab", 1}, KeyAction::EditText, {u"aqb", 2}},
        {"insert at the start", signkey::kQ, {u"ab", 0}, KeyAction::EditText, {u"qab", 1}},
        {"a caret past the end types at the end", signkey::kQ, {u"ab", 9}, KeyAction::EditText, {u"abq", 3}},
        {"backspace", signkey::kBackspace, {u"abc", 2}, KeyAction::EditText, {u"ac", 1}},
        {"backspace at the start", signkey::kBackspace, {u"abc", 0}, KeyAction::Nothing, {u"abc", 0}},
        {"delete", signkey::kDelete, {u"abc", 1}, KeyAction::EditText, {u"ac", 1}},
        {"delete at the end", signkey::kDelete, {u"abc", 3}, KeyAction::Nothing, {u"abc", 3}},
        {"home", signkey::kHome, {u"abc", 2}, KeyAction::MoveCaret, {u"abc", 0}},
        {"end", signkey::kEnd, {u"abc", 1}, KeyAction::MoveCaret, {u"abc", 3}},
        {"left moves on", signkey::kLeft, {u"abc", 1}, KeyAction::MoveCaret, {u"abc", 2}},
        {"left stops at the end", signkey::kLeft, {u"abc", 3}, KeyAction::MoveCaret, {u"abc", 3}},
        {"right moves back", signkey::kRight, {u"abc", 2}, KeyAction::MoveCaret, {u"abc", 1}},
        {"right stops at 0", signkey::kRight, {u"abc", 0}, KeyAction::MoveCaret, {u"abc", 0}},
    };
    for (const Case& c : cases) {
        const KeyOutcome out = pressKey(c.key, insert, c.before);
        EXPECT_EQ(out.action, c.action) << c.name;
        EXPECT_EQ(out.memo, c.after) << c.name;
    }
}

TEST(SignKeyboard, OverwriteReplacesTheCharacterUnderTheCaret) {
    // Overwrite replaces the character at the caret. At the end there is nothing to replace, so it
    // appends.
    const KeyboardState overwrite{En, Plain, false};
    EXPECT_EQ(pressKey(signkey::kQ, overwrite, {u"abc", 1}).memo, (MemoCaret{u"aqc", 2}));
    EXPECT_EQ(pressKey(signkey::kQ, overwrite, {u"abc", 3}).memo, (MemoCaret{u"abcq", 4}));
    // A line break is not a character of the line: it stays.
    EXPECT_EQ(pressKey(signkey::kQ, overwrite, {u"ab\nc", 2}).memo, (MemoCaret{u"abq\nc", 3}));

    // The streams are those of typing the resulting text.
    KeyedMemo keyed(Fa);
    // Persian keys 44, 46, 44 type beh, alef, beh.
    keyed.keys({44, 46, 44});  // beh alef beh
    keyed.state.insert = false;
    // The caret is set straight on shown, bypassing the keyboard. The memo is re-encoded only at
    // the next edit.
    keyed.shown.caret = 1;
    // Key 43 in Persian types yeh, code 237, which replaces the alef at index 1.
    keyed.press(43);  // yeh over the alef
    EXPECT_EQ(keyed.shown, (MemoCaret{U({Beh, 237, Beh}), 2}));
    // The reference memo is typed whole, so the overwrite path must give the same stream and
    // display as direct typing.
    Memo typed(SignFamily::Rows16, fontOf(Fa));
    typed.type(T({Beh, 237, Beh}));
    EXPECT_EQ(keyed.memo.stream(), typed.stream());
    EXPECT_EQ(keyed.memo.display(), typed.display());
}

TEST(SignKeyboard, KeysGiveTheStreamsOfTyping) {
    // "salam": seen lam alef meem, typed with the Persian keys s, g, h, l.
    KeyedMemo keyed(Fa);
    // Keys 42, 45, 46, 49 type seen, lam, alef, meem.
    keyed.keys({42, 45, 46, 49});
    Memo typed(SignFamily::Rows16, fontOf(Fa));
    typed.type(T({Seen, Lam, Alef, Meem}));
    EXPECT_EQ(keyed.memo.stream(), typed.stream());

    // A letter put in the middle, then one taken out with Backspace and one with Delete.
    keyed.shown.caret = 1;
    keyed.press(44);  // beh after the seen
    // Inserts at position 1, matching the caret set on shown just before.
    typed.type(T({Beh}), 1);
    EXPECT_EQ(keyed.memo.stream(), typed.stream());
    // Backspace at caret 2 removes the beh just added, so the reference removes the character
    // before position 2.
    keyed.press(signkey::kBackspace);
    typed.backspace(2);
    EXPECT_EQ(keyed.memo.stream(), typed.stream());
    // Home only moves the caret, so the memo is not re-encoded until Delete removes the seen at
    // index 0.
    keyed.press(signkey::kHome);
    keyed.press(signkey::kDelete);
    typed.del(0);
    EXPECT_EQ(keyed.memo.stream(), typed.stream());
    EXPECT_EQ(keyed.memo.display(), typed.display());

    // English with Shift held for one letter.
    KeyedMemo english(En);
    // Keys 46 and 36 type "hi" without Shift. Shift is then held for key 26, which types '+'.
    english.keys({46, 36});
    english.state.shift = true;
    english.press(26);
    Memo typedEnglish(SignFamily::Rows16, fontOf(En));
    typedEnglish.type(T("hi+"));
    EXPECT_EQ(english.memo.stream(), typedEnglish.stream());
    EXPECT_EQ(english.memo.display(), typedEnglish.display());
}

// Virtual-key codes map to on-screen keys in both directions. Codes with no on-screen key map to
// 0.
TEST(SignKeyboard, PhysicalKeysMatchTheirButtons) {
    struct Case {
        int virtualKey;
        int key;
    };
    const Case cases[] = {
        {8, signkey::kBackspace},
        {32, signkey::kSpace},
        {35, signkey::kEnd},
        {36, signkey::kHome},
        {37, signkey::kLeft},
        {38, signkey::kUp},
        {39, signkey::kRight},
        {40, signkey::kDown},
        {46, signkey::kDelete},
        {'1', 15},
        {'9', 23},
        {'0', 24},
        {'Q', 29},
        {'P', 38},
        {'A', 41},
        {'L', 49},
        {'Z', 52},
        {'M', 58},
        {112, signkey::kLanguage},
        {186, 50},
        {187, 26},
        {188, 59},
        {189, 25},
        {190, 60},
        {191, 61},
        {192, 14},
        {219, 39},
        {220, 27},
        {221, 40},
        {222, 51},
        // No on-screen key: Tab, Enter, Shift, Insert, F2, a letter's lower-case code.
        {9, 0},
        {13, 0},
        {16, 0},
        {45, 0},
        {113, 0},
        {'a', 0},
        {0, 0},
        {-1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyOfVirtualKey(c.virtualKey), c.key) << c.virtualKey;
        // The reverse mapping is checked only for keys that exist, since 0 is shared by every
        // unmapped code.
        if (c.key != 0) {
            EXPECT_EQ(virtualKeyOfKey(c.key), c.virtualKey) << c.key;
        }
    }
}

TEST(SignKeyboard, QueueHoldsThirtyOneKeysThenStartsAfresh) {
    KeyQueue q;
    // Each of the first 31 pushes fits, so none of them returns a dropped key.
    for (int k = 1; k <= 31; ++k) EXPECT_TRUE(q.push(k).empty());
    EXPECT_EQ(q.size(), 31u);
    // The 32nd push returns all 31 held keys as dropped and keeps only the new key.
    const std::vector<int> dropped = q.push(99);
    EXPECT_EQ(dropped.size(), 31u);
    EXPECT_EQ(q.keys(), std::vector<int>({99}));
    // Keys come out first in, first out; popping an empty queue gives nullopt.
    EXPECT_EQ(q.pop(), 99);
    EXPECT_EQ(q.pop(), std::nullopt);
    q.push(5);
    q.push(6);
    EXPECT_EQ(q.pop(), 5);
    EXPECT_EQ(q.pop(), 6);
    EXPECT_TRUE(q.empty());
}
