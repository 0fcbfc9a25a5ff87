/*
 * Carries out mouse placement on the shared PixelPositions table: a click is snapped to the grid,
 * checked against every existing centre, then written into the selected record with the current
 * marker style.
 */
#include "core/output/DesignLayout.h"

#include <algorithm>

namespace glow {

bool DesignEditor::clickAt(int x, int y) {
    if (mode == DesignMode::ShowNum) return false;
    const int left = snapToGrid(x, xGrid), top = snapToGrid(y, yGrid);
    // Checked before Place mode moves the selection, so a refused click leaves the selection where
    // it was.
    if (!positions_.positionFree(left, top)) return false;
    if (mode == DesignMode::Place) gotoFirstUnplaced();
    // Guards an empty table or a selection left outside it.
    if (!positions_.contains(selected.x, selected.y)) return false;
    PixelPlace& p = selectedPlace();
    p.placed = 1;
    p.shape = static_cast<uint8_t>(style.shape);
    p.halfWidth = style.halfWidth;
    p.halfHeight = style.halfHeight;
    p.left = left;
    p.top = top;
    return true;
}

void DesignEditor::gotoFirstUnplaced() {
    if (auto cell = positions_.firstUnplaced()) selected = *cell;
}

void DesignEditor::clampSelection() {
    selected.x = std::clamp(selected.x, 0, std::max(positions_.width() - 1, 0));
    selected.y = std::clamp(selected.y, 0, std::max(positions_.height() - 1, 0));
}

bool DesignEditor::selectedIsPlaced() const {
    return positions_.contains(selected.x, selected.y) && positions_.at(selected.x, selected.y).isPlaced();
}

}  // namespace glow
