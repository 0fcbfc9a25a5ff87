#include "core/transitions/Blit.h"

#include <algorithm>
#include <cstring>

namespace glow {

namespace {

// Clips a run that starts at dst position `d` and src position `s` with length `n` to
// [0, dstSize) and [0, srcSize) on both sides at once.
bool clipRun(int& d, int& s, int& n, int dstSize, int srcSize) {
    if (d < 0) {
        s -= d;
        n += d;
        d = 0;
    }
    if (s < 0) {
        d -= s;
        n += s;
        s = 0;
    }
    n = std::min({n, dstSize - d, srcSize - s});
    return n > 0;
}

// For every destination coordinate on one axis that lands inside the bitmap, lowest first, the
// source coordinate it reads (clamped to the source bitmap).
struct AxisMap {
    int first = 0;       // lowest visible destination coordinate
    std::vector<int> s;  // source coordinate for first, first + 1, ...
};

AxisMap mapAxis(int origin, int size, int srcStart, int srcSize, int dstLimit, int srcLimit) {
    AxisMap m;
    const bool mirrored = size < 0;
    const int count = mirrored ? -size : size;
    // Index i of the run lands on origin + i, or origin − i when mirrored.
    const int i0 = mirrored ? std::max(0, origin - dstLimit + 1) : std::max(0, -origin);
    const int i1 = mirrored ? std::min(count, origin + 1) : std::min(count, dstLimit - origin);
    if (i1 <= i0) return m;
    m.s.resize(static_cast<size_t>(i1 - i0));
    for (int i = i0; i < i1; ++i) {
        const int64_t off = ((2 * static_cast<int64_t>(i) + 1) * srcSize) / (2 * static_cast<int64_t>(count));
        const int src = static_cast<int>(std::clamp<int64_t>(srcStart + off, 0, srcLimit - 1));
        m.s[static_cast<size_t>(mirrored ? i1 - 1 - i : i - i0)] = src;
    }
    m.first = mirrored ? origin - (i1 - 1) : origin + i0;
    return m;
}

}  // namespace

void copyRect(Bitmap32& dst, BlitRect d, const Bitmap32& src, int sx, int sy) {
    int dx = d.x, dy = d.y, w = d.w, h = d.h;
    if (w <= 0 || h <= 0 || dst.empty() || src.empty()) return;
    if (!clipRun(dx, sx, w, dst.width(), src.width())) return;
    if (!clipRun(dy, sy, h, dst.height(), src.height())) return;
    const size_t bytes = static_cast<size_t>(w) * sizeof(uint32_t);
    // In one bitmap a downward move must start with the lowest row so no row is overwritten
    // before it has been read; memmove takes care of overlap within a row.
    if (&dst == &src && dy > sy) {
        for (int r = h - 1; r >= 0; --r) std::memmove(dst.row(dy + r) + dx, src.row(sy + r) + sx, bytes);
    } else {
        for (int r = 0; r < h; ++r) std::memmove(dst.row(dy + r) + dx, src.row(sy + r) + sx, bytes);
    }
}

void stretchRect(Bitmap32& dst, BlitRect d, const Bitmap32& src, BlitRect s, std::vector<uint32_t>* scratch) {
    if (s.w <= 0 || s.h <= 0 || d.w == 0 || d.h == 0 || dst.empty() || src.empty()) return;
    AxisMap cols = mapAxis(d.x, d.w, s.x, s.w, dst.width(), src.width());
    AxisMap rows = mapAxis(d.y, d.h, s.y, s.h, dst.height(), src.height());
    if (cols.s.empty() || rows.s.empty()) return;

    // In one bitmap the block the stretch reads is copied aside first.
    std::vector<uint32_t> local;
    const uint32_t* block = nullptr;
    int stride = 0;
    if (&dst == &src) {
        const auto [cmin, cmax] = std::minmax_element(cols.s.begin(), cols.s.end());
        const auto [rmin, rmax] = std::minmax_element(rows.s.begin(), rows.s.end());
        const int col0 = *cmin, row0 = *rmin;
        stride = *cmax - col0 + 1;
        const int height = *rmax - row0 + 1;
        std::vector<uint32_t>& buf = scratch ? *scratch : local;
        buf.resize(static_cast<size_t>(stride) * static_cast<size_t>(height));
        for (int r = 0; r < height; ++r)
            std::memcpy(buf.data() + static_cast<size_t>(r) * stride, src.row(row0 + r) + col0,
                        static_cast<size_t>(stride) * sizeof(uint32_t));
        for (int& c : cols.s) c -= col0;
        for (int& r : rows.s) r -= row0;
        block = buf.data();
    }
    const int n = static_cast<int>(cols.s.size());
    // Unscaled, unmirrored and unclamped columns copy a row in one go.
    const bool straight = d.w == s.w && cols.s.back() - cols.s.front() + 1 == n;
    const uint32_t* previous = nullptr;
    for (size_t r = 0; r < rows.s.size(); ++r) {
        uint32_t* out = dst.row(rows.first + static_cast<int>(r)) + cols.first;
        const uint32_t* in = block ? block + static_cast<size_t>(rows.s[r]) * stride : src.row(rows.s[r]);
        if (previous && rows.s[r] == rows.s[r - 1]) {
            // A magnified row repeats the one drawn just before it.
            std::memcpy(out, previous, static_cast<size_t>(n) * sizeof(uint32_t));
        } else if (straight) {
            std::memcpy(out, in + cols.s.front(), static_cast<size_t>(n) * sizeof(uint32_t));
        } else {
            const int* map = cols.s.data();
            for (int i = 0; i < n; ++i) out[i] = in[map[i]];
        }
        previous = out;
    }
}

}  // namespace glow
