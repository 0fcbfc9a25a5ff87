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

// A glyph of a moving 32 message: its columns (column 0 its rightmost) and the size it is put
// into the area with.
struct MovingGlyph {
    std::vector<uint32_t> a, b;
    int size = Size16;
    bool space = false;
};

// The glyphs of a 32 message (through its end byte) drawn one by one with the attributes in
// force, a random font drawn again for every record, as the line layout draws them.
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
    apply(kDefaultRecord32);
    std::vector<MovingGlyph> glyphs;
    SignGlyph32 scratch;
    SignLine32 line;
    for (size_t at = 0; at < message.size() && message[at] != kEnd;) {
        if (message[at] == kRecord) {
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
            rollLane16(p, h, steps, t, [](int q) { return q; });
            rollLane16(p, w - h, steps, t, [w](int q) { return w - 1 - q; });
        } else {
            // Entering at the two centre columns, moving outwards.
            rollLane16(p, h, steps, t, [h](int q) { return h - 1 - q; });
            rollLane16(p, w - h, steps, t, [h](int q) { return h + q; });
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
            rollLane16(p, w, w, t, [](int q) { return q; });
        else
            rollLane16(p, w, w, t, [w](int q) { return w - 1 - q; });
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
            pushLane16(p, w, [w](int q) { return w - 1 - q; },
                       {p.Page.columnA(t + 1), p.Page.columnB(t + 1)});
        } else {
            pushLane16(p, w, [](int q) { return q; },
                       {p.Page.columnA(pageWidth - t), p.Page.columnB(pageWidth - t)});
        }
        if (!step16(p, delay)) return;
    }
}

// ---- 32 family

void RollVertical32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    clearIfAsked32(p);
    const int rows = areaRows(p);
    const bool comb = p.EffectCode == 39;
    const int delay = (comb ? 30 : 40) * speed32(p) + 20;
    for (int t = 0; t < rows; ++t) {
        const int fromBottom = p.area.bottom - 1 - t;
        const int fromTop = p.area.top + t;
        for (int c = p.area.left; c < p.area.right; ++c) {
            // CombLike: odd sign columns roll down, even ones up.
            const bool down = comb ? c % 2 == 1 : p.EffectCode == 1;
            if (down)
                p.ShiftColumnsDown(fromBottom, c);
            else
                p.ShiftColumnsUp(fromTop, c);
        }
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
                rollLane32(p, half, steps, t, [left](int q) { return left + q; });
                rollLane32(p, width - half, steps, t, [right](int q) { return right - 1 - q; });
                break;
            case 4: {  // "Roll Out": entering at the centre
                const int mid = left + half;
                rollLane32(p, half, steps, t, [mid](int q) { return mid - 1 - q; });
                rollLane32(p, width - half, steps, t, [mid](int q) { return mid + q; });
                break;
            }
            case 5:  // "Roll Left": entering at the right edge
                rollLane32(p, width, steps, t, [right](int q) { return right - 1 - q; });
                break;
            default:  // "Roll Right": entering at the left edge
                rollLane32(p, width, steps, t, [left](int q) { return left + q; });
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
    // The rows of each band that move right.
    auto toRight = [&p, code](int band) -> uint8_t {
        switch (code) {
            case 7:
                return static_cast<uint8_t>(~upperHalfRows(p, band));
            case 8:
                return upperHalfRows(p, band);
            case 9:
                return 0x0F;
            default:
                return 0xAA;
        }
    };
    auto toLeft = [&toRight](int band) { return static_cast<uint8_t>(~toRight(band)); };
    for (int t = 0; t < width; ++t) {
        for (int c = right - 1; c > left; --c) takeScreenRows(p, c, c - 1, toRight);
        takeSourceRows(p, left, right - 1 - t, toRight);
        for (int c = left; c + 1 < right; ++c) takeScreenRows(p, c, c + 1, toLeft);
        takeSourceRows(p, right - 1, left + t, toLeft);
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

    // The order the glyphs enter in. Move Left takes the text word by word (a word ends at a
    // space followed by a glyph, or at the message's end), each word from its last glyph to
    // its first.
    std::vector<size_t> order;
    if (right) {
        for (size_t k = 0; k < glyphs.size(); ++k) order.push_back(k);
    } else {
        size_t wordStart = 0;
        for (size_t k = 0; k < glyphs.size(); ++k) {
            const bool wordEnds = k + 1 == glyphs.size() || (glyphs[k].space && !glyphs[k + 1].space);
            if (!wordEnds) continue;
            for (size_t j = k + 1; j-- > wordStart;) order.push_back(j);
            wordStart = k + 1;
        }
    }

    // One column enters: the area moves one column and the column comes in at the entry edge.
    // The whole entry column is fed (dark outside the text's bands), so what the area showed
    // moves out instead of leaving a trail of its entry column behind.
    auto enter = [&](int size, uint32_t a, uint32_t b) {
        if (right) {
            for (int c = last - 1; c >= left; --c) p.ShiftAreaRight(c);
            clearScreenColumn(p, left);
            p.PutColumnPair(size, left, a, b);
        } else {
            for (int c = left; c < last; ++c) p.ShiftAreaLeft(c);
            clearScreenColumn(p, last);
            p.PutColumnPair(size, last, a, b);
        }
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
