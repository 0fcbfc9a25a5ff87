#pragma once
// The 32 sign editor's image mode: the tool buttons, the cell grid `Image32` in `ScrollBox`
// with the floating image `tempImage32`, the popup `Pclb` and the scale actions, over the core
// ImageModeEditor. The editor hosts it, turns it on and off with `CBimage`, sets the stamp
// colour from its colour buttons and encodes the grid for Simulate and Applay.
#include <QWidget>
#include <vector>

#include "core/signs/ImageModeEditor.h"

class QAction;
class QMenu;
class QScrollArea;
class QToolButton;

namespace glow {

class CanvasWidget;
class TFAddText32;

class ImageModePanel : public QWidget {
    Q_OBJECT
  public:
    explicit ImageModePanel(QWidget* parent = nullptr);

    // The sign's columns, rows and colour type and the first cell size (the hand-over's).
    void setSign(int width, int height, int colorType, int cellSize);
    // The text dialog the text tool opens.
    void setTextDialog(TFAddText32* dialog) { textDialog_ = dialog; }
    // StampForeground from the editor's colour buttons (1, 2 or 3).
    void setStampForeground(int value) { editor_.setStampForeground(value); }
    // Image mode on: the tools, the grid and the scale actions; off: all hidden or disabled.
    void setImageMode(bool on);
    bool imageMode() const { return imageMode_; }

    // PaintCellGrid.
    void PaintCellGrid();

    // Tool buttons.
    void SBSelClick() { chooseTool(ToolSelect); }
    void SBPenClick() { chooseTool(ToolPen); }
    void SBLineClick() { chooseTool(ToolLine); }
    void SBRectClick() { chooseTool(ToolRect); }
    void SBFillrectClick() { chooseTool(ToolFillRect); }
    void SBTextClick() { chooseTool(ToolText); }
    void SBPicClick();
    // The grid's pointer, in grid pixels.
    void FormMouseDown(Qt::MouseButton button, int x, int y);
    void FormMouseMove(int x, int y);
    void FormMouseUp(Qt::MouseButton button, int x, int y);
    // The floating image's, in its own pixels.
    void tempImage32MouseDown(Qt::MouseButton button, int x, int y);
    void tempImage32MouseMove(int x, int y);
    void tempImage32MouseUp(Qt::MouseButton button, int x, int y);
    // Pclb.
    void Cut2Click();
    void Copy2Click();
    void Paste2Click();
    void ClearSelectionClick();
    void InvertSelectionClick();
    void IncreaseScaleExecute();
    void DecreaseScaleExecute();

    const ImageModeEditor& editor() const { return editor_; }
    // The image message of the cells (a block that still floats is not part of them).
    std::vector<uint8_t> EncodeImageMessage();

    QToolButton *SBSel = nullptr, *SBPen = nullptr, *SBLine = nullptr, *SBRect = nullptr,
                *SBFillrect = nullptr, *SBText = nullptr, *SBPic = nullptr;
    QScrollArea* ScrollBox = nullptr;
    CanvasWidget* Image32 = nullptr;
    CanvasWidget* tempImage32 = nullptr;
    QMenu* Pclb = nullptr;
    QAction *Cut2 = nullptr, *Copy2 = nullptr, *Paste2 = nullptr, *ClearSelection = nullptr,
            *InvertSelection = nullptr;
    QAction* IncreaseScale = nullptr;
    QAction* DecreaseScale = nullptr;

  signals:
    // "Origin: (%d, %d)" for panel 0 at a press, "Current: (%d, %d)" for panel 2 at a move.
    void statusText(int panel, const QString& text);
    // The cells changed (the editor enables Simulate and Applay on a lit cell).
    void cellsChanged();

  private:
    void buildTools();
    void buildPopup();
    void chooseTool(int tool);
    void showUpdate(const EditorUpdate& update, QPoint pointer = {});
    void askForText();

    ImageModeEditor editor_;
    TFAddText32* textDialog_ = nullptr;
    bool imageMode_ = false;
};

}  // namespace glow
