#include "core/transitions/RegionMask.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace glow {

namespace {

// The first pixel whose centre lies at or right of edge x.
int firstPixelFrom(double x) {
    const double c = std::ceil(x - 0.5);
    return c < INT_MIN / 2 ? INT_MIN / 2 : c > INT_MAX / 2 ? INT_MAX / 2 : static_cast<int>(c);
}

uint64_t load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

constexpr uint64_t kAllOnes = 0x0101010101010101ull;

}  // namespace

void RegionMask::reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    bits_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
}

void RegionMask::addSpan(int y, int x0, int x1, RegionOp op) {
    if (y < 0 || y >= height_) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_);
    if (x1 <= x0) return;
    uint8_t* p = bits_.data() + static_cast<size_t>(y) * width_;
    switch (op) {
        case RegionOp::Or:
            std::memset(p + x0, 1, static_cast<size_t>(x1 - x0));
            break;
        case RegionOp::Exclude:
            std::memset(p + x0, 0, static_cast<size_t>(x1 - x0));
            break;
        case RegionOp::Xor:
            for (int x = x0; x < x1; ++x) p[x] ^= 1;
            break;
    }
}

void RegionMask::addRect(int left, int top, int right, int bottom, RegionOp op) {
    if (right <= left || bottom <= top) return;
    const int y0 = std::max(top, 0), y1 = std::min(bottom, height_);
    for (int y = y0; y < y1; ++y) addSpan(y, left, right, op);
}

void RegionMask::addRoundRect(int left, int top, int right, int bottom, int cornerW, int cornerH,
                              RegionOp op) {
    if (right <= left || bottom <= top) return;
    const double w = static_cast<double>(right) - left, h = static_cast<double>(bottom) - top;
    const double a = std::min(std::abs(static_cast<double>(cornerW)), w) / 2;
    const double b = std::min(std::abs(static_cast<double>(cornerH)), h) / 2;
    const int y0 = std::max(top, 0), y1 = std::min(bottom, height_);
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
                const double dx = a * std::sqrt(std::max(0.0, 1 - t * t));
                x0 = left + a - dx;
                x1 = right - a + dx;
            }
        }
        addSpan(y, firstPixelFrom(x0), firstPixelFrom(x1), op);
    }
}

void RegionMask::addEllipse(int left, int top, int right, int bottom, RegionOp op) {
    addRoundRect(left, top, right, bottom, right - left, bottom - top, op);
}

void RegionMask::addPolygon(std::span<const RegionPoint> points, RegionOp op) {
    const size_t n = points.size();
    if (n < 3 || height_ == 0) return;
    int minY = points[0].y, maxY = points[0].y;
    for (const RegionPoint& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int y0 = std::max(minY, 0), y1 = std::min(maxY, height_);
    for (int y = y0; y < y1; ++y) {
        const double yc = y + 0.5;
        crossings_.clear();
        for (size_t i = 0; i < n; ++i) {
            const RegionPoint& p = points[i];
            const RegionPoint& q = points[(i + 1) % n];
            int dir = 0;
            if (p.y <= yc && yc < q.y)
                dir = 1;
            else if (q.y <= yc && yc < p.y)
                dir = -1;
            if (dir == 0) continue;
            const double x =
                p.x + (yc - p.y) * (static_cast<double>(q.x) - p.x) / (static_cast<double>(q.y) - p.y);
            crossings_.push_back({x, dir});
        }
        std::sort(crossings_.begin(), crossings_.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        // Spans where the winding number is not zero are disjoint, so each is added once.
        int winding = 0;
        double start = 0;
        for (const Crossing& c : crossings_) {
            const int before = winding;
            winding += c.dir;
            if (before == 0 && winding != 0)
                start = c.x;
            else if (before != 0 && winding == 0)
                addSpan(y, firstPixelFrom(start), firstPixelFrom(c.x), op);
        }
    }
}

bool RegionMask::any() const {
    return std::any_of(bits_.begin(), bits_.end(), [](uint8_t b) { return b != 0; });
}

void RegionMask::drawThrough(Bitmap32& display, const Bitmap32& image) const {
    const int w = std::min({width_, display.width(), image.width()});
    const int h = std::min({height_, display.height(), image.height()});
    for (int y = 0; y < h; ++y) {
        const uint8_t* m = bits_.data() + static_cast<size_t>(y) * width_;
        uint32_t* d = display.row(y);
        const uint32_t* s = image.row(y);
        int x = 0;
        while (x < w) {
            while (x + 8 <= w && load64(m + x) == 0) x += 8;
            while (x < w && !m[x]) ++x;
            const int start = x;
            while (x + 8 <= w && load64(m + x) == kAllOnes) x += 8;
            while (x < w && m[x]) ++x;
            if (x > start)
                std::memcpy(d + start, s + start, static_cast<size_t>(x - start) * sizeof(uint32_t));
        }
    }
}

void TComplexRegion::Clear() {
    std::vector<Rect>().swap(rects_);
    capacity_ = 0;
    bounds_ = kNoBounds;
}

void TComplexRegion::AddRect(int left, int top, int right, int bottom) {
    if (count() == capacity_) {
        capacity_ += kGrowth;
        rects_.reserve(static_cast<size_t>(capacity_));
    }
    rects_.push_back({left, top, right, bottom});
    bounds_.left = std::min(bounds_.left, left);
    bounds_.top = std::min(bounds_.top, top);
    bounds_.right = std::max(bounds_.right, right);
    bounds_.bottom = std::max(bounds_.bottom, bottom);
}

bool TComplexRegion::CreateRegion(RegionMask& mask) const {
    if (rects_.empty()) return false;
    for (const Rect& r : rects_) mask.addRect(r.left, r.top, r.right, r.bottom, RegionOp::Or);
    return true;
}

}  // namespace glow
