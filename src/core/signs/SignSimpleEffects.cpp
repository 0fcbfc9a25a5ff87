#include "core/signs/SignSimpleEffects.h"

#include <array>

#include "core/signs/SignEffectSteps.h"

namespace glow {

using namespace signfx;

namespace {

constexpr int kFlashes = 3;
constexpr int kInverts32 = 6;
constexpr int kPageWait32 = 200;

// The clock hand's slope widths for steps 1..17; steps 18..34 repeat them, 35 and 36 use 1.
constexpr std::array<uint8_t, 17> kClockSlopes = {1, 2, 3, 5, 7, 10, 16, 34, 255, 34, 16, 10, 7, 5, 3, 2, 1};
// Keep-masks by slope position 0..5: right half steps 1..9 and 10..17, left half steps 18..27
// and 28..36.
constexpr std::array<std::array<uint16_t, 6>, 4> kClockMasks = {{
    {0xFFF8, 0xFFF0, 0xFFE0, 0xFFC0, 0xFF80, 0xFF00},
    {0x00FF, 0x20FF, 0x30FF, 0x38FF, 0x3CFF, 0x3EFF},
    {0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF},
    {0x3F00, 0x3F04, 0x3F0C, 0x3F1C, 0x3F3C, 0x3F7C},
}};
constexpr int kClockSteps = 36;

int clockSlope(int step) {
    if (step <= 17) return kClockSlopes[static_cast<size_t>(step - 1)];
    if (step <= 34) return kClockSlopes[static_cast<size_t>(step - 18)];
    return 1;
}
const std::array<uint16_t, 6>& clockMasks(int step) {
    return kClockMasks[step <= 9 ? 0 : step <= 17 ? 1 : step <= 27 ? 2 : 3];
}

// Rows 0, 2, 4, 6, 9, 11, 13, 15 of a column moved to rows 4..11.
uint16_t halfHeight(uint16_t v) {
    constexpr std::array<int, 8> kRows = {0, 2, 4, 6, 9, 11, 13, 15};
    uint16_t out = 0;
    for (size_t k = 0; k < kRows.size(); ++k)
        out = static_cast<uint16_t>(out | (((v >> kRows[k]) & 1u) << (4 + k)));
    return out;
}

// The step of Color Cycle's masks: one row on, the pattern of six rows carried round.
uint16_t cycleMask(uint16_t m) {
    m = static_cast<uint16_t>(m >> 1);
    if (m & 0x0200) m = static_cast<uint16_t>(m | 0x8000);
    return m;
}

// Explode: the upper half of a column one row up, the lower half one row down.
uint16_t spreadRows(uint16_t v) { return static_cast<uint16_t>(((v & 0x00FF) >> 1) | ((v & 0xFF00) << 1)); }
// Explode's centre in step b: the page's rows pressed towards the middle.
uint16_t pressRows(uint16_t v, int b) {
    const auto lower = static_cast<uint16_t>((v >> (8 - b)) & (0x01FEu << (b - 1)) & 0xFF00u);
    const auto upper = static_cast<uint16_t>((v << (8 - b)) & (0x7F80u >> (b - 1)) & 0x00FFu);
    return static_cast<uint16_t>(lower | upper);
}

void darkenArea32(SignPlayer32& p) {
    for (int c = p.area.left; c < p.area.right; ++c) clearScreenColumn(p, c);
}
void sourceToArea32(SignPlayer32& p) {
    for (int c = p.area.left; c < p.area.right; ++c) takeSourceColumn(p, c);
}

}  // namespace

void HalfSizePicture(const SignPlanes16& from, SignPlanes16& to, int width) {
    const int w = std::clamp(width, 0, kSignColumns16);
    std::fill_n(to.a.begin(), w, uint16_t{0});
    std::fill_n(to.b.begin(), w, uint16_t{0});
    const int first = w / 4;
    for (int i = 0; i < w / 2; ++i) {
        const auto src = static_cast<size_t>(2 * i);
        const auto dst = static_cast<size_t>(first + i);
        to.a[dst] = halfHeight(from.a[src]);
        to.b[dst] = halfHeight(from.b[src]);
    }
}

void Flash16(SignPlayer16& p) {
    p.CopyPlanes(21);
    const int delay = 150 * speed16(p) + 200;
    for (int k = 0; k < kFlashes; ++k) {
        p.ClearShownAndWork();
        if (!step16(p, delay)) return;
        p.CopyPlanes(12);
        if (!step16(p, delay)) return;
    }
}

void Flash32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    const int delay = 300 * speed32(p) + 200;
    for (int k = 0; k < kFlashes; ++k) {
        darkenArea32(p);
        if (!step32(p, delay)) return;
        sourceToArea32(p);
        if (!step32(p, kPageWait32)) return;
    }
}

void Invert16(SignPlayer16& p) {
    p.CopyPlanes(21);
    const int w = p.width();
    const int delay = 150 * speed16(p) + 200;
    for (int k = 0; k < kFlashes; ++k) {
        for (int c = 0; c < w; ++c)
            p.SetWorkColumn(c, static_cast<uint16_t>(~targetA(p, c)), static_cast<uint16_t>(~targetB(p, c)));
        if (!step16(p, delay)) return;
        p.CopyPlanes(12);
        if (!step16(p, delay)) return;
    }
}

// Only the Color1 plane is inverted: Color2 pixels stay. The area starts from the page (the
// screen still shows the picture before it).
void Invert32(SignPlayer32& p) {
    if (!areaReady(p)) return;
    sourceToArea32(p);
    const int delay = 300 * speed32(p) + 200;
    for (int k = 0; k < kInverts32; ++k) {
        for (int band = firstBand(p); band < endBand(p); ++band)
            for (int c = p.area.left; c < p.area.right; ++c)
                p.ScreenPlanes.a.at(band, c) = static_cast<uint8_t>(~p.ScreenPlanes.a.at(band, c));
        if (!step32(p, delay)) return;
    }
}

