#pragma once
// The run view: plays the preview movie in OutputStore on the design picture, painting every
// placed marker in its pixel's colour, frame by frame.
#include <cstdint>
#include <vector>

#include "core/common/Picture.h"
#include "core/document/ByteStore.h"
#include "core/document/Document.h"
#include "core/output/PixelPositions.h"

namespace glow {

// Milliseconds between frames: 205 - 20 x speed + 1, with the speed byte taken as 1..10 so a
// damaged header can neither stall nor race the loop (1 -> 186, 9 -> 26, 10 -> 6).
int runDelayMs(int speedByte);

// Paints one filled marker. The 3-pixel outline of the figure spans one pixel beyond
// (left - halfWidth, top - halfHeight)..(left + halfWidth, top + halfHeight) on every side.
void fillMarker(Picture& target, const PixelPlace& place, uint32_t color);

// Paints the placed marker of every cell in the colour of one frame. `planes` points at the
// frame's first plane (just past its two prefix bytes); cells are read x outer, y inner, and a
// plane the colour type lacks counts as 0. Cells outside `positions` are not drawn.
void drawRunFrame(const uint8_t* planes, const Geometry& g, const PixelPositions& positions, Picture& target);

// The largest picture the movie plays on, each way: room for a marker of the largest size
// centred on the far edge of the largest design picture.
inline constexpr int kMaxRunCanvas = kMaxDesignPicture + kMaxMarkerHalf + 2;

// The markers of one layout made ready to paint frame after frame, painting exactly what
// drawRunFrame paints. Markers that do not overlap are painted in the order of the picture's
// rows, so neighbours share their lines in memory; when any overlap, the order stays as the
// layout gives it (x outer, y inner), since the later marker must win.
class RunFramePainter {
  public:
    RunFramePainter() = default;
    RunFramePainter(const Geometry& g, const PixelPositions& positions, int canvasWidth, int canvasHeight);

    void draw(const uint8_t* planes, Picture& target) const;
    bool ready() const { return ready_; }
    bool fits(const Geometry& g, const Picture& target) const {
        return ready_ && g == geometry_ && target.width == width_ && target.height == height_;
    }

  private:
    struct Marker {
        uint32_t cell;   // x * H + y in a plane
        int top, left;   // the centre
        uint32_t stamp;  // into stamps_
    };
    Geometry geometry_;
    int width_ = 0, height_ = 0;
    std::vector<Marker> markers_;
    std::vector<std::vector<int>> stamps_;  // half widths of each row, per marker size and shape
    // Markers apart: runs of markers whose centres share a row, painted a picture row at a
    // time across the run. Markers overlapping: none, each marker is painted in turn.
    struct RowRun {
        size_t begin, end;
        int halfRows;  // the tallest marker's rows above (and below) the centre row
    };
    std::vector<RowRun> rows_;
    bool ready_ = false;
};

// The picture the movie plays on: a copy of the design picture, or, without one, a black
// picture just large enough for the placed markers; never more than kMaxRunCanvas each way,
// whatever the layout holds (markers beyond are clipped).
Picture runCanvas(const Picture& design, const PixelPositions& positions);

// The read position through the movie and the frame counter: after the last frame (the used
// length reached or the header's frame count shown) it starts again from the first.
class RunSequence {
  public:
    // Takes frame count, used length and speed from the store header; starts at frame 0.
    void start(const ByteStore& store);
    // Readies the layout for painting on a canvas of this size; frames drawn with this
    // geometry and canvas then go through the ready markers.
    void prepare(const Geometry& g, const PixelPositions& positions, const Picture& canvas);
    // Draws the frame at the read position and moves on. Returns the index of that frame.
    uint32_t drawNext(const ByteStore& store, const Geometry& g, const PixelPositions& positions,
                      Picture& target);
    int delayMs() const { return runDelayMs(speed_); }
    uint64_t readPosition() const { return pos_; }

  private:
    RunFramePainter painter_;
    uint64_t pos_ = ByteStore::kHeaderSize;
    uint32_t shown_ = 0;
    uint32_t count_ = 0;
    uint32_t used_ = 0;
    uint8_t speed_ = 0;
};

}  // namespace glow
