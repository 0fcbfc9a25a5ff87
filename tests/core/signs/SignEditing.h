#pragma once
// A memo as the sign editors drive the encoder: each edit changes the text and the caret the
// way a key, a paste or a picker does, then encodes.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/signs/SignMessage.h"

namespace glow::testing {

// Windows-1256 letters used by the cases.
inline constexpr uint8_t Beh = 200, Teh = 202, Alef = 199, Madda = 194, Lam = 225, Seen = 211, Sheen = 212,
                         Meem = 227, Noon = 228, Ain = 218, Heh = 229, YehHamza = 198, Zwnj = 0x9D, Sp = 32;

inline SignText T(std::initializer_list<uint8_t> chars) { return SignText(chars); }
inline SignText T(const std::string& ascii) { return SignText(ascii.begin(), ascii.end()); }
inline SignText operator+(SignText a, const SignText& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using Bytes = std::vector<uint8_t>;

struct Memo {
    explicit Memo(SignFamily family, AttributeRecord attributes = {}) : message(family), current(attributes) {
        message.englishDigitSet = isEnglishFont(family, attributes.font);
    }
    SignMessage message;
    SignText text;
    AttributeRecord current;
    int caret = 0;

    Status encode(EditRequest kind = EditRequest::Text, uint8_t graphic = 0) {
        EncodeRequest r;
        r.text = text;
        r.caret = caret;
        r.kind = kind;
        r.current = current;
        r.graphic = graphic;
        return EncodeMessage(message, r);
    }
    // Types the characters one key at a time at `at` (the end when negative).
    Memo& type(const SignText& chars, int at = -1) {
        int pos = at < 0 ? static_cast<int>(text.size()) : at;
        for (uint8_t c : chars) {
            text.insert(text.begin() + pos, c);
            caret = ++pos;
            EXPECT_TRUE(encode().ok());
        }
        return *this;
    }
    // Puts the characters in at once (a paste or an input-method commit).
    Memo& paste(const SignText& chars, int at) {
        text.insert(text.begin() + at, chars.begin(), chars.end());
        caret = at + static_cast<int>(chars.size());
        EXPECT_TRUE(encode().ok());
        return *this;
    }
    Memo& backspace(int caretBefore) {
        text.erase(text.begin() + caretBefore - 1);
        caret = caretBefore - 1;
        EXPECT_TRUE(encode().ok());
        return *this;
    }
    Memo& del(int at) {
        text.erase(text.begin() + at);
        caret = at;
        EXPECT_TRUE(encode().ok());
        return *this;
    }
    Memo& cut(int from, int to) {
        text.erase(text.begin() + from, text.begin() + to);
        caret = from;
        EXPECT_TRUE(encode().ok());
        return *this;
    }
    Memo& attributes(AttributeRecord a) {
        current = a;
        return *this;
    }
    // The attribute controls changed with the caret inside the text.
    Memo& reattribute(int at, AttributeRecord a) {
        current = a;
        caret = at;
        EXPECT_TRUE(encode(EditRequest::ReattributeWord).ok());
        return *this;
    }
    Memo& graphic(int at, uint8_t n) {
        caret = at;
        EXPECT_TRUE(encode(EditRequest::InsertGraphic, n).ok());
        return *this;
    }
    const Bytes& stream() const { return message.messageStream(); }
    const Bytes& display() const { return message.displayStream(); }
};

inline AttributeRecord rec16(uint8_t font, uint8_t colour) { return AttributeRecord{0, font, colour, 0}; }
inline AttributeRecord rec32(uint8_t size, uint8_t font, uint8_t colour, uint8_t flags) {
    return AttributeRecord{size, font, colour, flags};
}

}  // namespace glow::testing
