#pragma once
// The main window's canvas area: the zoomed frame `Image` inside `ScrollBox`, the floating
// block `tempImage` with the popup `Pclb`, the drawing tools, the editor's colour panels and
// the "Strech" choice of Load Picture. Its state is the editor's: the drag in progress, the
// floating block and the Text tool's step. Canvas and tools: CanvasArea.cpp; floating block,
// text stamp and pictures: CanvasAreaSelection.cpp.
#include <QPoint>
#include <QSize>
#include <array>
#include <memory>

#include "ui/common/AreaController.h"

class QAction;
class QCheckBox;
class QMenu;
class QScrollArea;
class QWidget;

namespace glow {

class CanvasWidget;
class ColorPanel;
class ColorSelect;
class FloatingBlock;
class TFAddText;

class CanvasArea : public AreaController {
    Q_OBJECT
  public:
    explicit CanvasArea(MainWindow& main);
    ~CanvasArea() override;

    // ---- the widgets, for the main window to place
    QWidget* buildCanvas(QWidget* parent);   // ScrollBox holding Image and tempImage; Pclb
    QWidget* buildColors(QWidget* parent);   // GBColors: PBlack..PWhite, PCLeft, PCRight, sColorSelect
    QWidget* buildStretch(QWidget* parent);  // CBStrech
    void attachTextDialog(TFAddText* dialog) { textDialog_ = dialog; }

    // ---- hooks
    void setEditingEnabled(bool on) override;
    void applyColorTypePresets(const ColorTypePresets& presets) override;
    void documentReplaced() override;

    // ---- canvas and drawing tools (CanvasArea.cpp)
    void RenderWorkFrame();
    // Canvas pixels of the cell corner under a pointer position, clamped to the sign.
    QPoint SnapToCell(int x, int y);
    // Status panel 2: the cell under a snapped canvas point.
    void ShowPointerCell(QPoint corner);
    QSize canvasBoxSize() const;
    // The rubber band's end while a tool drags (DragNow), in canvas pixels.
    QPoint dragNow() const { return DragNow; }

    void ImageMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y);
    void ImageMouseMove(Qt::MouseButtons buttons, int x, int y);
    void ImageMouseUp(Qt::MouseButton button, int x, int y);
    void SBSelClick();
    void SBPenClick();
    void SBLineClick();
    void SBRectClick();
    void SBFillrectClick();
    void SBZoomOutClick();
    void SBZoominClick();
    // PBlackMouseDown and its seven twins: `panel` is the index in PBlack..PWhite order.
    void ColorPanelMouseDown(int panel, Qt::MouseButton button);
    // PRedDblClick and its seven twins.
    void ColorPanelDblClick(int panel);
    void sColorSelectChange();

    // ---- floating selection, text and pictures (CanvasAreaSelection.cpp)
    FloatingBlock& floating();
    // Writes whatever floats into the frame where it is (a selection dropped, a text placed),
    // stores the frame and redraws; nothing when nothing floats.
    void SettleFloating();
    // Forgets what floats without writing it (a replaced document).
    void DiscardFloating();
    // Shows the floating block as `tempImage` at its cell position, or hides it.
    void ShowFloating();
    // The Text tool's press on the canvas: asks for a text, or places the floating one.
    void TextToolPress();
    void SetSelectionItems(bool floats);
    bool textAskNext() const { return TextAskNext; }

    void SBTextClick();
    void SBPicClick();
    void tempImageMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y);
    void tempImageMouseMove(Qt::MouseButtons buttons, int x, int y);
    void tempImageMouseUp(Qt::MouseButton button, int x, int y);
    void Cut2Click();
    void Copy2Click();
    void Paste2Click();
    void ClearSelectionClick();
    void InvertSelectionClick();

  signals:
    // A tool became current (its button, its menu item, or a new document's Pen): the tool
    // buttons show it.
    void toolChosen(int tool);

  private:
    void buildPopup();
    void chooseTool(int tool);

    TFAddText* textDialog_ = nullptr;

    // ---- components (objectName = member name)
    QScrollArea* ScrollBox = nullptr;
    CanvasWidget* Image = nullptr;
    CanvasWidget* tempImage = nullptr;
    QMenu* Pclb = nullptr;
    QAction *Cut2 = nullptr, *Copy2 = nullptr, *Paste2 = nullptr, *ClearSelection = nullptr,
            *InvertSelection = nullptr;
    // PBlack, PRed, PGreen, PYellow, PBlue, PFuchsia, PAqua, PWhite
    std::array<ColorPanel*, 8> ColorPanels{};
    ColorPanel* PCLeft = nullptr;
    ColorPanel* PCRight = nullptr;
    ColorSelect* sColorSelect = nullptr;
    QCheckBox* CBStrech = nullptr;

    // ---- editor state
    bool Drawing = false;
    QPoint DragStart, DragNow;
    int RubberShape = 1;  // 0 line, 1 rectangle
    bool TextAskNext = true;
    bool FloatDragging = false;
    QPoint FloatDragAnchor;
    std::unique_ptr<FloatingBlock> floating_;
};

}  // namespace glow
