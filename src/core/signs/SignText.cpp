/*
 * Converts UTF-16 memo text to Windows-1256 bytes, one byte per unit, and picks the sign's glyph
 * number for each byte from its neighbours by Arabic-script joining rules. Three constexpr tables
 * built at compile time drive the shaping: kClasses flags right-joining letters and joining
 * breaks, kLetters holds each letter's positional forms, and kOthers holds digit and punctuation
 * glyphs for a Persian and an English digit set. ShapeGlyph classifies the neighbours to choose a
 * Form, and formGlyph resolves it against kLetters, then kOthers, then the question glyph.
 * messageTextFromMemo runs the conversion and keeps the caret on the same character.
 */
#include "core/signs/SignText.h"

#include <array>

namespace glow {

namespace {

// Unicode of Windows-1256 bytes 0x80..0xFF (bytes below 0x80 are ASCII).
constexpr std::array<char16_t, 128> kCp1256High = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0679, 0x2039, 0x0152,
    0x0686, 0x0698, 0x0688, 0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x06A9, 0x2122,
    0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, 0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F, 0x06C1,
    0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, 0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D,
    0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7, 0x0637, 0x0638, 0x0639,
    0x063A, 0x0640, 0x0641, 0x0642, 0x0643, 0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF, 0x064B, 0x064C, 0x064D, 0x064E, 0x00F4,
    0x064F, 0x0650, 0x00F7, 0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

// 106 entries numbered from 1: entries 1-8 and again 9-16 the right-joining letters, entries
// 17-106 the characters that break joining.
constexpr std::array<uint8_t, 106> ShapingClassTable = {
    194, 199, 207, 208, 209, 210, 142, 230,  // 1-8
    194, 199, 207, 208, 209, 210, 142, 230,  // 9-16
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R',
    'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j',
    'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', 45,  37,
    34,  193, 41,  40,  38,  42,  161, 145, 39,  44,  186, 59,  146, '0', '1', '2', '3', '4',
    '5', '6', '7', '8', '9', 63,  191, 33,  46,  61,  95,  43,  0,   32,  194, 60,  62,  47,
};

// Bit flags OR-ed into kClasses, so one byte can carry both; class 0 means the byte joins on both
// sides.
enum : uint8_t { kRightJoiner = 1, kBreaks = 2 };

// Table indices 0..15 set kRightJoiner and the rest kBreaks. A byte listed in both parts, such as
// the first entry repeated near the end, gets both bits. Byte 0 sits in the break list, so the 0
// that ShapeGlyph reads past either end of the text counts as a break.
constexpr std::array<uint8_t, 256> makeClasses() {
    std::array<uint8_t, 256> classes{};
    for (size_t i = 0; i < ShapingClassTable.size(); ++i)
        classes[ShapingClassTable[i]] |= i < 16 ? kRightJoiner : kBreaks;
    classes[cp1256::kZwnj] |= kBreaks;
    return classes;
}
constexpr std::array<uint8_t, 256> kClasses = makeClasses();

// 0xFF marks a form a character lacks, so no table can store glyph 255.
constexpr uint8_t kNone = 0xFF;
struct Forms {
    uint8_t isolated = kNone, final = kNone, initial = kNone, medial = kNone;
    uint8_t afterJoining = kNone;  // right-joining letters only
};

// For a right-joining letter, right() stores `after` as the final, medial and afterJoining glyphs.
// For example, right(199, 2, 3) gives isolated 2, final 3, initial 2, medial 3 and afterJoining 3.
constexpr std::array<Forms, 256> makeLetters() {
    std::array<Forms, 256> t{};
    auto dual = [&t](uint8_t c, uint8_t iso, uint8_t fin, uint8_t ini, uint8_t med) {
        t[c] = Forms{iso, fin, ini, med, kNone};
    };
    dual(200, 5, 5, 4, 4);            // Beh
    dual(129, 7, 7, 6, 6);            // Peh
    dual(202, 9, 9, 8, 8);            // Teh
    dual(203, 11, 11, 10, 10);        // Theh
    dual(204, 13, 13, 12, 12);        // Jeem
    dual(141, 15, 15, 14, 14);        // Tcheh
    dual(205, 17, 17, 16, 16);        // Hah
    dual(206, 19, 19, 18, 18);        // Khah
    dual(211, 26, 26, 25, 25);        // Seen
    dual(212, 28, 28, 27, 27);        // Sheen
    dual(213, 31, 31, 29, 30);        // Sad
    dual(214, 34, 34, 32, 33);        // Dad
    dual(216, 36, 36, 35, 35);        // Tah
    dual(217, 38, 38, 37, 37);        // Zah
    dual(218, 42, 41, 39, 40);        // Ain
    dual(219, 46, 45, 43, 44);        // Ghain
    dual(221, 48, 48, 47, 47);        // Feh
    dual(222, 50, 50, 49, 49);        // Qaf
    dual(152, 52, 52, 51, 51);        // Keheh
    dual(223, 52, 52, 51, 51);        // Kaf
    dual(144, 54, 54, 53, 53);        // Gaf
    dual(225, 56, 56, 55, 55);        // Lam
    dual(227, 58, 58, 57, 57);        // Meem
    dual(228, 60, 60, 59, 59);        // Noon
    dual(229, 65, 64, 62, 63);        // Heh
    dual(236, 68, 67, 66, 66);        // Alef maksura
    dual(237, 68, 67, 66, 66);        // Yeh
    // Its isolated and final forms are kNone and kOthers has no entry for 198, so formGlyph
    // returns the question glyph for those two positions.
    dual(198, kNone, kNone, 70, 70);  // Yeh with hamza above
    dual(220, 97, 97, 97, 97);        // Tatweel
    auto right = [&t](uint8_t c, uint8_t iso, uint8_t after) {
        // Its initial form is its isolated shape; it never takes a final or medial form.
        t[c] = Forms{iso, after, iso, after, after};
    };
    right(199, 2, 3);                       // Alef
    right(207, 20, 20);                     // Dal
    right(208, 21, 21);                     // Thal
    right(209, 22, 22);                     // Reh
    right(210, 23, 23);                     // Zain
    right(142, 24, 24);                     // Jeh
    right(230, 61, 61);                     // Waw
    // afterJoining stays kNone here, but both bytes are in the break list, so ShapeGlyph stops at
    // IsolatedGlyph before asking for that form.
    t[194] = Forms{1, 1, 1, 1, kNone};      // Alef with madda above, never joins
    t[193] = Forms{69, 69, 69, 69, kNone};  // Hamza
    return t;
}
constexpr std::array<Forms, 256> kLetters = makeLetters();

// Other characters: glyph in the Persian digit set, glyph in the English set.
struct Other {
    uint8_t persian = kNone, english = kNone;
};
constexpr std::array<Other, 256> makeOthers() {
    std::array<Other, 256> t{};
    auto set = [&t](uint8_t c, uint8_t persian, uint8_t english) { t[c] = Other{persian, english}; };
    set(' ', 0, 0);
    set('!', 83, 161);
    set('$', 173, 173);
    set('%', 90, 168);
    set('&', 172, 172);
    set('\'', 91, 169);
    set('(', 92, 171);
    set(')', 93, 170);
    set('*', 166, 166);
    set('+', 87, 165);
    set(',', 174, 174);
    set('-', 86, 164);
    set('.', 84, 162);
    set('/', 96, 176);
    // Digits 1..9 map by offset, so '1' gets 72 in the Persian set and 150 in the English one. '0'
    // is set separately because its glyphs, 81 and 159, do not follow that run.
    for (int d = 1; d <= 9; ++d)
        set(static_cast<uint8_t>('0' + d), static_cast<uint8_t>(71 + d), static_cast<uint8_t>(149 + d));
    set('0', 81, 159);
    set(':', 95, 175);
    set(';', 177, 177);
    set('<', 178, 178);
    set('=', 85, 163);
    set('>', 179, 179);
    set('?', 160, 160);
    set('@', 180, 180);
    // Latin letters share one glyph in both sets: 'A'+k takes 98+k and 'a'+k takes 124+k, so 'c'
    // maps to 126.
    for (int k = 0; k < 26; ++k) {
        set(static_cast<uint8_t>('A' + k), static_cast<uint8_t>(98 + k), static_cast<uint8_t>(98 + k));
        set(static_cast<uint8_t>('a' + k), static_cast<uint8_t>(124 + k), static_cast<uint8_t>(124 + k));
    }
    set('_', 89, 167);
    set(161, 94, 94);  // Arabic comma
    set(191, 82, 82);  // Arabic question mark
    set(215, 88, 88);  // multiplication sign: isolated only
    return t;
}
constexpr std::array<Other, 256> kOthers = makeOthers();

constexpr uint8_t kMultiplication = 215;

enum class Form { Isolated, Final, Initial, Medial, AfterJoining };

uint8_t question(bool englishDigitSet) {
    return englishDigitSet ? glyph::kEnglishQuestion : glyph::kPersianQuestion;
}

// kLetters answers first. AfterJoining never falls back, because only right-joining letters have
// that form. A byte with no kOthers entry gives the question glyph, and byte 215 is drawn only in
// isolation. For example, '5' asked as Final is not a letter, so it resolves through kOthers to 76
// (Persian) or 154 (English).
uint8_t formGlyph(uint8_t c, Form form, bool englishDigitSet) {
    const Forms& l = kLetters[c];
    uint8_t g = kNone;
    switch (form) {
        case Form::Isolated:
            g = l.isolated;
            break;
        case Form::Final:
            g = l.final;
            break;
        case Form::Initial:
            g = l.initial;
            break;
        case Form::Medial:
            g = l.medial;
            break;
        case Form::AfterJoining:
            g = l.afterJoining;
            break;
    }
    if (g != kNone) return g;
    const Other& o = kOthers[c];
    if (form == Form::AfterJoining || o.persian == kNone) return question(englishDigitSet);
    if (c == kMultiplication && form != Form::Isolated) return question(englishDigitSet);
    return englishDigitSet ? o.english : o.persian;
}

}  // namespace

// Every input unit yields exactly one byte, which keeps messageTextFromMemo's caret index aligned
// with its input. Persian and Arabic-Indic digits become ASCII digits, leaving the choice of digit
// glyphs to the digit set. A surrogate pair becomes kUnknown followed by kZwnj.
uint8_t unicodeToCp1256(char16_t unit) {
    if (unit < 0x80) return static_cast<uint8_t>(unit);
    if (unit == 0x06CC) return cp1256::kYeh;  // Farsi yeh
    if (unit >= 0x06F0 && unit <= 0x06F9) return static_cast<uint8_t>('0' + (unit - 0x06F0));
    if (unit >= 0x0660 && unit <= 0x0669) return static_cast<uint8_t>('0' + (unit - 0x0660));
    if (unit >= 0xD800 && unit <= 0xDBFF) return cp1256::kUnknown;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return cp1256::kZwnj;
    // A linear search of the 128 entries: index i is byte 0x80 + i, so U+20AC, the first entry,
    // gives 0x80.
    for (size_t i = 0; i < kCp1256High.size(); ++i)
        if (kCp1256High[i] == unit) return static_cast<uint8_t>(0x80 + i);
    return cp1256::kUnknown;
}

char16_t cp1256ToUnicode(uint8_t c) { return c < 0x80 ? char16_t{c} : kCp1256High[c - 0x80]; }

// Only the first LF or U+2029 is dropped; a CR and any later breaks go through the conversion.
// When the dropped break lies before the caret, the caret moves back one. For example, "ab\ncd"
// with caret 4 becomes "abcd" with caret 3, still before 'd'.
MessageText messageTextFromMemo(std::u16string_view memo, int memoCaret) {
    MessageText m;
    m.text.reserve(memo.size());
    bool breakRemoved = false;
    m.caret = memoCaret;
    for (size_t i = 0; i < memo.size(); ++i) {
        const char16_t u = memo[i];
        if (!breakRemoved && (u == u'\n' || u == 0x2029)) {
            breakRemoved = true;
            if (static_cast<int>(i) < memoCaret) --m.caret;
            continue;
        }
        m.text.push_back(unicodeToCp1256(u));
    }
    // A caret outside the memo is clamped to 0..text.size().
    if (m.caret < 0) m.caret = 0;
    if (m.caret > static_cast<int>(m.text.size())) m.caret = static_cast<int>(m.text.size());
    return m;
}

bool isRightJoiner(uint8_t c) { return (kClasses[c] & kRightJoiner) != 0; }
bool breaksJoining(uint8_t c) { return (kClasses[c] & kBreaks) != 0; }

uint8_t IsolatedGlyph(uint8_t c, bool englishDigitSet) {
    return formGlyph(c, Form::Isolated, englishDigitSet);
}
uint8_t InitialGlyph(uint8_t c, bool englishDigitSet) { return formGlyph(c, Form::Initial, englishDigitSet); }
uint8_t MedialGlyph(uint8_t c, bool englishDigitSet) { return formGlyph(c, Form::Medial, englishDigitSet); }
uint8_t FinalGlyph(uint8_t c, bool englishDigitSet) { return formGlyph(c, Form::Final, englishDigitSet); }
uint8_t RightJoinerFinalGlyph(uint8_t c, bool englishDigitSet) {
    return formGlyph(c, Form::AfterJoining, englishDigitSet);
}

// index must be below text.size(); a missing neighbour reads as byte 0, which is a break. The
// tests run in this order: a right-joiner that follows a letter able to join forward takes its
// afterJoining form before Initial is considered. For example, Lam then Alef at the start of a
// line: the Lam's previous byte is 0 (a break) and Alef is not a break, so the Lam is Initial; the
// Alef's previous byte, Lam, has class 0, so the Alef takes afterJoining, glyph 3.
uint8_t ShapeGlyph(const SignText& text, size_t index, bool englishDigitSet) {
    const uint8_t c = text[index];
    const uint8_t p = index > 0 ? text[index - 1] : 0;
    const uint8_t n = index + 1 < text.size() ? text[index + 1] : 0;
    if (breaksJoining(c)) return IsolatedGlyph(c, englishDigitSet);
    // The letter before cannot join forward when it is a right-joiner or a break; only a break
    // after stops the joining (a following right-joiner still joins).
    const bool previousBreaks = (kClasses[p] & (kRightJoiner | kBreaks)) != 0;
    const bool nextBreaks = breaksJoining(n);
    if (previousBreaks && nextBreaks) return IsolatedGlyph(c, englishDigitSet);
    if (isRightJoiner(c) && !previousBreaks) return RightJoinerFinalGlyph(c, englishDigitSet);
    if (previousBreaks) return InitialGlyph(c, englishDigitSet);
    if (nextBreaks) return FinalGlyph(c, englishDigitSet);
    return MedialGlyph(c, englishDigitSet);
}

// A pair counts only when the current byte, followed by Alef or Alef with madda, shapes to
// kLamInitial, which needs a break before it. A Lam joined from the letter before it shapes as
// Medial and is not counted. The final index has no next byte, so it returns false.
bool formsLamAlef(const SignText& text, size_t index) {
    if (index + 1 >= text.size()) return false;
    const uint8_t next = text[index + 1];
    if (next != cp1256::kAlef && next != cp1256::kAlefMadda) return false;
    return ShapeGlyph(text, index, false) == glyph::kLamInitial;
}

}  // namespace glow
