#include "core/signs/SignRollEffects.h"

#include <array>
#include <vector>

#include "core/signs/SignEffectSteps.h"
#include "core/signs/SignLayout32.h"
#include "core/signs/SignMessage.h"

namespace glow {

using namespace signfx;

namespace {

// The rows the split rolls move right (16: column c takes them from column c + 1).
constexpr std::array<uint16_t, 4> kSplitMasks16 = {0xFF00, 0x00FF, 0xCCCC, 0x5555};

}  // namespace

// ---- 16 family

void RollVertical16(SignPlayer16& p) {
    p.BeginEffect();
    const int w = p.width();
    const int delay = 40 * speed16(p) + 20;
    for (int t = 0; t < 16; ++t) {
        for (int c = 0; c < w; ++c) {
            // CombLike: columns 0, 2, 4, ... from the right edge roll down, the others up.
            const bool down = p.EffectVariant == 1 || (p.EffectVariant == 2 && c % 2 == 0);
            const auto k = static_cast<size_t>(c);
            // Rolling down feeds the top row with the page's rows from the bottom one up,
            // rolling up feeds the bottom row from the top one down: either way the page
            // ends where it belongs.
            if (down) {
                const int row = 15 - t;
                p.WorkPlanes.a[k] =
                    static_cast<uint16_t>((p.WorkPlanes.a[k] << 1) | ((targetA(p, c) >> row) & 1u));
                p.WorkPlanes.b[k] =
                    static_cast<uint16_t>((p.WorkPlanes.b[k] << 1) | ((targetB(p, c) >> row) & 1u));
            } else {
                const int row = t;
                p.WorkPlanes.a[k] =
                    static_cast<uint16_t>((p.WorkPlanes.a[k] >> 1) | (((targetA(p, c) >> row) & 1u) << 15));
                p.WorkPlanes.b[k] =
                    static_cast<uint16_t>((p.WorkPlanes.b[k] >> 1) | (((targetB(p, c) >> row) & 1u) << 15));
            }
        }
        if (!step16(p, delay)) return;
    }
}

void RollHalves16(SignPlayer16& p) {
    p.BeginEffect();
    const int w = p.width();
    const int h = w / 2;  // the right half: columns 0 .. h - 1
    const int steps = w - h;
    const int delay = 20 * speed16(p);
    const bool in = p.EffectVariant == 0;
    for (int t = 0; t < steps; ++t) {
        if (in) {
            // Entering at both edges, moving towards the centre.
            rollLane16(p, h, steps, t, {0, true});
            rollLane16(p, w - h, steps, t, {w - 1, false});
        } else {
            // Entering at the two centre columns, moving outwards.
            rollLane16(p, h, steps, t, {h - 1, false});
            rollLane16(p, w - h, steps, t, {h, true});
        }
        if (!step16(p, delay)) return;
    }
}

void RollSideways16(SignPlayer16& p) {
    p.BeginEffect();
    const int w = p.width();
    const int delay = 5 * speed16(p);
    const bool left = p.EffectVariant == 0;
    for (int t = 0; t < w; ++t) {
        if (left)
            rollLane16(p, w, w, t, {0, true});
        else
            rollLane16(p, w, w, t, {w - 1, false});
        if (!step16(p, delay)) return;
    }
}

void RollSplit16(SignPlayer16& p) {
    p.BeginEffect();
    const int w = p.width();
    const int delay = 10 * speed16(p);
    const uint16_t m = kSplitMasks16[p.EffectVariant & 3];
    const auto rest = static_cast<uint16_t>(~m);
    for (int t = 0; t < w; ++t) {
        // The rows of m move right, the others left.
        for (int c = 0; c + 1 < w; ++c) p.BlendWorkColumn(c, c + 1, m);
        for (int c = w - 1; c > 0; --c) p.BlendWorkColumn(c, c - 1, rest);
        const auto left = static_cast<size_t>(w - 1);
        p.WorkPlanes.a[left] = static_cast<uint16_t>((p.WorkPlanes.a[left] & rest) | (targetA(p, t) & m));
        p.WorkPlanes.b[left] = static_cast<uint16_t>((p.WorkPlanes.b[left] & rest) | (targetB(p, t) & m));
        p.WorkPlanes.a[0] = static_cast<uint16_t>((p.WorkPlanes.a[0] & m) | (targetA(p, w - 1 - t) & rest));
        p.WorkPlanes.b[0] = static_cast<uint16_t>((p.WorkPlanes.b[0] & m) | (targetB(p, w - 1 - t) & rest));
        if (!step16(p, delay)) return;
    }
}

void Move16(SignPlayer16& p) {
    p.CopyPlanes(15);
    if (p.EffectParam & 1) p.ClearShownAndWork();
    const int w = p.width();
    const int delay = 5 * speed16(p) + 2;
    const int64_t pageWidth = p.Page.width;
    // Out of Screen (bit 1 clear) runs until the text has left the sign.
    const int64_t run = (p.EffectParam & 2) ? pageWidth : pageWidth + w;
    const bool right = p.EffectVariant == 1;
    for (int64_t t = 0; t <= run; ++t) {
        // Past the page's ends the page planes read dark.
        if (right) {
            pushLane16(p, w, {w - 1, false}, {p.Page.columnA(t + 1), p.Page.columnB(t + 1)});
        } else {
            pushLane16(p, w, {0, true}, {p.Page.columnA(pageWidth - t), p.Page.columnB(pageWidth - t)});
        }
        if (!step16(p, delay)) return;
    }
}

// ---- 32 family

namespace {

// One row of rolling over the area: the columns from `firstDown` on, every `stride`th one,
// move one row down, their vacated top row taking row `topFeed` of the source; the columns
// from `firstUp` on, every `stride`th, move one row up, their bottom row taking row
// `bottomFeed`. A band at a time, carrying rows between bands. A first column past the area's
// right edge moves nothing that way.
void rollRows32(SignPlayer32& p, int topFeed, int bottomFeed, int firstDown, int firstUp, int stride) {
    const int first = firstBand(p);
    const int end = endBand(p);
    const int right = p.area.right;
    forPlanes(p, [&](BandPlane& screen, BandPlane& source) {
        const uint8_t* topRow = &source.at(topFeed / kBandRows, 0);
        const uint8_t* bottomRow = &source.at(bottomFeed / kBandRows, 0);
        const int topBit = topFeed % kBandRows;
        const int bottomBit = bottomFeed % kBandRows;
        // Down: from the last band up, each band taking the row falling out of the one above.
        for (int band = end - 1; band >= first; --band) {
            uint8_t* row = &screen.at(band, 0);
            if (band > first) {
                const uint8_t* above = &screen.at(band - 1, 0);
                for (int c = firstDown; c < right; c += stride)
                    row[c] = static_cast<uint8_t>((row[c] << 1) | (above[c] >> 7));
            } else {
                for (int c = firstDown; c < right; c += stride)
                    row[c] = static_cast<uint8_t>((row[c] << 1) | ((topRow[c] >> topBit) & 1u));
            }
        }
        // Up: from the first band down, each band taking the row rising out of the one below.
        for (int band = first; band < end; ++band) {
            uint8_t* row = &screen.at(band, 0);
            if (band + 1 < end) {
                const uint8_t* below = &screen.at(band + 1, 0);
                for (int c = firstUp; c < right; c += stride)
                    row[c] = static_cast<uint8_t>((row[c] >> 1) | ((below[c] & 1u) << 7));
            } else {
                for (int c = firstUp; c < right; c += stride)
                    row[c] = static_cast<uint8_t>((row[c] >> 1) | (((bottomRow[c] >> bottomBit) & 1u) << 7));
            }
        }
    });
}

}  // namespace

void RollVertical32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    clearIfAsked32(p);
    const int rows = areaRows(p);
    const int code = p.EffectCode;
    const int delay = (code == 39 ? 30 : 40) * speed32(p) + 20;
    for (int t = 0; t < rows; ++t) {
        // Roll Down feeds the page's rows from the bottom one up, Roll Up from the top one
        // down; CombLike rolls odd sign columns down and even ones up.
        const int left = p.area.left;
        const int past = p.area.right;
        if (code == 39)
            rollRows32(p, p.area.bottom - 1 - t, p.area.top + t, left | 1, (left + 1) & ~1, 2);
        else
            rollRows32(p, p.area.bottom - 1 - t, p.area.top + t, code == 1 ? left : past,
                       code == 1 ? past : left, 1);
        if (!step32(p, delay)) return;
    }
}

