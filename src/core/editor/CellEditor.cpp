/*
 * Turns pointer presses, moves and releases on the canvas into edits of the work grid by the
 * current tool, and reports in an EditorUpdate what the caller must redraw. A press sets drawing_
 * and the drag start. A move acts only while drawing_ is set, and a release clears it and draws
 * the line or rectangle. Selections, the clipboard and text live in a floating layer, which
 * floatPress, floatMove and floatRelease drag separately. Most edits settle that layer into the
 * work grid first. reset keeps zoom_ at least 1, which penCell and floatMove rely on because they
 * divide by it.
 */
#include "core/editor/CellEditor.h"

#include <algorithm>

#include "core/document/ColorType.h"

namespace glow {

// Flags are ORed and dirty cell rectangles join into their bounding box. For example, {1,2,1,2} |=
// {4,0,4,0} gives {1,0,4,2}.
EditorUpdate& EditorUpdate::operator|=(const EditorUpdate& o) {
    frame |= o.frame;
    redraw |= o.redraw;
    if (o.cells) {
        if (cells) {
            cells = CellRect{std::min(cells->x0, o.cells->x0), std::min(cells->y0, o.cells->y0),
                             std::max(cells->x1, o.cells->x1), std::max(cells->y1, o.cells->y1)};
        } else {
            cells = o.cells;
        }
    }
    floating |= o.floating;
    band |= o.band;
    popup |= o.popup;
    textPlaced |= o.textPlaced;
    return *this;
}

int fittedZoom(int width, int height, int boxWidth, int boxHeight) {
    // An empty sign gets the smallest zoom. Otherwise the zoom fits the height with a 10-pixel
    // margin, is narrowed if the width overflows, and is never below kMinEditorZoom.
    if (width <= 0 || height <= 0) return kMinEditorZoom;
    int zoom = (boxHeight - 10) / height;
    if (boxWidth - 10 < width * zoom) zoom = (boxWidth - 10) / width;
    return std::max(zoom, kMinEditorZoom);
}

CellEditor::CellEditor(CellGrid& work, CellGrid& floating, CellGrid& clipboard, Combine textCombine)
    : work_(work), floating_(work, floating, clipboard, textCombine) {}

void CellEditor::reset(int width, int height, int colorType, int zoom) {
    // Sizes are clamped to the grid's side. Any floating layer is dropped and both drags end.
    width_ = std::clamp(width, 0, CellGrid::kSide);
    height_ = std::clamp(height, 0, CellGrid::kSide);
    colorType_ = colorType;
    zoom_ = std::max(zoom, 1);
    floating_.clear();
    drawing_ = false;
    floatDragging_ = false;
}

EditorUpdate CellEditor::press(PointerButton button, bool rightHeld, int x, int y) {
    EditorUpdate u;
    // The right colour is used when the right button is pressed or is already held.
    drawColor = rightHeld || button == PointerButton::Right ? rightColor : leftColor;
    drawing_ = true;
    dragStart_ = dragNow_ = snap(x, y);
    switch (tool_) {
        case ToolPen:
            u |= penCell(dragStart_);
            break;
        case ToolSelect:
            // Only a left press settles a floating selection; a right press keeps it for the popup
            // on release.
            if (floating_.selectionFloats() && button == PointerButton::Left) u |= settle();
            break;
        case ToolText:
            u |= settle();
            u.textPlaced = true;
            break;
        default:
            break;
    }
    return u;
}

EditorUpdate CellEditor::move(int x, int y) {
    EditorUpdate u;
    if (!drawing_) return u;
    const CanvasPoint p = snap(x, y);
    switch (tool_) {
        case ToolSelect:
        case ToolLine:
        case ToolRect:
        case ToolFillRect:
            // The band is redrawn only when the snapped point actually changes.
            if (p != dragNow_) {
                dragNow_ = p;
                u.band = true;
            }
            break;
        case ToolPen:
            u |= penCell(p);
            break;
        default:
            break;
    }
    return u;
}

EditorUpdate CellEditor::penCell(CanvasPoint corner) {
    EditorUpdate u;
    // The snapped corner is in canvas pixels; dividing by the zoom gives the cell. Cells outside
    // the surface are ignored.
    const int cx = corner.x / zoom_, cy = corner.y / zoom_;
    FrameSurface s = surface();
    if (!s.contains(cx, cy)) return u;
    s.put(cx, cy, drawColor);
    u.frame = true;
    u.cells = CellRect{cx, cy, cx, cy};
    return u;
}

EditorUpdate CellEditor::release(PointerButton button, int x, int y) {
    EditorUpdate u;
    if (!drawing_) return u;
    drawing_ = false;
    u.band = true;
    const CanvasPoint end = snap(x, y);
    FrameSurface s = surface();
    switch (tool_) {
        case ToolLine:
            // A drag that ends where it started draws no line.
            if (end != dragStart_) {
                const CellSpan sx = lineEndCells(dragStart_.x, end.x, zoom_);
                const CellSpan sy = lineEndCells(dragStart_.y, end.y, zoom_);
                if (rules_.line == LineRule::Tolerance)
                    drawToleranceLine(s, sx.from, sy.from, sx.to, sy.to, zoom_, drawColor);
                else
                    drawCellLine(s, sx.from, sy.from, sx.to, sy.to, drawColor);
                u.frame = u.redraw = true;
            }
            break;
        case ToolRect:
        case ToolFillRect:
            // The rectangle is drawn only when the corners give a cell rectangle.
            if (const auto cells = rectCellsFromCorners(dragStart_, end, zoom_)) {
                drawCellRect(s, *cells, tool_ == ToolFillRect, drawColor);
                u.frame = u.redraw = true;
            }
            break;
        case ToolSelect:
            if (button == PointerButton::Left) {
                // This is read before lift, so the update also covers a floating layer that lift
                // replaced with nothing.
                const bool floated = floating_.floats();
                floating_.lift(dragStart_, end, zoom_, width_, height_);
                if (floated || floating_.floats()) u.frame = u.redraw = u.floating = true;
            } else {
                u.popup = true;
            }
            break;
        default:
            break;
    }
    return u;
}

EditorUpdate CellEditor::chooseTool(int tool) {
    EditorUpdate u;
    // Choosing the text tool settles nothing. Choosing Select keeps the floating layer unless the
    // text tool was active.
    if (tool == ToolText) {
        tool_ = ToolText;
        return u;
    }
    if (tool != ToolSelect || tool_ == ToolText) u |= settle();
    // Other tool numbers are clamped into the range Select to FillRect.
    tool_ = std::clamp(tool, static_cast<int>(ToolSelect), static_cast<int>(ToolFillRect));
    if (tool_ == ToolSelect) u.redraw = true;
    if (tool_ == ToolLine) rubberShape_ = 0;
    if (tool_ == ToolSelect || tool_ == ToolRect || tool_ == ToolFillRect) rubberShape_ = 1;
    return u;
}

EditorUpdate CellEditor::settle() {
    EditorUpdate u;
    if (!floating_.floats()) return u;
    floating_.settle(width_, height_);
    floatDragging_ = false;
    u.frame = u.redraw = u.floating = true;
    return u;
}

EditorUpdate CellEditor::cut() {
    EditorUpdate u;
    // Cut and invert work only on a floating selection, not on floating text.
    if (!floating_.selectionFloats()) return u;
    floating_.cut(width_, height_);
    u.redraw = u.floating = true;
    return u;
}

EditorUpdate CellEditor::copy() {
    floating_.copy(width_, height_);
    return {};
}

EditorUpdate CellEditor::paste() {
    // A floating layer is settled before the clipboard is floated in its place.
    EditorUpdate u = settle();
    floating_.paste(width_, height_);
    u.redraw = u.floating = true;
    return u;
}

EditorUpdate CellEditor::clearSelection() {
    EditorUpdate u;
    if (!floating_.floats()) return u;
    floating_.clear();
    u.redraw = u.floating = true;
    return u;
}

EditorUpdate CellEditor::invertSelection() {
    EditorUpdate u;
    if (!floating_.selectionFloats()) return u;
    // The configured lit value is used when set; otherwise the selection is inverted over the
    // colour type's planes.
    if (rules_.invertLit)
        floating_.invertLit(*rules_.invertLit);
    else
        floating_.invert(planesFor(colorType_));
    u.floating = true;
    return u;
}

EditorUpdate CellEditor::floatPress(PointerButton button, int x, int y) {
    floatAnchor_ = {snapToCorner(x, zoom_), snapToCorner(y, zoom_)};
    if (button == PointerButton::Left && floating_.floats()) floatDragging_ = true;
    return {};
}

EditorUpdate CellEditor::floatMove(int x, int y) {
    EditorUpdate u;
    const CanvasPoint p{snapToCorner(x, zoom_), snapToCorner(y, zoom_)};
    if (!floatDragging_ || !floating_.floats() || p == floatAnchor_) return u;
    // Moves in whole cells: with zoom 4, an anchor going from 8 to 20 moves the layer by 3 cells.
    floating_.moveBy((p.x - floatAnchor_.x) / zoom_, (p.y - floatAnchor_.y) / zoom_);
    floatAnchor_ = p;
    u.floating = true;
    return u;
}

EditorUpdate CellEditor::floatRelease(PointerButton button) {
    floatDragging_ = false;
    EditorUpdate u;
    // A right release on the floating layer asks for the popup only under the select tool.
    u.popup = button == PointerButton::Right && tool_ == ToolSelect;
    return u;
}

EditorUpdate CellEditor::floatText(const Picture& text) {
    EditorUpdate u;
    // A floating selection is settled first so the text does not replace it.
    if (floating_.selectionFloats()) u |= settle();
    floating_.floatTextPicture(text, width_, height_);
    u.floating = true;
    return u;
}

EditorUpdate CellEditor::loadPicture(const Picture& picture, bool stretch) {
    // The floating layer is settled, the picture is optionally stretched to the sign's size, and
    // it is converted into the work grid.
    EditorUpdate u = settle();
    convertPicture(stretch ? stretchPicture(picture, width_, height_) : picture, colorType_, width_, height_,
                   work_);
    u.frame = u.redraw = u.floating = true;
    return u;
}

Picture CellEditor::picture() const {
    // The work grid's cells are copied into a new picture of the sign's size.
    Picture p(width_, height_);
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y) p.at(x, y) = work_.at(x, y);
    return p;
}

}  // namespace glow
