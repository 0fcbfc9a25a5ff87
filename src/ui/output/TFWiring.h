#pragma once
// The wiring editor: which controller output drives each pixel of the sign, in which chain
// order and colour sequence, and the controller board the data are built for. The model
// (project().wiring) outlives the window; the window only shows and edits it.
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <array>

#include "core/wiring/WiringPattern.h"
#include "ui/common/TForm.h"
#include "ui/common/UpDown.h"
#include "ui/output/WiringCanvas.h"

namespace glow {

class WiringModel;

class TFWiring : public TForm {
    Q_OBJECT
  public:
    enum Tool { ToolWire = 0, ToolDelete = 1, ToolMove = 2, ToolColor = 3, ToolMask = 4 };
    static constexpr int kMinCell = 4;
    static constexpr int kMaxCell = 42;

    explicit TFWiring(MainWindow& main);

    // The size of the sign being wired: the document's, or the size typed in the sign setup.
    void setSignSize(int width, int height) {
        signWidth_ = width;
        signHeight_ = height;
    }
    int signWidth() const { return signWidth_; }
    int signHeight() const { return signHeight_; }

    // What the opening commands do before showing the window: port 1 current with the scroll
    // bar at its end, Undo disabled.
    void prepareOpen();
    // True when the last showing changed the model or the board choices.
    bool changed() const { return changed_; }

    WiringModel& model();
    // Port buttons 1..n enabled, the rest up to 32 disabled.
    void enablePorts(int n);

  public slots:
    void MZoominClick();
    void BZoomoutClick();
    void CBMbdChange();
    void CBSubBoardChange();
    void CSequenceChange();
    void EOutNumChange();
    void SBC1Click(int tag);
    void SBM1Click(int tag);
    void SBWireClick(int tag);
    void PosScrollChange();
    void BUndoClick();
    void BresetClick();
    void BWireClick();
    void BMaskClick();

  public:
    // Pointer handlers of the canvas, in image pixels.
    void ImageMouseDown(Qt::MouseButton button, QPoint pos);
    void ImageMouseMove(QPoint pos);
    void ImageMouseUp(Qt::MouseButton button, QPoint pos);
    void RedrawWiring();
    // What the picture shows now.
    WiringView view();
    WiringGrid grid() const { return WiringGrid(WiringCell, signWidth_, signHeight_); }

    // Editor state.
    int WiringCell = 20;
    int CurrentPort = 0;
    int WiringPattern = 1;
    int WiringTool = ToolWire;
    bool WiringDragging = false;
    bool MoveSelected = false;
    GridPoint MoveSource;
    GridPoint PressCorner, DragCorner, RubberStart, RubberEnd;

    // Components.
    QScrollArea* ScrollBox = nullptr;
    WiringCanvas* Image = nullptr;
    QPushButton* BMask = nullptr;
    QPushButton* MZoomin = nullptr;
    QPushButton* BZoomout = nullptr;
    QComboBox* CBMbd = nullptr;
    QComboBox* CBSubBoard = nullptr;
    QComboBox* CSequence = nullptr;
    QLineEdit* EOutNum = nullptr;
    UpDown* OutNum = nullptr;
    QButtonGroup* PortButtons = nullptr;
    std::array<QToolButton*, 32> SBC{};  // SBC1..SBC32
    QScrollBar* PosScroll = nullptr;
    QButtonGroup* PatternButtons = nullptr;
    std::array<QToolButton*, 8> SBM{};  // SBM1..SBM8
    QLineEdit* EX1 = nullptr;
    QLineEdit* EY1 = nullptr;
    QLineEdit* EX2 = nullptr;
    QLineEdit* EY2 = nullptr;
    QPushButton* BUndo = nullptr;
    QPushButton* Breset = nullptr;
    QPushButton* BWire = nullptr;
    QPushButton* BOK = nullptr;
    QButtonGroup* ToolButtons = nullptr;
    QToolButton* SBWire = nullptr;
    QToolButton* SBDelete = nullptr;
    QToolButton* SBMove = nullptr;
    QToolButton* SBColor = nullptr;
    QToolButton* SBMask = nullptr;
    QCheckBox* CBConfirmDelete = nullptr;
    QLabel* LPos = nullptr;

  protected:
    void FormShow() override;

  private:
    void buildChoices(QVBoxLayout* left);
    void buildPorts(QVBoxLayout* left);
    void buildPatterns(QVBoxLayout* left);
    void buildRange(QVBoxLayout* left);
    void buildActions(QVBoxLayout* left);
    void buildPicture(QHBoxLayout* outer);
    void connectHandlers();
    void fillSubBoards();
    void showChoices();
    void portScrollToEnd();
    void afterEdit();
    int wiredCountOfCurrentPort();

    int signWidth_ = 0;
    int signHeight_ = 0;
    bool changed_ = false;
    bool showingChoices_ = false;
};

}  // namespace glow
