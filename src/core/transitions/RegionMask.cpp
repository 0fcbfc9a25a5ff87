/*
 * Builds clip masks of one byte a pixel and draws images through them. Shapes become row spans:
 * addRect walks its rows directly, while traceRoundRect and tracePolygon fill the spans_ scratch
 * for addSpans. Each span reaches addSpan, which clips it and sets, clears or flips bytes.
 * addRects can instead sweep many rectangles with per-column counters, and TComplexRegion hands
 * its list to it in one call.
 */
#include "core/transitions/RegionMask.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace glow {

namespace {

// The first pixel whose centre lies at or right of edge x.
int firstPixelFrom(double x) {
    // Example: edge 2.0 gives ceil(1.5) = 2 (centre 2.5 lies right of it); 2.6 gives 3. The clamp
    // to half the int range keeps far-off or infinite edges from overflowing the cast.
    const double c = std::ceil(x - 0.5);
    return c < INT_MIN / 2 ? INT_MIN / 2 : c > INT_MAX / 2 ? INT_MAX / 2 : static_cast<int>(c);
}

}  // namespace

void RegionMask::reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    bits_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
}

void RegionMask::addSpan(int y, int x0, int x1, RegionOp op) {
    // Rows and columns are both clipped here, so callers may pass any coordinates; a span empty
    // after clipping does nothing.
    if (y < 0 || y >= height_) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_);
    if (x1 <= x0) return;
    uint8_t* p = bits_.data() + static_cast<size_t>(y) * width_;
    switch (op) {
        case RegionOp::Or:
        case RegionOp::Exclude: {
            // Or and Exclude differ only in the byte written; every byte stays 0 or 1, which
            // drawThrough relies on.
            const uint8_t v = op == RegionOp::Or ? 1 : 0;
            if (x1 - x0 <= 16) {
                for (int x = x0; x < x1; ++x) p[x] = v;  // short spans: no call
            } else {
                std::memset(p + x0, v, static_cast<size_t>(x1 - x0));
            }
            break;
        }
        case RegionOp::Xor:
            for (int x = x0; x < x1; ++x) p[x] ^= 1;
            break;
    }
}

void RegionMask::addSpans(const std::vector<Span>& spans, int dx, int dy, RegionOp op) {
    for (const Span& s : spans) addSpan(s.y + dy, s.x0 + dx, s.x1 + dx, op);
}

void RegionMask::addRect(int left, int top, int right, int bottom, RegionOp op) {
    if (right <= left || bottom <= top) return;
    const int y0 = std::max(top, 0), y1 = std::min(bottom, height_);
    for (int y = y0; y < y1; ++y) addSpan(y, left, right, op);
}

void RegionMask::traceRoundRect(int left, int top, int right, int bottom, int cornerW, int cornerH, int yFrom,
                                int yTo, std::vector<Span>& out) {
    out.clear();
    if (right <= left || bottom <= top) return;
    const double w = static_cast<double>(right) - left, h = static_cast<double>(bottom) - top;
    // a and b are the corner ellipse's semi-axes; abs and the clamp to the rectangle's size keep
    // them non-negative and at most half of it.
    const double a = std::min(std::abs(static_cast<double>(cornerW)), w) / 2;
    const double b = std::min(std::abs(static_cast<double>(cornerH)), h) / 2;
    const int y0 = std::max(top, yFrom), y1 = std::min(bottom, yTo);
    for (int y = y0; y < y1; ++y) {
        double x0 = left, x1 = right;
        if (a > 0 && b > 0) {
            const double yc = y + 0.5;
            double dy = 0;
            if (yc < top + b)
                dy = top + b - yc;
            else if (yc > bottom - b)
                dy = yc - (bottom - b);
            if (dy > 0) {
                const double t = dy / b;
                // Example: a 10 × 10 rectangle at 0 with 10 × 10 corners (an ellipse), row 0: dy =
                // 4.5, t = 0.9, dx ≈ 2.18, edges 2.82 and 7.18, span [3, 7).
                const double dx = a * std::sqrt(std::max(0.0, 1 - t * t));
                x0 = left + a - dx;
                x1 = right - a + dx;
            }
        }
        out.push_back({y, firstPixelFrom(x0), firstPixelFrom(x1)});
    }
}

