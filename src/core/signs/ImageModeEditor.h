#pragma once
// The 32 editor's image mode: a grid of one cell per LED (values 0..3) drawn with the main
// editor's tools (CellEditor and its floating block) bounded by the sign, with the image
// mode's own rules: lines by distance from the cell centres, a selection inverted to lit or
// dark, the text tool's ask-then-drop cycle, cell sizes 3..15, text stamped from the dialog's
// picture and pictures reduced to cells.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/common/Picture.h"
#include "core/document/CellGrid.h"
#include "core/editor/CellEditor.h"

namespace glow {

// The cell colours of the grid (0x00BBGGRR): 0 black, 1 red, 2 green, 3 yellow.
inline constexpr std::array<Color, 4> kImageCellColors = {0x000000, 0x0000FF, 0x008000, 0x00FFFF};

inline constexpr int kMinImageCellSize = 3;
inline constexpr int kMaxImageCellSize = 15;

// What a press did besides the editor's update: the text tool asks for its text.
struct ImagePress {
    EditorUpdate update;
    bool askText = false;
};

class ImageModeEditor {
  public:
    ImageModeEditor();

    // The sign's columns (at most the grid's 256) and rows, its colour type and the cell size
    // (kept within 3..15). Nothing floats afterwards; the cells stay.
    void setSign(int width, int height, int colorType, int cellSize);
    int width() const { return editor_.width(); }
    int height() const { return editor_.height(); }
    int colorType() const { return colorType_; }
    int cellSize() const { return editor_.zoom(); }

    // IncreaseScale / DecreaseScale: false when the size is at its limit.
    bool increaseScale();
    bool decreaseScale();

    // StampForeground (1..3, the editor's colour buttons): the pen's value at every press and
    // the text's value; StampBackground is 0.
    void setStampForeground(int value);
    int stampForeground() const { return static_cast<int>(foreground_); }

    // The pointer on the grid, in grid pixels; every position is held to the grid first.
    ImagePress press(PointerButton button, int x, int y);
    EditorUpdate move(int x, int y);
    EditorUpdate release(PointerButton button, int x, int y);
    // The floating image's own pointer events, in grid pixels.
    EditorUpdate floatPress(PointerButton button, int x, int y) { return editor_.floatPress(button, x, y); }
    EditorUpdate floatMove(int x, int y) { return editor_.floatMove(x, y); }
    EditorUpdate floatRelease(PointerButton button) { return editor_.floatRelease(button); }

    // The tool buttons (DrawTool numbers: 0 select .. 5 text).
    EditorUpdate chooseTool(int tool);
    int tool() const { return editor_.tool(); }

    // The popup commands.
    EditorUpdate cut() { return editor_.cut(); }
    EditorUpdate copy() { return editor_.copy(); }
    EditorUpdate paste() { return editor_.paste(); }
    EditorUpdate clearSelection() { return editor_.clearSelection(); }
    EditorUpdate invertSelection() { return editor_.invertSelection(); }

    // RenderTextStamp32: the dialog's picture cropped to its last column and row holding a
    // pixel other than white; a pixel whose green is above 219 takes the background value, any
    // other the foreground; it floats at the top-left cell.
    EditorUpdate floatStamp(const Picture& dialogPicture);
    // SBPicClick: what floats settles, the picture is reduced to cells, the select tool chosen.
    EditorUpdate loadPicture(const Picture& picture);
    // The grid emptied (a new picture).
    EditorUpdate clear();

    const CellEditor& editor() const { return editor_; }
    const FloatingBlock& floating() const { return editor_.floating(); }
    // PixelBuf, SelBuf, ClipBuf.
    const CellGrid& PixelBuf() const { return *pixels_; }
    const CellGrid& SelBuf() const { return *selection_; }
    const CellGrid& ClipBuf() const { return *clipboard_; }

    bool anyLit() const;
    // EncodeImageMessage of the grid; what floats is not part of it until it settles.
    std::vector<uint8_t> encode() const;

  private:
    CanvasPoint clip(int x, int y) const;

    std::unique_ptr<CellGrid> pixels_, selection_, clipboard_;
    CellEditor editor_;
    int colorType_ = 5;
    Color foreground_ = 1;
    bool askText_ = true;
};

}  // namespace glow
