#pragma once
// Which controller output drives each pixel, at which chain position, in which colour order,
// and the board choices the controller data builder reads.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/common/Picture.h"
#include "core/wiring/WiringPattern.h"

namespace glow {

struct WiringPort {
    static constexpr int kMaxPixels = 4096;
    uint32_t count = 0;
    std::array<uint32_t, kMaxPixels> code{};  // PixelCode = y * 1024 + x, positions 0..count-1
};

struct BoardChoices {
    static constexpr int kNone = 255;
    int mainboard = 0;      // CBMbd row, kNone when nothing is chosen
    int subBoard = 0;       // CBSubBoard row
    int colorSequence = 0;  // CSequence row = ColorOrder value
    int outputs = 1;        // OutNum Max
};

inline constexpr uint32_t pixelCode(int x, int y) {
    return static_cast<uint32_t>(y) * 1024u + static_cast<uint32_t>(x);
}
inline constexpr int codeX(uint32_t code) { return static_cast<int>(code & 0x3FF); }
inline constexpr int codeY(uint32_t code) { return static_cast<int>(code >> 10); }

// What a wiring drag did: how many cells joined the port, and whether it stopped because
// the port was full.
struct WireOutcome {
    int added = 0;
    bool portFull = false;
};

class WiringModel {
  public:
    static constexpr int kPorts = 32;
    static constexpr int kSide = 1024;
    static constexpr int kUndoLevels = 3;
    using PortTable = std::array<WiringPort, kPorts>;

    WiringModel();

    // Clears the ports, their undo copies, the colour orders and the mask, then marks every
    // cell of a w x h sign as a wirable pixel.
    void resetForSize(int w, int h);
    // The sign size the model was last reset for (0 x 0 before the first reset).
    int sizedWidth() const { return sizedWidth_; }
    int sizedHeight() const { return sizedHeight_; }

    // Writable access to the table (for the project file) drops the code index; the lookups
    // rebuild it on their next use. Read through the const overload or port() to keep it.
    // A loader that replaces the table calls clearUndo() too: older copies belong to another sign.
    PortTable& ports() {
        indexValid_ = false;
        return *ports_;
    }
    const PortTable& ports() const { return *ports_; }
    const WiringPort& port(int k) const { return (*ports_)[static_cast<size_t>(k)]; }
    // Wired positions of port k, whatever a loaded file put in its count.
    int wiredCount(int k) const;

    uint8_t& mask(int x, int y) { return pixelMask_[static_cast<size_t>(x) * kSide + y]; }
    uint8_t mask(int x, int y) const { return pixelMask_[static_cast<size_t>(x) * kSide + y]; }
    uint8_t& colorOrder(int x, int y) { return colorOrder_[static_cast<size_t>(x) * kSide + y]; }
    uint8_t colorOrder(int x, int y) const { return colorOrder_[static_cast<size_t>(x) * kSide + y]; }
    std::vector<uint8_t>& pixelMask() { return pixelMask_; }
    const std::vector<uint8_t>& pixelMask() const { return pixelMask_; }
    std::vector<uint8_t>& colorOrders() { return colorOrder_; }
    const std::vector<uint8_t>& colorOrders() const { return colorOrder_; }

    BoardChoices choices;
    // A new mainboard row: its output count and the first item of its sub-board list.
    void setMainboard(int row);

    // Lookups by cell code, answered from an index kept in step with the table.
    // FindCode: port * 4096 + position + 1 of the first port and first position holding the
    // code, 0 when it is wired nowhere.
    uint32_t findCode(uint32_t code) const;
    bool isFree(uint32_t code) const { return findCode(code) == 0; }  // IsFree
    // CanWire: a cell can join a chain when it holds a pixel and is wired nowhere yet.
    bool canWire(uint32_t code) const;

    // The rectangle operations take the two grid corners of a drag and the sign size; both
    // corners are clamped to the sign first, so no cell outside it is read or written.
    // WireRect: wires the rectangle's free pixels into `port` in the pattern's order, each
    // appended to the chain (AppendToPort), taking an undo copy first. An empty rectangle wires the single
    // cell at the end corner. Stops when the port holds 4096 pixels.
    WireOutcome wireRect(GridPoint start, GridPoint end, int pattern, int port, int w, int h);
    // ColorRect: gives every wired pixel of the rectangle the colour sequence; returns how many.
    int colorRect(GridPoint start, GridPoint end, int sequence, int w, int h);
    // DeleteRect: takes an undo copy, then removes every wired pixel of the rectangle from its chain.
    int deleteRect(GridPoint start, GridPoint end, int w, int h);
    // ToggleMaskRect: flips the mask of every unwired cell of the rectangle.
    int toggleMaskRect(GridPoint start, GridPoint end, int w, int h);
    // MovePixel: puts the wired pixel at `source` on the cell `target`, keeping its port and chain place.
    // Refused (false) unless the target is inside the sign, holds a pixel and is unwired.
    bool movePixel(GridPoint source, GridPoint target, int w, int h);

    // Wire All's From/To edits (1-based columns and rows) as the two grid corners, clamped.
    static std::pair<GridPoint, GridPoint> fromToCorners(int x1, int y1, int x2, int y2, int w, int h);

    // Undo (WiringUndo, UndoDepth): up to three whole copies of the port table, newest first;
    // pushUndo is PushWiringUndo.
    int undoDepth() const { return undoDepth_; }
    void clearUndo();
    void pushUndo();
    // Puts back the newest copy; false when there is none.
    bool undo();
    // Reset: no wiring, no undo, every colour order 0; the mask stays.
    void reset();
    // The mask of the w x h cells from a picture: 1 where red, green or blue is above 128,
    // 0 on cells beyond the picture. Then the wiring and its undo copies are cleared.
    void loadMask(const Picture& picture, int w, int h);

  private:
    void rebuildIndex() const;
    void ensureIndex() const {
        if (!indexValid_) rebuildIndex();
    }
    static GridPoint clampCorner(GridPoint p, int w, int h);
    static CellRange clampedRect(GridPoint s, GridPoint e, int w, int h);

  protected:
    std::unique_ptr<PortTable> ports_;
    std::array<std::unique_ptr<PortTable>, kUndoLevels> undo_;
    int undoDepth_ = 0;
    std::vector<uint8_t> pixelMask_;
    std::vector<uint8_t> colorOrder_;
    int sizedWidth_ = 0;
    int sizedHeight_ = 0;

  private:
    // code -> findCode answer for every cell code; valid while indexValid_.
    mutable std::vector<uint32_t> index_;
    mutable bool indexValid_ = false;
};

// The message shown when wiring stops at a full port (1-based output number).
std::string portFullMessage(int port);

}  // namespace glow