void RegionMask::addRoundRect(int left, int top, int right, int bottom, int cornerW, int cornerH,
                              RegionOp op) {
    // Traced only on the mask's rows, into the spans_ scratch that addPolygon also uses.
    traceRoundRect(left, top, right, bottom, cornerW, cornerH, 0, height_, spans_);
    addSpans(spans_, 0, 0, op);
}

void RegionMask::addEllipse(int left, int top, int right, int bottom, RegionOp op) {
    addRoundRect(left, top, right, bottom, right - left, bottom - top, op);
}

void RegionMask::tracePolygon(std::span<const RegionPoint> points, int yFrom, int yTo,
                              std::vector<Span>& out) {
    out.clear();
    const size_t n = points.size();
    if (n < 3 || yTo <= yFrom) return;
    // Edges once per polygon; a row's centre (y + 0.5) never meets a vertex. A crossing is one
    // multiply and one divide, so a centre that lies exactly on an edge is found exactly.
    edges_.clear();
    int top = INT_MAX, bottom = INT_MIN;
    for (size_t i = 0; i < n; ++i) {
        const RegionPoint& p = points[i];
        const RegionPoint& q = points[(i + 1) % n];
        if (p.y == q.y) continue;
        const RegionPoint& lo = p.y < q.y ? p : q;
        const RegionPoint& hi = p.y < q.y ? q : p;
        // dir is +1 for an edge that runs downward in point order, −1 for one that runs upward.
        const Edge e{static_cast<double>(lo.x),
                     static_cast<double>(lo.y),
                     static_cast<double>(hi.x) - lo.x,
                     static_cast<double>(hi.y) - lo.y,
                     std::max(lo.y, yFrom),
                     std::min(hi.y, yTo),
                     p.y < q.y ? 1 : -1};
        // An edge wholly outside [yFrom, yTo) is dropped; with no edge left, top stays above
        // bottom and no row is scanned.
        if (e.yMax <= e.yMin) continue;
        edges_.push_back(e);
        top = std::min(top, e.yMin);
        bottom = std::max(bottom, e.yMax);
    }
    for (int y = top; y < bottom; ++y) {
        const double yc = y + 0.5;
        crossings_.clear();
        // Each edge covering row y adds the x where it meets the row's centre, interpolated from
        // its lower end.
        for (const Edge& e : edges_)
            if (y >= e.yMin && y < e.yMax) crossings_.push_back({e.x0 + (yc - e.y0) * e.dx / e.dy, e.dir});
        // Few crossings a row: insertion sort.
        for (size_t i = 1; i < crossings_.size(); ++i)
            for (size_t j = i; j > 0 && crossings_[j].x < crossings_[j - 1].x; --j)
                std::swap(crossings_[j], crossings_[j - 1]);
        // Spans where the winding number is not zero are disjoint, so each is added once.
        int winding = 0;
        double start = 0;
        // Example: square (0,0),(4,0),(4,4),(0,4) gives on row 0 a crossing at x 0 with dir −1 and
        // at x 4 with dir +1; winding goes 0, −1, 0, so one span [0, 4).
        for (const Crossing& c : crossings_) {
            const int before = winding;
            winding += c.dir;
            if (before == 0 && winding != 0)
                start = c.x;
            else if (before != 0 && winding == 0)
                out.push_back({y, firstPixelFrom(start), firstPixelFrom(c.x)});
        }
    }
}

void RegionMask::addPolygon(std::span<const RegionPoint> points, RegionOp op) {
    tracePolygon(points, 0, height_, spans_);
    addSpans(spans_, 0, 0, op);
}