void RollColumns32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    clearIfAsked32(p);
    const int left = p.area.left;
    const int right = p.area.right;
    const int width = areaColumns(p);
    const int half = width / 2;  // the left half: columns left .. left + half - 1
    const int delay = 40 * speed32(p) + 20;
    const int code = p.EffectCode;
    const int steps = code == 3 || code == 4 ? width - half : width;
    for (int t = 0; t < steps; ++t) {
        switch (code) {
            case 3:  // "Roll In": entering at both edges
                rollLane32(p, left, 1, half, steps, t);
                rollLane32(p, right - 1, -1, width - half, steps, t);
                break;
            case 4:  // "Roll Out": entering at the centre
                rollLane32(p, left + half - 1, -1, half, steps, t);
                rollLane32(p, left + half, 1, width - half, steps, t);
                break;
            case 5:  // "Roll Left": entering at the right edge
                rollLane32(p, right - 1, -1, width, steps, t);
                break;
            default:  // "Roll Right": entering at the left edge
                rollLane32(p, left, 1, width, steps, t);
                break;
        }
        if (!step32(p, delay)) return;
    }
}

void RollSplit32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    clearIfAsked32(p);
    const int left = p.area.left;
    const int right = p.area.right;
    const int width = areaColumns(p);
    const int delay = 40 * speed32(p) + 20;
    const int code = p.EffectCode;
    // The rows of each band that move right; the others move left.
    std::vector<uint8_t> toRight(static_cast<size_t>(endBand(p)), 0);
    for (int band = firstBand(p); band < endBand(p); ++band) {
        uint8_t m = 0xAA;
        if (code == 7) m = static_cast<uint8_t>(~upperHalfRows(p, band));
        if (code == 8) m = upperHalfRows(p, band);
        if (code == 9) m = 0x0F;
        toRight[static_cast<size_t>(band)] = m;
    }
    std::vector<uint8_t> line(static_cast<size_t>(width) + 2);
    for (int t = 0; t < width; ++t) {
        // The right-moving rows enter at the left edge, the left-moving ones at the right edge.
        const int intoLeft = right - 1 - t;
        const int intoRight = left + t;
        forPlanes(p, [&](BandPlane& screen, BandPlane& source) {
            for (int band = firstBand(p); band < endBand(p); ++band) {
                const uint8_t mr = toRight[static_cast<size_t>(band)];
                const auto ml = static_cast<uint8_t>(~mr);
                uint8_t* row = &screen.at(band, left);
                const uint8_t* from = &source.at(band, 0);
                // The row with its feeds on either side: the source column entering at each edge.
                line[0] = from[intoLeft];
                std::copy_n(row, width, line.begin() + 1);
                line[static_cast<size_t>(width) + 1] = from[intoRight];
                for (int i = 0; i < width; ++i)
                    row[i] = static_cast<uint8_t>((line[static_cast<size_t>(i)] & mr) |
                                                  (line[static_cast<size_t>(i) + 2] & ml));
            }
        });
        if (!step32(p, delay)) return;
    }
}

