#include "core/document/ThumbStrip.h"

#include <algorithm>

namespace glow {

bool ThumbStrip::select(int32_t index, bool force, int32_t frameCount) {
    if (!force && index == currentFrame) return false;
    // -1 only when there are no frames; the scroll bar never goes below 0 either.
    const int32_t v = frameCount > 0 ? std::clamp(index, 0, frameCount - 1) : -1;
    if (frameCount > 0) firstThumb = std::max(firstThumb, 0);
    if (firstThumb < v - (kThumbs - 1)) firstThumb = v - (kThumbs - 1);
    if (v < firstThumb) firstThumb = v;
    // An empty document would leave -1 here; the strip never points before frame 0.
    firstThumb = std::max(firstThumb, 0);
    currentFrame = v;
    return true;
}

void decodeFrameRows(const Document& doc, int64_t k, uint32_t* rows, size_t stride) {
    const int w = doc.width(), h = doc.height();
    if (k < 0 || k >= doc.frameCount()) {
        for (int y = 0; y < h; ++y) std::fill_n(rows + static_cast<size_t>(y) * stride, w, 0u);
        return;
    }
    const int planes = doc.planes();
    const uint32_t planeSize = doc.geometry().planeSize();
    const uint8_t* red = doc.frame(static_cast<uint32_t>(k)) + 2;
    const uint8_t* green = planes >= 2 ? red + planeSize : nullptr;
    const uint8_t* blue = planes == 3 ? red + 2 * static_cast<size_t>(planeSize) : nullptr;
    // Row by row, so the writes run along the row; the frame (at most 3 x 48 KB) stays cached.
    for (int y = 0; y < h; ++y) {
        uint32_t* out = rows + static_cast<size_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            const size_t cell = static_cast<size_t>(x) * h + y;
            uint32_t c = red[cell];
            if (green) c |= static_cast<uint32_t>(green[cell]) << 8;
            if (blue) c |= static_cast<uint32_t>(blue[cell]) << 16;
            out[x] = c;
        }
    }
}

void ThumbBuffers::clear() { std::fill(cells_.begin(), cells_.end(), 0u); }

void ThumbBuffers::load(const Document& doc, int32_t firstThumb) {
    // The buffers hold at most 1024 x 128 cells; a larger sign cannot be a document here.
    if (doc.width() > kColumns || doc.height() > kRows) return;
    for (int t = 0; t < ThumbStrip::kThumbs; ++t)
        decodeFrameRows(doc, static_cast<int64_t>(firstThumb) + t, buffer(t), kColumns);
}

Picture showStoreFrame(const Document& doc, int64_t k) {
    Picture pic(doc.width(), doc.height());
    if (!pic.empty()) decodeFrameRows(doc, k, pic.pixels.data(), static_cast<size_t>(pic.width));
    return pic;
}

}  // namespace glow
