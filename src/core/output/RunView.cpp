/*
 * Paints the preview movie's frames onto a picture, stamping every placed marker as a filled run
 * of rows in its cell's colour. StampCache turns a marker's half sizes and shape into a per-row
 * list of half widths, and stamp() fills those rows clipped to the picture. drawRunFrame walks the
 * layout on every frame, while RunFramePainter does that walk once, keeps one copy of each
 * distinct stamp, and draws later frames from that list. RunSequence keeps the read offset and
 * frame counter into the byte store and sends each frame to the painter when the painter's
 * geometry and canvas size still match, otherwise to drawRunFrame.
 */
#include "core/output/RunView.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace glow {
namespace {

// Half the width of each row of a filled marker, rows -halfRows..halfRows about the centre.
// Markers of one layout nearly always share a size, so the last stamp of each shape is kept.
class StampCache {
  public:
    // The returned reference stays valid only until the next call for the same shape class, so
    // callers use or copy it before asking again. All shapes other than Rectangle share entry 0
    // because they all build the same ellipse.
    const std::vector<int>& spans(const PixelPlace& p) {
        Entry& e = entries_[p.shape == static_cast<uint8_t>(MarkerShape::Rectangle) ? 1 : 0];
        if (e.valid && p.halfWidth == e.hw && p.halfHeight == e.hh) return e.spans;
        e.valid = true;
        e.hw = p.halfWidth;
        e.hh = p.halfHeight;
        // One extra pixel on each side holds the outline. Example: hw 2, hh 1 give rx 3, ry 2 and
        // five rows, each 3 for a rectangle.
        const int rx = e.hw + 1, ry = e.hh + 1;
        e.spans.assign(static_cast<size_t>(2 * ry + 1), rx);
        if (p.shape != static_cast<uint8_t>(MarkerShape::Rectangle)) {
            // For the same hw 2, hh 1 the ellipse has ax 3.5, ay 2.5: the centre row is floor(3.5)
            // = 3, dy ±1 gives floor(3.5 x 0.917) = 3, and dy ±2 gives floor(3.5 x 0.6) = 2, so
            // the rows are 2,3,3,3,2.
            const double ax = rx + 0.5, ay = ry + 0.5;
            for (int dy = -ry; dy <= ry; ++dy) {
                const double t = static_cast<double>(dy) / ay;
                e.spans[static_cast<size_t>(dy + ry)] =
                    static_cast<int>(std::floor(ax * std::sqrt(1.0 - t * t)));
            }
        }
        return e.spans;
    }

  private:
    struct Entry {
        bool valid = false;
        uint16_t hw = 0;
        uint8_t hh = 0;
        std::vector<int> spans;
    };
    Entry entries_[2];
};

void stamp(Picture& target, int top, int left, const std::vector<int>& spans, uint32_t color) {
    // spans holds 2 x ry + 1 rows, so halving the size recovers ry.
    const int ry = static_cast<int>(spans.size() / 2);
    const int y0 = std::max(top - ry, 0), y1 = std::min(top + ry, target.height - 1);
    uint32_t* pixels = target.pixels.data();
    for (int y = y0; y <= y1; ++y) {
        const int dx = spans[static_cast<size_t>(y - top + ry)];
        const int x0 = std::max(left - dx, 0), x1 = std::min(left + dx, target.width - 1);
        // The marker's whole row lies left or right of the picture.
        if (x0 > x1) continue;
        std::fill_n(pixels + static_cast<size_t>(y) * target.width + x0, x1 - x0 + 1, color);
    }
}

void stamp(Picture& target, const PixelPlace& p, const std::vector<int>& spans, uint32_t color) {
    stamp(target, p.top, p.left, spans, color);
}

// The first plane's byte is the low 8 bits, the second plane's (planeSize further on) the next 8
// bits and the third's the 8 above them. With one plane, only the low byte is set.
uint32_t cellColor(const uint8_t* red, int planes, uint64_t planeSize) {
    uint32_t color = red[0];
    if (planes >= 2) color |= static_cast<uint32_t>(red[planeSize]) << 8;
    if (planes == 3) color |= static_cast<uint32_t>(red[2 * planeSize]) << 16;
    return color;
}

}  // namespace

