#pragma once
// The drawing tools (Document's Tool numbers) over one frame of cells, apart from any window:
// the press, move and release of the pointer on a zoomed canvas, the tool buttons, the floating
// block and its popup commands, text floated from a rendered picture and Load Picture. A window
// forwards its pointer events in canvas pixels and redraws what the returned EditorUpdate
// names. The custom transition's editor runs on it; its grids are the editor's own, and the
// sign's size bounds every tool.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/common/Color.h"
#include "core/common/Picture.h"
#include "core/document/CellGrid.h"
#include "core/document/Document.h"
#include "core/editor/CellTools.h"
#include "core/editor/FloatingBlock.h"

namespace glow {

enum class PointerButton : uint8_t { Left, Right };

// What an event changed, for the window to show again.
struct EditorUpdate {
    bool frame = false;             // cells of the frame changed
    bool redraw = false;            // the whole canvas is to be drawn again
    std::optional<CellRect> cells;  // else only these cells (the Pen's)
    bool floating = false;          // the floating block appeared, changed, moved or went
    bool band = false;              // the rubber band changed (or went)
    bool popup = false;             // the selection's popup menu opens at the pointer
    bool textPlaced = false;        // a press of the Text tool placed what floated

    EditorUpdate& operator|=(const EditorUpdate& o);
};

// Smaller cells would show the grid alone.
inline constexpr int kMinEditorZoom = 2;

// The cell size of an editor showing a width x height sign in a box of boxWidth x boxHeight
// pixels (10 of each kept as margin): the largest that fits the height, lowered to fit the
// width, but never below kMinEditorZoom; a sign that still does not fit scrolls.
int fittedZoom(int width, int height, int boxWidth, int boxHeight);

// Where editors part ways: the main canvas and the custom transition draw lines in runs and
// invert colour bits; the sign editors' image mode, whose cells hold values 0..3, draws lines
// by their distance from the cells' centres and inverts a cell to lit or dark.
enum class LineRule : uint8_t { Runs, Tolerance };
struct EditorRules {
    LineRule line = LineRule::Runs;
    std::optional<Color> invertLit;  // set: Invert Selection makes dark cells this, others dark
};

class CellEditor {
  public:
    // `work` is the frame edited, `floating` and `clipboard` the block's cells and its copy; a
    // text lands with `textCombine`.
    CellEditor(CellGrid& work, CellGrid& floating, CellGrid& clipboard, Combine textCombine);

    // A sign of width x height cells (clamped to the grid) of `colorType`, shown at `zoom`:
    // nothing floats and no stroke is in progress afterwards.
    void reset(int width, int height, int colorType, int zoom);
    int width() const { return width_; }
    int height() const { return height_; }
    int zoom() const { return zoom_; }
    // A new cell size; what floats and the stroke stay (positions are kept in cells).
    void setZoom(int zoom) { zoom_ = std::max(zoom, 1); }
    void setRules(const EditorRules& rules) { rules_ = rules; }

    int tool() const { return tool_; }
    int rubberShape() const { return rubberShape_; }  // 0 line, 1 rectangle
    bool drawing() const { return drawing_; }
    CanvasPoint dragStart() const { return dragStart_; }
    CanvasPoint dragNow() const { return dragNow_; }

    Color leftColor = 0xFF;
    Color rightColor = 0;
    Color drawColor = 0;

    // The cell corner under a canvas point, not clamped: a drag past an edge keeps its shape and
    // the tools clip what falls outside the sign.
    CanvasPoint snap(int x, int y) const { return snapPoint({x, y}, zoom_); }

    // The pointer on the canvas, in canvas pixels. `rightHeld`: the right button is down (its
    // colour wins when both are).
    EditorUpdate press(PointerButton button, bool rightHeld, int x, int y);
    EditorUpdate move(int x, int y);
    EditorUpdate release(PointerButton button, int x, int y);

    // A tool button: what floats is settled first (a selection stays while Select is chosen
    // again; nothing settles when Text is chosen: its next press places what floats).
    EditorUpdate chooseTool(int tool);

    // The floating block.
    const FloatingBlock& floating() const { return floating_; }
    EditorUpdate settle();
    EditorUpdate cut();
    EditorUpdate copy();
    EditorUpdate paste();
    EditorUpdate clearSelection();
    EditorUpdate invertSelection();
    // Dragging the block by whole cells; the points are canvas pixels (the block's own
    // position plus the pointer on it).
    EditorUpdate floatPress(PointerButton button, int x, int y);
    EditorUpdate floatMove(int x, int y);
    EditorUpdate floatRelease(PointerButton button);
    // A text drawn in its own colours (black shows the frame through when placed).
    EditorUpdate floatText(const Picture& text);

    // Load Picture: pixel (x, y) into cell (x, y), the picture stretched to the sign first when
    // asked; what floated is settled before.
    EditorUpdate loadPicture(const Picture& picture, bool stretch);

    // The frame as a picture of width x height, one pixel a cell.
    Picture picture() const;

  private:
    FrameSurface surface() { return surfaceOf(work_, width_, height_); }
    // The Pen's cell under a snapped corner, when it lies on the sign.
    EditorUpdate penCell(CanvasPoint corner);

    CellGrid& work_;
    FloatingBlock floating_;
    int width_ = 0, height_ = 0, colorType_ = 5, zoom_ = kMinEditorZoom;
    EditorRules rules_;
    int tool_ = ToolPen;
    int rubberShape_ = 1;
    bool drawing_ = false;
    CanvasPoint dragStart_, dragNow_;
    bool floatDragging_ = false;
    CanvasPoint floatAnchor_;
};

}  // namespace glow
