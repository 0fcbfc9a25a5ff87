// The editing canvas and the drawing tools of the main window.
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "core/document/ColorType.h"
#include "core/editor/CellTools.h"
#include "core/editor/RenderWorkFrame.h"
#include "platform/Dialogs.h"
#include "platform/PictureIO.h"
#include "ui/app/ColorPanel.h"
#include "ui/app/TMainForm.h"
#include "ui/editor/CanvasWidget.h"
#include "ui/editor/ColorSelect.h"

namespace glow {

namespace {
// Left and right are the only drawing buttons.
bool isDrawingButton(Qt::MouseButton b) { return b == Qt::LeftButton || b == Qt::RightButton; }
// The panel that sColorSelectChange copies the selector's colour into.
constexpr int kPanelRed = 1;
}  // namespace

// Full redraw: the picture becomes width×zoom by height×zoom (32×8 at zoom 5 gives 160×40), the
// frame is rendered into it and the floating block re-placed; no document, no redraw.
void TMainForm::RenderWorkFrame() {
    const Document& doc = document();
    if (!doc.exists()) return;
    const int z = doc.editor.zoom;
    Image->resizePicture(doc.width() * z, doc.height() * z);
    renderWorkFrame(doc.workFrame(), doc.width(), doc.height(), z, Image->pixels());
    Image->update();
    ShowFloating();
}

QPoint TMainForm::SnapToCell(int x, int y) const {
    const Document& doc = project_->document;
    const CanvasPoint p = snapPoint({x, y}, doc.editor.zoom);
    return {p.x, p.y};
}

namespace {
// The Pen's cell: set in WorkFrame and drawn at once on the canvas, with no full render.
void penCell(Document& doc, CanvasWidget& canvas, QPoint corner) {
    // Integer division maps a corner to its cell: at zoom 5, corner (15, 10) is cell (3, 2); only
    // that cell is repainted.
    const int z = doc.editor.zoom;
    const int cx = corner.x() / z, cy = corner.y() / z;
    auto surface = surfaceOf(doc.workFrame(), doc.width(), doc.height());
    if (!surface.contains(cx, cy)) return;
    surface.put(cx, cy, doc.editor.drawColor);
    renderCells(doc.workFrame(), z, CellRect{cx, cy, cx, cy}, canvas.pixels());
    canvas.update(cx * z, cy * z, z, z);
}
}  // namespace

// The draw colour is the right colour when the right button is held, else the left; Line and the
// rectangle tools only record the start here.
void TMainForm::ImageMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) {
    Document& doc = document();
    if (!doc.exists() || !isDrawingButton(button)) return;
    EditorState& ed = doc.editor;
    ed.drawColor = (buttons & Qt::RightButton) ? ed.rightColor : ed.leftColor;
    Drawing = true;
    // Start and end coincide until the pointer moves.
    DragStart = DragNow = SnapToCell(x, y);
    switch (ed.currentTool) {
        case ToolPen:
            penCell(doc, *Image, DragStart);
            break;
        case ToolSelect:
            // A left press settles a floating selection before a new one is dragged.
            if (floating().selectionFloats() && button == Qt::LeftButton) {
                floating().settle(doc.width(), doc.height());
                SetSelectionItems(false);
                RenderWorkFrame();
            }
            break;
        case ToolText:
            TextToolPress();
            break;
        default:
            break;
    }
}

// Drag tools update the rubber band or, for Pen, paint each cell reached; the status cell updates
// on every move.
void TMainForm::ImageMouseMove(Qt::MouseButtons buttons, int x, int y) {
    Document& doc = document();
    if (!doc.exists()) return;
    const QPoint p = SnapToCell(x, y);
    if (Drawing) {
        switch (doc.editor.currentTool) {
            case ToolSelect:
            case ToolLine:
            case ToolRect:
            case ToolFillRect:
                DragNow = p;
                Image->setRubberBand(RubberShape == 0 ? CanvasWidget::Band::Line : CanvasWidget::Band::Rect,
                                     DragStart, DragNow);
                break;
            case ToolPen:
                penCell(doc, *Image, p);
                break;
            default:
                break;
        }
    }
    ShowPointerCell(p);
}

void TMainForm::ShowPointerCell(QPoint corner) {
    const Document& doc = document();
    const int z = doc.editor.zoom;
    // Clamped into the frame; max(..., 0) keeps the bounds ordered for a zero-size frame.
    const int cx = std::clamp(corner.x() / z, 0, std::max(doc.width() - 1, 0));
    const int cy = std::clamp(corner.y() / z, 0, std::max(doc.height() - 1, 0));
    setStatusText(2, QStringLiteral("(%1, %2)").arg(cx).arg(cy));
}

