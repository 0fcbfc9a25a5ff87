/*
 * Sizes the preview window from the sign, turns the speed byte into a frame delay, and tracks
 * which frame of the output store plays next. It also turns a stored frame into RGB scan lines.
 * The player reads at a PreviewRound's position with readPreviewFrame, enlarges the picture with
 * the layout's cells through enlargeByCells, then calls advance.
 */
#include "core/document/PreviewPlayer.h"

#include <algorithm>
#include <cstring>

namespace glow {

PreviewLayout previewLayout(int signWidth, int signHeight, int mostWidth, int mostHeight) {
    PreviewLayout l;
    // The two sides are judged separately, so a 5 x 16 sign gets 12 x 3 cells.
    if (signWidth < 385) {
        l.cellWidth = signWidth < 8 ? 12 : 3;
        l.cellHeight = signHeight < 8 ? 12 : 3;
    } else {
        l.cellWidth = 1;
        l.cellHeight = 10;
    }
    constexpr int kFrames = 42;
    for (;;) {
        const bool tooWide = signWidth * l.cellWidth + kFrames > mostWidth && l.cellWidth > 1;
        const bool tooTall = signHeight * l.cellHeight + kFrames > mostHeight && l.cellHeight > 1;
        if (!tooWide && !tooTall) break;
        // Equal cells shrink together even when only one side is too big. Example: a 100 x 16 sign
        // with mostWidth 250 is 342 wide at 3 x 3 and 242 at 2 x 2, which fits. The loop ends
        // because a side counts as too big only while its cell exceeds 1.
        if (l.cellWidth == l.cellHeight) {
            --l.cellWidth;
            --l.cellHeight;
        } else if (tooWide) {
            --l.cellWidth;
        } else {
            --l.cellHeight;
        }
    }
    const int w = signWidth * l.cellWidth, h = signHeight * l.cellHeight;
    // Each enclosing layer is 14 pixels larger than the one inside it.
    l.windowWidth = w + 42;
    l.windowHeight = h + 42;
    l.frameWidth = w + 28;
    l.frameHeight = h + 28;
    l.pictureWidth = w + 14;
    l.pictureHeight = h + 14;
    return l;
}

// Speed 9 gives 11 ms, 10 gives 1 and 0 gives 101.
int previewFrameDelay(uint8_t speed) { return 100 - 10 * std::min<int>(speed, 10) + 1; }

PreviewRound::PreviewRound(const Geometry& g, uint32_t count, uint32_t usedLength, uint64_t storeCapacity)
    : frameSize_(g.frameSize()), count_(count), end_(std::min<uint64_t>(usedLength, storeCapacity)) {
    // A first frame that would pass UsedLength or the store's end counts as no frame at all.
    empty_ = count_ == 0 || !fits(position_);
}

PreviewRound PreviewRound::forOutputStore(const Document& doc) {
    const ByteStore& s = doc.outputStore();
    return PreviewRound(doc.geometry(), s.headerCount(), s.usedLength(), s.capacity());
}

bool PreviewRound::fits(uint64_t position) const { return position + frameSize_ <= end_; }

void PreviewRound::advance() {
    if (empty_) return;
    ++index_;
    position_ += frameSize_;
    // The round wraps to the first frame, just past the header, so playback loops.
    if (index_ >= count_ || !fits(position_)) {
        position_ = ByteStore::kHeaderSize;
        index_ = 0;
    }
}

void readPreviewFrame(const ByteStore& store, const Geometry& g, uint64_t position, uint8_t* rgb,
                      size_t bytesPerLine) {
    const int w = g.width, h = g.height, p = g.planes();
    const uint64_t plane = g.planeSize();
    // Each plane is stored column by column, h bytes per column, so this loop transposes it into
    // row-by-row scan lines.
    const uint8_t* red = store.data() + position + 2;
    for (int x = 0; x < w; ++x) {
        const uint8_t* column = red + static_cast<uint64_t>(x) * h;
        uint8_t* pixel = rgb + static_cast<size_t>(x) * 3;
        for (int y = 0; y < h; ++y, pixel += bytesPerLine) {
            pixel[0] = column[y];
            pixel[1] = p >= 2 ? column[plane + y] : 0;
            pixel[2] = p == 3 ? column[2 * plane + y] : 0;
        }
    }
}

void enlargeByCells(const uint8_t* rgb, size_t bytesPerLine, int width, int height, int cellWidth,
                    int cellHeight, uint8_t* out, size_t outBytesPerLine) {
    if (width <= 0 || height <= 0 || cellWidth <= 0 || cellHeight <= 0) return;
    const size_t lineBytes = static_cast<size_t>(width) * static_cast<size_t>(cellWidth) * 3;
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = rgb + static_cast<size_t>(y) * bytesPerLine;
        // Source line y becomes output lines y x cellHeight onward. Only the first of them is
        // built pixel by pixel.
        uint8_t* first = out + static_cast<size_t>(y) * static_cast<size_t>(cellHeight) * outBytesPerLine;
        uint8_t* o = first;
        for (int x = 0; x < width; ++x, in += 3)
            for (int i = 0; i < cellWidth; ++i, o += 3) {
                o[0] = in[0];
                o[1] = in[1];
                o[2] = in[2];
            }
        // The cell's other pixel rows repeat its first.
        for (int r = 1; r < cellHeight; ++r) std::memcpy(first + r * outBytesPerLine, first, lineBytes);
    }
}

}  // namespace glow
