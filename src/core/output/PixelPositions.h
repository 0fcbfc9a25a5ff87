#pragma once
// Where each sign pixel sits on the design picture: one marker record per matrix cell.
#include <cstdint>
#include <optional>
#include <vector>

namespace glow {

enum class MarkerShape : uint8_t { Ellipse = 0, Rectangle = 1 };

// What the design view can make: marker half sizes come from its up-downs (3..100) and the
// centres lie on its picture, which is at most kMaxDesignPicture pixels each way (a centre
// set with the up-downs may sit on the far edge).
inline constexpr int kMinMarkerHalf = 3;
inline constexpr int kMaxMarkerHalf = 100;
inline constexpr int kMaxDesignPicture = 8192;

struct PixelPlace {
    uint8_t placed = 0;      // 1 when the pixel has a marker
    uint8_t shape = 0;       // MarkerShape
    uint16_t halfWidth = 0;  // picture pixels
    uint8_t halfHeight = 0;
    int32_t top = 0;   // y of the marker's centre
    int32_t left = 0;  // x of the marker's centre

    bool isPlaced() const { return placed != 0; }
    // Within what the design view can make: a placed marker has half sizes of 3..100, an
    // unplaced record is empty or what Delete left of one; centres lie on the largest picture.
    bool withinDesignLimits() const;
    bool operator==(const PixelPlace&) const = default;
};

struct CellPos {
    int x = 0;
    int y = 0;
    bool operator==(const CellPos&) const = default;
};

// The W x H table of records, indexed [x][y].
class PixelPositions {
  public:
    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Cells that exist in both sizes keep their records; new cells start all zero.
    void resize(int w, int h);

    PixelPlace& at(int x, int y) { return places_[index(x, y)]; }
    const PixelPlace& at(int x, int y) const { return places_[index(x, y)]; }

    // False when any record, placed or not, has exactly this centre: an unplaced record sits
    // at (0, 0), so that point stays taken while any pixel is unplaced.
    bool positionFree(int left, int top) const;
    // The first unplaced record, rows top to bottom and each row left to right.
    std::optional<CellPos> firstUnplaced() const;
    // Removes the marker; the shape choice stays.
    void deletePlace(int x, int y);
    void clearAll();

  private:
    size_t index(int x, int y) const { return static_cast<size_t>(x) * height_ + y; }
    int width_ = 0;
    int height_ = 0;
    std::vector<PixelPlace> places_;
};

}  // namespace glow
