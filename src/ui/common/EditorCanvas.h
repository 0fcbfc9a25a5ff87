#pragma once
// What the windows that edit cells with CellEditor share (the custom transition's editor, the
// sign editors' image mode): the floating block's popup and the showing of an editor event on
// the canvas and its floating image.
#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <span>

#include "core/common/Color.h"
#include "core/document/CellGrid.h"
#include "core/editor/CellEditor.h"

class QAction;
class QMenu;
class QWidget;

namespace glow {

class CanvasWidget;

// "Cut", "Copy", "Paste", "Clear Selection", "Invert Selection", all disabled at first.
struct SelectionPopup {
    QMenu* menu = nullptr;
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* clear = nullptr;
    QAction* invert = nullptr;
};
// `names` are the menu's and the five items' component names, `handlers` the items' in order.
SelectionPopup makeSelectionPopup(QWidget* parent, const std::array<QString, 6>& names,
                                  const std::array<std::function<void()>, 5>& handlers);

// Shows what an editor event changed: the whole grid (`renderAll`) or the pen's cells of
// `cells`, the rubber band, the floating image and which commands apply to it; the popup opens
// at `pointer` (canvas pixels) when asked. Cells holding values take `palette`'s colours.
void showEditorUpdate(const CellEditor& editor, const CellGrid& cells, const EditorUpdate& update,
                      CanvasWidget& canvas, CanvasWidget& floating, const SelectionPopup& popup,
                      QPoint pointer, const std::function<void()>& renderAll,
                      std::span<const Color> palette = {});

}  // namespace glow
