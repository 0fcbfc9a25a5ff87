#pragma once
// Where the wiring editor draws and hits: cells of `cell` image pixels from the top-left, the
// sign's pixels as circles inside them, chains through the cell centres, the marks over a
// cell, and which cells an area of the image shows. Pure geometry: the window paints what
// these give and tests check them without a window.
#include <algorithm>

#include "core/wiring/WiringPattern.h"

namespace glow {

// A rectangle of image pixels, right and bottom exclusive (the corners the drawing takes).
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PixelRect&) const = default;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool intersects(const PixelRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    PixelRect inset(int d) const { return {left + d, top + d, right - d, bottom - d}; }
};

class WiringGrid {
  public:
    WiringGrid(int cell, int signWidth, int signHeight)
        : cell_(std::max(cell, 1)), width_(std::max(signWidth, 0)), height_(std::max(signHeight, 0)) {}

    int cell() const { return cell_; }
    // The picture: W x cell + 20 by H x cell + 20 pixels.
    int imageWidth() const { return width_ * cell_ + 20; }
    int imageHeight() const { return height_ * cell_ + 20; }

    PixelRect cellRect(int x, int y) const {
        return {x * cell_, y * cell_, (x + 1) * cell_, (y + 1) * cell_};
    }
    // The pixel's circle, 4 pixels inside its cell.
    PixelRect circleRect(int x, int y) const { return cellRect(x, y).inset(4); }
    GridPoint centre(int x, int y) const { return {x * cell_ + cell_ / 2, y * cell_ + cell_ / 2}; }
    // Width of the chain lines and of the plus on a port's first pixel.
    int chainWidth() const { return (cell_ - 6) / 4 + 1; }

    // The cell under an image point; left of or above the picture gives -1, -2, ...
    GridPoint cellAt(int px, int py) const { return {floorDiv(px, cell_), floorDiv(py, cell_)}; }
    // The top-left pixel of the cell under an image point.
    GridPoint cornerAt(int px, int py) const {
        const GridPoint c = cellAt(px, py);
        return {c.x * cell_, c.y * cell_};
    }
    bool inSign(GridPoint c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }

    // The sign's cells an area of the picture touches (empty when it touches none).
    CellRange visibleCells(const PixelRect& area) const {
        if (area.right <= area.left || area.bottom <= area.top) return {};
        return {std::max(0, floorDiv(area.left, cell_)), std::max(0, floorDiv(area.top, cell_)),
                std::min(width_ - 1, floorDiv(area.right - 1, cell_)),
                std::min(height_ - 1, floorDiv(area.bottom - 1, cell_))};
    }

    // The Move tool's cross over a cell: the two diagonals, each from `from` to `to`.
    struct Line {
        GridPoint from, to;
    };
    Line crossDown(int x, int y) const {
        const GridPoint o = centre(x, y);
        const int h = cell_ / 2;
        return {{o.x - h + 1, o.y - h + 1}, {o.x + h - 1, o.y + h - 1}};
    }
    Line crossUp(int x, int y) const {
        const GridPoint o = centre(x, y);
        const int h = cell_ / 2;
        return {{o.x - h + 1, o.y + h - 1}, {o.x + h - 1, o.y - h + 1}};
    }
    // The plus on a port's first pixel: its horizontal and vertical bars.
    Line plusAcross(int x, int y) const {
        const GridPoint o = centre(x, y);
        const int h = cell_ / 2;
        return {{o.x - h + 1, o.y}, {o.x + h - 1, o.y}};
    }
    Line plusDown(int x, int y) const {
        const GridPoint o = centre(x, y);
        const int h = cell_ / 2;
        return {{o.x, o.y - h + 1}, {o.x, o.y + h - 1}};
    }

    // The colour mark of the Color tool: a box and three patches left to right, centred.
    PixelRect markBox(int x, int y) const {
        const GridPoint o = centre(x, y);
        return {o.x - 8, o.y - 3, o.x + 8, o.y + 3};
    }
    PixelRect markPatch(int x, int y, int i) const {
        const GridPoint o = centre(x, y);
        static constexpr int kLeft[3] = {-7, -2, 3}, kRight[3] = {-2, 2, 7};
        return {o.x + kLeft[i], o.y - 2, o.x + kRight[i], o.y + 2};
    }

  private:
    int cell_;
    int width_;
    int height_;
};

}  // namespace glow
