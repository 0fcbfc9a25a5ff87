/*
 * Turns outside pictures into cells and runs the floating block's life. lift moves cells from the
 * frame into the floating grid and zeroes them there; moveBy shifts the position in cells; settle
 * writes them back through a surface clipped to the sign and marks nothing as floating. Cut and
 * Copy fill the clipboard grid and record its size in clip_, which bounds what paste brings back
 * at the top-left cell. kind_ decides each call: a selection lands with Set, a text with
 * textCombine_, and most popup commands act only on a selection.
 */
#include "core/editor/FloatingBlock.h"

#include <algorithm>

#include "core/document/ColorType.h"

namespace glow {

namespace {
// Pixels are compared after masking with 0xFFFFFF, so their top byte never counts.
constexpr uint32_t kWhitePixel = 0xFFFFFF;
constexpr uint32_t kTextPixel = 0x0000FF;  // the text dialog draws in pure red
}  // namespace

CellSize textStampCells(const Picture& picture, Color fore, Color back, CellGrid& stamp) {
    // Both stay -1 for an all-white picture, giving a 0 x 0 stamp; a last non-white pixel at (4,
    // 2) gives a 5 x 3 stamp.
    int lastX = -1, lastY = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if ((picture.at(x, y) & 0xFFFFFF) != kWhitePixel) {
                lastX = std::max(lastX, x);
                lastY = std::max(lastY, y);
            }
    const CellSize size{std::min(lastX + 1, CellGrid::kSide), std::min(lastY + 1, CellGrid::kSide)};
    for (int x = 0; x < size.width; ++x)
        for (int y = 0; y < size.height; ++y)
            stamp.at(x, y) = (picture.at(x, y) & 0xFFFFFF) == kTextPixel ? fore : back;
    return size;
}

void convertPicture(const Picture& picture, int colorType, int width, int height, CellGrid& work) {
    // One plane keeps red in the low byte, two add green in bits 8..15, three add blue in bits
    // 16..23.
    const int p = planesFor(colorType);
    const bool onOff = isOnOffType(colorType);
    width = std::clamp(width, 0, CellGrid::kSide);
    height = std::clamp(height, 0, CellGrid::kSide);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            // Cells past the picture's edges stay 0.
            Color c = 0;
            if (x < picture.width && y < picture.height) {
                const uint32_t px = picture.at(x, y);
                // On/off signs keep every channel fully on or off, as for every outside picture.
                auto channel = [onOff](uint8_t v) -> Color { return onOff ? onOffThreshold(v) : v; };
                c = channel(redOf(px));
                if (p >= 2) c |= channel(greenOf(px)) << 8;
                if (p == 3) c |= channel(blueOf(px)) << 16;
            }
            work.at(x, y) = c;
        }
}

Picture stretchPicture(const Picture& picture, int width, int height) {
    if (picture.empty() || width <= 0 || height <= 0) return Picture();
    Picture out(width, height);
    for (int y = 0; y < height; ++y) {
        // Nearest pixel by integer division, done in 64 bits so the product cannot overflow; a
        // 10-row picture stretched to 4 rows takes rows 0, 2, 5 and 7.
        const int sy = static_cast<int>(static_cast<int64_t>(y) * picture.height / height);
        for (int x = 0; x < width; ++x)
            out.at(x, y) = picture.at(static_cast<int>(static_cast<int64_t>(x) * picture.width / width), sy);
    }
    return out;
}

void FloatingBlock::lift(CanvasPoint a, CanvasPoint b, int zoom, int width, int height) {
    // Whatever floated is written back first, so the cells read below include it.
    settle(width, height);
    // Clipping to the sign means a drag past an edge lifts only the part that lies on the sign.
    a = clipPoint(a, zoom, width, height);
    b = clipPoint(b, zoom, width, height);
    const auto cells = rectCellsFromCorners(a, b, zoom);
    if (!cells) return;
    x_ = cells->x0;
    y_ = cells->y0;
    w_ = cells->x1 - cells->x0 + 1;
    h_ = cells->y1 - cells->y0 + 1;
    for (int c = 0; c < w_; ++c)
        for (int r = 0; r < h_; ++r) {
            floating_.at(c, r) = work_.at(x_ + c, y_ + r);
            // Lifted cells become 0 in the frame until settle writes them back.
            work_.at(x_ + c, y_ + r) = 0;
        }
    kind_ = FloatKind::Selection;
}

