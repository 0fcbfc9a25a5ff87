#pragma once
// Which controller output drives each pixel, at which chain position, in which colour order,
// and the board choices the controller data builder reads.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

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

class WiringModel {
public:
    static constexpr int kPorts = 32;
    static constexpr int kSide = 1024;
    using PortTable = std::array<WiringPort, kPorts>;

    WiringModel();

    // Clears the ports, their undo copies, the colour orders and the mask, then marks every
    // cell of a w x h sign as a wirable pixel.
    void resetForSize(int w, int h);
    // The sign size the model was last reset for (0 x 0 before the first reset).
    int sizedWidth() const { return sizedWidth_; }
    int sizedHeight() const { return sizedHeight_; }

    PortTable& ports() { return *ports_; }
    const PortTable& ports() const { return *ports_; }
    uint8_t& mask(int x, int y) { return pixelMask_[static_cast<size_t>(x) * kSide + y]; }
    uint8_t mask(int x, int y) const { return pixelMask_[static_cast<size_t>(x) * kSide + y]; }
    uint8_t& colorOrder(int x, int y) { return colorOrder_[static_cast<size_t>(x) * kSide + y]; }
    uint8_t colorOrder(int x, int y) const { return colorOrder_[static_cast<size_t>(x) * kSide + y]; }
    std::vector<uint8_t>& pixelMask() { return pixelMask_; }
    const std::vector<uint8_t>& pixelMask() const { return pixelMask_; }
    std::vector<uint8_t>& colorOrders() { return colorOrder_; }
    const std::vector<uint8_t>& colorOrders() const { return colorOrder_; }

    BoardChoices choices;

    // Undo: up to three whole copies of the port table, newest first.
    int undoDepth() const { return undoDepth_; }
    void clearUndo();

protected:
    std::unique_ptr<PortTable> ports_;
    std::array<std::unique_ptr<PortTable>, 3> undo_;
    int undoDepth_ = 0;
    std::vector<uint8_t> pixelMask_;
    std::vector<uint8_t> colorOrder_;
    int sizedWidth_ = 0;
    int sizedHeight_ = 0;
};

}  // namespace glow