int runDelayMs(int speedByte) { return 205 - std::clamp(speedByte, 1, 10) * 20 + 1; }

void fillMarker(Picture& target, const PixelPlace& place, uint32_t color) {
    // A fresh cache per call, so nothing is reused between markers painted this way.
    StampCache cache;
    stamp(target, place, cache.spans(place), color);
}

void drawRunFrame(const uint8_t* planes, const Geometry& g, const PixelPositions& positions,
                  Picture& target) {
    // Only cells that exist in both the frame geometry and the layout are drawn.
    const int w = std::min<int>(g.width, positions.width());
    const int h = std::min<int>(g.height, positions.height());
    const int p = g.planes();
    const uint64_t plane = g.planeSize();
    StampCache cache;
    for (int x = 0; x < w; ++x) {
        // Planes are column-major: cell (x, y) is at x x g.height + y, with the geometry's full
        // height as the stride even when h is smaller.
        const uint8_t* red = planes + static_cast<uint64_t>(x) * g.height;
        for (int y = 0; y < h; ++y) {
            const PixelPlace& place = positions.at(x, y);
            if (!place.isPlaced()) continue;
            stamp(target, place, cache.spans(place), cellColor(red + y, p, plane));
        }
    }
}

RunFramePainter::RunFramePainter(const Geometry& g, const PixelPositions& positions, int canvasWidth,
                                 int canvasHeight)
    : geometry_(g), width_(canvasWidth), height_(canvasHeight), ready_(true) {
    const int w = std::min<int>(g.width, positions.width());
    const int h = std::min<int>(g.height, positions.height());
    // The same x-outer, y-inner walk as drawRunFrame, so overlapping markers keep the same winner.
    StampCache cache;
    std::vector<const std::vector<int>*> known;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const PixelPlace& place = positions.at(x, y);
            if (!place.isPlaced()) continue;
            const std::vector<int>& spans = cache.spans(place);
            // A linear search by content merges equal stamps. This stays cheap because a layout
            // uses few sizes. The span list is copied into stamps_ before the cache can reuse it.
            auto same =
                std::find_if(stamps_.begin(), stamps_.end(), [&](const auto& s) { return s == spans; });
            if (same == stamps_.end()) same = stamps_.insert(stamps_.end(), spans);
            markers_.push_back({static_cast<uint32_t>(x) * g.height + static_cast<uint32_t>(y), place.top,
                                place.left, static_cast<uint32_t>(same - stamps_.begin())});
        }
    // Whether any two markers share a pixel of the canvas (their whole extent, outline included).
    std::vector<bool> covered(static_cast<size_t>(std::max(canvasWidth, 0)) *
                              static_cast<size_t>(std::max(canvasHeight, 0)));
    // Parts of markers that fall off the canvas mark nothing, so overlap there does not count. The
    // scan stops at the first pixel already covered.
    bool overlap = false;
    for (const Marker& m : markers_) {
        if (overlap) break;
        const std::vector<int>& spans = stamps_[m.stamp];
        const int ry = static_cast<int>(spans.size() / 2);
        const int y0 = std::max(m.top - ry, 0), y1 = std::min(m.top + ry, canvasHeight - 1);
        for (int y = y0; y <= y1 && !overlap; ++y) {
            const int dx = spans[static_cast<size_t>(y - m.top + ry)];
            const int x0 = std::max(m.left - dx, 0), x1 = std::min(m.left + dx, canvasWidth - 1);
            for (int x = x0; x <= x1; ++x) {
                const size_t at = static_cast<size_t>(y) * canvasWidth + x;
                if (covered[at]) {
                    overlap = true;
                    break;
                }
                covered[at] = true;
            }
        }
    }
    // Sorting by centre row then column only reorders markers that cannot cover each other, so the
    // picture comes out the same.
    if (!overlap)
        std::stable_sort(markers_.begin(), markers_.end(), [](const Marker& a, const Marker& b) {
            return a.top != b.top ? a.top < b.top : a.left < b.left;
        });
}

