#include "core/signs/SignFlowEffects.h"

#include <algorithm>
#include <vector>

#include "core/signs/SignEffectSteps.h"

namespace glow {

using namespace signfx;

namespace {

// Flow Block and Bandlook over a lane of n columns, position 0 at the far edge where the page
// piles up and n - 1 at the entry edge. A page column is fed every 4th step (the first at step
// 1), in the order the columns pile up; every step the columns between the pile and the entry
// move one position towards the pile. The first column lands after n - 1 steps, the next ones
// every 3 steps (a column travels one position a step while the pile grows towards it), and
// the last one lands where it is fed, at the entry edge. Flow Block leaves each fed column at
// the entry edge, so it enters as a block of 4; Bandlook darkens it, so single columns travel.
// shift(first, last): positions first + 1 .. last move to first .. last - 1. Returns false
// when stopped.
template <class Feed, class Shift, class Clear, class Step>
bool pileUp(int n, bool bandlook, Feed feed, Shift shift, Clear clear, Step step) {
    int pile = 0;
    int fed = 0;
    int nextLanding = n - 1;
    for (int s = 1; pile < n; ++s) {
        const bool feeding = (s - 1) % 4 == 0 && fed < n;
        if (feeding) feed(n - 1, fed++);
        if (pile + 1 < n) shift(pile, n - 1);
        if (feeding && fed == n && pile == n - 1)
            pile = n;
        else if (feeding && bandlook)
            clear(n - 1);
        if (s == nextLanding && pile < n - 1) {
            ++pile;
            nextLanding += 3;
        }
        if (!step()) return false;
    }
    return true;
}

// One side of a Flow or Elastic picture at step a, `length` positions from the anchor: the
// positions below a show their own page column; from a on, page column c (c = a, a + 1, ...)
// is repeated c - a + 1 times (Elastic) or c + 1 times (Flow). put(position, page position).
template <class Put>
void stretchSide(int length, int a, bool elastic, Put put) {
    int out = 0;
    for (; out < std::min(a, length); ++out) put(out, out);
    for (int c = a; out < length; ++c) {
        const int repeat = elastic ? c - a + 1 : c + 1;
        for (int r = 0; r < repeat && out < length; ++r) put(out++, c);
    }
}

}  // namespace

// ---- 16 family

void FlowBlock16(SignPlayer16& p) {
    startDark16(p);
    const int w = p.width();
    const int delay = 10 * speed16(p);
    // The "Left" effects enter at the right edge and pile up at the left one.
    const bool towardsLeft = p.EffectVariant == 0 || p.EffectVariant == 2;
    const Lane16 lane = towardsLeft ? Lane16{w - 1, false} : Lane16{0, true};
    const bool done = pileUp(
        w, p.EffectVariant < 2,
        [&](int q, int page) { setColumn(p, lane.column(q), targetColumn(p, lane.column(page))); },
        [&](int first, int last) { moveLane16(p, lane, first + 1, first, last - first); },
        [&](int q) { setColumn(p, lane.column(q), {}); }, [&] { return step16(p, delay); });
    if (!done) return;
    p.CopyPlanes(12);
    p.ShowStep();
}

void FlowStretch16(SignPlayer16& p) {
    startDark16(p);
    const int w = p.width();
    const int h = w / 2;
    const int delay = 10 * speed16(p);
    const bool elastic = p.EffectVariant < 3;
    const int anchor = p.EffectVariant % 3;  // 0 the left edge, 1 the right edge, 2 the centre
    auto side = [&](int length, int a, auto column) {
        stretchSide(length, a, elastic, [&](int q, int page) {
            setColumn(p, column(q), page < length ? targetColumn(p, column(page)) : Column16{});
        });
    };
    for (int a = 0; a < w; ++a) {
        if (anchor == 0) {
            side(w, a, [w](int q) { return w - 1 - q; });
        } else if (anchor == 1) {
            side(w, a, [](int q) { return q; });
        } else {
            side(h, a, [h](int q) { return h - 1 - q; });
            side(w - h, a, [h](int q) { return h + q; });
        }
        if (!step16(p, delay)) return;
    }
}

void FlowDown16(SignPlayer16& p) {
    startDark16(p);
    const int w = p.width();
    const int delay = 40 * speed16(p) + 150;
    for (int k = 0; k < 16; ++k) {
        // Row 15 - k of the page fills that row and every row above it.
        const int row = 15 - k;
        const auto rows = static_cast<uint16_t>(0xFFFFu >> k);
        for (int c = 0; c < w; ++c) {
            const Column16 page = targetColumn(p, c);
            Column16 v = workColumn(p, c);
            v.a = static_cast<uint16_t>((v.a & ~rows) | (((page.a >> row) & 1u) ? rows : 0u));
            v.b = static_cast<uint16_t>((v.b & ~rows) | (((page.b >> row) & 1u) ? rows : 0u));
            setColumn(p, c, v);
        }
        if (!step16(p, delay)) return;
    }
}

// ---- 32 family

void FlowBlock32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    p.ClearWorkArea();
    const int code = p.EffectCode;
    const int n = areaColumns(p);
    const int left = p.area.left;
    const int right = p.area.right;
    const int delay = 20 * speed32(p) + 10;
    // The "Left" effects (30, 45) enter at the right edge and pile up at the left one.
    const bool towardsLeft = code == 30 || code == 45;
    auto column = [=](int q) { return towardsLeft ? left + q : right - 1 - q; };
    pileUp(
        n, code == 45 || code == 46,
        [&](int q, int page) {
            takeSourceRows(p, column(q), column(page), [](int) { return uint8_t{0xFF}; });
        },
        [&](int first, int last) {
            // Towards the left edge the positions' columns grow, towards the right they fall.
            if (towardsLeft)
                moveScreenColumns(p, left + first + 1, left + first, last - first);
            else
                moveScreenColumns(p, right - 1 - last, right - last, last - first);
        },
        [&](int q) { clearScreenColumn(p, column(q)); }, [&] { return step32(p, delay); });
}