void Move32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    clearIfAsked32(p);
    const int delay = 20 * speed32(p) + 5;
    const bool right = p.EffectCode == 67;
    const int left = p.area.left;
    const int last = p.area.right - 1;
    std::vector<MovingGlyph> glyphs = movingGlyphs(p, right ? p.MessageCopy : p.TypingOrderCopy);
    const std::vector<size_t> order = glyphEntryOrder(glyphs, !right);

    // One column enters: the area moves one column and the column comes in at the entry edge.
    // The whole entry column is fed (dark outside the text's bands), so what the area showed
    // moves out instead of leaving a trail of its entry column behind.
    auto enter = [&](int size, uint32_t a, uint32_t b) {
        const int entry = right ? left : last;
        if (right)
            moveScreenColumns(p, left, left + 1, last - left);
        else
            moveScreenColumns(p, left + 1, left, last - left);
        clearScreenColumn(p, entry);
        p.PutColumnPair(size, entry, a, b);
        return step32(p, delay);
    };
    int size = Size16;
    for (size_t k : order) {
        const MovingGlyph& g = glyphs[k];
        size = g.size;
        const size_t n = g.a.size();
        for (size_t i = 0; i < n; ++i) {
            // Move Right brings each glyph's column 0 (its rightmost) first, Move Left its last.
            const size_t col = right ? i : n - 1 - i;
            if (!enter(g.size, g.a[col], g.b[col])) return;
        }
    }
    // The text always leaves the area.
    for (int k = 0; k <= p.Sign32Width; ++k)
        if (!enter(size, 0, 0)) return;
    p.layout.messageDone = true;
}

}  // namespace glow
