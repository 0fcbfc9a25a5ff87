// Pixel families: fade, pivot, pixelate, dissolve, random bars and channel mix. They walk the
// pixels in memory order (bottom row first), so the seeded ones land their random draws on the
// same pixels at every step.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/common/MulDiv.h"
#include "core/transitions/TransitionFamilies.h"

namespace glow::transition {

namespace {

uint32_t blendChannel(uint32_t d, uint32_t n, int shift, int alpha) {
    const int dc = static_cast<int>((d >> shift) & 0xFF), nc = static_cast<int>((n >> shift) & 0xFF);
    const uint32_t c = static_cast<uint32_t>(dc + (((nc - dc) * alpha) >> 8)) & 0xFF;
    return (d & ~(0xFFu << shift)) | (c << shift);
}

uint32_t takeChannel(uint32_t d, uint32_t n, int shift) {
    const uint32_t m = 0xFFu << shift;
    return (d & ~m) | (n & m);
}

}  // namespace

void fade(TransitionStep& s) {
    const int alpha = mulDiv(256, s.progress, 100);
    uint32_t* d = s.display.data();
    const uint32_t* n = s.image.data();
    const size_t count = s.display.pixelCount();
    for (size_t i = 0; i < count; ++i) d[i] = fadePixel(d[i], n[i], alpha);
}

void BlendRect(Bitmap32& display, const Bitmap32& image, int percent, int x, int y, int w, int h) {
    const int alpha = mulDiv(256, percent, 100);
    const int x0 = std::max(x, 0), x1 = std::min(x + w, display.width());
    const int y0 = std::max(y, 0), y1 = std::min(y + h, display.height());
    for (int r = y0; r < y1; ++r) {
        uint32_t* d = display.row(r);
        const uint32_t* n = image.row(r);
        for (int c = x0; c < x1; ++c) d[c] = fadePixel(d[c], n[c], alpha);
    }
}

void RotateBitmap(TransitionStep& s, int px, int pm, double angle) {
    // Fixed point with 16 fraction bits; the sums are 32-bit values whose upper halves are the
    // source coordinates relative to the pivot.
    const int S = static_cast<int>(std::sin(-angle) * 65536.0);
    const int C = static_cast<int>(std::cos(-angle) * 65536.0);
    const uint32_t uS = static_cast<uint32_t>(S), uC = static_cast<uint32_t>(C);
    for (int m = 0; m < s.H; ++m) {
        uint32_t* d = s.display.memoryRow(m);
        const uint32_t dm = static_cast<uint32_t>(m + 1 - pm);
        const uint32_t dx0 = static_cast<uint32_t>(1 - px);
        uint32_t u = dx0 * uC - dm * uS;  // x' for x = 0
        uint32_t v = dx0 * uS + dm * uC;  // m' for x = 0
        for (int x = 0; x < s.W; ++x, u += uC, v += uS) {
            const int sx = px + (static_cast<int32_t>(u) >> 16);
            const int sm = pm + (static_cast<int32_t>(v) >> 16);
            if (sx >= 0 && sx < s.W && sm >= 0 && sm < s.H) d[x] = s.image.memoryRow(sm)[sx];
        }
    }
}

void pixelate(TransitionStep& s) {
    const Bitmap32* source = &s.display;
    int x = s.X, y = s.Y, k;
    if (s.progress <= 50) {
        k = 180 - mulDiv(s.progress, 82, 50);
    } else {
        source = &s.image;
        x = s.W - s.X;
        y = s.H - s.Y;
        k = mulDiv(s.progress - 100, 82, 50) + 180;
    }
    const int xs = mulDiv(x, k, 100), ys = mulDiv(y, k, 100);
    const int sw = std::max(s.W - 2 * xs, 2), sh = std::max(s.H - 2 * ys, 2);
    if (s.progress >= 41 && s.progress <= 59) {
        BlendRect(s.display, s.image, 5 * (s.progress - 41) + 5, xs, ys, sw, sh);
        source = &s.display;
    }
    // The source block may reach past a tiny picture (its 2-pixel minimum): the stretch then
    // reads the edge pixels.
    stretchRect(s.display, {-2 * xs, -2 * ys, s.W + 4 * xs, s.H + 4 * ys}, *source, {xs, ys, sw, sh},
                &s.work.pixels);
}

void dissolve(TransitionStep& s) {
    SeededDraw seeded(s.random);
    Random& r = s.random.generator;
    const uint32_t p = static_cast<uint32_t>(s.progress);
    uint32_t* d = s.display.data();
    const uint32_t* n = s.image.data();
    const size_t count = s.display.pixelCount();
    for (size_t i = 0; i < count; ++i)
        if (r.next(100) < p) d[i] = n[i];
}

void randomBars(TransitionStep& s, bool columns) {
    SeededDraw seeded(s.random);
    Random& r = s.random.generator;
    const uint32_t p = static_cast<uint32_t>(s.progress);
    if (!columns) {
        for (int m = 0; m < s.H; ++m)
            if (r.next(100) < p)
                std::memcpy(s.display.memoryRow(m), s.image.memoryRow(m),
                            static_cast<size_t>(s.W) * sizeof(uint32_t));
    } else {
        for (int x = 0; x < s.W; ++x)
            if (r.next(100) < p)
                for (int m = 0; m < s.H; ++m) s.display.memoryRow(m)[x] = s.image.memoryRow(m)[x];
    }
}

void channelMix(TransitionStep& s) {
    uint32_t first, second;
    {
        SeededDraw seeded(s.random);
        Random& r = s.random.generator;
        first = r.next(3);
        do second = r.next(3);
        while (second == first);
    }
    const uint32_t third = 3 - first - second;
    const int f = static_cast<int>(first) * 8, g = static_cast<int>(second) * 8,
              h = static_cast<int>(third) * 8;
    uint32_t* d = s.display.data();
    const uint32_t* n = s.image.data();
    const size_t count = s.display.pixelCount();
    const int p = s.progress;
    if (p <= 33) {
        const int alpha = mulDiv(256, p, 33);
        for (size_t i = 0; i < count; ++i) d[i] = blendChannel(d[i], n[i], f, alpha);
    } else if (p <= 66) {
        const int alpha = mulDiv(256, p - 33, 33);
        for (size_t i = 0; i < count; ++i) d[i] = blendChannel(takeChannel(d[i], n[i], f), n[i], g, alpha);
    } else {
        const int alpha = mulDiv(256, p - 66, 33);
        for (size_t i = 0; i < count; ++i)
            d[i] = blendChannel(takeChannel(takeChannel(d[i], n[i], f), n[i], g), n[i], h, alpha);
    }
}

}  // namespace glow::transition
