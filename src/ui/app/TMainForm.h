#pragma once
// The main window: the document's owner, its menus, toolbar, status bar and tabs, and the
// launchers of every other window. Handlers are thin; their logic lives in core. Handler
// bodies live beside their area: frames in ui/document, the canvas in ui/editor, output in ui/output.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/app/Project.h"
#include "core/document/FrameOps.h"
#include "core/document/ThumbStrip.h"
#include "core/editor/FloatingBlock.h"
#include "core/effects/ColorPresets.h"
#include "platform/output/SerialLink.h"

class QCheckBox;
class QPainter;
class QGroupBox;
class QRadioButton;
class QButtonGroup;

namespace glow {

class CanvasWidget;
class ThumbBox;
class ColorPanel;
class ColorSelect;
class TForm;
class TAboutBox;
class TFDemoAnim;
class TFSign;
class TFAddText;
class TFCocyfile;
class TFMove;
class TFEffect;
class TFBorder;
class TMainForm16;
class TFMovProp;
class TFRotProp;
class TGraphic;
class TFDemo16;
class TFScroll;
class TFkey;
class TMainForm32;
class TFMovProp32;
class TFRotProp32;
class TGraphic32;
class TFDemo32;
class TFAddText32;
class TFWiring;
class TFSwf;
class TFGif;
class TFCopy;
class TFVideo;
class TFView;
class TFProgSelect;
class TFRunView;
class TFIntensity;
class TFDelete;

// The windows created at start-up after the main one, each living until exit.
struct Forms {
    TAboutBox* AboutBox = nullptr;
    TFDemoAnim* FDemoAnim = nullptr;
    TFSign* FSign = nullptr;
    TFAddText* FAddText = nullptr;
    TFCocyfile* FCocyfile = nullptr;
    TFMove* FMove = nullptr;
    TFEffect* FEffect = nullptr;
    TFBorder* FBorder = nullptr;
    TMainForm16* MainForm16 = nullptr;
    TFMovProp* FMovProp = nullptr;
    TFRotProp* FRotProp = nullptr;
    TGraphic* Graphic = nullptr;
    TFDemo16* FDemo16 = nullptr;
    TFScroll* FScroll = nullptr;
    TFkey* Fkey = nullptr;
    TMainForm32* MainForm32 = nullptr;
    TFMovProp32* FMovProp32 = nullptr;
    TFRotProp32* FRotProp32 = nullptr;
    TGraphic32* Graphic32 = nullptr;
    TFDemo32* FDemo32 = nullptr;
    TFAddText32* FAddText32 = nullptr;
    TFWiring* FWiring = nullptr;
    TFSwf* FSwf = nullptr;
    TFGif* FGif = nullptr;
    TFCopy* FCopy = nullptr;
    TFVideo* FVideo = nullptr;
    TFView* FView = nullptr;
    TFProgSelect* FProgSelect = nullptr;
    TFRunView* FRunView = nullptr;
    TFIntensity* FIntensity = nullptr;
    TFDelete* FDelete = nullptr;
    // Creation order, main window excluded.
    std::vector<TForm*> all;
};

class TMainForm : public QMainWindow {
    Q_OBJECT
  public:
    // storeCapacity lets tests run with small stores.
    explicit TMainForm(uint64_t storeCapacity = ByteStore::kDefaultCapacity, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Creates the other 31 windows in their fixed order (start-up).
    void createForms();
    Forms& forms() { return forms_; }
    Project& project() { return *project_; }
    Document& document() { return project_->document; }
    WiringModel& wiring() { return project_->wiring; }

    // ---- shell (ui/app/TMainForm.cpp)
    void FormCreate();
    void FormShow();
    void DisableEditing();
    void EnableEditing();
    void Timer1Timer();
    void RefreshA();
    void RefreshB();
    // Demo and Run View: memory-use line, the document into OutputStore, Timer1 off.
    void CopyDocumentForPreview();
    // The sign setup's OK, main-window side: thumbnails, timer, pen, speed, presets, canvas grid.
    void PrepareNewDocument(const ColorTypePresets& presets);
    void ApplyColorTypePresets(const ColorTypePresets& presets);
    // "Save changes to %s?" before the document is replaced or the program ends: false stops.
    bool QuerySaveChanges();
    void setStatusText(int panel, const QString& text);
    QString statusText(int panel) const;

  public slots:
    void New1Click();
    void Exit1Click();
    void About1Click();
    void CBProgClick();
    void BBTesraClick();
    void BBLoadgifClick();
    void BBLoadSWFClick();
    void BBmovieClick();
    void BBMoveClick();
    void BBEffectClick();
    void BBorderClick();
    void DeleteFrames1Click();
    void CopyFrame1Click();
    void ChangeIntensity1Click();
    void OpenWiringClick();
    void ViewDesign1Click();
    void RunView1Click();
    void ProgramSelect1Click();
    void WritetoMMCClick();

    // ---- frame list and thumbnails (ui/document/TMainFormFrames.cpp)
  public:
    void SelectFrame(int position, bool force);
    void ClearThumbs();
    void LoadThumbs();
    void DrawThumbs();
    void InvalidateThumbs();
    // False when there is no document; drops a floating block first.
    bool BeginFrameOperation();
    void PBPaint(int tag, QPainter& painter);
    void PB1MouseDown(int tag);
    // After the frames changed: the frame bar's range and position from the document, then
    // the strip, thumbnails, work frame and canvas reloaded, and the document marked modified.
    void FramesChanged();
    const ThumbStrip& thumbStrip() const { return thumbStrip_; }
    const ThumbBuffers& thumbBuffers() const { return *thumbs_; }
    const FrameClipboard& frameClipboard() const { return frameClipboard_; }
  public slots:
    void ImageScrollChange();
    void SBInsertClick();
    void SBDeleteClick();
    void SBCutClick();
    void SBCopyClick();
    void SBPasteClick();
    void SBUpClick();
    void SBDownClick();
    void DeleteAllFrames1Click();
    void ApplyMaskFilter1Click();
    void sTBSpeedChange();
    // ---- end frame list

    // ---- canvas and drawing tools (ui/editor/TMainFormCanvas.cpp)
  public:
    void RenderWorkFrame();
    // Canvas pixels of the cell corner under a pointer position, clamped to the sign.
    QPoint SnapToCell(int x, int y) const;
    // Status panel 2: the cell under a snapped canvas point.
    void ShowPointerCell(QPoint corner);
    bool Drawing = false;
    QPoint DragStart, DragNow;
    int RubberShape = 1;  // 0 line, 1 rectangle
  public slots:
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
    void ColorPanelMouseDown(int panel, Qt::MouseButton button);
    void ColorPanelDblClick(int panel);
    void sColorSelectChange();
    // ---- end canvas

    // ---- floating selection, text and pictures (ui/editor/TMainFormSelection.cpp)
  public:
    FloatingBlock& floating();
    // Writes whatever floats into the frame where it is (a selection dropped, a text placed),
    // stores the frame and redraws; nothing when nothing floats. Zoom changes and launched
    // windows call it first.
    void SettleFloating();
    // Forgets what floats without writing it (a new or opened document replaces the frame).
    void DiscardFloating();
    // Shows the floating block as `tempImage` at its cell position, or hides it.
    void ShowFloating();
    // The Text tool's press on the canvas: asks for a text, or places the floating one.
    void TextToolPress();
    void SetSelectionItems(bool floats);
    bool TextAskNext = true;
    bool FloatDragging = false;
    QPoint FloatDragAnchor;
    CanvasWidget* tempImage = nullptr;
    QMenu* Pclb = nullptr;
    QAction *Cut2 = nullptr, *Copy2 = nullptr, *Paste2 = nullptr, *ClearSelection = nullptr,
            *InvertSelection = nullptr;
  public slots:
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
    // ---- end selection

    // ---- project file (ui/document/TMainFormProject.cpp)
  public slots:
    // True when the document was written.
    bool FilesaveClick();
    bool SaveAs1Click();
    void SBLoadClick();

  public:
    // The file filter of the Open and Save As dialogs.
    static QString projectFileFilter();
    bool isSaving() const { return saving_; }

  private:
    // Writes the document to DocFileName with progress; clears Modified only when it worked.
    bool WriteProjectFile();
    // ---- end project file

    // ---- preview (ui/document/TMainFormDemo.cpp)
  public slots:
    void SBDemoClick();
    // ---- end preview

    // ---- controller output (ui/output/TMainFormOutput.cpp)
  public:
    // Builds the controller data image in the output store; false (with a message) when refused.
    bool BuildOutput();
  public slots:
    void Sendon56KClick();
    void ComClick(int number);
    // Shows which device each "ComN" stands for, as the menu opens.
    void SettingComportPopup();

  public:
    // The one serial port the upload, program select and the live link share; each opens
    // and closes it around its own work.
    SerialLink Xcom;
    // The device behind "ComN" (tests point it at a pseudo-terminal).
    std::function<QString(int)> comDeviceFor = [](int n) { return comDevice(n); };
    bool uploading() const { return uploading_; }
    // ---- end controller output

  public:
    // ---- components (objectName = member name)
    QMenu* File = nullptr;
    QMenu* Edit = nullptr;
    QMenu* Paint = nullptr;
    QMenu* Tools = nullptr;
    QMenu* Insert = nullptr;
    QMenu* Options = nullptr;
    QMenu* SettingComport = nullptr;
    QMenu* Help = nullptr;
    QAction *New1, *Open1, *Save, *SaveAs1, *Exit1;
    QAction *InsertFrame1, *DeleteFrames1, *CutFrame1, *CopyFrame1, *PasteFrame1, *DeleteAllFrames1,
        *FrameUp1, *FrameDown1, *ChangeIntensity1;
    QAction *SelectArea1, *Pen1, *Line1, *Rectangle1, *FillRectangle1, *LoadPicture1, *ZoomOut1, *ZoomIn1;
    QAction *Sendon56K, *WritetoMMC, *Demo1, *OpenWiring, *ApplyMaskFilter1, *ProgramSelect1, *ViewDesign1,
        *RunView1;
    QAction *Border1, *Effect1, *MoveLR1, *TesraVinto1, *LoadGif1, *LoadSWF1, *LoadMovie1;
    std::array<QAction*, 16> Com{};
    QAction* About1;

    QToolButton *SBNew, *SBLoad, *Filesave;
    QToolButton *SBInsert, *SBDelete, *SBCut, *SBCopy, *SBPaste, *SBUp, *SBDown;
    QToolButton *SBSel, *SBPen, *SBLine, *SBRect, *SBFillrect, *SBText, *SBPic, *SBZoomOut, *SBZoomin;
    QToolButton *SBSEnd, *SBMMC, *SBDemo, *SBClock;
    QToolButton *BBorder, *BBEffect, *BBMove, *BBTesra, *BBLoadgif, *BBLoadSWF, *BBmovie;

    QScrollArea* ScrollBox = nullptr;
    CanvasWidget* Image = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *TSFrames, *TSLightEffects, *TSAutoLighting, *TSSoundWave, *TSSoundActivity;
    QScrollBar* ImageScroll = nullptr;
    QScrollBar* LImageScroll = nullptr;
    // thumbnail strip: boxes with Tag 0..2 and their "Frame #" / number labels
    std::array<ThumbBox*, 3> PB{};
    std::array<QLabel*, 3> FrameLbl{};
    std::array<QLabel*, 3> No{};
    QLabel* NoL = nullptr;
    QScrollArea* ThumbScroll = nullptr;
    std::array<QLabel*, 5> StatusPanels{};
    QTimer* Timer1 = nullptr;

    // editor colour panels in the order PBlack, PRed, PGreen, PYellow, PBlue, PFuchsia, PAqua, PWhite
    std::array<ColorPanel*, 8> ColorPanels{};
    ColorPanel *PCLeft, *PCRight;
    ColorSelect* sColorSelect = nullptr;
    QSlider* sTBSpeed = nullptr;
    QLabel* LSpeed = nullptr;
    QCheckBox* CBProg = nullptr;
    QComboBox* CBOProg = nullptr;
    QCheckBox* CBStrech = nullptr;
    QProgressBar* Gauge = nullptr;

    // light-effect colour rows
    std::array<ColorPanel*, 24> LC{};
    std::array<ColorPanel*, 8> FC{};
    std::array<ColorPanel*, 8> BC{};
    ColorPanel* PLColor = nullptr;
    QGroupBox* LColorMode = nullptr;
    QButtonGroup* LColorModeGroup = nullptr;
    QGroupBox* ALFunc = nullptr;
    QButtonGroup* ALFuncGroup = nullptr;
    QComboBox* LFirstColor = nullptr;
    QComboBox* LLastColor = nullptr;
    QComboBox* cboAudioDevices = nullptr;

    int comPort() const { return comPort_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildMenus();
    void buildToolBar();
    void buildCentral();
    void buildCanvas();  // tempImage, the popup Pclb, the scroll box's pointer forwarding
    void buildStatusBar();
    QWidget* buildLightEffectsTab();
    QWidget* buildFramesTab();               // ui/document/TMainFormFrames.cpp
    void showRefusal(const Status& status);  // a refused frame operation's message
    void setSaveEnabled(bool on);
    template <typename Dialog>
    void launch(Dialog* dialog, void (TMainForm::*after)(), bool advance = false);

    std::unique_ptr<Project> project_;
    Forms forms_;
    int comPort_ = 1;
    bool shown_ = false;

    // ---- state of the areas (each block belongs to the area named)
    // frame list
    ThumbStrip thumbStrip_;
    std::unique_ptr<ThumbBuffers> thumbs_ = std::make_unique<ThumbBuffers>();
    FrameClipboard frameClipboard_;
    // canvas
    // selection
    std::unique_ptr<FloatingBlock> floating_;
    // project file
    bool saving_ = false;
    // preview
    // controller output
    bool uploading_ = false;
};

// Start-up: the application title, the main window, then the other windows in order.
std::unique_ptr<TMainForm> ProjectMainBlock(uint64_t storeCapacity = ByteStore::kDefaultCapacity);

}  // namespace glow
