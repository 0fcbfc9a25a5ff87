#pragma once
// A sign message in its two streams: MessageStream in typing order (glyph codes, attribute
// records, inline graphics, end byte 0xFF) and DisplayStream with every English run and every
// number in Persian digits reversed, as the sign lays the stream out from its right edge
// leftwards.
//
// Records and inline graphics are anchored to character positions of the text, not to stream
// bytes: an edit is worked out from the old and the new text, so a paste, a cut or a ligature
// that forms or breaks never moves a record onto another character.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/common/Result.h"
#include "core/signs/SignText.h"

namespace glow {

enum class SignFamily : uint8_t { Rows16, Rows32 };

namespace stream {
inline constexpr uint8_t kRecord = 0xFE;
inline constexpr uint8_t kGraphic = 0xFD;
inline constexpr uint8_t kEnd = 0xFF;
}  // namespace stream

// Capacity of each stream and the first English font of each family.
size_t streamCapacity(SignFamily family);
uint8_t firstEnglishFont(SignFamily family);
// Bytes of one attribute record: FE font colour (16) or FE size font colour flags 0 0 (32).
size_t recordSize(SignFamily family);

// The attributes of a run of text. 16 family: `font` is the font byte (bits 0-5 the sign font,
// bit 6 Invert Color 2, bit 7 Invert Color 1); `size` and `flags` stay 0. 32 family: `font` is
// the font number 0-12, `size` bits 0-3 the glyph size (bit 7 an image message), `flags`
// bit 7 Invert Color 1 and bit 6 Invert Color 2.
struct AttributeRecord {
    uint8_t size = 0;
    uint8_t font = 0;
    uint8_t colour = 0;
    uint8_t flags = 0;
    bool operator==(const AttributeRecord&) const = default;
};

// The colour groups: colour code = ColourGroupBase[group] + type within the group.
inline constexpr std::array<uint8_t, 7> ColourGroupBase = {0, 3, 10, 19, 28, 34, 40};
inline constexpr int kColourGroups = 6;
int colourGroupOf(uint8_t colourCode);

// What the encoder is asked to do besides taking the new text.
enum class EditRequest : uint8_t {
    Text,             // the memo text changed (or Enter): the edit is found from old and new text
    ReattributeWord,  // the attributes changed with the caret inside the text
    InsertGraphic,    // the graphics picker returned an inline graphic (16 family)
};

struct EncodeRequest {
    SignText text;  // the message text after the edit
    int caret = 0;  // characters before the caret after the edit
    EditRequest kind = EditRequest::Text;
    AttributeRecord current;  // the attributes chosen in the editor's controls
    uint8_t graphic = 0;      // InlineGraphicIndex for InsertGraphic
};

// The edit found between the old and the new text: `removed` characters at `at` replaced by
// `inserted` new ones. Where the texts leave it open (typing "a" into "aa"), the caret decides.
struct TextEdit {
    int at = 0;
    int removed = 0;
    int inserted = 0;
    bool operator==(const TextEdit&) const = default;
};
TextEdit findTextEdit(const SignText& oldText, const SignText& newText, int caret);

// The attributes in force at the caret, as the editor's controls show them.
struct CaretAttributes {
    AttributeRecord record;
    int fontNumber = 0;  // 16: font byte bits 0-5; 32: the font
    int size = 0;        // 32: size bits 0-3
    bool invertColor1 = false;
    bool invertColor2 = false;
    int colourGroup = 0;
    int colourType = 0;
    // Set when the typing mode follows the record: true English, false Persian.
    std::optional<bool> englishMode;
};

class SignMessage {
  public:
    explicit SignMessage(SignFamily family);

    // A new message: the 16 family holds a lone 0xFF, the 32 family its default record
    // FE 01 09 00 00 00 00 and 0xFF.
    void reset();

    SignFamily family() const { return family_; }
    const std::vector<uint8_t>& messageStream() const { return message_; }
    const std::vector<uint8_t>& displayStream() const { return display_; }
    // The text of the last encoding.
    const SignText& text() const { return text_; }
    // False while the streams hold a window-font page or an image message.
    bool holdsText() const { return holdsText_; }
    // The attributes of the record governing the end of the stream.
    const AttributeRecord& inForce() const { return inForce_; }
    bool hasRecordInForce() const { return hasInForce_; }

    // The digit set used by shaping (1 English). The editor's language switch sets it; every
    // record the encoder writes or keeps sets it from its font.
    bool englishDigitSet = true;

    // Puts a window-font page (16) or an image message (32) into both streams; the text
    // encoder then treats the streams as holding no text.
    Status setPictureMessage(std::vector<uint8_t> bytes);

    // The record governing the character left of the caret (the first record at caret 0);
    // nothing when the streams hold no record.
    std::optional<CaretAttributes> attributesAtCaret(int caret) const;

    // An element of the message: a glyph, a record or an inline graphic, with the character
    // position it stands before (anchors) or belongs to (glyphs).
    struct Element {
        enum Kind : uint8_t { Glyph, Record, Graphic } kind = Glyph;
        uint8_t value = 0;  // glyph code or graphic number
        AttributeRecord record;
        int gap = 0;
    };
    const std::vector<Element>& elements() const { return elements_; }

  private:
    friend Status EncodeMessage(SignMessage& message, const EncodeRequest& request);

    SignFamily family_;
    SignText text_;
    std::vector<Element> elements_;  // MessageStream as elements, in order
    std::vector<uint8_t> message_;
    std::vector<uint8_t> display_;
    AttributeRecord inForce_;
    bool hasInForce_ = false;
    bool holdsText_ = true;
};

// Rebuilds MessageStream and DisplayStream from the new text, the old message and the request.
// Refuses (and changes nothing) when the message would not fit its streams.
Status EncodeMessage(SignMessage& message, const EncodeRequest& request);

// The bytes of an element sequence in stream order and in display order.
std::vector<uint8_t> serializeStream(SignFamily family, const std::vector<SignMessage::Element>& elements);
std::vector<uint8_t> DisplayStream(SignFamily family, const std::vector<SignMessage::Element>& elements);
// The two steps of the display order. English runs: the family's English records decide
// (see displayOrder). Numbers: every number in Persian digits (its digits and each lone
// separator . , : / - + between two of them) reversed in its place, each glyph still under the
// record it was typed under and the text after the number under its own.
std::vector<SignMessage::Element> reverseEnglishRuns(SignFamily family,
                                                     const std::vector<SignMessage::Element>& elements);
std::vector<SignMessage::Element> reverseNumbers(const std::vector<SignMessage::Element>& elements);
// The display order of elements as indices into them: every English run (English glyphs,
// spaces and graphics governed by records for which `englishRecord` holds, with the records
// among them) reversed segment by segment, everything else in place. The sign's line layout
// uses it with its own notion of an English record.
std::vector<size_t> displayOrder(const std::vector<SignMessage::Element>& elements,
                                 const std::function<bool(const AttributeRecord&)>& englishRecord);

// True for a record whose font is one of the family's English fonts.
bool isEnglishFont(SignFamily family, uint8_t font);

}  // namespace glow
