#pragma once
// The design view's model: the placement table, the installation picture it refers to, and
// the rules of placing, moving and editing markers with the mouse.
#include <cstdint>

#include "core/common/Picture.h"
#include "core/output/PixelPositions.h"

namespace glow {

enum class DesignMode { Place, Edit, ShowNum };

// What a new marker gets: the shape buttons and the width/height up-downs.
struct MarkerStyle {
    MarkerShape shape = MarkerShape::Ellipse;
    uint16_t halfWidth = 5;
    uint8_t halfHeight = 5;
};

// Lives as long as the program: closing the design view keeps the layout and the picture.
struct DesignLayout {
    PixelPositions positions;
    Picture picture;  // empty until a picture is loaded
};

// Snaps a coordinate down onto the grid (a grid of 1 or less leaves it as it is).
constexpr int snapToGrid(int v, int grid) { return grid > 1 ? v - v % grid : v; }

class DesignEditor {
  public:
    explicit DesignEditor(PixelPositions& positions) : positions_(positions) {}

    DesignMode mode = DesignMode::Place;
    CellPos selected;  // SelectedPlace
    int xGrid = 1;
    int yGrid = 1;
    MarkerStyle style;

    PixelPositions& positions() { return positions_; }
    const PixelPositions& positions() const { return positions_; }

    // A click on the picture: in Place mode the next unplaced pixel gets a marker there, in
    // Edit mode the selected pixel's marker moves there. The point is snapped to the grid;
    // a point another record already has is refused. Returns whether a record changed.
    bool clickAt(int x, int y);
    // The first unplaced pixel becomes the selection; with all placed it stays.
    void gotoFirstUnplaced();
    // Keeps the selection inside the table after it was resized.
    void clampSelection();

    bool selectedIsPlaced() const;
    PixelPlace& selectedPlace() { return positions_.at(selected.x, selected.y); }

  private:
    PixelPositions& positions_;
};

}  // namespace glow
