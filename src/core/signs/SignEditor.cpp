/*
 * Holds the sign editors' text state and the small rules their windows apply: the fonts each
 * family lists, the colour picker defaults and snapping for each ColorType, and when the 32
 * editor's Simulate is enabled. SignEditorText keeps the attributes in force beside a SignMessage,
 * and each memo edit reaches EncodeMessage through encode together with current(). The 16 family
 * keeps its inversion bits in the top of the font byte, while the 32 family keeps them in a
 * separate flags byte, so the accessors branch on family().
 */
#include "core/signs/SignEditor.h"

namespace glow {

namespace {

constexpr std::array<std::string_view, 14> kFonts16 = {
    "Arial", "Andalus", "Elham", "Homa",          "Jadid",      "Nasim",      "Sans",
    "Sina",  "Tahoma",  "Zar",   "Albertus(Eng)", "Arial(Eng)", "Times(Eng)", "Univers(Eng)"};
constexpr std::array<std::string_view, 13> kFonts32 = {"Elham", "Homa",    "Jadid",     "Nasim",      "Sans",
                                                       "Sina",  "Tahoma",  "Zar",       "Random PER", "Arial",
                                                       "Times", "Univers", "Random ENG"};

// These are bits 7 and 6 of the 16 font byte or of the 32 flags byte. The low six bits of the 16
// font byte are the font number.
constexpr uint8_t kInvert1 = 0x80;
constexpr uint8_t kInvert2 = 0x40;
constexpr uint8_t kFontBits = 0x3F;

}  // namespace

const std::array<std::string_view, 4> SignSizeNames = {"12", "16", "24", "32"};

std::span<const std::string_view> signEditorFonts(SignFamily family) {
    if (family == SignFamily::Rows16) return kFonts16;
    return kFonts32;
}

ColourPickerDefaults colourPickerDefaults(int colorType) {
    switch (colorType) {
        case 0:
            return {0x0000FF, 0, 0, false};
        case 1:
        case 4:
            return {0x0000FF, 0x00FF00, 0x00FFFF, true};
        case 3:
            return {0x0000FF, 0x00007F, 0x00003F, true};
        default:
            return {0x0000FF, 0x00FF00, 0xFF0000, true};
    }
}

// Bit 16 of the picked value is dropped first. Types 1 and 2 round each channel to full or off at
// half brightness, type 3 keeps red alone and type 4 keeps red and green. For example, type 2
// turns red 0x90, green 0x20, blue 0x80 into full red, no green and full blue.
Color snapPickedColour(int colorType, Color picked) {
    const Color c = picked & ~Color{0x10000};
    const uint8_t r = redOf(c), g = greenOf(c), b = blueOf(c);
    auto full = [](bool on) -> uint8_t { return on ? 0xFF : 0; };
    switch (colorType) {
        case 1:
            return makeColor(full((r & 0x80) != 0), full(g >= 0x80), 0);
        case 2:
            return makeColor(full(r >= 0x80), full(g >= 0x80), full(b >= 0x80));
        case 3:
            return makeColor(r, 0, 0);
        case 4:
            return makeColor(r, g, 0);
        default:
            return c;
    }
}

int graphicEffectCount16(int colorType) { return colorType != 0 ? 102 : 99; }
int graphicEffectCount32(int colorType) { return colorType != 0 ? 38 : 70; }

std::optional<bool> simulateEnabled32(int effectCount, bool memoHasText, bool imageMode) {
    if (effectCount == 0) return false;
    if (memoHasText || imageMode) return true;
    return std::nullopt;
}

SignEditorText::SignEditorText(SignFamily family) : message_(family) { reset(); }

// setLanguage comes last, so the fresh message's English digit set follows the English mode the
// editor starts in.
void SignEditorText::reset() {
    message_.reset();
    const uint8_t english = firstEnglishFont(family());
    currentFont_ = english;
    lastEnglish_ = english;
    lastPersian_ = 0;
    colour_ = 0;
    size_ = 1;
    invertFlags_ = 0;
    setLanguage(true);
}

// The 16 record carries zero size and flags, because its inversion travels inside the font byte.
AttributeRecord SignEditorText::current() const {
    if (family() == SignFamily::Rows16) return AttributeRecord{0, currentFont_, colour_, 0};
    return AttributeRecord{size_, currentFont_, colour_, invertFlags_};
}

bool SignEditorText::invertColor1() const {
    return ((family() == SignFamily::Rows16 ? currentFont_ : invertFlags_) & kInvert1) != 0;
}

bool SignEditorText::invertColor2() const {
    return ((family() == SignFamily::Rows16 ? currentFont_ : invertFlags_) & kInvert2) != 0;
}

Status SignEditorText::encode(std::u16string_view memo, int caret, EditRequest kind, uint8_t graphic) {
    const MessageText m = messageTextFromMemo(memo, caret);
    EncodeRequest request;
    request.text = m.text;
    request.caret = m.caret;
    request.kind = kind;
    request.current = current();
    request.graphic = graphic;
    return EncodeMessage(message_, request);
}

Status SignEditorText::memoEdited(std::u16string_view memo, int caret) {
    return encode(memo, caret, EditRequest::Text, 0);
}

Status SignEditorText::reattributeAtCaret(std::u16string_view memo, int caret) {
    return encode(memo, caret, EditRequest::ReattributeWord, 0);
}

Status SignEditorText::insertGraphic(std::u16string_view memo, int caret, uint8_t index) {
    return encode(memo, caret, EditRequest::InsertGraphic, index);
}

// A font out of range, or one of the other script, leaves everything unchanged. The 16 family
// keeps the invert bits, so byte 0xC3 with font 12 becomes 0xCC.
bool SignEditorText::chooseFont(int font) {
    if (font < 0 || font >= static_cast<int>(signEditorFonts(family()).size())) return false;
    if (isEnglish(font) != englishMode_) return false;
    if (family() == SignFamily::Rows16)
        currentFont_ = static_cast<uint8_t>((currentFont_ & ~kFontBits) | font);
    else
        currentFont_ = static_cast<uint8_t>(font);
    (isEnglish(font) ? lastEnglish_ : lastPersian_) = font;
    return true;
}

void SignEditorText::chooseColour(int group, int type) {
    colour_ = static_cast<uint8_t>(ColourGroupBase[static_cast<size_t>(group)] + type);
}

void SignEditorText::setInvert(bool color1, bool on) {
    uint8_t& bits = family() == SignFamily::Rows16 ? currentFont_ : invertFlags_;
    const uint8_t bit = color1 ? kInvert1 : kInvert2;
    bits = static_cast<uint8_t>(on ? (bits | bit) : (bits & ~bit));
}

// The index replaces only the low four bits and the high four are kept, so size 0x21 with index 3
// becomes 0x23.
void SignEditorText::chooseSize(int index) { size_ = static_cast<uint8_t>((size_ & 0xF0) | (index & 0x0F)); }

void SignEditorText::setLanguage(bool english) {
    englishMode_ = english;
    message_.englishDigitSet = english;
}

// The whole font byte is saved and restored here, so in the 16 family lastEnglish_ and
// lastPersian_ may hold invert bits as well as the font number.
void SignEditorText::toggleLanguage() {
    if (englishMode_) {
        lastEnglish_ = currentFont_;
        currentFont_ = static_cast<uint8_t>(lastPersian_);
    } else {
        lastPersian_ = currentFont_;
        currentFont_ = static_cast<uint8_t>(lastEnglish_);
    }
    setLanguage(!englishMode_);
}

// In the 16 family the remembered font is masked to its six font bits, since toggleLanguage may
// have stored a whole byte. In the 32 family a remembered font of the wrong script is replaced by
// the first English font or by 0. For example, 16 byte 0x85 going English with lastEnglish_ 11
// stores 5 as lastPersian_ and gives 0x8B.
bool SignEditorText::followLayout(bool englishLayout) {
    if (englishLayout == englishMode_) return false;
    const bool rows32 = family() == SignFamily::Rows32;
    const uint8_t keep = rows32 ? 0 : static_cast<uint8_t>(currentFont_ & ~kFontBits);
    const int fontBits = rows32 ? currentFont_ : (currentFont_ & kFontBits);
    int next = 0;
    if (englishLayout) {
        lastPersian_ = fontBits;
        if (rows32 && lastEnglish_ < firstEnglishFont(family())) lastEnglish_ = firstEnglishFont(family());
        next = rows32 ? lastEnglish_ : (lastEnglish_ & kFontBits);
    } else {
        lastEnglish_ = fontBits;
        if (rows32 && lastPersian_ >= firstEnglishFont(family())) lastPersian_ = 0;
        next = rows32 ? lastPersian_ : (lastPersian_ & kFontBits);
    }
    currentFont_ = static_cast<uint8_t>(keep | next);
    setLanguage(englishLayout);
    return true;
}

// The font is chosen before the record's language is applied. So with an empty memo the 16 family
// takes the last font of the language in force before the sync, while the 32 family takes font,
// size and flags straight from the record.
std::optional<AttributeControls> SignEditorText::syncAtCaret(int caret, bool memoEmpty) {
    const std::optional<CaretAttributes> at = message_.attributesAtCaret(caret);
    if (!at) return std::nullopt;
    const AttributeRecord& r = at->record;
    colour_ = r.colour;
    if (family() == SignFamily::Rows16) {
        currentFont_ = memoEmpty ? static_cast<uint8_t>(englishMode_ ? lastEnglish_ : lastPersian_) : r.font;
    } else {
        currentFont_ = r.font;
        size_ = r.size;
        invertFlags_ = r.flags;
    }
    if (at->englishMode) setLanguage(*at->englishMode);
    AttributeControls c;
    c.font = fontNumber();
    c.size = sizeIndex();
    c.invertColor1 = invertColor1();
    c.invertColor2 = invertColor2();
    c.colourGroup = at->colourGroup;
    c.colourType = at->colourType;
    return c;
}

}  // namespace glow