void RegionMask::addRects(std::span<const Rect> rects) {
    // Few rows of spans: each rectangle row by row. Many (narrow columns, small cells): count
    // per column where rectangles begin and end, then sweep the rows once.
    int64_t spanRows = 0;
    for (const Rect& r : rects)
        if (r.right > r.left && r.bottom > r.top)
            spanRows += std::min(r.bottom, height_) - std::max(r.top, 0);
    // Example: on a 100-row mask, rectangles covering 400 rows or fewer in all are drawn row by
    // row; more switch to the sweep.
    if (spanRows <= 4 * static_cast<int64_t>(height_)) {
        for (const Rect& r : rects) addRect(r.left, r.top, r.right, r.bottom, RegionOp::Or);
        return;
    }
    const size_t w = static_cast<size_t>(width_);
    // One extra row holds the decrements of rectangles that end at the bottom edge.
    deltas_.assign(w * static_cast<size_t>(height_ + 1), 0);
    for (const Rect& r : rects) {
        const int l = std::max(r.left, 0), rt = std::min(r.right, width_);
        const int t = std::max(r.top, 0), b = std::min(r.bottom, height_);
        if (rt <= l || b <= t) continue;
        uint16_t* begin = deltas_.data() + static_cast<size_t>(t) * w;
        uint16_t* end = deltas_.data() + static_cast<size_t>(b) * w;
        for (int x = l; x < rt; ++x) {
            ++begin[x];
            --end[x];  // counts wrap modulo 2^16 and come out right once summed
        }
    }
    // cover[x] is the running sum of the column's deltas, the number of rectangles over the
    // current pixel; a non-zero count sets the byte and existing bits are kept.
    cover_.assign(w, 0);
    uint16_t* cover = cover_.data();
    for (int y = 0; y < height_; ++y) {
        const uint16_t* d = deltas_.data() + static_cast<size_t>(y) * w;
        uint8_t* m = bits_.data() + static_cast<size_t>(y) * w;
        for (size_t x = 0; x < w; ++x) {
            // Example: rectangles over rows [2, 5) and [4, 8) in one column give counts 1, 1, 2,
            // 1, 1, 1 on rows 2 to 7 and 0 from row 8.
            cover[x] = static_cast<uint16_t>(cover[x] + d[x]);
            m[x] |= static_cast<uint8_t>(cover[x] != 0);
        }
    }
}

bool RegionMask::any() const {
    return std::any_of(bits_.begin(), bits_.end(), [](uint8_t b) { return b != 0; });
}

void RegionMask::drawThrough(Bitmap32& display, const Bitmap32& image) const {
    // Only the area all three share is drawn, so mismatched sizes never read or write past any of
    // them.
    const int w = std::min({width_, display.width(), image.width()});
    const int h = std::min({height_, display.height(), image.height()});
    // A block of eight mask bytes equals kOnes only when every byte is 1.
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    const auto select = [](uint32_t* d, const uint32_t* s, const uint8_t* m, int count) {
        // Branch-free, so the compiler does several pixels at a time.
        for (int x = 0; x < count; ++x) {
            // Example: m = 1 gives keep 0, taking the image pixel; m = 0 gives 0xFFFFFFFF, keeping
            // the display pixel.
            const uint32_t keep = static_cast<uint32_t>(m[x]) - 1u;  // all ones outside
            d[x] = (d[x] & keep) | (s[x] & ~keep);
        }
    };
    for (int y = 0; y < h; ++y) {
        const uint8_t* m = bits_.data() + static_cast<size_t>(y) * width_;
        uint32_t* d = display.row(y);
        const uint32_t* s = image.row(y);
        int x = 0;
        // Regions are mostly wide areas in or out: blocks of 16 wholly out are skipped, wholly
        // in are copied.
        for (; x + 16 <= w; x += 16) {
            uint64_t a, b;
            std::memcpy(&a, m + x, 8);
            std::memcpy(&b, m + x + 8, 8);
            if ((a | b) == 0) continue;
            if (a == kOnes && b == kOnes)
                std::memcpy(d + x, s + x, 16 * sizeof(uint32_t));
            else
                select(d + x, s + x, m + x, 16);
        }
        select(d + x, s + x, m + x, w - x);
    }
}

void TComplexRegion::Clear() {
    // Swapping with an empty vector releases the storage; capacity_ drops to 0 so the next AddRect
    // reserves 500 again.
    std::vector<Rect>().swap(rects_);
    capacity_ = 0;
}

TComplexRegion::Rect TComplexRegion::bounds() const {
    Rect b = kNoBounds;
    for (const Rect& r : rects_)
        b = {std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
             std::max(b.bottom, r.bottom)};
    return b;
}

bool TComplexRegion::CreateRegion(RegionMask& mask) const {
    if (rects_.empty()) return false;
    mask.addRects(rects_);
    return true;
}

}  // namespace glow
