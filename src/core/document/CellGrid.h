#pragma once
// A 1024 x 1024 grid of 32-bit colour cells, cell (x, y) at index x * 1024 + y:
// the shape of WorkFrame, SelectionCopy and FloatingSelection.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/common/Color.h"

namespace glow {

class CellGrid {
  public:
    static constexpr int kSide = 1024;
    static constexpr int kCells = kSide * kSide;

    CellGrid() : cells_(kCells, 0) {}

    // Unchecked: the caller keeps 0 <= x, y < 1024.
    Color at(int x, int y) const { return cells_[static_cast<size_t>(x) * kSide + y]; }
    Color& at(int x, int y) { return cells_[static_cast<size_t>(x) * kSide + y]; }
    Color* column(int x) { return cells_.data() + static_cast<size_t>(x) * kSide; }
    const Color* column(int x) const { return cells_.data() + static_cast<size_t>(x) * kSide; }
    static bool inside(int x, int y) { return x >= 0 && y >= 0 && x < kSide && y < kSide; }
    void clear() { std::fill(cells_.begin(), cells_.end(), 0u); }
    Color* data() { return cells_.data(); }
    const Color* data() const { return cells_.data(); }

  private:
    std::vector<Color> cells_;
};

}  // namespace glow