void TMainForm::ImageMouseUp(Qt::MouseButton button, int x, int y) {
    Document& doc = document();
    // Only a press on the canvas starts a stroke; a stray release changes nothing.
    if (!doc.exists() || !Drawing || !isDrawingButton(button)) return;
    // Cleared before anything else, so a later release finds no stroke.
    Drawing = false;
    Image->clearRubberBand();
    const QPoint end = SnapToCell(x, y);
    const int z = doc.editor.zoom;
    auto surface = surfaceOf(doc.workFrame(), doc.width(), doc.height());
    switch (doc.editor.currentTool) {
        case ToolLine:
            // A click without a move draws no line; otherwise lineEndCells turns each axis's
            // corners into start and end cells.
            if (end != DragStart) {
                const CellSpan sx = lineEndCells(DragStart.x(), end.x(), z);
                const CellSpan sy = lineEndCells(DragStart.y(), end.y(), z);
                drawCellLine(surface, sx.from, sy.from, sx.to, sy.to, doc.editor.drawColor);
                RenderWorkFrame();
            }
            break;
        case ToolRect:
        case ToolFillRect:
            // No rectangle from the corners means no drawing; the flag passed on is true only for
            // FillRect.
            if (auto cells = rectCellsFromCorners({DragStart.x(), DragStart.y()}, {end.x(), end.y()}, z)) {
                drawCellRect(surface, *cells, doc.editor.currentTool == ToolFillRect, doc.editor.drawColor);
                RenderWorkFrame();
            }
            break;
        case ToolSelect:
            if (button == Qt::LeftButton) {
                // A left release lifts the area into the floating block, and the selection items
                // turn on only if it then floats; a right release opens the popup instead.
                floating().lift({DragStart.x(), DragStart.y()}, {end.x(), end.y()}, z, doc.width(),
                                doc.height());
                if (floating().selectionFloats()) {
                    SetSelectionItems(true);
                    RenderWorkFrame();
                }
            } else {
                Pclb->popup(Image->mapToGlobal(end));
            }
            break;
        default:
            break;
    }
    // Runs after every finished stroke, whether or not the tool drew.
    doc.storeWorkFrame();
    LoadThumbs();
}

// ---- tool buttons: each first settles what floats

void TMainForm::SBSelClick() {
    // Only a floating text is settled here; a floating selection stays for Select.
    if (floating().textFloats()) SettleFloating();
    RenderWorkFrame();
    RubberShape = 1;
    SBSel->setChecked(true);  // also when chosen from the Paint menu
    document().editor.currentTool = ToolSelect;
}

void TMainForm::SBPenClick() {
    SettleFloating();
    SBPen->setChecked(true);
    document().editor.currentTool = ToolPen;
}

void TMainForm::SBLineClick() {
    SettleFloating();
    // Line drags a line-shaped band; the other drag tools use 1, a rectangle.
    RubberShape = 0;
    SBLine->setChecked(true);
    document().editor.currentTool = ToolLine;
}

void TMainForm::SBRectClick() {
    SettleFloating();
    RubberShape = 1;
    SBRect->setChecked(true);
    document().editor.currentTool = ToolRect;
}

void TMainForm::SBFillrectClick() {
    SettleFloating();
    RubberShape = 1;
    SBFillrect->setChecked(true);
    document().editor.currentTool = ToolFillRect;
}

void TMainForm::SBZoomOutClick() {
    Document& doc = document();
    // A zoom under 3 is not reduced; what floats is settled before the zoom changes.
    if (!doc.exists() || doc.editor.zoom < 3) return;
    SettleFloating();
    doc.editor.zoom = zoomedOut(doc.editor.zoom);
    RenderWorkFrame();
}

void TMainForm::SBZoominClick() {
    Document& doc = document();
    // A zoom above 14 is not increased.
    if (!doc.exists() || doc.editor.zoom > 14) return;
    SettleFloating();
    doc.editor.zoom = zoomedIn(doc.editor.zoom);
    RenderWorkFrame();
}

// ---- colour pickers

void TMainForm::ColorPanelMouseDown(int panel, Qt::MouseButton button) {
    EditorState& ed = document().editor;
    const Color c = ColorPanels[panel]->color();
    // A left press sets the left colour and well, a right press the right; other buttons are
    // ignored.
    if (button == Qt::LeftButton) {
        ed.leftColor = c;
        PCLeft->setColor(c);
    } else if (button == Qt::RightButton) {
        ed.rightColor = c;
        PCRight->setColor(c);
    }
}

void TMainForm::ColorPanelDblClick(int panel) {
    Document& doc = document();
    QColor chosen;
    Color c = ColorPanels[panel]->color();
    // A cancelled dialog keeps the panel's colour, which is still snapped to the colour type.
    if (Dialogs::current().chooseColor(this, toQColor(c), &chosen)) c = fromQColor(chosen);
    c = snapColor(doc.colorType(), c);
    ColorPanels[panel]->setColor(c);
    // The double-clicked panel's colour always becomes the left colour.
    doc.editor.leftColor = c;
    PCLeft->setColor(c);
}

void TMainForm::sColorSelectChange() {
    Document& doc = document();
    // The snapped colour is written back to the selector, into the kPanelRed panel and to the left
    // colour.
    const Color c = snapColor(doc.colorType(), sColorSelect->color());
    sColorSelect->setColor(c);
    ColorPanels[kPanelRed]->setColor(c);
    doc.editor.leftColor = c;
    PCLeft->setColor(c);
}

}  // namespace glow