void RunFramePainter::draw(const uint8_t* planes, Picture& target) const {
    const int p = geometry_.planes();
    const uint64_t plane = geometry_.planeSize();
    for (const Marker& m : markers_)
        stamp(target, m.top, m.left, stamps_[m.stamp], cellColor(planes + m.cell, p, plane));
}

Picture runCanvas(const Picture& design, const PixelPositions& positions) {
    if (!design.empty()) {
        // A design within the limits is returned whole.
        if (design.width <= kMaxRunCanvas && design.height <= kMaxRunCanvas) return design;
        // A larger design keeps its top-left part, copied row by row.
        Picture cropped(std::min(design.width, kMaxRunCanvas), std::min(design.height, kMaxRunCanvas));
        for (int y = 0; y < cropped.height; ++y)
            std::copy_n(
                design.pixels.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * design.width),
                cropped.width,
                cropped.pixels.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * cropped.width));
        return cropped;
    }
    // Starting at 1 keeps the picture non-empty when no marker is placed.
    int w = 1, h = 1;
    for (int x = 0; x < positions.width(); ++x) {
        for (int y = 0; y < positions.height(); ++y) {
            const PixelPlace& p = positions.at(x, y);
            if (!p.isPlaced()) continue;
            // The outline reaches left + halfWidth + 1, so + 2 is the width that holds it: left
            // 100, halfWidth 5 give 107 columns. int64_t keeps the sum from overflowing before the
            // clamp.
            const int64_t right = int64_t{p.left} + p.halfWidth + 2,
                          bottom = int64_t{p.top} + p.halfHeight + 2;
            w = std::max(w, static_cast<int>(std::min<int64_t>(right, kMaxRunCanvas)));
            h = std::max(h, static_cast<int>(std::min<int64_t>(bottom, kMaxRunCanvas)));
        }
    }
    return Picture(w, h, 0);
}

void RunSequence::prepare(const Geometry& g, const PixelPositions& positions, const Picture& canvas) {
    // Must be called again when the layout or canvas size changes; otherwise fits() fails and
    // frames take the slower drawRunFrame path.
    painter_ = RunFramePainter(g, positions, canvas.width, canvas.height);
}

void RunSequence::start(const ByteStore& store) {
    // Frames start just past the store header.
    pos_ = ByteStore::kHeaderSize;
    shown_ = 0;
    count_ = store.headerCount();
    used_ = store.usedLength();
    speed_ = store.speed();
}

uint32_t RunSequence::drawNext(const ByteStore& store, const Geometry& g, const PixelPositions& positions,
                               Picture& target) {
    const uint32_t frameSize = g.frameSize();
    // A header that promises more than the store holds must not lead the read past its end.
    if (pos_ + frameSize > store.capacity()) {
        pos_ = ByteStore::kHeaderSize;
        shown_ = 0;
    }
    const uint32_t index = shown_;
    // If even the first frame does not fit the store, nothing is drawn, but the counters below
    // still move.
    if (pos_ + frameSize <= store.capacity()) {
        if (painter_.fits(g, target))
            painter_.draw(store.data() + pos_ + 2, target);
        else
            drawRunFrame(store.data() + pos_ + 2, g, positions, target);
    }
    // Each frame is frameSize bytes, two prefix bytes and then the planes, which is why drawing
    // starts at pos_ + 2.
    pos_ += frameSize;
    ++shown_;
    // Example: with a header count of 3 the returned indices run 0, 1, 2, 0, and so on. A count of
    // 0 makes every call show frame 0.
    if (pos_ >= used_ || shown_ >= count_) {
        pos_ = ByteStore::kHeaderSize;
        shown_ = 0;
    }
    return index;
}

}  // namespace glow