void FloatingBlock::settle(int width, int height) {
    if (kind_ == FloatKind::None) return;
    // A selection overwrites; a text combines as the editor was built to.
    auto dst = surfaceOf(work_, width, height, kind_ == FloatKind::Text ? textCombine_ : Combine::Set);
    blitBlock(dst, floating_, x_, y_, w_, h_);
    kind_ = FloatKind::None;
}

void FloatingBlock::copyToClipboard(int width, int height) {
    width = std::clamp(width, 0, CellGrid::kSide);
    height = std::clamp(height, 0, CellGrid::kSide);
    // Whole sign-sized columns are copied; clip_ limits later pastes to the block's size, capped
    // by the sign.
    for (int x = 0; x < width; ++x) std::copy_n(floating_.column(x), height, clipboard_.column(x));
    clip_ = {std::min(w_, width), std::min(h_, height)};
}

void FloatingBlock::cut(int width, int height) {
    if (kind_ != FloatKind::Selection) return;
    copyToClipboard(width, height);
    // The lifted cells are not written back, so they stay 0 in the frame.
    kind_ = FloatKind::None;
}

void FloatingBlock::copy(int width, int height) {
    if (kind_ == FloatKind::Selection) copyToClipboard(width, height);
}

void FloatingBlock::paste(int width, int height) {
    settle(width, height);
    // What floated is settled even when the clipboard is empty.
    if (!canPaste()) return;
    for (int x = 0; x < clip_.width; ++x)
        std::copy_n(clipboard_.column(x), clip_.height, floating_.column(x));
    x_ = y_ = 0;
    w_ = clip_.width;
    h_ = clip_.height;
    kind_ = FloatKind::Selection;
}

void FloatingBlock::invert(int planes) {
    if (kind_ != FloatKind::Selection) return;
    // Only the planes' bytes flip; with two planes, 0x00FF00 becomes 0x0000FF.
    const Color mask = invertMask(planes);
    for (int x = 0; x < w_; ++x)
        for (int y = 0; y < h_; ++y) floating_.at(x, y) ^= mask;
}

void FloatingBlock::invertLit(Color lit) {
    if (kind_ != FloatKind::Selection) return;
    for (int x = 0; x < w_; ++x)
        for (int y = 0; y < h_; ++y) floating_.at(x, y) = floating_.at(x, y) == 0 ? lit : 0;
}

void FloatingBlock::floatText(const Picture& picture, Color fore, Color back) {
    const CellSize size = textStampCells(picture, fore, back, floating_);
    x_ = y_ = 0;
    w_ = size.width;
    h_ = size.height;
    kind_ = (w_ > 0 && h_ > 0) ? FloatKind::Text : FloatKind::None;
}

void FloatingBlock::floatTextPicture(const Picture& picture, int width, int height) {
    if (kind_ == FloatKind::Selection) settle(width, height);
    // A text that already floats is replaced at its current position.
    if (kind_ != FloatKind::Text) x_ = y_ = 0;
    w_ = std::clamp(picture.width, 0, CellGrid::kSide);
    h_ = std::clamp(picture.height, 0, CellGrid::kSide);
    for (int x = 0; x < w_; ++x)
        for (int y = 0; y < h_; ++y) floating_.at(x, y) = picture.at(x, y) & 0xFFFFFF;
    kind_ = (w_ > 0 && h_ > 0) ? FloatKind::Text : FloatKind::None;
}

}  // namespace glow
