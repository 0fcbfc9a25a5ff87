/*
 * Keeps, for a 1024 x 1024 cell grid, the chains of cell codes each output drives, the pixel mask,
 * the per-cell colour orders, a code-to-chain index and three undo copies of the port table. Every
 * rectangle edit clamps both corners to the sign and asks the index whether a cell is wired.
 * Wiring and deleting save the table with pushUndo first. wireRect updates index entries one by
 * one, while deletes, moves, undo and resets rebuild the whole index from the table. Cell arrays
 * are stored column by column, at x * 1024 + y.
 */
#include "core/wiring/WiringModel.h"

#include <algorithm>
#include <utility>

#include "core/wiring/WiringBoards.h"

namespace glow {

namespace {

// 1024 * 1024 = 1048576, which is both the number of cells and one past the largest code pixelCode
// gives for x and y below 1024.
constexpr size_t kCells = static_cast<size_t>(WiringModel::kSide) * WiringModel::kSide;

// In place: a temporary table would put half a megabyte on the stack.
void clearTable(WiringModel::PortTable& table) {
    for (auto& p : table) {
        p.count = 0;
        p.code.fill(0);
    }
}

// The +1 leaves 0 free to mean "unwired": port 2, position 5 gives 2 * 4096 + 5 + 1 = 8198, and
// port 0, position 0 gives 1.
uint32_t indexEntry(int port, int position) {
    return static_cast<uint32_t>(port) * WiringPort::kMaxPixels + static_cast<uint32_t>(position) + 1;
}

}  // namespace

std::string portFullMessage(int port) {
    return "Output " + std::to_string(port) + " is full: an output drives at most " +
           std::to_string(WiringPort::kMaxPixels) + " pixels.";
}

// The index starts all zero and marked valid, matching the empty table. The undo tables are
// allocated here, so pushUndo and undo later only move pointers and copy into tables that already
// exist.
WiringModel::WiringModel()
    : ports_(std::make_unique<PortTable>()),
      pixelMask_(kCells, 0),
      colorOrder_(kCells, 0),
      index_(kCells, 0),
      indexValid_(true) {
    for (auto& u : undo_) u = std::make_unique<PortTable>();
}

int WiringModel::wiredCount(int k) const {
    // A loaded count above 4096 is cut to 4096, so loops driven by it never run past the end of
    // the code array.
    return static_cast<int>(std::min<uint32_t>(port(k).count, WiringPort::kMaxPixels));
}

void WiringModel::clearUndo() {
    for (auto& u : undo_) clearTable(*u);
    undoDepth_ = 0;
}

void WiringModel::resetForSize(int w, int h) {
    clearTable(*ports_);
    clearUndo();
    std::fill(colorOrder_.begin(), colorOrder_.end(), 0);
    std::fill(pixelMask_.begin(), pixelMask_.end(), 0);
    w = std::clamp(w, 0, kSide);
    h = std::clamp(h, 0, kSide);
    // Column x owns entries x * 1024 .. x * 1024 + 1023. For w = 3 and h = 2 the ones land at 0,
    // 1, 1024, 1025, 2048 and 2049.
    for (int x = 0; x < w; ++x)
        std::fill_n(pixelMask_.begin() + static_cast<size_t>(x) * kSide, h, uint8_t{1});
    sizedWidth_ = w;
    sizedHeight_ = h;
    rebuildIndex();
}

// The output count changes only for a row isMainboardRow accepts; the sub-board goes back to 0 in
// every case.
void WiringModel::setMainboard(int row) {
    choices.mainboard = row;
    if (isMainboardRow(row)) choices.outputs = mainboardOutputs(row);
    choices.subBoard = 0;
}

void WiringModel::rebuildIndex() const {
    std::fill(index_.begin(), index_.end(), 0);
    for (int k = 0; k < kPorts; ++k) {
        const WiringPort& p = port(k);
        const int n = wiredCount(k);
        for (int pos = 0; pos < n; ++pos) {
            const uint32_t code = p.code[static_cast<size_t>(pos)];
            // Later duplicates (only a hand-made file has them) leave the first answer standing.
            if (code < kCells && index_[code] == 0) index_[code] = indexEntry(k, pos);
        }
    }
    indexValid_ = true;
}

uint32_t WiringModel::findCode(uint32_t code) const {
    // Such a code is answered with 0 without touching the index, so isFree reports it free;
    // canWire rejects it on its own check.
    if (code >= kCells) return 0;
    ensureIndex();
    return index_[code];
}

bool WiringModel::canWire(uint32_t code) const {
    if (code >= kCells) return false;
    return pixelMask_[static_cast<size_t>(codeX(code)) * kSide + codeY(code)] != 0 && isFree(code);
}

GridPoint WiringModel::clampCorner(GridPoint p, int w, int h) {
    // Corners lie on grid lines, so they are clamped to 0..w, not to 0..w-1. With w = 10, x = 15
    // becomes 10.
    return {std::clamp(p.x, 0, std::clamp(w, 0, kSide)), std::clamp(p.y, 0, std::clamp(h, 0, kSide))};
}

CellRange WiringModel::clampedRect(GridPoint s, GridPoint e, int w, int h) {
    return rectBetween(clampCorner(s, w, h), clampCorner(e, w, h));
}

std::pair<GridPoint, GridPoint> WiringModel::fromToCorners(int x1, int y1, int x2, int y2, int w, int h) {
    // From column 1, row 1 to column 10, row 5 gives the corners (0,0) and (10,5), whose
    // rectBetween covers cells 0..9 by 0..4.
    return {clampCorner({x1 - 1, y1 - 1}, w, h), clampCorner({x2, y2}, w, h)};
}

WireOutcome WiringModel::wireRect(GridPoint start, GridPoint end, int pattern, int portIndex, int w, int h) {
    pushUndo();
    // The append lambda writes index entries directly, and those writes stay correct only if the
    // index was valid to begin with.
    ensureIndex();
    WireOutcome out;
    if (portIndex < 0 || portIndex >= kPorts) return out;
    const GridPoint s = clampCorner(start, w, h);
    const GridPoint e = clampCorner(end, w, h);
    WiringPort& p = (*ports_)[static_cast<size_t>(portIndex)];
    // This bounds p.code[p.count++] below even when a loaded count was too large.
    p.count = std::min<uint32_t>(p.count, WiringPort::kMaxPixels);
    auto append = [&](int x, int y) {
        if (out.portFull) return;
        const uint32_t code = pixelCode(x, y);
        // canWire sees the entries earlier appends wrote, so a cell already taken in this drag, or
        // by any port, is skipped.
        if (!canWire(code)) return;
        if (p.count >= WiringPort::kMaxPixels) {
            out.portFull = true;
            return;
        }
        index_[code] = indexEntry(portIndex, static_cast<int>(p.count));
        p.code[p.count++] = code;
        ++out.added;
    };
    const CellRange r = rectBetween(s, e);
    // The rectangle is empty when the corners share a column line or a row line. For s = e =
    // (3,4), the cell (3,4) is wired if it lies inside the sign.
    if (r.empty()) {
        if (e.x < w && e.y < h) append(e.x, e.y);
    } else {
        visitPattern(pattern, dragClassOf(s, e), r, append);
    }
    return out;
}

int WiringModel::colorRect(GridPoint start, GridPoint end, int sequence, int w, int h) {
    const CellRange r = clampedRect(start, end, w, h);
    int n = 0;
    for (int x = r.x0; x <= r.x1; ++x)
        for (int y = r.y0; y <= r.y1; ++y)
            if (findCode(pixelCode(x, y)) != 0) {
                // Only the low 8 bits of the sequence are kept. The colour stays on the cell and
                // is not cleared when the pixel is later deleted.
                colorOrder(x, y) = static_cast<uint8_t>(sequence);
                ++n;
            }
    return n;
}

int WiringModel::deleteRect(GridPoint start, GridPoint end, int w, int h) {
    pushUndo();
    const CellRange r = clampedRect(start, end, w, h);
    // Mark first, then close the gaps of each port once: removing a set of positions gives
    // the same chains in whatever order they are taken out.
    std::array<std::vector<bool>, kPorts> doomed;
    // Flag vectors are allocated only for ports that lose a pixel, each holding 4096 entries.
    int removed = 0;
    for (int x = r.x0; x <= r.x1; ++x)
        for (int y = r.y0; y <= r.y1; ++y) {
            const uint32_t f = findCode(pixelCode(x, y));
            if (f == 0) continue;
            // Undoes indexEntry: f = 8198 gives port 8197 / 4096 = 2 and position 8197 % 4096 = 5.
            const size_t k = (f - 1) / WiringPort::kMaxPixels;
            if (doomed[k].empty()) doomed[k].assign(WiringPort::kMaxPixels, false);
            doomed[k][(f - 1) % WiringPort::kMaxPixels] = true;
            ++removed;
        }
    if (removed == 0) return 0;
    for (int k = 0; k < kPorts; ++k) {
        if (doomed[static_cast<size_t>(k)].empty()) continue;
        WiringPort& p = (*ports_)[static_cast<size_t>(k)];
        const int n = wiredCount(k);
        int keep = 0;
        // The compaction keeps the chain order: [a, b, c, d] with b and c flagged becomes [a, d].
        for (int pos = 0; pos < n; ++pos)
            if (!doomed[static_cast<size_t>(k)][static_cast<size_t>(pos)])
                p.code[static_cast<size_t>(keep++)] = p.code[static_cast<size_t>(pos)];
        // Zeroing the tail makes positions beyond the count look like a cleared table.
        std::fill(p.code.begin() + keep, p.code.end(), 0u);
        p.count = static_cast<uint32_t>(keep);
    }
    // Every position after a removed one has moved down, so the index is rebuilt from scratch.
    rebuildIndex();
    return removed;
}

int WiringModel::toggleMaskRect(GridPoint start, GridPoint end, int w, int h) {
    const CellRange r = clampedRect(start, end, w, h);
    int n = 0;
    for (int x = r.x0; x <= r.x1; ++x)
        for (int y = r.y0; y <= r.y1; ++y)
            if (isFree(pixelCode(x, y))) {
                // Only unwired cells flip, so a wired pixel never loses its mask bit. No undo copy
                // is taken.
                mask(x, y) ^= 1;
                ++n;
            }
    return n;
}

bool WiringModel::movePixel(GridPoint source, GridPoint target, int w, int h) {
    auto inside = [&](GridPoint c) {
        return c.x >= 0 && c.y >= 0 && c.x < std::min(w, kSide) && c.y < std::min(h, kSide);
    };
    if (!inside(target) || !inside(source)) return false;
    // When target equals source, the cell is wired by the source itself, so canWire refuses it.
    if (!canWire(pixelCode(target.x, target.y))) return false;
    const uint32_t f = findCode(pixelCode(source.x, source.y));
    if (f == 0) return false;
    (*ports_)[(f - 1) / WiringPort::kMaxPixels].code[(f - 1) % WiringPort::kMaxPixels] =
        pixelCode(target.x, target.y);
    rebuildIndex();
    return true;
}

void WiringModel::pushUndo() {
    // The slots rotate and the oldest table is reused: [A, B, C] becomes [copy of current, A, B].
    std::unique_ptr<PortTable> oldest = std::move(undo_[kUndoLevels - 1]);
    for (int i = kUndoLevels - 1; i > 0; --i)
        undo_[static_cast<size_t>(i)] = std::move(undo_[static_cast<size_t>(i - 1)]);
    *oldest = *ports_;
    undo_[0] = std::move(oldest);
    if (undoDepth_ < kUndoLevels) ++undoDepth_;
}

bool WiringModel::undo() {
    if (undoDepth_ <= 0) return false;
    // With current X and slots [A, B, C], this leaves current A and slots [B, C, cleared]. X is
    // dropped and its table reused.
    std::swap(ports_, undo_[0]);
    std::unique_ptr<PortTable> dropped = std::move(undo_[0]);
    for (int i = 0; i < kUndoLevels - 1; ++i)
        undo_[static_cast<size_t>(i)] = std::move(undo_[static_cast<size_t>(i + 1)]);
    clearTable(*dropped);
    undo_[kUndoLevels - 1] = std::move(dropped);
    --undoDepth_;
    rebuildIndex();
    return true;
}

void WiringModel::reset() {
    std::fill(colorOrder_.begin(), colorOrder_.end(), 0);
    clearTable(*ports_);
    clearUndo();
    rebuildIndex();
}

void WiringModel::loadMask(const Picture& picture, int w, int h) {
    w = std::clamp(w, 0, kSide);
    h = std::clamp(h, 0, kSide);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            uint8_t bit = 0;
            if (x < picture.width && y < picture.height) {
                const uint32_t c = picture.at(x, y);
                // Each of the low three bytes must exceed 128. 0x00808080 gives 0, while
                // 0x00008100 gives 1. Cells beyond w x h keep their mask.
                bit = (c & 0xFF) > 128 || ((c >> 8) & 0xFF) > 128 || ((c >> 16) & 0xFF) > 128;
            }
            mask(x, y) = bit;
        }
    clearTable(*ports_);
    clearUndo();
    rebuildIndex();
}

}  // namespace glow
