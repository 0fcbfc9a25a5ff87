#pragma once
// The preview player's rules, apart from its window: how big it opens, how long each frame
// shows, which frame comes next, and a frame of the movie in OutputStore as RGB scan lines.
// The movie is read with the document's geometry; only its count and UsedLength come from
// its own header.
#include <cstddef>
#include <cstdint>

#include "core/document/ByteStore.h"
#include "core/document/Document.h"

namespace glow {

struct PreviewLayout {
    int cellWidth = 0;   // screen pixels per sign column
    int cellHeight = 0;  // screen pixels per sign row
    int windowWidth = 0, windowHeight = 0;
    int frameWidth = 0, frameHeight = 0;      // the dark green frame
    int pictureWidth = 0, pictureHeight = 0;  // the sunken panel around the picture
};

// Small signs get 12-pixel cells, wide strips 1 x 10, the rest 3 x 3; 42 pixels of frames around.
// Where the window would be wider than mostWidth or taller than mostHeight (a small screen),
// the cells shrink by whole pixels, square cells staying square, to no less than one pixel.
PreviewLayout previewLayout(int signWidth, int signHeight, int mostWidth = 1 << 30, int mostHeight = 1 << 30);

// Milliseconds a frame stays: (100 - 10 x speed) + 1, speeds above 10 taken as 10.
int previewFrameDelay(uint8_t speed);

// Where the player reads: the offset and number of the frame to show next. A round ends
// after `count` frames or when the next frame would pass UsedLength or the store's end.
class PreviewRound {
  public:
    PreviewRound(const Geometry& g, uint32_t count, uint32_t usedLength, uint64_t storeCapacity);
    // Reads the movie's count and UsedLength from the OutputStore header.
    static PreviewRound forOutputStore(const Document& doc);

    // No frame at all to show: the player shows a blank picture.
    bool empty() const { return empty_; }
    uint64_t position() const { return position_; }
    uint32_t index() const { return index_; }
    void advance();

  private:
    bool fits(uint64_t position) const;
    uint64_t frameSize_;
    uint32_t count_;
    uint64_t end_;
    uint64_t position_ = ByteStore::kHeaderSize;
    uint32_t index_ = 0;
    bool empty_;
};

// The frame at `position` of `store` as H scan lines of W pixels, three bytes each (red,
// green, blue); planes the colour type lacks give 0. Line y starts at rgb + y * bytesPerLine.
void readPreviewFrame(const ByteStore& store, const Geometry& g, uint64_t position, uint8_t* rgb,
                      size_t bytesPerLine);

// Enlarges `height` scan lines of `width` RGB pixels by whole cells: each pixel becomes a block
// of cellWidth x cellHeight pixels of exactly its colour, so no LED bleeds into the next.
// Line y of the result starts at out + y * outBytesPerLine.
void enlargeByCells(const uint8_t* rgb, size_t bytesPerLine, int width, int height, int cellWidth,
                    int cellHeight, uint8_t* out, size_t outBytesPerLine);

}  // namespace glow
