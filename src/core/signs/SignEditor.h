#pragma once
// The text side of the two sign editors without their windows: the attributes chosen in the
// controls (sign font, size, colour, inversion), the typing language and its coupling to the
// keyboard layout, the memo's edits handed to the encoder, and the 32 editor's rule for
// Simulate and Applay. The windows read their controls, call these and show the result.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/common/Color.h"
#include "core/common/Result.h"
#include "core/signs/SignMessage.h"

namespace glow {

// The sign fonts an editor's font list offers; entry k is font number k.
std::span<const std::string_view> signEditorFonts(SignFamily family);
// The 32 editor's sizes ("12" .. "32" pixels); CurrentSize is the index.
extern const std::array<std::string_view, 4> SignSizeNames;

// The colour pickers when the editor is shown, by the document's ColorType.
struct ColourPickerDefaults {
    Color color1 = 0x0000FF;
    Color color2 = 0;
    Color color3 = 0;
    bool enabled = false;  // the pickers and the colour group and type lists
};
ColourPickerDefaults colourPickerDefaults(int colorType);
// A picked colour snapped to what the sign's ColorType can show.
Color snapPickedColour(int colorType, Color picked);

// Items the graphics pickers offer for effects 71..79, and inline symbols (16 editor).
int graphicEffectCount16(int colorType);
int graphicEffectCount32(int colorType);
inline constexpr int kInlineGraphicCount = 208;

// The 32 editor's Simulate and Applay after an effect or a memo change: false when no effect
// is listed, true with effects and text (or image mode), otherwise unchanged (nothing).
std::optional<bool> simulateEnabled32(int effectCount, bool memoHasText, bool imageMode);

// What the attribute controls show after SyncAttributesAtCaret.
struct AttributeControls {
    int font = 0;  // the font list's entry
    int size = 1;  // 32: the size list's entry
    bool invertColor1 = false;
    bool invertColor2 = false;
    int colourGroup = 0;
    int colourType = 0;
};

// The editor's text state: the message, the attributes in force for what is typed next, and
// the typing language.
class SignEditorText {
  public:
    explicit SignEditorText(SignFamily family);

    // A new message with the editor's defaults.
    void reset();

    SignFamily family() const { return message_.family(); }
    SignMessage& message() { return message_; }
    const SignMessage& message() const { return message_; }

    // The record the encoder writes for what is typed next.
    AttributeRecord current() const;
    int fontNumber() const { return family() == SignFamily::Rows16 ? (currentFont_ & 0x3F) : currentFont_; }
    bool invertColor1() const;
    bool invertColor2() const;
    uint8_t colour() const { return colour_; }
    int sizeIndex() const { return size_ & 0x0F; }
    bool englishMode() const { return englishMode_; }
    int lastPersianFont() const { return lastPersian_; }
    int lastEnglishFont() const { return lastEnglish_; }
    bool isEnglish(int font) const { return font >= firstEnglishFont(family()); }

    // The memo's text (as the memo holds it, line break included) and caret after an edit of
    // any kind: the edit is found from the text the message was encoded from. Refused, with
    // nothing changed, when the message would no longer fit.
    Status memoEdited(std::u16string_view memo, int caret);
    // The attributes changed with the caret inside the text: the word at the caret takes them.
    Status reattributeAtCaret(std::u16string_view memo, int caret);
    // An inline graphic (16 editor) inserted at the caret.
    Status insertGraphic(std::u16string_view memo, int caret, uint8_t index);

    // CFontChange: false (the list goes back to fontNumber()) for a font of the other script.
    bool chooseFont(int font);
    void chooseColour(int group, int type);
    void setInvert(bool color1, bool on);
    void chooseSize(int index);

    // SfontClick: the other language, swapping the whole font in force.
    void toggleLanguage();
    // The keyboard layout reported English (US) or another: the language follows; true when
    // it changed. Only the font number is swapped, the inversion stays.
    bool followLayout(bool englishLayout);

    // SyncAttributesAtCaret: the controls from the record governing the caret, and the
    // attributes in force taken from it; nothing when the message holds no record.
    std::optional<AttributeControls> syncAtCaret(int caret, bool memoEmpty);

  private:
    void setLanguage(bool english);
    Status encode(std::u16string_view memo, int caret, EditRequest kind, uint8_t graphic);

    SignMessage message_;
    uint8_t currentFont_ = 0;  // 16: font byte with the invert bits; 32: font number
    uint8_t colour_ = 0;
    uint8_t size_ = 1;
    uint8_t invertFlags_ = 0;  // 32: bit 7 Invert Color 1, bit 6 Invert Color 2
    int lastPersian_ = 0;
    int lastEnglish_ = 0;
    bool englishMode_ = true;
};

}  // namespace glow

namespace glow {

// Follows the keyboard layout by its changes: a layout reported for the first time, or other
// than the last one reported, is to be followed; the same layout again, or none reported (a
// platform that cannot say), leaves the language to the En/Fa button.
class LayoutFollower {
  public:
    // The layout to follow now (true English), if any.
    std::optional<bool> poll(std::optional<bool> reported) {
        if (!reported || reported == last_) return std::nullopt;
        last_ = reported;
        return reported;
    }
    // A new message: the layout in force is followed at the next poll.
    void restart() { last_.reset(); }

  private:
    std::optional<bool> last_;
};

}  // namespace glow
