/*
 * Keeps the marker table as one flat vector in column order, at index x x height + y, and
 * implements its checks and edits. resize builds a new vector, so references taken from at() no
 * longer hold after a resize.
 */
#include "core/output/PixelPositions.h"

#include <algorithm>

namespace glow {

bool PixelPlace::withinDesignLimits() const {
    if (shape > static_cast<uint8_t>(MarkerShape::Rectangle)) return false;
    // Unplaced records may have half sizes of 0, as fresh or deleted records do.
    const int lowest = isPlaced() ? kMinMarkerHalf : 0;
    return halfWidth >= lowest && halfWidth <= kMaxMarkerHalf && halfHeight >= lowest &&
           halfHeight <= kMaxMarkerHalf && top >= 0 && top <= kMaxDesignPicture && left >= 0 &&
           left <= kMaxDesignPicture;
}

void PixelPositions::resize(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == width_ && h == height_) return;
    std::vector<PixelPlace> next(static_cast<size_t>(w) * h);
    const int keepW = std::min(w, width_), keepH = std::min(h, height_);
    // Each kept column is copied as one run of keepH records, since a column is contiguous in both
    // the old and the new layout.
    for (int x = 0; x < keepW; ++x)
        std::copy_n(places_.begin() + static_cast<ptrdiff_t>(index(x, 0)), keepH,
                    next.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(x) * h));
    places_ = std::move(next);
    width_ = w;
    height_ = h;
}

bool PixelPositions::positionFree(int left, int top) const {
    return std::none_of(places_.begin(), places_.end(),
                        [&](const PixelPlace& p) { return p.left == left && p.top == top; });
}

std::optional<CellPos> PixelPositions::firstUnplaced() const {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (!at(x, y).isPlaced()) return CellPos{x, y};
    return std::nullopt;
}

void PixelPositions::deletePlace(int x, int y) {
    PixelPlace& p = at(x, y);
    const uint8_t shape = p.shape;
    // The default record zeroes placed, the sizes and the centre; the saved shape is then put
    // back.
    p = PixelPlace{};
    p.shape = shape;
}

void PixelPositions::clearAll() {
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y) deletePlace(x, y);
}

}  // namespace glow
