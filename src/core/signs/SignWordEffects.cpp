#include "core/signs/SignWordEffects.h"

#include <algorithm>

#include "core/signs/SignEffectSteps.h"

namespace glow {

using namespace signfx;

std::vector<WordSpan> wordSpans(const SignPlayer16& p) {
    const int w = p.width();
    std::vector<WordSpan> spans;
    int at = 0;
    for (uint16_t width : p.Page.glyphWidths) {
        if (at >= w) break;
        if (width == 0) return spans;
        spans.push_back({at, std::min<int>(width, w - at)});
        at += width;
    }
    if (at < w) spans.push_back({at, w - at});
    return spans;
}

namespace {

// The spans in the order the effect brings them: "Left" from the right edge, "Right" from the
// left edge.
std::vector<WordSpan> spansInOrder(const SignPlayer16& p, bool fromRight) {
    std::vector<WordSpan> spans = wordSpans(p);
    if (!fromRight) std::reverse(spans.begin(), spans.end());
    return spans;
}

// The span's page columns put `offset` columns further towards the right edge (a negative
// offset: towards the left edge); columns that leave the sign are not drawn.
void putSpan(SignPlayer16& p, const WordSpan& span, int offset) {
    for (int i = 0; i < span.width; ++i)
        setColumn(p, span.start + i - offset, targetColumn(p, span.start + i));
}

// The smallest multiple of `unit` not below `n` (n >= 0, unit > 0).
int roundUp(int n, int unit) { return (n + unit - 1) / unit * unit; }

}  // namespace

void WordLeft16(SignPlayer16& p) {
    p.BeginEffect();
    const int delay = 20 * speed16(p) + 25;
    // From the leftmost span back to span 0, each from the right edge to its place, a span's
    // width a step.
    for (const WordSpan& span : spansInOrder(p, false))
        for (int offset = roundUp(span.start, span.width); offset >= 0; offset -= span.width) {
            putSpan(p, span, offset);
            if (!step16(p, delay)) return;
        }
}

void WordRight16(SignPlayer16& p) {
    p.BeginEffect();
    const int w = p.width();
    const int delay = 20 * speed16(p) + 25;
    for (const WordSpan& span : spansInOrder(p, true))
        for (int offset = roundUp(w - span.start - span.width, span.width); offset >= 0;
             offset -= span.width) {
            putSpan(p, span, -offset);
            if (!step16(p, delay)) return;
        }
}

void WordDown16(SignPlayer16& p) {
    p.BeginEffect();
    const int delay = 3 * speed16(p) + 30;
    for (const WordSpan& span : spansInOrder(p, p.EffectVariant == 0))
        for (int t = 0; t < 16; ++t) {
            // The span's columns move down a row; the page's rows enter at the top, the bottom
            // row first.
            const int row = 15 - t;
            for (int c = span.start; c < span.start + span.width; ++c) {
                const Column16 page = targetColumn(p, c);
                const Column16 v = workColumn(p, c);
                setColumn(p, c,
                          {static_cast<uint16_t>((v.a << 1) | ((page.a >> row) & 1u)),
                           static_cast<uint16_t>((v.b << 1) | ((page.b >> row) & 1u))});
            }
            if (!step16(p, delay)) return;
        }
}

void WordWipe16(SignPlayer16& p) {
    p.BeginEffect();
    const int delay = 300 * speed16(p) + 300;
    for (const WordSpan& span : spansInOrder(p, p.EffectVariant == 0)) {
        putSpan(p, span, 0);
        if (!step16(p, delay)) return;
    }
}

}  // namespace glow
