#pragma once
// The block of cells that floats over the canvas before it reaches the frame: a lifted or
// pasted selection (dropped by overwriting) or a rendered text (placed by OR). Position and
// size are kept in cells, so a zoom change never alters what floats or what was copied.
#include "core/common/Color.h"
#include "core/common/Picture.h"
#include "core/document/CellGrid.h"
#include "core/editor/CellTools.h"

namespace glow {

enum class FloatKind { None, Selection, Text };

// Copies the w x h block of `src` (from its top-left cell) onto `dst` with its top-left cell at
// (x, y), combining as `dst` says; cells outside `dst`'s bounds are dropped.
template <typename Cell>
void blitBlock(CellSurface<Cell>& dst, const CellGrid& src, int x, int y, int w, int h) {
    for (int i = 0; i < w && i < CellGrid::kSide; ++i)
        for (int j = 0; j < h && j < CellGrid::kSide; ++j)
            dst.put(x + i, y + j, static_cast<Cell>(src.at(i, j)));
}

// The XOR mask that inverts a colour of a document with `planes` planes.
constexpr Color invertMask(int planes) { return planes >= 3 ? 0xFFFFFFu : planes == 2 ? 0xFFFFu : 0xFFu; }

// Turns the text dialog's picture into stamp cells: the picture is cropped to its last column
// and row holding a non-white pixel (left and top margins stay); pure red pixels (the text)
// take `fore`, all others `back`. Returns the stamp's size in cells (0 x 0 for a blank picture).
struct CellSize {
    int width = 0;
    int height = 0;
    bool operator==(const CellSize&) const = default;
};
CellSize textStampCells(const Picture& picture, Color fore, Color back, CellGrid& stamp);

// ConvertPicture. Load Picture: pixel (x, y) of `picture` into cell (x, y) for the sign's width x height
// cells, keeping the channels the colour type has planes for; on/off types take each channel as 0xFF
// above 0x7F, else 0; cells the picture does not cover become 0.
void convertPicture(const Picture& picture, int colorType, int width, int height, CellGrid& work);

// A picture stretched to width x height by taking the nearest pixel, as a stretched block copy does.
Picture stretchPicture(const Picture& picture, int width, int height);

class FloatingBlock {
  public:
    // `work` is the frame being edited, `floating` the cells that float, `clipboard` the copy.
    // A text lands with `textCombine` (the main canvas ORs it in; the custom transition's
    // editor lets its black cells show the frame through).
    FloatingBlock(CellGrid& work, CellGrid& floating, CellGrid& clipboard, Combine textCombine = Combine::Or)
        : work_(work), floating_(floating), clipboard_(clipboard), textCombine_(textCombine) {}

    FloatKind kind() const { return kind_; }
    bool floats() const { return kind_ != FloatKind::None; }
    bool selectionFloats() const { return kind_ == FloatKind::Selection; }
    bool textFloats() const { return kind_ == FloatKind::Text; }
    // Top-left cell (may lie outside the sign after a drag) and size in cells.
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return w_; }
    int height() const { return h_; }
    CellSize clipboardSize() const { return clip_; }
    bool canPaste() const { return clip_.width > 0 && clip_.height > 0; }
    const CellGrid& cells() const { return floating_; }

    // LiftSelection: lifts the cells between two canvas corners (clamped to the sign of width x height cells)
    // out of the frame into a floating selection. Nothing floats when the corners share a
    // column or a row. Whatever floated before is settled first.
    void lift(CanvasPoint a, CanvasPoint b, int zoom, int width, int height);
    // Writes what floats into the frame at its position, clipped to the sign: a selection
    // overwrites (DropSelection), a text is ORed in (PlaceTextStamp). Then nothing floats.
    void settle(int width, int height);
    // Cells move by whole cells while dragged.
    void moveBy(int dx, int dy) {
        x_ += dx;
        y_ += dy;
    }

    // The popup commands. Cut and Copy keep the block's size in cells for Paste.
    void cut(int width, int height);
    void copy(int width, int height);
    // Settles what floats, then floats a copy of the clipboard at the top-left cell.
    void paste(int width, int height);
    void clear() { kind_ = FloatKind::None; }
    void invert(int planes);
    // Invert Selection of a grid of cell values: dark cells take `lit`, every other goes dark.
    void invertLit(Color lit);

    // RenderTextStamp: a rendered text floats at the top-left cell (nothing floats for an empty text).
    void floatText(const Picture& picture, Color fore, Color back);
    // A text drawn in its own colours floats cell for pixel (the first 1024 x 1024 of it). A
    // text that floated already is replaced where it stands; otherwise the new one starts at
    // the top-left cell. A selection that floats is dropped first. Nothing floats for an
    // empty picture.
    void floatTextPicture(const Picture& picture, int width, int height);

  private:
    void copyToClipboard(int width, int height);

    CellGrid& work_;
    CellGrid& floating_;
    CellGrid& clipboard_;
    Combine textCombine_;
    FloatKind kind_ = FloatKind::None;
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
    CellSize clip_;
};

}  // namespace glow
