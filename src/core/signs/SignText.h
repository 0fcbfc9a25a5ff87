#pragma once
// The sign's glyph code space and letter shaping: memo text (Unicode) becomes Windows-1256
// characters, and each character becomes one glyph code from its two neighbours.
#include <cstdint>
#include <string_view>
#include <vector>

namespace glow {

// One byte per displayed sign character, shared by both editor families and every sign font.
namespace glyph {
inline constexpr uint8_t kSpace = 0;
inline constexpr uint8_t kLamInitial = 55;  // lam in its initial or medial form
inline constexpr uint8_t kLamAlef = 71;
inline constexpr uint8_t kFirstPersianDigit = 72;  // Persian 1; 2..9 follow, then 0 at 81
inline constexpr uint8_t kLastPersianDigit = 81;
inline constexpr uint8_t kPersianQuestion = 82;
inline constexpr uint8_t kFirstEnglish = 98;
inline constexpr uint8_t kEnglishQuestion = 160;
inline constexpr uint8_t kLast = 180;
inline bool isEnglish(uint8_t code) { return code >= kFirstEnglish && code <= kLast; }
inline bool isPersian(uint8_t code) { return code >= 1 && code < kFirstEnglish; }
inline bool isPersianDigit(uint8_t code) { return code >= kFirstPersianDigit && code <= kLastPersianDigit; }
// The separators a number keeps inside it when one stands alone between two digits: . : / - +
// of the Persian set, the same of the English set, and the comma both sets share.
inline bool isNumberSeparator(uint8_t code) {
    constexpr uint8_t kSeparators[] = {84, 95, 96, 86, 87, 162, 175, 176, 164, 165, 174};
    for (uint8_t separator : kSeparators)
        if (code == separator) return true;
    return false;
}
}  // namespace glyph

// Windows-1256 codes the encoder treats specially.
namespace cp1256 {
inline constexpr uint8_t kSpace = 32;
inline constexpr uint8_t kAlef = 199;
inline constexpr uint8_t kAlefMadda = 194;
inline constexpr uint8_t kLam = 225;
inline constexpr uint8_t kYeh = 237;
// Zero-width non-joiner: shows nothing and stops the joining of its neighbours.
inline constexpr uint8_t kZwnj = 0x9D;
// Stands for a character the code page does not have; shown as the question mark.
inline constexpr uint8_t kUnknown = 0x80;
}  // namespace cp1256

// The memo text as the encoder sees it: one Windows-1256 byte per memo character.
using SignText = std::vector<uint8_t>;

// Maps one UTF-16 unit to Windows-1256, folding what a Persian keyboard types (Farsi yeh, the
// Persian and Arabic-Indic digits). A high surrogate maps to kUnknown and a low one to kZwnj,
// so a character outside the basic plane shows as one question mark.
uint8_t unicodeToCp1256(char16_t unit);
// The Unicode character of a Windows-1256 byte (what a key of the code page puts into the memo).
char16_t cp1256ToUnicode(uint8_t c);

// The message text of a memo: every unit mapped, the first line break removed (the memo holds
// one line; Enter adds a break that is not part of the message). Positions stay those of the
// memo's characters, so the caret converts one to one except across the removed break.
struct MessageText {
    SignText text;
    int caret = 0;
};
MessageText messageTextFromMemo(std::u16string_view memo, int memoCaret);

// True for characters that produce no glyph at all.
inline bool producesNoGlyph(uint8_t c) { return c == cp1256::kZwnj; }

// Class of a Windows-1256 character in the shaping table: right-joining letters (which never
// join the following letter), characters that break joining, or neither. Alef with madda is
// both. The zero-width non-joiner breaks joining too.
bool isRightJoiner(uint8_t c);
bool breaksJoining(uint8_t c);

// The glyph code of text[index] from that character and its neighbours (a NUL, which breaks
// joining, stands before the first and after the last). Characters without a glyph in the
// needed form give the question mark of the digit set (82 Persian, 160 English).
uint8_t ShapeGlyph(const SignText& text, size_t index, bool englishDigitSet);

// The four form tables and the right-joiners' form after a joining letter.
uint8_t IsolatedGlyph(uint8_t c, bool englishDigitSet);
uint8_t InitialGlyph(uint8_t c, bool englishDigitSet);
uint8_t MedialGlyph(uint8_t c, bool englishDigitSet);
uint8_t FinalGlyph(uint8_t c, bool englishDigitSet);
uint8_t RightJoinerFinalGlyph(uint8_t c, bool englishDigitSet);

// True when text[index] shapes as lam joining forward and the next character is an alef:
// the two become the one lam-alef glyph.
bool formsLamAlef(const SignText& text, size_t index);

}  // namespace glow
