#pragma once
// Our clip regions for the transition styles: a mask of one byte a pixel over the picture,
// built from rectangles, rectangle lists, rounded rectangles, ellipses and winding-rule
// polygons, each combined into what stands by union, exclusive-or or exclusion. The shapes
// are rasterised at pixel centres: a pixel belongs to a shape when its centre lies inside.
// Everything is clipped to the picture, so shapes may reach far outside it.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "core/transitions/Bitmap32.h"

namespace glow {

enum class RegionOp {
    Or,       // union
    Xor,      // exclusive-or
    Exclude,  // cut the shape out of what stands
};

struct RegionPoint {
    int x = 0, y = 0;
};

class RegionMask {
  public:
    // Empties the mask and gives it the picture's size.
    void reset(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void addWhole(RegionOp op) { addRect(0, 0, width_, height_, op); }
    // left, top, right, bottom; right and bottom exclusive. Empty and inverted rectangles add nothing.
    void addRect(int left, int top, int right, int bottom, RegionOp op);
    // A rectangle whose corners are quarters of an ellipse cornerW × cornerH (each at most the
    // rectangle's own size).
    void addRoundRect(int left, int top, int right, int bottom, int cornerW, int cornerH, RegionOp op);
    void addEllipse(int left, int top, int right, int bottom, RegionOp op);
    // Filled with the winding rule; fewer than three points cover nothing.
    void addPolygon(std::span<const RegionPoint> points, RegionOp op);
    // A shape as runs of pixels [x0, x1) on row y: traced once, it can be added at many places
    // (pixel centres make the tracing the same wherever a shape is moved by whole pixels).
    struct Span {
        int y, x0, x1;
    };
    // The spans of a shape on rows [yFrom, yTo).
    void traceRoundRect(int left, int top, int right, int bottom, int cornerW, int cornerH, int yFrom,
                        int yTo, std::vector<Span>& out);
    void tracePolygon(std::span<const RegionPoint> points, int yFrom, int yTo, std::vector<Span>& out);
    void addSpans(const std::vector<Span>& spans, int dx, int dy, RegionOp op);
    // The union of many rectangles (left, top, right, bottom each) joined to what stands.
    struct Rect {
        int left, top, right, bottom;
    };
    void addRects(std::span<const Rect> rects);

    bool contains(int x, int y) const { return bits_[static_cast<size_t>(y) * width_ + x] != 0; }
    bool any() const;
    // Copies the pixels of `image` that lie in the mask onto `display` (both the mask's size).
    void drawThrough(Bitmap32& display, const Bitmap32& image) const;

  private:
    void addSpan(int y, int x0, int x1, RegionOp op);
    struct Crossing {
        double x;
        int dir;
    };
    struct Edge {
        double x0, y0, dx, dy;
        int yMin, yMax;  // the rows whose centres the edge crosses: [yMin, yMax)
        int dir;
    };
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bits_;  // screen rows, 1 inside
    // Scratch kept between calls: polygon edges and crossings, and the per-column counts of
    // the rectangle sweep.
    std::vector<Edge> edges_;
    std::vector<Crossing> crossings_;
    std::vector<Span> spans_;
    std::vector<uint16_t> deltas_;
    std::vector<uint16_t> cover_;
};

// A growable list of rectangles that becomes one region in a single step, instead of uniting
// rectangle regions one by one. Room grows by 500 rectangles at a time.
class TComplexRegion {
  public:
    using Rect = RegionMask::Rect;
    void Clear();
    void AddRect(int left, int top, int right, int bottom) {
        if (count() == capacity_) {
            capacity_ += kGrowth;
            rects_.reserve(static_cast<size_t>(capacity_));
        }
        rects_.push_back({left, top, right, bottom});
    }
    // Unites every listed rectangle into `mask`. Returns false, leaving the mask as it was, when
    // no rectangle was ever added: there is no region then.
    bool CreateRegion(RegionMask& mask) const;

    int count() const { return static_cast<int>(rects_.size()); }
    int capacity() const { return capacity_; }
    // Smallest left and top, largest right and bottom of all rectangles added (worked out when
    // asked: the list is built in the inner loops of the styles).
    Rect bounds() const;

  private:
    static constexpr int kGrowth = 500;
    static constexpr Rect kNoBounds{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};
    std::vector<Rect> rects_;
    int capacity_ = 0;
};

}  // namespace glow
