#pragma once
// The thumbnail strip of the frame list: which three frames it shows, which one is marked,
// the buffers the thumbnails are decoded into, and the frame preview of the range dialogs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/common/Picture.h"
#include "core/document/Document.h"

namespace glow {

struct ThumbStrip {
    static constexpr int kThumbs = 3;
    static constexpr int kMargin = 5;  // the thumbnail sits at (5, 5) in its box

    int32_t firstThumb = 0;    // the frame in the first box
    int32_t currentFrame = 0;  // the frame marked in the strip

    // Makes `index` the marked frame and scrolls the strip so that it is one of the three
    // boxes (at most the third when moving forward, the first when moving back). Does
    // nothing unless forced or the index differs from the marked frame; true when it ran.
    bool select(int32_t index, bool force, int32_t frameCount);

    int32_t frameAt(int tag) const { return firstThumb + tag; }
    bool showsFrame(int tag, int32_t frameCount) const {
        return frameCount > 0 && frameAt(tag) >= 0 && frameAt(tag) < frameCount;
    }
    bool isMarked(int tag, int32_t frameCount) const {
        return showsFrame(tag, frameCount) && frameAt(tag) == currentFrame;
    }
    // Frames are numbered from 1 on screen.
    int32_t labelNumber(int tag) const { return frameAt(tag) + 1; }

    // A box holds the W x H thumbnail with the margin all round (room for the marker).
    static int boxWidth(int signWidth) { return signWidth + 2 * kMargin; }
    static int boxHeight(int signHeight) { return signHeight + 2 * kMargin; }
};

// One decoded frame into rows of 0x00BBGGRR pixels, `stride` pixels apart: pixel (x, y) at
// y * stride + x. A position that is not a frame of the document is drawn black.
void decodeFrameRows(const Document& doc, int64_t k, uint32_t* rows, size_t stride);

// Three thumbnails of up to 1024 x 128 cells, row by row (cell (x, y) at y * 1024 + x).
class ThumbBuffers {
  public:
    static constexpr int kColumns = 1024;
    static constexpr int kRows = 128;

    ThumbBuffers() : cells_(static_cast<size_t>(ThumbStrip::kThumbs) * kColumns * kRows, 0) {}
    void clear();
    // Decodes frames firstThumb .. firstThumb + 2; boxes past the last frame stay blank.
    void load(const Document& doc, int32_t firstThumb);
    const uint32_t* buffer(int tag) const {
        return cells_.data() + static_cast<size_t>(tag) * kColumns * kRows;
    }
    uint32_t* buffer(int tag) { return cells_.data() + static_cast<size_t>(tag) * kColumns * kRows; }

  private:
    std::vector<uint32_t> cells_;
};

// The frame preview of the range dialogs: frame k as a W x H picture (black when k is not
// a frame).
Picture showStoreFrame(const Document& doc, int64_t k);

}  // namespace glow