void FlowStretch32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    p.ClearWorkArea();
    const int code = p.EffectCode;
    const bool elastic = code >= 36;
    const int width = areaColumns(p);
    const int half = width / 2;
    const int left = p.area.left;
    const int right = p.area.right;
    const int mid = left + half;
    const bool centre = code == 32 || code == 36;
    const bool fromLeft = code == 34 || code == 37;
    const int delay = 20 * speed32(p) + 10;
    std::vector<int> take(static_cast<size_t>(width), kDarkColumn);
    auto side = [&](int length, int a, auto column) {
        stretchSide(length, a, elastic, [&](int q, int page) {
            take[static_cast<size_t>(column(q) - left)] =
                page < length ? sourceColumn(column(page)) : kDarkColumn;
        });
    };
    const int steps = centre ? width - half : width;
    for (int a = 0; a < steps; ++a) {
        if (centre) {
            side(half, a, [mid](int q) { return mid - 1 - q; });
            side(width - half, a, [mid](int q) { return mid + q; });
        } else if (fromLeft) {
            side(width, a, [left](int q) { return left + q; });
        } else {
            side(width, a, [right](int q) { return right - 1 - q; });
        }
        rebuildArea(p, take);
        if (!step32(p, delay)) return;
    }
}

void FlowDown32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    p.ClearWorkArea();
    const int delay = 30 * speed32(p) + 30;
    const int top = firstBand(p);
    for (int row = p.area.bottom - 1; row >= p.area.top; --row) {
        const int band = row / kBandRows;
        const int bit = row % kBandRows;
        const auto inBand = static_cast<uint8_t>((2u << bit) - 1u);  // rows 0 .. bit of its band
        forPlanes(p, [&](BandPlane& screen, BandPlane& source) {
            for (int c = p.area.left; c < p.area.right; ++c) {
                const bool lit = (source.at(band, c) >> bit) & 1u;
                for (int b = top; b < band; ++b) screen.at(b, c) = lit ? 0xFF : 0x00;
                uint8_t& v = screen.at(band, c);
                v = static_cast<uint8_t>((v & ~inBand) | (lit ? inBand : 0u));
            }
        });
        if (!step32(p, delay)) return;
    }
}

}  // namespace glow
