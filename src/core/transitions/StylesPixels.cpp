// Pixel families: fade, pivot, pixelate, dissolve, random bars and channel mix. They walk the
// pixels in memory order (bottom row first), so the seeded ones land their random draws on the
// same pixels at every step. The loops are written so the compiler can do several pixels at a
// time: these styles touch every pixel at every step.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "core/common/MulDiv.h"
#include "core/transitions/TransitionFamilies.h"

namespace glow::transition {

namespace {

using Weights = std::array<int16_t, 4>;

// The fade rule on `count` pixels, each byte with its own weight w[c] = 2 × alpha (0 leaves the
// byte as it is, 512 takes the new one): (n − d) × 128 × 2 alpha >> 16 is exactly
// floor((n − d) × alpha / 256), and it fits 16-bit lanes. The weights come by value (bytes written
// through d could otherwise be them) and the function stays out of line: folded into a caller
// with known weights, the compiler stops doing several bytes at a time.
[[gnu::noinline]] void blendBytes(uint32_t* display, const uint32_t* image, size_t count, Weights w) {
    auto* d = reinterpret_cast<uint8_t*>(display);
    const auto* n = reinterpret_cast<const uint8_t*>(image);
    for (size_t i = 0; i < 4 * count; i += 4) {
        for (int c = 0; c < 4; ++c) {
            const auto diff = static_cast<int16_t>((n[i + c] - d[i + c]) * 128);
            const auto step = static_cast<int16_t>((diff * w[c]) >> 16);
            d[i + c] = static_cast<uint8_t>(d[i + c] + step);
        }
    }
}

Weights colourWeights(int alpha) {
    const auto a = static_cast<int16_t>(2 * alpha);
    return {a, a, a, 0};
}

// For a draw r = Random(100) on the seed s it leaves: r < p exactly when s < ceil(p × 2^32 / 100).
uint32_t revealBelow(int progress) {
    const uint64_t scaled = static_cast<uint64_t>(progress) << 32;
    return static_cast<uint32_t>((scaled + 99) / 100);
}

// The generator's recurrence taken k steps at once: seed × a + c.
struct Jump {
    uint32_t a = 1, c = 0;
};
constexpr Jump jump(int k) {
    Jump j;
    for (int i = 0; i < k; ++i) j = {j.a * 134775813u, j.c * 134775813u + 1u};
    return j;
}

}  // namespace

void fade(TransitionStep& s) {
    blendBytes(s.display.data(), s.image.data(), s.display.pixelCount(),
               colourWeights(mulDiv(256, s.progress, 100)));
}

void BlendRect(Bitmap32& display, const Bitmap32& image, int percent, int x, int y, int w, int h) {
    const Weights weights = colourWeights(mulDiv(256, percent, 100));
    const int x0 = std::max(x, 0), x1 = std::min(x + w, display.width());
    const int y0 = std::max(y, 0), y1 = std::min(y + h, display.height());
    if (x1 <= x0) return;
    for (int r = y0; r < y1; ++r)
        blendBytes(display.row(r) + x0, image.row(r) + x0, static_cast<size_t>(x1 - x0), weights);
}

void RotateBitmap(TransitionStep& s, int px, int pm, double angle) {
    // Fixed point with 16 fraction bits; the sums are 32-bit values whose upper halves are the
    // source coordinates relative to the pivot.
    const int S = static_cast<int>(std::sin(-angle) * 65536.0);
    const int C = static_cast<int>(std::cos(-angle) * 65536.0);
    const uint32_t uS = static_cast<uint32_t>(S), uC = static_cast<uint32_t>(C);
    // Along a row both source coordinates move monotonically, so the pixels whose source lies in
    // the picture form one run; it is found by bisection (exact for pictures whose sums cannot
    // wrap, which any sign is) and copied without further tests.
    const bool small = s.W < 16384 && s.H < 16384;
    for (int m = 0; m < s.H; ++m) {
        uint32_t* d = s.display.memoryRow(m);
        const uint32_t dm = static_cast<uint32_t>(m + 1 - pm);
        const uint32_t dx0 = static_cast<uint32_t>(1 - px);
        const uint32_t u0 = dx0 * uC - dm * uS;  // source x of column 0, fixed point
        const uint32_t v0 = dx0 * uS + dm * uC;  // source row of column 0
        const auto sxAt = [&](int x) {
            return px + (static_cast<int32_t>(u0 + uC * static_cast<uint32_t>(x)) >> 16);
        };
        const auto smAt = [&](int x) {
            return pm + (static_cast<int32_t>(v0 + uS * static_cast<uint32_t>(x)) >> 16);
        };
        const auto inside = [&](int x) {
            const int sx = sxAt(x), sm = smAt(x);
            return sx >= 0 && sx < s.W && sm >= 0 && sm < s.H;
        };
        int x0 = 0, x1 = s.W;
        if (small) {
            // Each bound of each coordinate cuts the row at one point; narrow [x0, x1) by bisection.
            const auto cut = [&](auto&& ok) {
                // ok is monotone along the row: true on a prefix or on a suffix.
                const bool first = ok(0), last = ok(s.W - 1);
                if (first && last) return;
                if (!first && !last) {
                    x1 = x0;
                    return;
                }
                int lo = 0, hi = s.W - 1;  // ok(lo) == first, ok(hi) == last
                while (hi - lo > 1) {
                    const int mid = lo + (hi - lo) / 2;
                    (ok(mid) == first ? lo : hi) = mid;
                }
                if (first)
                    x1 = std::min(x1, hi);
                else
                    x0 = std::max(x0, hi);
            };
            cut([&](int x) { return sxAt(x) >= 0; });
            cut([&](int x) { return sxAt(x) < s.W; });
            cut([&](int x) { return smAt(x) >= 0; });
            cut([&](int x) { return smAt(x) < s.H; });
            uint32_t u = u0 + uC * static_cast<uint32_t>(x0), v = v0 + uS * static_cast<uint32_t>(x0);
            for (int x = x0; x < x1; ++x, u += uC, v += uS)
                d[x] = s.image.memoryRow(
                    pm + (static_cast<int32_t>(v) >> 16))[px + (static_cast<int32_t>(u) >> 16)];
        } else {
            for (int x = 0; x < s.W; ++x)
                if (inside(x)) d[x] = s.image.memoryRow(smAt(x))[sxAt(x)];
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
    // Pixel i takes the new image when the i-th draw, Random(100), is below Progress. The draws
    // are the generator's sequence from the fixed seed; each seed follows from the one 32
    // draws before it, so several chains of them are worked out side by side.
    constexpr int kLanes = 32;
    constexpr Jump kStep = jump(kLanes);
    const size_t count = s.display.pixelCount();
    std::vector<uint32_t>& seeds = s.work.pixels;
    seeds.resize(count);
    uint32_t seed = s.random.imageId;
    for (size_t i = 0; i < std::min<size_t>(kLanes, count); ++i) seeds[i] = seed = seed * 134775813u + 1u;
    uint32_t* q = seeds.data();
    for (size_t i = kLanes; i < count; ++i) q[i] = q[i - kLanes] * kStep.a + kStep.c;
    const uint32_t below = revealBelow(s.progress);
    uint32_t* d = s.display.data();
    const uint32_t* n = s.image.data();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t take = 0u - static_cast<uint32_t>(q[i] < below);
        d[i] = (n[i] & take) | (d[i] & ~take);
    }
    // The transition's generator is left as it was, as every seeded style leaves it.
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
        return;
    }
    // Which columns, left to right; then every row takes those columns.
    const int W = s.W;  // a local: stores into the rows cannot change it
    s.work.pixels.resize(static_cast<size_t>(W));
    uint32_t* keep = s.work.pixels.data();
    for (int x = 0; x < W; ++x) keep[x] = r.next(100) < p ? 0u : ~0u;
    for (int m = 0; m < s.H; ++m) {
        uint32_t* d = s.display.memoryRow(m);
        const uint32_t* n = s.image.memoryRow(m);
        for (int x = 0; x < W; ++x) d[x] = (d[x] & keep[x]) | (n[x] & ~keep[x]);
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
    // Byte 0 is blue, 1 green, 2 red: a weight for each.
    Weights w{0, 0, 0, 0};
    const int p = s.progress;
    if (p <= 33) {
        w[first] = static_cast<int16_t>(2 * mulDiv(256, p, 33));
    } else if (p <= 66) {
        w[first] = 512;
        w[second] = static_cast<int16_t>(2 * mulDiv(256, p - 33, 33));
    } else {
        w[first] = w[second] = 512;
        w[third] = static_cast<int16_t>(2 * mulDiv(256, p - 66, 33));
    }
    blendBytes(s.display.data(), s.image.data(), s.display.pixelCount(), w);
}

}  // namespace glow::transition
