/*
 * Builds the floating block's popup menu and turns a CellEditor's EditorUpdate into canvas work. A
 * full redraw goes through the caller's renderAll; otherwise only the changed cell rectangle is
 * rendered and repainted. The rubber band, the floating image, the popup items' enabled states and
 * the popup itself then follow the same update.
 */
#include "ui/common/EditorCanvas.h"

#include <QAction>
#include <QMenu>

#include "core/editor/RenderWorkFrame.h"
#include "ui/common/CanvasWidget.h"

namespace glow {

SelectionPopup makeSelectionPopup(QWidget* parent, const std::array<QString, 6>& names,
                                  const std::array<std::function<void()>, 5>& handlers) {
    SelectionPopup p;
    p.menu = new QMenu(parent);
    p.menu->setObjectName(names[0]);
    const char* const captions[] = {"Cut", "Copy", "Paste", "Clear Selection", "Invert Selection"};
    QAction** items[] = {&p.cut, &p.copy, &p.paste, &p.clear, &p.invert};
    for (size_t k = 0; k < 5; ++k) {
        QAction* a = p.menu->addAction(QString::fromLatin1(captions[k]));
        a->setObjectName(names[k + 1]);
        a->setEnabled(false);
        // The menu is the connection's context, so each handler stops being called once the menu
        // is destroyed.
        QObject::connect(a, &QAction::triggered, p.menu, handlers[k]);
        *items[k] = a;
    }
    return p;
}

void showEditorUpdate(const CellEditor& e, const CellGrid& cells, const EditorUpdate& u, CanvasWidget& canvas,
                      CanvasWidget& floating, const SelectionPopup& popup, QPoint pointer,
                      const std::function<void()>& renderAll, std::span<const Color> palette) {
    const int z = e.zoom();
    if (u.redraw) {
        renderAll();
    } else if (u.cells) {
        renderCells(cells, z, *u.cells, canvas.pixels(), palette);
        // Cell bounds are inclusive and scaled by zoom: x0=2, x1=4, y0=1, y1=1 at zoom 3 repaints
        // the rectangle (6, 3, 9, 3).
        canvas.update(u.cells->x0 * z, u.cells->y0 * z, (u.cells->x1 - u.cells->x0 + 1) * z,
                      (u.cells->y1 - u.cells->y0 + 1) * z);
    }
    if (u.band) {
        const int tool = e.tool();
        // The band shows only during a drag with a shape tool; the pen and text tools draw without
        // one, and rubberShape 0 means a line, anything else a rectangle.
        const bool banded = e.drawing() && tool != ToolPen && tool != ToolText;
        const CanvasPoint a = e.dragStart(), b = e.dragNow();
        if (banded)
            canvas.setRubberBand(e.rubberShape() == 0 ? CanvasWidget::Band::Line : CanvasWidget::Band::Rect,
                                 QPoint(a.x, a.y), QPoint(b.x, b.y));
        else
            canvas.clearRubberBand();
    }
    // A full redraw also refreshes the floating image and the selection commands, even when the
    // update did not flag the floating block.
    if (u.floating || u.redraw) {
        floating.showBlock(e.floating(), z, palette);
        const bool selection = e.floating().selectionFloats();
        for (QAction* a : {popup.cut, popup.copy, popup.clear, popup.invert}) a->setEnabled(selection);
    }
    // Paste is rechecked on every update, not only when the floating block changed.
    popup.paste->setEnabled(e.floating().canPaste());
    if (u.popup) popup.menu->popup(canvas.mapToGlobal(pointer));
}

}  // namespace glow
