/*
 * Holds the out-of-line helpers of the 32 effects: shifting and rolling screen columns, rebuilding
 * a work area in one pass, and reading a message into the glyphs an effect feeds in. Each column
 * operation walks every band of the work area in all three screen planes, so areaReady must come
 * first.
 */
#include "core/signs/SignEffectSteps.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/signs/SignLayout32.h"
#include "core/signs/SignMessage.h"

namespace glow::signfx {

// memmove is used because a one-column shift makes the two runs overlap.
void moveScreenColumns(SignPlayer32& p, int from, int to, int count) {
    if (count <= 0) return;
    for (BandPlane* plane : {&p.ScreenPlanes.a, &p.ScreenPlanes.b, &p.ScreenPlanes.c})
        for (int band = firstBand(p); band < endBand(p); ++band)
            std::memmove(&plane->at(band, to), &plane->at(band, from), static_cast<size_t>(count));
}

// For example, entry 10, direction -1 and length 4 moves columns 8..10 to 7..9. With 4 steps, step
// 0 feeds source column entry + 3 x direction, and step 3 feeds the entry's own column.
void rollLane32(SignPlayer32& p, int entry, int direction, int length, int steps, int t) {
    if (length <= 0) return;
    // Positions 0 .. length - 2 move one position on.
    if (direction > 0)
        moveScreenColumns(p, entry, entry + 1, length - 1);
    else
        moveScreenColumns(p, entry - length + 2, entry - length + 1, length - 1);
    const int q = steps - 1 - t;
    if (q >= 0 && q < length)
        takeSourceRows(p, entry, entry + q * direction, [](int) { return uint8_t{0xFF}; });
    else
        clearScreenColumn(p, entry);
}

void rebuildArea(SignPlayer32& p, std::span<const int> take, std::span<const uint8_t> rows) {
    const int left = p.area.left;
    const int width = std::min(areaColumns(p), static_cast<int>(take.size()));
    const int signWidth = p.Sign32Width;
    // The mask applies only when rows covers every rebuilt column, so the default empty rows
    // copies whole bytes.
    const bool masked = rows.size() >= static_cast<size_t>(width);
    // Each band's bytes are gathered from one line: the source row, a dark byte, then the
    // area's screen row as it stood before the step.
    std::vector<uint32_t> index(static_cast<size_t>(width));
    // Index k selects from line: below signWidth a source column, at signWidth the dark byte, and
    // at signWidth + 1 + j the old screen column left + j.
    const auto dark = static_cast<uint32_t>(signWidth);
    for (int i = 0; i < width; ++i) {
        const int t = take[static_cast<size_t>(i)];
        uint32_t k = dark;
        if (t >= 0 && t < signWidth) k = static_cast<uint32_t>(t);
        // screenColumn is its own inverse, so take screenColumn(left + 2) gives k = dark + 3.
        // kDarkColumn, and screen columns outside the area, stay dark.
        if (t < 0 && t != kDarkColumn && screenColumn(t) - left >= 0 && screenColumn(t) - left < width)
            k = dark + 1 + static_cast<uint32_t>(screenColumn(t) - left);
        index[static_cast<size_t>(i)] = k;
    }
    std::vector<uint8_t> line(static_cast<size_t>(signWidth) + 1 + static_cast<size_t>(width));
    forPlanes(p, [&](BandPlane& screen, BandPlane& source) {
        for (int band = firstBand(p); band < endBand(p); ++band) {
            uint8_t* row = &screen.at(band, left);
            std::copy_n(&source.at(band, 0), signWidth, line.begin());
            line[dark] = 0;
            std::copy_n(row, width, line.begin() + dark + 1);
            if (masked)
                for (int i = 0; i < width; ++i)
                    row[i] = static_cast<uint8_t>(line[index[static_cast<size_t>(i)]] &
                                                  rows[static_cast<size_t>(i)]);
            else
                for (int i = 0; i < width; ++i) row[i] = line[index[static_cast<size_t>(i)]];
        }
    });
}

std::vector<MovingGlyph> movingGlyphs(SignPlayer32& p, std::span<const uint8_t> message) {
    using stream::kEnd;
    using stream::kRecord;
    constexpr size_t kRecordBytes = 7;
    SignDrawState& state = p.drawState;
    state.previousClass = 8;
    auto apply = [&](SignRecord32 record) {
        record[2] = ResolveSignFont32(record[2], p.random());
        applyRecord32(state, record.data());
    };
    // The default record comes first, so glyphs before any record have attributes. Each record's
    // font is resolved with a fresh draw from the player's random source.
    apply(kDefaultRecord32);
    std::vector<MovingGlyph> glyphs;
    SignGlyph32 scratch;
    SignLine32 line;
    for (size_t at = 0; at < message.size() && message[at] != kEnd;) {
        if (message[at] == kRecord) {
            // A record cut short by the span's end stops the reading.
            if (at + kRecordBytes > message.size()) break;
            SignRecord32 record;
            std::copy_n(message.begin() + static_cast<std::ptrdiff_t>(at), kRecordBytes, record.begin());
            apply(record);
            at += kRecordBytes;
            continue;
        }
        line.clear();
        DrawSignGlyph32(p.fonts(), message[at], state, scratch, line);
        MovingGlyph g;
        g.size = state.size;
        g.space = message[at] == 0;
        for (uint32_t i = 0; i < line.textWidth; ++i) {
            g.a.push_back(line.columnA(i));
            g.b.push_back(line.columnB(i));
        }
        glyphs.push_back(std::move(g));
        ++at;
    }
    return glyphs;
}

std::vector<size_t> glyphEntryOrder(const std::vector<MovingGlyph>& glyphs, bool wordByWord) {
    std::vector<size_t> order;
    if (!wordByWord) {
        for (size_t k = 0; k < glyphs.size(); ++k) order.push_back(k);
        return order;
    }
    size_t wordStart = 0;
    for (size_t k = 0; k < glyphs.size(); ++k) {
        // A word ends at its last space before a non-space glyph, so its spaces enter first. For
        // example, space flags f, f, t, f give the order 2, 1, 0, 3.
        const bool wordEnds = k + 1 == glyphs.size() || (glyphs[k].space && !glyphs[k + 1].space);
        if (!wordEnds) continue;
        for (size_t j = k + 1; j-- > wordStart;) order.push_back(j);
        wordStart = k + 1;
    }
    return order;
}

}  // namespace glow::signfx
