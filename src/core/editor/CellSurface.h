#pragma once
// A writable view of a column-major cell grid limited to the sign's bounds, with the way a
// drawn value combines with the cell under it. The main canvas, the custom transition editor
// and the sign editors' image mode draw through it, so every tool clips the same way.
#include <algorithm>
#include <cstdint>

#include "core/common/Color.h"
#include "core/document/CellGrid.h"

namespace glow {

// Set overwrites; Or and Xor mix the bits in; SkipZero overwrites with every value but 0, so
// black drawn over a cell leaves it as it was (a stamp whose background shows through).
enum class Combine : uint8_t { Set, Or, Xor, SkipZero };

template <typename Cell>
class CellSurface {
  public:
    // `cells` holds column x at x * stride; only 0 <= x < width, 0 <= y < height are touched.
    CellSurface(Cell* cells, int stride, int width, int height, Combine mode = Combine::Set)
        : cells_(cells),
          stride_(stride),
          width_(std::clamp(width, 0, stride)),
          height_(std::clamp(height, 0, stride)),
          mode_(mode) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Combine mode() const { return mode_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Checked: a cell outside the bounds is ignored.
    void put(int x, int y, Cell v) {
        if (!contains(x, y)) return;
        Cell& c = cells_[static_cast<size_t>(x) * stride_ + y];
        switch (mode_) {
            case Combine::Set:
                c = v;
                break;
            case Combine::Or:
                c = static_cast<Cell>(c | v);
                break;
            case Combine::Xor:
                c = static_cast<Cell>(c ^ v);
                break;
            case Combine::SkipZero:
                if (v != Cell{}) c = v;
                break;
        }
    }
    // Checked: 0 outside the bounds.
    Cell get(int x, int y) const {
        return contains(x, y) ? cells_[static_cast<size_t>(x) * stride_ + y] : Cell{};
    }

  private:
    Cell* cells_;
    int stride_;
    int width_;
    int height_;
    Combine mode_;
};

using FrameSurface = CellSurface<Color>;

// WorkFrame-shaped grids limited to a sign of width x height cells.
inline FrameSurface surfaceOf(CellGrid& grid, int width, int height, Combine mode = Combine::Set) {
    return FrameSurface(grid.data(), CellGrid::kSide, width, height, mode);
}

}  // namespace glow
