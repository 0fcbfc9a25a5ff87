/*
 * Lays out a message of the 32 family one line at a time. RenderLine measures glyphs from
 * layout.linePosition until the work area's width is reached, cuts back to a space, puts the
 * line's bytes into display order and draws them. PlaceLine then writes the drawn columns,
 * centred, into the area's 8-row bands of both planes. PlaceLine relies on the lineHeight,
 * lineStart and attributeAfterLine set by the RenderLine before it, and it hands the next start
 * and attribute back through LineLayout32. Once the last line is placed, the filled bands are
 * centred vertically. RenderPreviewLine separately draws a scrolling strip of the whole message
 * that follows the caret.
 */
#include "core/signs/SignLayout32.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/signs/SignMessage.h"
#include "core/signs/fonts/SignGlyphClass.h"

namespace glow {

namespace {

using stream::kEnd;
using stream::kRecord;

// A record is the kRecord byte followed by six more; byte 1 holds the size in its low nibble and
// byte 2 the font.
constexpr size_t kRecordBytes = 7;
constexpr int kBandRows = 8;
// The preview scrolls once the glyph before the caret ends past column 620, and it then puts that
// end at column 600.
constexpr int kPreviewScrollAt = 620;
constexpr int kPreviewScrollBack = 600;

// The caller must ensure p + 7 is within the message; there is no check here.
SignRecord32 recordAt(std::span<const uint8_t> message, size_t p) {
    SignRecord32 r;
    std::copy_n(message.begin() + static_cast<std::ptrdiff_t>(p), kRecordBytes, r.begin());
    return r;
}

// The record in force at `position` (an element boundary): the layout's current attribute
// when it belongs there, else the last record before it in the message.
SignRecord32 recordInForce(std::span<const uint8_t> message, size_t position, const LineLayout32& layout) {
    // This is the usual case: PlaceLine stores the attribute at the position where the next line
    // starts.
    if (position == layout.attributePosition) return layout.currentAttribute;
    // Otherwise the message is rescanned from its start, and with no record before position the
    // current attribute stands. A record that starts before position counts even if it runs past
    // it. A truncated record or the end byte stops the scan.
    SignRecord32 inForce = layout.currentAttribute;
    size_t p = 0;
    while (p < position && p < message.size()) {
        if (message[p] == kEnd) break;
        if (message[p] == kRecord) {
            if (p + kRecordBytes > message.size()) break;
            inForce = recordAt(message, p);
            p += kRecordBytes;
        } else {
            ++p;
        }
    }
    return inForce;
}

// True when nothing but records stands between `p` and the message's end byte (or its end).
bool atMessageEnd(std::span<const uint8_t> message, size_t p) {
    // Only whole records are skipped, so a truncated record before the end counts as content and
    // gives false.
    while (p < message.size() && message[p] == kRecord && p + kRecordBytes <= message.size())
        p += kRecordBytes;
    return p >= message.size() || message[p] == kEnd;
}

// An element of the line being measured: a glyph or a record, where it stands in the line's
// copy and in the message.
struct LineItem {
    bool record = false;
    uint8_t code = 0;
    size_t copyOffset = 0;
    size_t source = 0;  // message position; SIZE_MAX for the record put in front of the line
    SignRecord32 original{};
};

bool isSpace(const LineItem& item) { return !item.record && item.code == 0; }

// The item the line is cut back to end with: its last space that does not directly follow a
// record; when the glyph that overflowed is itself a space and the line holds more than one,
// the run of spaces at its end is skipped first. Nothing when there is no such space.
std::optional<size_t> cutPoint(const std::vector<LineItem>& items) {
    // With no space at all the line cannot be cut, and RenderLine keeps adding glyphs.
    const size_t spaces = static_cast<size_t>(std::count_if(items.begin(), items.end(), isSpace));
    if (spaces == 0) return std::nullopt;
    size_t last = items.size();
    // For example, take a, space, b, space, space, with the last space the glyph that overflowed.
    // last backs up to 3, so the space at index 1 is chosen rather than a trailing one. A single
    // space is kept as a candidate even when it is last.
    if (isSpace(items.back()) && spaces > 1)
        while (last > 0 && isSpace(items[last - 1])) --last;
    // k runs from last - 1 down to 1, so item 0 is never chosen and a space directly after a
    // record is passed over.
    for (size_t j = last; j > 1; --j) {
        const size_t k = j - 1;
        if (isSpace(items[k]) && !items[k - 1].record) return k;
    }
    return std::nullopt;
}

// A line is 16 rows high unless any record in it sets Size24 or Size32.
int lineHeightOf(std::span<const uint8_t> line) {
    int height = 16;
    for (size_t p = 0; p < line.size();) {
        if (line[p] == kRecord && p + kRecordBytes <= line.size()) {
            const int size = line[p + 1] & 0x0F;
            if (size == Size24 || size == Size32) height = 32;
            p += kRecordBytes;
        } else {
            ++p;
        }
    }
    return height;
}

// The line's bytes as elements (records with their table in the font field).
std::vector<SignMessage::Element> lineElements(std::span<const uint8_t> line, std::vector<size_t>& offsets) {
    std::vector<SignMessage::Element> elements;
    offsets.clear();
    for (size_t p = 0; p < line.size();) {
        SignMessage::Element e;
        offsets.push_back(p);
        if (line[p] == kRecord && p + kRecordBytes <= line.size()) {
            e.kind = SignMessage::Element::Record;
            e.record = AttributeRecord{line[p + 1], line[p + 2], line[p + 3], line[p + 4]};
            p += kRecordBytes;
        } else {
            e.kind = SignMessage::Element::Glyph;
            e.value = line[p];
            ++p;
        }
        elements.push_back(e);
    }
    return elements;
}

void drawLine(const SignFonts32& fonts, std::span<const uint8_t> line, SignDrawState& state,
              SignLine32& out) {
    SignGlyph32 glyph;
    out.clear();
    // The class is reset to 8 before the first glyph, as both passes of RenderPreviewLine do.
    state.previousClass = 8;
    for (size_t p = 0; p < line.size();) {
        if (line[p] == kRecord && p + kRecordBytes <= line.size()) {
            // Records change the state in the order they stand in line, which for layout.line is
            // display order.
            applyRecord32(state, &line[p]);
            p += kRecordBytes;
            continue;
        }
        DrawSignGlyph32(fonts, line[p], state, glyph, out);
        ++p;
    }
}

int areaWidth(const WorkArea& area) { return area.right - area.left; }

// Line row r of a line of the given height is bit r + 8 of its columns for 16 rows, r for 32.
uint8_t lineBand(uint32_t column, int lineHeight, int band) {
    const int firstByte = lineHeight == 16 ? 1 : 0;
    return static_cast<uint8_t>(column >> (8 * (firstByte + band)));
}

}  // namespace

// Call this before the first RenderLine of a message. lineTop is not reset here.
void LineLayout32::startMessage() {
    linePosition = 0;
    lineStart = 0;
    messageDone = false;
    lineTooWide = false;
    currentAttribute = kDefaultRecord32;
    attributePosition = 0;
    attributeAfterLine = kDefaultRecord32;
    line.clear();
}

std::vector<uint8_t> OrderLineForDisplay(std::span<const uint8_t> line) {
    std::vector<size_t> offsets;
    const std::vector<SignMessage::Element> elements = lineElements(line, offsets);
    // Records whose font field is kFirstEnglishTable32 or higher are flagged to displayOrder,
    // which returns element indices.
    const std::vector<size_t> order =
        displayOrder(elements, [](const AttributeRecord& r) { return r.font >= kFirstEnglishTable32; });
    std::vector<uint8_t> out;
    out.reserve(line.size());
    // Each element is copied whole, so a record's seven bytes stay together and out holds the same
    // bytes as line, only reordered.
    for (size_t k : order) {
        const size_t from = offsets[k];
        const size_t to = k + 1 < offsets.size() ? offsets[k + 1] : line.size();
        out.insert(out.end(), line.begin() + static_cast<std::ptrdiff_t>(from),
                   line.begin() + static_cast<std::ptrdiff_t>(to));
    }
    return out;
}

void RenderLine(const SignFonts32& fonts, std::span<const uint8_t> message, const WorkArea& area,
                LineLayout32& layout, SignDrawState& state, SignLine32& line, Random& random) {
    const int width = areaWidth(area);
    // A position past the message is clamped to its end, which gives an empty line.
    const size_t start = std::min(layout.linePosition, message.size());
    layout.lineStart = start;
    const SignRecord32 inForce = recordInForce(message, start, layout);

    std::vector<uint8_t> copy;
    std::vector<LineItem> items;
    SignDrawState measure = SignDrawState::family32();
    auto addRecord = [&](const SignRecord32& original, size_t source) {
        SignRecord32 resolved = original;
        // The copy gets the resolved font, which may depend on random. The item keeps the original
        // record, so attributeAfterLine carries the unresolved one.
        resolved[2] = ResolveSignFont32(original[2], random);
        items.push_back(LineItem{true, 0, copy.size(), source, original});
        copy.insert(copy.end(), resolved.begin(), resolved.end());
        applyRecord32(measure, resolved.data());
    };
    // A line that starts inside a run takes the record in force there.
    if (start < message.size() && message[start] != kRecord && message[start] != kEnd)
        addRecord(inForce, SIZE_MAX);

    size_t p = start;
    int64_t measured = 0;
    while (p < message.size()) {
        const uint8_t byte = message[p];
        if (byte == kEnd) break;
        if (byte == kRecord) {
            // A record cut short by the message end ends the line and moves p to the end, which
            // makes messageDone true.
            if (p + kRecordBytes > message.size()) {
                p = message.size();
                break;
            }
            addRecord(recordAt(message, p), p);
            p += kRecordBytes;
            continue;
        }
        // measured is the running width in columns under the attributes applied so far.
        measured += MeasureGlyph(fonts, byte, measure);
        items.push_back(LineItem{false, byte, copy.size(), p, {}});
        copy.push_back(byte);
        ++p;
        // A cut is only tried once the area's width is reached.
        if (measured < width) continue;
        if (measured > 3 * static_cast<int64_t>(width) - 20) break;  // played as a marquee
        // Between width and 3 × width − 20 a cut is tried after each glyph; if there is no usable
        // space, the line keeps growing. With a width of 128, for example, the limit is 364
        // columns.
        if (const std::optional<size_t> cut = cutPoint(items)) {
            const LineItem& space = items[*cut];
            // The line keeps the chosen space and the next line starts right after it. Records
            // taken after that space are dropped with their items and are read again by the next
            // line.
            p = space.source + 1;
            copy.resize(space.copyOffset + 1);
            items.resize(*cut + 1);
            break;
        }
    }

    // Where the next line starts and what is in force there.
    SignRecord32 after = inForce;
    // after is the last original record on the line, or inForce when the line has none.
    for (const LineItem& item : items)
        if (item.record) after = item.original;
    const bool endsMessage = atMessageEnd(message, p);
    // When only records remain, they are consumed here, so the next line starts at the end byte
    // with the last of them in force.
    if (endsMessage)
        while (p < message.size() && message[p] == kRecord) {
            after = recordAt(message, p);
            p += kRecordBytes;
        }
    layout.linePosition = p;
    layout.attributeAfterLine = after;

    layout.line = OrderLineForDisplay(copy);
    drawLine(fonts, layout.line, state, line);
    // copy is empty only when the line starts at the end byte or at the message end. Its height
    // then follows the size in the record in force.
    layout.lineHeight =
        copy.empty() ? (isDoubledSize(inForce[1] & 0x0F) ? 32 : 16) : lineHeightOf(layout.line);
    const bool fits = line.textWidth <= static_cast<uint32_t>(std::max(width, 0));
    layout.lineTooWide = !fits;
    // A last line too wide for the area ends the message only when it is the first line (lineTop
    // 0). Reaching the end of the bytes always ends it.
    layout.messageDone = (endsMessage && (fits || layout.lineTop == 0)) || p >= message.size();
}

bool PlaceLine(const SignLine32& line, LineLayout32& layout, const WorkArea& area, BandPlanes& source) {
    const int width = areaWidth(area);
    const int height = area.bottom - area.top;
    const int lineHeight = layout.lineHeight;
    const int topBand = layout.lineTop / kBandRows;
    int bands = 0;  // bands of the line written, from its top
    // bands covers the whole line (2 bands for 16 rows, 4 for 32) when it fits above area.bottom.
    // Otherwise, in an area lower than the line, it covers as many as the area holds (3, 2 or 1);
    // in any other case it is 0.
    if (layout.lineTop + lineHeight <= area.bottom)
        bands = lineHeight / kBandRows;
    else if (height < lineHeight)
        bands = height > 16 ? 3 : (height > 8 ? 2 : 1);

    // The line does not fit below the lines already placed. Its start is restored so the next
    // RenderLine begins it again, and the return value is false.
    if (bands == 0) {
        layout.linePosition = layout.lineStart;
        layout.messageDone = false;
        layout.lineTop += lineHeight;
        return false;
    }
    const int textWidth = static_cast<int>(line.textWidth);
    // The line is centred horizontally. A line wider than the area gets a start left of area.left,
    // and only its middle columns land inside. For example, width 128 and text 100 give first =
    // left + 14.
    const int first = area.left + (width - textWidth) / 2;
    for (int j = 0; j < textWidth; ++j) {
        const int column = first + j;
        if (column < area.left || column >= area.right) continue;
        // Line columns count from the right end, so screen column first (j = 0) takes line column
        // textWidth - 1.
        const uint32_t a = line.columnA(textWidth - 1 - j);
        const uint32_t b = line.columnB(textWidth - 1 - j);
        for (int k = 0; k < bands; ++k) {
            source.a.set(topBand + k, column, lineBand(a, lineHeight, k));
            source.b.set(topBand + k, column, lineBand(b, lineHeight, k));
        }
    }
    // Setting attributePosition to the next line's start lets recordInForce return
    // currentAttribute without a rescan.
    layout.currentAttribute = layout.attributeAfterLine;
    layout.attributePosition = layout.linePosition;
    layout.lineTop += lineHeight;
    // Vertical centring runs only after the line that finishes the message.
    if (layout.messageDone) CentreLinesInArea(layout, area, source);
    return true;
}

void CentreLinesInArea(const LineLayout32& layout, const WorkArea& area, BandPlanes& source) {
    const int topBand = area.top / kBandRows;
    const int bottomBand = area.bottom / kBandRows;
    // For example, an area of rows 0..32 (bands 0..4) filled down to row 16 gives filledEnd 2 and
    // shift 1: bands 1 and 0 move to 2 and 1, and band 0 is cleared.
    const int filledEnd = std::clamp(layout.lineTop / kBandRows, topBand, bottomBand);
    const int shift = (bottomBand - filledEnd) / 2;
    if (shift <= 0) return;
    for (BandPlane* plane : {&source.a, &source.b}) {
        // Bands move from the bottom up, so each band is read before a move can overwrite it.
        for (int band = filledEnd - 1; band >= topBand; --band)
            for (int column = area.left; column < area.right; ++column)
                plane->set(band + shift, column, plane->get(band, column));
        for (int band = topBand; band < topBand + shift; ++band)
            for (int column = area.left; column < area.right; ++column) plane->set(band, column, 0);
    }
}

void RenderPreviewLine(const SignFonts32& fonts, std::span<const uint8_t> message, int caret,
                       SignDrawState& state, PreviewLine32& preview) {
    // First the width of every glyph as it will be drawn, to know where the strip starts; then
    // only the glyphs that reach into the strip are drawn.
    SignDrawState measure = state;
    // The measuring pass works on a copy, so only the drawing pass advances the caller's state.
    measure.previousClass = 8;
    int64_t width = 0;
    int glyphs = 0;
    int64_t offset = 0;
    for (size_t p = 0; p < message.size() && message[p] != kEnd;) {
        if (message[p] == kRecord) {
            if (p + kRecordBytes > message.size()) break;
            SignRecord32 r = recordAt(message, p);
            // Preview fonts are resolved without a random source, unlike in RenderLine.
            r[2] = ResolvePreviewFont32(r[2]);
            applyRecord32(measure, r.data());
            p += kRecordBytes;
            continue;
        }
        const uint8_t code = message[p++];
        int w = MeasureGlyph(fonts, code, measure);
        // A glyph in colours 28..33 that follows a class-8 glyph takes one extra column. The
        // drawing pass adds the same column, so both passes agree on positions.
        if (w > 0 && measure.colour >= 28 && measure.colour <= 33 && measure.previousClass == 8) ++w;
        measure.previousClass = GlyphClass[code];
        width += w;
        // caret counts glyphs, not records. If the glyph before the caret ends at 700, the offset
        // is 100. A caret of 0 or 1 never scrolls.
        if (++glyphs == caret - 1 && width > kPreviewScrollAt) offset = width - kPreviewScrollBack;
    }

    preview.offset = static_cast<int32_t>(offset);
    preview.totalWidth = static_cast<uint32_t>(width);
    preview.shown.clear();
    preview.shown.reserveColumns(PreviewLine32::kColumns);
    // textWidth is what is left of the message after offset, at most kColumns.
    preview.shown.textWidth =
        static_cast<uint32_t>(std::clamp<int64_t>(width - offset, 0, PreviewLine32::kColumns));

    const int64_t shownEnd = offset + PreviewLine32::kColumns;
    SignGlyph32 glyph;
    SignLine32 one;
    state.previousClass = 8;
    int64_t at = 0;
    // Drawing stops as soon as a glyph starts at or past the strip's end.
    for (size_t p = 0; p < message.size() && message[p] != kEnd && at < shownEnd;) {
        if (message[p] == kRecord) {
            if (p + kRecordBytes > message.size()) break;
            SignRecord32 r = recordAt(message, p);
            r[2] = ResolvePreviewFont32(r[2]);
            applyRecord32(state, r.data());
            p += kRecordBytes;
            continue;
        }
        const uint8_t code = message[p++];
        LookupSignGlyph(fonts, code, state, glyph);
        const int64_t w =
            glyph.width() +
            (glyph.width() > 0 && state.colour >= 28 && state.colour <= 33 && state.previousClass == 8 ? 1
                                                                                                       : 0);
        // Only glyphs that reach into the strip are coloured. Their columns that fall outside
        // 0..kColumns - 1 are skipped.
        if (at + w > offset) {
            one.clear();
            ColourMasks(glyph, state, one);
            for (int64_t i = 0; i < static_cast<int64_t>(one.textWidth); ++i) {
                const int64_t k = at + i - offset;
                if (k < 0 || k >= PreviewLine32::kColumns) continue;
                preview.shown.a[static_cast<size_t>(k)] = one.a[static_cast<size_t>(i)];
                preview.shown.b[static_cast<size_t>(k)] = one.b[static_cast<size_t>(i)];
            }
        } else if (state.colour == 9 || state.colour == 16 || state.colour == 17 || state.colour == 18) {
            state.rainbowPhase = static_cast<uint8_t>((state.rainbowPhase + 1) % 3);
        }
        state.previousClass = GlyphClass[code];
        at += w;
    }
}

}  // namespace glow
