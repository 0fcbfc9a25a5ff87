/*
 * Gives each lighting type's size limits, turns typed edit text into whole numbers, checks a typed
 * width and height against those limits, and picks the cell size of a new document. checkSignSize
 * parses both edits before it checks any range, so a text that is not a number is reported ahead
 * of a size that is out of range.
 */
#include "core/document/SignSetup.h"

#include <cctype>
#include <climits>

namespace glow {

SignLimits signLimits(LightingType type) {
    // Fields in SignLimits order: min, max and default height, then min, max and default width,
    // then whether the height may be edited. A one-line strip has height 1 and width 2..1000. Any
    // type that is not a strip gets height 2..128 and width 2..384.
    switch (type) {
        case LightingType::OneLineStrip:
            return {1, 1, 1, 2, 1000, 16, false};
        case LightingType::TwoLineStrip:
            return {2, 2, 2, 2, 1000, 16, false};
        default:
            return {2, 128, 32, 2, 384, 64, true};
    }
}

Result<int> parseWholeNumber(const std::string& text) {
    auto invalid = [&] {
        return makeError(ErrorCode::InvalidInput, "'" + text + "' is not a valid integer value");
    };
    // Spaces around the number are ignored, and one leading sign is allowed. An empty text, or a
    // sign alone, is refused.
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t end = text.size();
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (i == end) return invalid();
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    if (i == end) return invalid();
    long long value = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return invalid();
        value = value * 10 + (text[i] - '0');
        // The value is capped at INT_MAX + 1 after each digit, so a long digit string cannot
        // overflow long long, and "-2147483648" still parses.
        if (value > static_cast<long long>(INT_MAX) + 1) return invalid();
    }
    if (negative) value = -value;
    // This refuses "+2147483648", which the loop allowed through for the negative case.
    if (value > INT_MAX || value < INT_MIN) return invalid();
    return static_cast<int>(value);
}

Result<SignSize> checkSignSize(LightingType type, const std::string& widthText,
                               const std::string& heightText) {
    const SignLimits lim = signLimits(type);
    auto w = parseWholeNumber(widthText);
    if (!w) return w.error();
    auto h = parseWholeNumber(heightText);
    if (!h) return h.error();
    if (*w < lim.minWidth || *w > lim.maxWidth)
        return makeError(ErrorCode::InvalidInput, "The width must be between " +
                                                      std::to_string(lim.minWidth) + " and " +
                                                      std::to_string(lim.maxWidth) + " pixels.");
    if (*h < lim.minHeight || *h > lim.maxHeight) {
        // Both strip types have a fixed height, so their message names that one height instead of
        // a range.
        if (lim.minHeight == lim.maxHeight)
            return makeError(ErrorCode::InvalidInput, "The height of this strip must be " +
                                                          std::to_string(lim.minHeight) + " pixels.");
        return makeError(ErrorCode::InvalidInput, "The height must be between " +
                                                      std::to_string(lim.minHeight) + " and " +
                                                      std::to_string(lim.maxHeight) + " pixels.");
    }
    return SignSize{*w, *h};
}

std::string limitTypedWidth(const std::string& text) {
    auto w = parseWholeNumber(text);
    // Only a valid number above 1000 is replaced: " 2000 " becomes "1000". Any other text comes
    // back as typed.
    if (w && *w > 1000) return "1000";
    return text;
}

int newDocumentZoom(int boxWidth, int boxHeight, int signWidth, int signHeight) {
    // Signs wider than 384 always get zoom 10. Otherwise the height is fitted with a 10-pixel
    // margin and then narrowed to fit the width. For example, a 100 x 50 sign in an 800 x 600 box
    // gives 590 / 50 = 11, but 11 * 100 > 790, so the zoom becomes 790 / 100 = 7. The result is
    // never below 1.
    if (signWidth > 384) return 10;
    int zoom = signHeight > 0 ? (boxHeight - 10) / signHeight : 1;
    if (signWidth > 0 && static_cast<long long>(zoom) * signWidth > boxWidth - 10)
        zoom = (boxWidth - 10) / signWidth;
    if (zoom <= 0) zoom = 1;
    return zoom;
}

}  // namespace glow
