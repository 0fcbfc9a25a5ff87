#include "core/signs/SignPageRender.h"

#include <algorithm>
#include <numeric>

#include "core/signs/SignMessage.h"
#include "core/signs/fonts/SignGlyphClass.h"

namespace glow {

namespace {

using stream::kEnd;
using stream::kGraphic;
using stream::kRecord;

constexpr uint8_t kGraphicPage = 0x80;
// The preview strip shows 291 columns: it scrolls once the caret's glyph lies beyond 285.
constexpr uint32_t kPreviewScrollAt = 285;
constexpr uint32_t kPreviewScrollBack = 275;

// The Word effects walk the spans until they have covered the display, and a page at least as
// wide as the display gets no margins: its spans end with the room left up to the display's
// edge, never 0, so that walk ends exactly there.
void closeSpans(SignPage16& page, int displayWidth) {
    if (displayWidth <= 0 || page.width < static_cast<uint32_t>(displayWidth)) return;
    const int64_t covered = std::accumulate(page.glyphWidths.begin(), page.glyphWidths.end(), int64_t{0});
    if (covered < displayWidth) page.glyphWidths.push_back(static_cast<uint16_t>(displayWidth - covered));
}

// FE 00 80, the last column's number L (16-bit little-endian) and L + 1 column words, loaded
// reversed so that the first word ends up leftmost.
bool renderGraphicPage(std::span<const uint8_t> buffer, size_t& readPosition, int displayWidth,
                       SignPage16& page) {
    const size_t n = buffer.size();
    if (readPosition + 5 > n) {
        readPosition = n;
        return false;
    }
    const size_t last = buffer[readPosition + 3] | (static_cast<size_t>(buffer[readPosition + 4]) << 8);
    const size_t count = last + 1;
    const size_t words = readPosition + 5;
    const size_t available = std::min(count, (n - words) / 2);
    page.reserveColumns(count);
    for (size_t i = 0; i < available; ++i)
        page.a[count - i] = static_cast<uint16_t>(buffer[words + 2 * i] | (buffer[words + 2 * i + 1] << 8));
    page.width = static_cast<uint32_t>(count);
    // The picture is one unit for the Word effects.
    if (page.width < static_cast<uint32_t>(std::max(displayWidth, 0)))
        page.glyphWidths.push_back(static_cast<uint16_t>(count));
    closeSpans(page, displayWidth);
    if (available < count) {
        readPosition = n;
        return false;
    }
    readPosition = words + 2 * count;
    return true;
}

}  // namespace

bool RenderPage(const SignFonts16& fonts, std::span<const uint8_t> playBuffer, size_t& readPosition,
                const RenderPageOptions& options, SignDrawState& state, SignPage16& page) {
    page.clear();
    state.persianFont = 2;
    state.englishFont = kFirstEnglishFont16;
    state.previousClass = 8;
    state.colour = 0;
    state.invert = 0;
    const size_t n = playBuffer.size();
    if (readPosition >= n) {
        readPosition = n;
        return false;
    }
    if (playBuffer[readPosition] != kEnd && readPosition + 2 < n &&
        (playBuffer[readPosition + 2] & kGraphicPage))
        return renderGraphicPage(playBuffer, readPosition, options.displayWidth, page);

    SignGlyph16 glyph;
    int drawn = 0;
    bool complete = false;
    size_t p = readPosition;
    while (p < n) {
        const uint8_t byte = playBuffer[p];
        if (byte == kEnd) {
            ++p;
            complete = true;
            break;
        }
        if (byte == kRecord || byte == kGraphic) {
            if (p + 3 > n) {
                p = n;
                break;
            }
            if (byte == kRecord) {
                applyRecord16(state, playBuffer[p + 1], playBuffer[p + 2]);
                p += 3;
                continue;
            }
            LoadInlineGraphic(fonts, playBuffer[p + 1], glyph);
            DrawGlyphInColourMode(glyph, state.colour, state.invert, state, page, options.displayWidth);
            // A symbol ends with its blank column, like a letter of class 8.
            state.previousClass = 8;
            p += 3;
        } else {
            LookupSignGlyph(fonts, byte, state, glyph);
            DrawGlyphInColourMode(glyph, state.colour, state.invert, state, page, options.displayWidth);
            state.previousClass = GlyphClass[byte];
            ++p;
        }
        ++drawn;
        if (drawn == options.caret - 1 && page.width > kPreviewScrollAt)
            page.previewOffset = static_cast<int32_t>(page.width - kPreviewScrollBack);
    }
    readPosition = p;
    closeSpans(page, options.displayWidth);
    return complete;
}

}  // namespace glow
