/*
 * Sets up and resets the wiring model. The port table and its three undo copies live on the heap.
 * The mask and colour-order grids hold kSide × kSide bytes, indexed x * kSide + y.
 */
#include "core/output/WiringModel.h"

#include <algorithm>

namespace glow {

WiringModel::WiringModel()
    : ports_(std::make_unique<PortTable>()),
      pixelMask_(static_cast<size_t>(kSide) * kSide, 0),
      colorOrder_(static_cast<size_t>(kSide) * kSide, 0) {
    for (auto& u : undo_) u = std::make_unique<PortTable>();
}

void WiringModel::clearUndo() {
    for (auto& u : undo_) *u = PortTable{};
    undoDepth_ = 0;
}

void WiringModel::resetForSize(int w, int h) {
    *ports_ = PortTable{};
    clearUndo();
    std::fill(colorOrder_.begin(), colorOrder_.end(), 0);
    std::fill(pixelMask_.begin(), pixelMask_.end(), 0);
    w = std::clamp(w, 0, kSide);
    h = std::clamp(h, 0, kSide);
    // Storage runs column by column, so each column x below the clamped w gets its first h cells
    // marked.
    for (int x = 0; x < w; ++x)
        std::fill_n(pixelMask_.begin() + static_cast<size_t>(x) * kSide, h, uint8_t{1});
    sizedWidth_ = w;
    sizedHeight_ = h;
}

}  // namespace glow
