/*
 * Builds, at compile time, tables for the keys 14..70, each indexed by key number minus 14: the
 * Windows-1256 character each key types in English or Persian, with and without Shift, and each
 * key's virtual-key code. KeyCharacter looks a key up in the table the keyboard state picks.
 * pressKey converts that byte to UTF-16 and edits a copy of the memo, or carries out an editing
 * key, and reports the action. keyOfVirtualKey and virtualKeyOfKey map through the virtual-key
 * table in both directions, and KeyQueue holds physical presses until they are replayed.
 */
#include "core/signs/SignKeyboard.h"

#include <algorithm>
#include <array>

#include "core/signs/SignText.h"

namespace glow {

namespace {

constexpr int kFirstKey = signkey::kBackquote;
constexpr int kLastKey = signkey::kSpace;
// There are 57 entries, one for each key from 14 to 70; keys past 70 have no entry in any table.
constexpr size_t kKeys = kLastKey - kFirstKey + 1;
// 0 in a table means the key types nothing (no key types a NUL).
using KeyTable = std::array<uint8_t, kKeys>;

// Each row string fills consecutive keys from its row's first key, so an empty string leaves that
// row at 0 and typing nothing. The nine others go, in order, to the keys listed below.
constexpr KeyTable makeTable(std::string_view digitRow, std::string_view topRow, std::string_view homeRow,
                             std::string_view bottomRow, std::array<uint8_t, 9> others) {
    // others: 14, 25, 26, 27, 39, 40, 50, 51, 70
    KeyTable t{};
    auto at = [&t](int key) -> uint8_t& { return t[static_cast<size_t>(key - kFirstKey)]; };
    auto row = [&at](int first, std::string_view chars) {
        for (size_t i = 0; i < chars.size(); ++i)
            at(first + static_cast<int>(i)) = static_cast<uint8_t>(chars[i] == '~' ? 0 : chars[i]);
    };
    row(signkey::kDigit1, digitRow);
    row(signkey::kQ, topRow);
    row(signkey::kA, homeRow);
    row(signkey::kZ, bottomRow);
    const std::array<int, 9> keys = {signkey::kBackquote, signkey::kMinus,       signkey::kEquals,
                                     signkey::kBackslash, signkey::kLeftBracket, signkey::kRightBracket,
                                     signkey::kSemicolon, signkey::kApostrophe,  signkey::kSpace};
    for (size_t i = 0; i < keys.size(); ++i) at(keys[i]) = others[i];
    return t;
}

// "~" marks a key without a character in the rows below (no table types a tilde).
constexpr KeyTable kEnglish =
    makeTable("1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm,./", {0, '-', '=', 0, 0, 0, ';', '\'', ' '});
// With Shift in English, digit keys 3 and 6 (the "~" entries) type nothing, and so do the
// backquote, backslash, bracket and apostrophe keys.
constexpr KeyTable kEnglishShift =
    makeTable("!@~$%~&*()", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM<>?", {0, '_', '+', 0, 0, 0, ':', 0, ' '});

constexpr KeyTable makePersian() {
    // Only the digit row and the nine other keys come from makeTable. The letter rows are passed
    // empty and then filled with the raw bytes below.
    KeyTable t = makeTable("1234567890", "", "", "", {129, '-', '=', 142, 204, 141, 223, 144, ' '});
    const std::array<uint8_t, 10> top = {214, 213, 203, 222, 221, 219, 218, 229, 206, 205};
    const std::array<uint8_t, 9> home = {212, 211, 237, 200, 225, 199, 202, 228, 227};
    const std::array<uint8_t, 10> bottom = {217, 216, 210, 209, 208, 207, 198, 230, '.', '/'};
    for (size_t i = 0; i < top.size(); ++i) t[signkey::kQ - kFirstKey + i] = top[i];
    for (size_t i = 0; i < home.size(); ++i) t[signkey::kA - kFirstKey + i] = home[i];
    for (size_t i = 0; i < bottom.size(); ++i) t[signkey::kZ - kFirstKey + i] = bottom[i];
    return t;
}
constexpr KeyTable kPersian = makePersian();

// Only eleven keys type anything with Shift in Persian. Every other key, space included, stays 0,
// so KeyCharacter returns nothing for it. The raw numbers are: 19 and 21..24 are the digit keys
// "5" and "7".."0", 25 and 26 are minus and equals, 46 is "h", 50 is the semicolon, 58 is "m" and
// 61 is "/".
constexpr KeyTable makePersianShift() {
    KeyTable t{};
    auto at = [&t](int key) -> uint8_t& { return t[static_cast<size_t>(key - kFirstKey)]; };
    at(46) = 194;  // "h": alef with madda
    at(19) = '%';
    at(21) = 161;  // Arabic comma
    at(22) = 215;  // multiplication sign
    at(23) = ')';
    at(24) = '(';
    at(25) = 220;  // tatweel
    at(26) = '+';
    at(50) = ':';
    at(58) = 193;  // hamza
    at(61) = 191;  // Arabic question mark
    return t;
}
constexpr KeyTable kPersianShift = makePersianShift();

// Virtual-key codes of the keys from 14 on (0: no physical key is matched to it).
constexpr std::array<uint8_t, kKeys> makeVirtualKeys() {
    // Entries left at 0 match no physical key; Insert (62) is one of them.
    std::array<uint8_t, kKeys> t{};
    auto at = [&t](int key) -> uint8_t& { return t[static_cast<size_t>(key - kFirstKey)]; };
    auto row = [&at](int first, std::string_view chars) {
        for (size_t i = 0; i < chars.size(); ++i)
            at(first + static_cast<int>(i)) = static_cast<uint8_t>(chars[i]);
    };
    row(signkey::kDigit1, "1234567890");
    row(signkey::kQ, "QWERTYUIOP");
    row(signkey::kA, "ASDFGHJKL");
    // Only seven letters are set here; the last three keys of the bottom row are punctuation and
    // get their codes below.
    row(signkey::kZ, "ZXCVBNM");
    at(signkey::kBackquote) = 192;
    at(signkey::kMinus) = 189;
    at(signkey::kEquals) = 187;
    at(signkey::kBackslash) = 220;
    at(signkey::kBackspace) = 8;
    at(signkey::kLeftBracket) = 219;
    at(signkey::kRightBracket) = 221;
    at(signkey::kSemicolon) = 186;
    at(signkey::kApostrophe) = 222;
    at(signkey::kZ + 7) = 188;  // ","
    at(signkey::kZ + 8) = 190;  // "."
    at(signkey::kZ + 9) = 191;  // "/"
    at(signkey::kHome) = 36;
    at(signkey::kDelete) = 46;
    at(signkey::kEnd) = 35;
    at(signkey::kUp) = 38;
    at(signkey::kLeft) = 37;
    at(signkey::kDown) = 40;
    at(signkey::kRight) = 39;
    at(signkey::kSpace) = 32;
    return t;
}
constexpr std::array<uint8_t, kKeys> kVirtualKeys = makeVirtualKeys();
constexpr int kVirtualF1 = 112;

// Line feed, carriage return and the paragraph separator; Overwrite never replaces one of these.
bool isLineBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2029; }

}  // namespace

// Key 61 is kZ + 9, the last key of the bottom row. Backspace (28) lies inside the range but types
// nothing.
bool isCharacterKey(int key) {
    return (key >= kFirstKey && key <= signkey::kZ + 9 && key != signkey::kBackspace) ||
           key == signkey::kSpace;
}

std::optional<uint8_t> KeyCharacter(int key, bool english, bool shift) {
    if (!isCharacterKey(key)) return std::nullopt;
    const KeyTable& table = english ? (shift ? kEnglishShift : kEnglish) : (shift ? kPersianShift : kPersian);
    const uint8_t c = table[static_cast<size_t>(key - kFirstKey)];
    // A 0 entry means the chosen table has no character for the key, for example "3" with Shift in
    // English.
    if (c == 0) return std::nullopt;
    return c;
}

// Works on a copy, so the caller's memo never changes. out.memo holds the result even when the
// action stays Nothing.
KeyOutcome pressKey(int key, const KeyboardState& state, const MemoCaret& memo) {
    KeyOutcome out;
    out.memo = memo;
    std::u16string& text = out.memo.text;
    const int length = static_cast<int>(text.size());
    int& caret = out.memo.caret;
    // A caret outside the text is pulled into 0..length before any edit; a caret of 9 on a 4-unit
    // text acts as 4.
    caret = std::clamp(caret, 0, length);
    const auto at = static_cast<size_t>(caret);

    if (isCharacterKey(key)) {
        const std::optional<uint8_t> c = KeyCharacter(key, state.english, state.shift);
        // For a key with no character, the action is Nothing and the memo is unchanged apart from
        // the clamped caret.
        if (!c) return out;
        const char16_t unit = cp1256ToUnicode(*c);
        // Overwrite replaces the unit under the caret only when one exists and it is not a line
        // break. At the end of the text, or before a line break, the character is inserted
        // instead, so two lines are never joined.
        if (!state.insert && caret < length && !isLineBreak(text[at]))
            text[at] = unit;
        else
            text.insert(at, 1, unit);
        // In both modes the caret moves past the new character.
        ++caret;
        out.action = KeyAction::EditText;
        return out;
    }
    switch (key) {
        case signkey::kLanguage:
            out.action = KeyAction::ToggleLanguage;
            break;
        case signkey::kInsert:
            out.action = KeyAction::ToggleInsert;
            break;
        case signkey::kBackspace:
            // At caret 0 there is nothing to its left, so the action stays Nothing.
            if (caret > 0) {
                text.erase(at - 1, 1);
                --caret;
                out.action = KeyAction::EditText;
            }
            break;
        case signkey::kDelete:
            if (caret < length) {
                text.erase(at, 1);
                out.action = KeyAction::EditText;
            }
            break;
        case signkey::kHome:
            caret = 0;
            out.action = KeyAction::MoveCaret;
            break;
        case signkey::kEnd:
            caret = length;
            out.action = KeyAction::MoveCaret;
            break;
        // Left raises the caret, capped at the text length; because the text reads right to left,
        // moving left goes further into it.
        case signkey::kLeft:
            caret = std::min(caret + 1, length);
            out.action = KeyAction::MoveCaret;
            break;
        // Right lowers the caret and stops at 0.
        case signkey::kRight:
            caret = std::max(caret - 1, 0);
            out.action = KeyAction::MoveCaret;
            break;
        // Up, Down and the keys past 70 leave the action at Nothing.
        default:
            break;
    }
    return out;
}

int keyOfVirtualKey(int virtualKey) {
    // This guard is needed because unmatched keys hold 0 in kVirtualKeys; without it, a code of 0
    // would match Insert (62).
    if (virtualKey <= 0) return 0;
    if (virtualKey == kVirtualF1) return signkey::kLanguage;
    // The first match is returned, and each nonzero code appears only once in the table.
    for (size_t i = 0; i < kVirtualKeys.size(); ++i)
        if (kVirtualKeys[i] == virtualKey) return kFirstKey + static_cast<int>(i);
    return 0;
}

int virtualKeyOfKey(int key) {
    if (key == signkey::kLanguage) return kVirtualF1;
    // Keys outside 14..70 have no code except F1. Insert returns 0 from its table entry.
    if (key < kFirstKey || key > kLastKey) return 0;
    return kVirtualKeys[static_cast<size_t>(key - kFirstKey)];
}

std::vector<int> KeyQueue::push(int key) {
    std::vector<int> dropped;
    // A full queue is not trimmed. All 31 waiting keys move into dropped, keys_ is left empty, and
    // the new key becomes its only entry. So the 32nd push returns 31 keys and leaves size() at 1.
    if (keys_.size() >= kCapacity) dropped.swap(keys_);
    keys_.push_back(key);
    return dropped;
}

std::optional<int> KeyQueue::pop() {
    if (keys_.empty()) return std::nullopt;
    const int key = keys_.front();
    // Keys come out in the order they were pushed.
    keys_.erase(keys_.begin());
    return key;
}

}  // namespace glow