void Zoom16(SignPlayer16& p) {
    p.CopyPlanes(21);
    const int w = p.width();
    const int delay = 500 * speed16(p) + 500;
    SignPlanes16 half, quarter;
    HalfSizePicture(p.TargetPlanes, half, w);
    HalfSizePicture(half, quarter, w);
    const SignPlanes16 dark;
    const bool in = p.EffectCode == 43;
    const std::array<const SignPlanes16*, 4> pictures =
        in ? std::array<const SignPlanes16*, 4>{&dark, &quarter, &half, &p.TargetPlanes}
           : std::array<const SignPlanes16*, 4>{&p.TargetPlanes, &half, &quarter, &dark};
    for (const SignPlanes16* picture : pictures) {
        std::copy_n(picture->a.begin(), w, p.WorkPlanes.a.begin());
        std::copy_n(picture->b.begin(), w, p.WorkPlanes.b.begin());
        if (!step16(p, delay)) return;
    }
    // Zoom Out leaves the page in the working planes, unseen.
    p.CopyPlanes(12);
}

void Clock16(SignPlayer16& p) {
    p.BeginEffect();
    const int w = p.width();
    const int half = w / 2;  // the centre line lies between columns half - 1 and half
    const int delay = 40 * speed16(p) + 15;
    for (int b = 1; b <= kClockSteps; ++b) {
        const int slope = clockSlope(b);
        const std::array<uint16_t, 6>& masks = clockMasks(b);
        const bool rightHalf = b <= 17;
        // Further than the slope from the centre line: the old picture before the hand has
        // passed (step 10 on the right, 27 on the left), the page after it.
        const uint16_t far = b < (rightHalf ? 10 : 27) ? 0xFFFF : 0x0000;
        // The active half is walked from its outer edge towards the centre line; a column at
        // slope position 6 or 7 (8 on the line itself) keeps the mask of the column before it.
        uint16_t previous = masks[5];
        auto blend = [&](int d, int distance, int position) {
            uint16_t mask = far;
            if (distance <= slope) mask = position <= 5 ? masks[static_cast<size_t>(position)] : previous;
            previous = mask;
            p.BlendTargetColumn(d, mask);
        };
        if (rightHalf) {
            for (int d = 0; d < half; ++d) blend(d, half - d, ((slope + d - half) * 8) / slope);
        } else {
            for (int d = w - 1; d >= half; --d) blend(d, d - half, ((slope + half - d) * 8) / slope);
            for (int d = 0; d < half; ++d) p.TakeTargetColumn(d);
        }
        if (!step16(p, delay)) return;
    }
}

void ColorCycle16(SignPlayer16& p) {
    p.BeginEffect();
    // One colour has no colours to cycle through.
    if (p.Sign16ColorType == 0) {
        p.ShowStep();
        return;
    }
    const int w = p.width();
    const int delay = 40 * speed16(p) + 20;
    // Every lit pixel of the page in Color3.
    for (int c = 0; c < w; ++c) {
        const auto k = static_cast<size_t>(c);
        const auto both = static_cast<uint16_t>(p.TargetPlanes.a[k] | p.TargetPlanes.b[k]);
        p.TargetPlanes.a[k] = both;
        p.TargetPlanes.b[k] = both;
    }
    uint16_t maskA = 0x3CF3;
    uint16_t maskB = 0xCF3C;
    for (int t = 0; t < 41; ++t) {
        for (int c = 0; c < w; ++c)
            p.SetWorkColumn(c, static_cast<uint16_t>(targetA(p, c) & maskA),
                            static_cast<uint16_t>(targetB(p, c) & maskB));
        if (!step16(p, delay)) return;
        maskA = cycleMask(maskA);
        maskB = cycleMask(maskB);
    }
}

// The centre grows by n = width / 16 columns a side per step and the picture outside it moves
// out. The last step shows the page over each whole side, so a sign whose width is not a
// multiple of 16 ends with its edge columns showing the page too.
void Explode16(SignPlayer16& p) {
    p.BeginEffect();
    const int w = p.width();
    const int n = w / 16;
    const int half = w / 2;  // columns 0 .. half - 1 are the right side
    const int leftSide = w - half;
    const int delay = 40 * speed16(p) + 30;
    for (int b = 1; b <= 8; ++b) {
        const SignPlanes16 old = p.WorkPlanes;
        // Outwards: the right side towards column 0, the left side towards column w - 1.
        for (int c = 0; c + n < half; ++c) {
            const auto from = static_cast<size_t>(c + n);
            p.SetWorkColumn(c, spreadRows(old.a[from]), spreadRows(old.b[from]));
        }
        for (int c = w - 1; c - n >= half; --c) {
            const auto from = static_cast<size_t>(c - n);
            p.SetWorkColumn(c, spreadRows(old.a[from]), spreadRows(old.b[from]));
        }
        const int rightCentre = b == 8 ? half : std::min(b * n, half);
        const int leftCentre = b == 8 ? leftSide : std::min(b * n, leftSide);
        // The centre shows each side's outermost page columns, pressed towards the middle.
        for (int i = 0; i < rightCentre; ++i)
            p.SetWorkColumn(half - rightCentre + i, pressRows(targetA(p, i), b), pressRows(targetB(p, i), b));
        for (int i = 0; i < leftCentre; ++i)
            p.SetWorkColumn(half + leftCentre - 1 - i, pressRows(targetA(p, w - 1 - i), b),
                            pressRows(targetB(p, w - 1 - i), b));
        if (!step16(p, delay)) return;
    }
}

}  // namespace glow
