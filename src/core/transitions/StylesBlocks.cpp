// Block families: copies and stretches of the new image, moves of the old one, and the unroll.
#include <algorithm>

#include "core/transitions/TransitionFamilies.h"

namespace glow::transition {

// Copies a dst-sized block of the new image, read from (src.x, src.y); the width and height of src
// are not read.
void copyNew(TransitionStep& s, BlitRect dst, BlitRect src) {
    copyRect(s.display, dst, s.image, src.x, src.y);
}

void copyNewSame(TransitionStep& s, BlitRect dst) { copyRect(s.display, dst, s.image, dst.x, dst.y); }

void stretchNew(TransitionStep& s, BlitRect dst, BlitRect src) { stretchRect(s.display, dst, s.image, src); }

// Works like copyNew but reads from the display itself, so it shifts what is already shown.
void moveOld(TransitionStep& s, BlitRect dst, BlitRect src) {
    copyRect(s.display, dst, s.display, src.x, src.y);
}

// Stretches the display onto itself and passes s.work.pixels as a work buffer.
void squeezeOld(TransitionStep& s, BlitRect dst, BlitRect src) {
    stretchRect(s.display, dst, s.display, src, &s.work.pixels);
}

void unroll(TransitionStep& s, bool vertical, bool fromFarEdge) {
    // Worked on columns; rows swap the roles of the axes.
    const int size = vertical ? s.H : s.W;
    const int reach = vertical ? s.Y : s.X;
    const auto band = [&](int pos, int len) -> BlitRect {
        return vertical ? BlitRect{0, pos, s.W, len} : BlitRect{pos, 0, len, s.H};
    };
    const int e = size - reach;  // what is still covered
    // The shaded strip is a tenth of the size, cut down to the reach at the start and to half the
    // covered part near the end. For size 200 it is 20, it is 5 when the reach is 5, and it is 10
    // when the reach is 180.
    int strip = size / 10;
    if (reach < strip)
        strip = reach;
    else if (e < 2 * strip)
        strip = e / 2;
    if (!fromFarEdge) {
        // The strip [reach + s, reach + 2s) of the new image, mirrored into [reach, reach + s).
        stretchNew(s, band(reach + strip - 1, -strip), band(reach + strip, strip));
        // The part already unrolled, [0, reach), shows the new image in place, and the roll is
        // then shaded with an amplitude of 64.
        copyNewSame(s, band(0, reach));
        if (vertical)
            ShadeRows(s.display, 64, reach, strip);
        else
            ShadeColumns(s.display, 64, reach, strip);
    } else {
        // [e − s, e) mirrored from the strip that starts at e − 2s − 1.
        stretchNew(s, band(e - 1, -strip), band(e - 2 * strip - 1, strip));
        // From the far edge the flat part is [e, size), which is reach long.
        copyNewSame(s, band(e, reach));
        if (vertical)
            ShadeRows(s.display, 64, e - strip, strip);
        else
            ShadeColumns(s.display, 64, e - strip, strip);
    }
}

// Builds the shading added to each line of a band of n lines. It is all zeros when n ≤ 1 or a is
// 0; otherwise it starts at −a, rises toward the middle and falls back.
std::vector<int> shadeRamp(int a, int n, bool rows) {
    std::vector<int> ramp(static_cast<size_t>(std::max(n, 0)));
    if (n <= 1 || a == 0) return ramp;
    const int half = n / 2;
    // When a exceeds n/2, the values move in steps of a/half. For a = 64 and n = 10 the first five
    // are −64, −52, −40, −28, −16. Columns then go −4, −16, −28, −40, −52, and rows go −28, −40,
    // −52, −64, −76.
    if (half < a) {
        const int step = a / half;
        for (int j = 0; j < n; ++j) {
            if (rows)
                ramp[j] = j < half ? -a + step * j : -a + step * (2 * half - 2 - j);
            else
                ramp[j] = j <= half ? -a + step * j : -a + step * (2 * half - j);
        }
    } else {
        // Otherwise the value moves by 1 every half/a lines: a = 2 and n = 10 give −2, −2, −1, −1,
        // 0, 0, −1, −1, −2, −2.
        const int every = half / a;
        ramp[0] = -a;
        for (int j = 1; j < n; ++j) {
            if (j % every == 0)
                ramp[j] = j < half ? ramp[j - 1] + 1 : ramp[j - 1] - 1;
            else
                ramp[j] = ramp[j - 1];
        }
    }
    return ramp;
}

namespace {

// Adds to each of the three low bytes, clamping to 0..255, and keeps the top byte: 0xFF102030 plus
// −32 gives 0xFF000010.
uint32_t shadePixel(uint32_t p, int add) {
    uint32_t out = p & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int c = std::clamp(static_cast<int>((p >> shift) & 0xFF) + add, 0, 255);
        out |= static_cast<uint32_t>(c) << shift;
    }
    return out;
}

}  // namespace

void ShadeColumns(Bitmap32& bitmap, int amplitude, int first, int count) {
    if (count <= 1 || amplitude == 0) return;
    const std::vector<int> ramp = shadeRamp(amplitude, count, false);
    for (int y = 0; y < bitmap.height(); ++y) {
        uint32_t* row = bitmap.row(y);
        for (int j = 0; j < count; ++j) {
            const int x = first + j;
            if (x >= 0 && x < bitmap.width()) row[x] = shadePixel(row[x], ramp[j]);
        }
    }
}

void ShadeRows(Bitmap32& bitmap, int amplitude, int first, int count) {
    if (count <= 1 || amplitude == 0) return;
    const std::vector<int> ramp = shadeRamp(amplitude, count, true);
    for (int j = 0; j < count; ++j) {
        // Rows are taken from the last one upward, so ramp[0] falls on row first + count − 1.
        const int y = first + count - 1 - j;
        if (y < 0 || y >= bitmap.height()) continue;
        uint32_t* row = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x) row[x] = shadePixel(row[x], ramp[j]);
    }
}

}  // namespace glow::transition
