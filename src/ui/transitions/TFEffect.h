#pragma once
// "Custom Effect": turns the step from the previous frame to the current frame into a
// transition. PPShow shows the previous frame; a small editor (the main editor's tools on the
// dialog's own cells) edits the current one; NPShow previews any of the 176 styles from the
// previous frame to the edited picture; OK writes the transition as 55 frames in place of the
// current frame (core/transitions/CustomTransition.h). The main window refreshes afterwards
// and moves on by one frame.
#include <QImage>
#include <memory>

#include "core/editor/CellEditor.h"
#include "ui/common/TForm.h"

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTimer;
class QToolButton;

namespace glow {

class CanvasWidget;
class ColorPanel;
class ColorSelect;
class DialogColorPanels;
class TTransitionView;

class TFEffect : public TForm {
    Q_OBJECT
  public:
    // The editor's box; the cell size is fitted to it when the dialog shows.
    static constexpr int kEditorBoxWidth = 792;
    static constexpr int kEditorBoxHeight = 282;

    explicit TFEffect(MainWindow& main);
    ~TFEffect() override;

    void FormCreate();
    void FillEffectFontList();
    void Timer1Timer();
    void Timer2Timer();
    void CBStyleClick();
    void BOKClick();

    // The editor.
    void ESBSelClick() { chooseTool(ToolSelect); }
    void ESBPenClick() { chooseTool(ToolPen); }
    void ESBLineClick() { chooseTool(ToolLine); }
    void ESBRectClick() { chooseTool(ToolRect); }
    void ESBFillrectClick() { chooseTool(ToolFillRect); }
    void ESBTextClick() { chooseTool(ToolText); }
    void EImageMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y);
    void EImageMouseMove(Qt::MouseButtons buttons, int x, int y);
    void EImageMouseUp(Qt::MouseButton button, int x, int y);
    // On the floating image, in its own pixels.
    void EtempImageMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y);
    void EtempImageMouseMove(Qt::MouseButtons buttons, int x, int y);
    void EtempImageMouseUp(Qt::MouseButton button, int x, int y);
    void ECutClick();
    void ECopyClick();
    void EPaste2Click();
    void EClearSelectionClick();
    void EInvertSelectionClick();
    void ESBPicClick();
    // EPRedMouseDown and its seven twins, EPRedDblClick and its seven twins: `panel` is the
    // index in EPBlack, EPRed, EPGreen, EPYellow, EPBlue, EPFuchsia, EPAqua, EPWhite order.
    void EPColorMouseDown(int panel, Qt::MouseButton button);
    void EPColorDblClick(int panel);
    void EsColorSelectChange();
    // The text controls.
    void EEditChange() { RenderEffectText(); }
    void EFontNameChange() { RenderEffectText(); }
    void EFontSizeChange() { RenderEffectText(); }
    void EFontstyleChange();
    void EUnderlineClick() { RenderEffectText(); }

    void RenderCustomGrid();
    void RenderEffectText();

    // The editor and the frame it edits (the whole 1024 x 1024 grid); there once the dialog has shown.
    const CellEditor& editor() const { return *editor_; }
    const CellGrid& CustomWorkFrame() const;
    int CustomZoom() const { return editor_->zoom(); }
    const QImage& PreviousBitmap() const { return previousBitmap_; }
    const QImage& EditedBitmap() const { return editedBitmap_; }
    // True while OK writes the frames.
    bool running() const { return running_; }

    // ---- components (objectName = member name)
    TTransitionView* PPShow = nullptr;
    TTransitionView* NPShow = nullptr;
    QListWidget* CBStyle = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BCancel = nullptr;
    QProgressBar* PBProgress = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QScrollArea* EScrollBox = nullptr;
    CanvasWidget* EImage = nullptr;
    CanvasWidget* ETempImage = nullptr;
    QToolButton *ESBSel = nullptr, *ESBPen = nullptr, *ESBLine = nullptr, *ESBRect = nullptr,
                *ESBFillrect = nullptr, *ESBText = nullptr, *ESBZoomOut = nullptr, *ESBZoomin = nullptr,
                *ESBPic = nullptr;
    QCheckBox* ECBStrech = nullptr;
    QMenu* EPclb = nullptr;
    QAction *ECut = nullptr, *ECopy = nullptr, *EPaste2 = nullptr, *EClearSelection = nullptr,
            *EInvertSelection = nullptr;
    // EPBlack, EPRed, EPGreen, EPYellow, EPBlue, EPFuchsia, EPAqua, EPWhite, EPCLeft, EPCRight.
    DialogColorPanels* Panels = nullptr;
    ColorPanel* EPCLeft = nullptr;
    ColorPanel* EPCRight = nullptr;
    ColorSelect* EsColorSelect = nullptr;
    QPlainTextEdit* EEdit = nullptr;
    QComboBox* EFontName = nullptr;
    QSpinBox* EFontSize = nullptr;
    QComboBox* EFontstyle = nullptr;
    QCheckBox* EUnderline = nullptr;

  protected:
    void FormShow() override;
    void FormClose() override;
    bool FormCloseQuery() override { return !running_; }

  private:
    struct Cells;
    QWidget* buildEditor(QWidget* parent);
    QWidget* buildSide(QWidget* parent);
    QWidget* buildTextControls(QWidget* parent);
    QHBoxLayout* buildTools(QWidget* parent);
    QWidget* buildCanvas(QWidget* parent);
    QWidget* buildColors(QWidget* parent);
    void buildPopup();
    void connectHandlers();

    // The editor and its cells, made when first needed.
    CellEditor& ed();
    void chooseTool(int tool);
    void setTextControlsEnabled(bool on);
    // Shows what an editor event changed; `pointer` is where a popup opens.
    void showUpdate(const EditorUpdate& update, QPoint pointer = {});
    // EditedBitmap from the edited cells, made NPShow's picture.
    void RebuildEditedBitmap();

    QWidget* body_ = nullptr;
    std::unique_ptr<Cells> cells_;
    std::unique_ptr<CellEditor> editor_;
    QImage previousBitmap_;
    QImage editedBitmap_;
    bool editedStale_ = false;
    bool running_ = false;
};

}  // namespace glow
