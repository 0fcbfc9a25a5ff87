#pragma once
// Scrolling text: one line of text, rasterised by the window into a strip SignHeight rows
// high, copied once into colour planes and then shifted across the sign frame by frame,
// entering at one edge and leaving at the other.
#include <array>
#include <cstdint>
#include <vector>

#include "core/common/Color.h"
#include "core/common/Picture.h"
#include "core/common/Result.h"
#include "core/document/Document.h"

namespace glow {

inline constexpr int kMoveStripWidth = 2000;     // the preview strip's columns
inline constexpr int kMovePlaneColumns = 10001;  // the widest text the colour planes hold
inline constexpr int kMovePlaneRows = 128;       // the highest sign

enum class ScrollDirection { Left, Right };
enum class ContourMode { Disable, TextColor, Black };

// Every position of the text is held for `hold` frames; the text moves `step` columns a position.
struct ScrollSpeed {
    int hold = 1;
    int step = 1;
};
// "1/4", "1/3", "1/2", "1", "2", "3", "4"
inline constexpr std::array<ScrollSpeed, 7> kScrollSpeeds{
    {{4, 1}, {3, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}};
// The speed of a list item; an item outside the list counts as "1".
ScrollSpeed scrollSpeed(int item);

// Smoothed glyph edges in the first textWidth columns: a pixel that is neither the text nor
// the background colour becomes black or the text colour ("Disable" leaves them).
void correctContour(Picture& strip, int textWidth, Color textColor, Color backColor, ContourMode mode);

// The text's pixels as three byte planes, column by column.
class MoveTextPlanes {
  public:
    // Columns 0..textWidth - 1 and rows 0..rows - 1 of the strip; a text wider than the strip
    // or the planes is cut to them, rows beyond the strip or the planes read as black.
    void render(const Picture& strip, int textWidth, int rows);
    int width() const { return width_; }
    int rows() const { return rows_; }
    // Plane 0 red, 1 green, 2 blue: `rows()` bytes of column x.
    const uint8_t* column(int plane, int x) const {
        return planes_[static_cast<size_t>(plane)].data() + static_cast<size_t>(x) * rows_;
    }

  private:
    int width_ = 0;
    int rows_ = 0;
    std::array<std::vector<uint8_t>, 3> planes_;
};

// One run of the text across a sign W columns wide.
struct ScrollRun {
    ScrollSpeed speed;
    ScrollDirection direction = ScrollDirection::Left;
    int textWidth = 0;
    int signWidth = 0;

    // The run has count() + 1 frames. "Left" starts with the text's first column in the
    // sign's last column and ends with the whole text gone, at every speed; "Right" shows the
    // same positions in reverse order.
    uint32_t count() const;
    // The text column shown in sign column j of frame k (outside 0..textWidth - 1: black).
    int64_t textColumn(uint32_t k, int j) const;
};

// Frame k of the run into frame `slot` of a store; the prefix bytes stay as they are.
void writeScrollFrame(const MoveTextPlanes& planes, const ScrollRun& run, uint32_t k, ByteStore& store,
                      const Geometry& g, uint32_t slot);

// Apply: the run's count + 1 frames appended after the last frame, which becomes current.
// Refused with the store's message, nothing written, when they do not all fit.
Status appendScrollText(Document& doc, const MoveTextPlanes& planes, ScrollSpeed speed,
                        ScrollDirection direction);
// Demo: the same frames as a preview movie in OutputStore (its first 10,000,001 bytes
// emptied first); refused with the store's message, OutputStore untouched, when they do not fit.
Status buildScrollDemo(Document& doc, const MoveTextPlanes& planes, ScrollSpeed speed,
                       ScrollDirection direction);

}  // namespace glow
