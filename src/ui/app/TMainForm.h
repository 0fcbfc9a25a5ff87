#pragma once
// The main window: the shell around its areas. It owns the project (document and wiring),
// builds its menus and toolbars from one command table, keeps the status bar and the 50 ms
// timer, switches the commands on and off, and launches every other window. Its state lives
// in its areas (frames, canvas, output, one controller per tab), each with a narrow
// interface; the other windows see it only as a MainWindow. No widget is public: tests find
// controls by their component names.
//   TMainForm.cpp           construction, life, enabling, the timer, the notification paths
//   TMainFormCommands.cpp   the command table, menus and toolbars
//   TMainFormProject.cpp    New, Open, Save, Save As, Delete All Frames: the document replaced
//   TMainFormLaunchers.cpp  the windows created at start-up and the launchers
#include <QHash>
#include <QKeySequence>
#include <QMargins>
#include <QRect>
#include <memory>
#include <optional>
#include <vector>

#include "ui/common/Forms.h"
#include "ui/common/MainWindow.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace glow {

struct ColorTypePresets;
class CanvasArea;
class FramesArea;
class LightEffectsArea;
class ReadyEffectsArea;
class AutoLightingArea;
class OutputArea;
class SoundActivityArea;
class AreaController;
class FittingScrollArea;
class TForm;
class TMainForm : public MainWindow {
    Q_OBJECT
  public:
    // storeCapacity lets tests run with small stores.
    explicit TMainForm(uint64_t storeCapacity = ByteStore::kDefaultCapacity, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Creates the other 31 windows in their fixed order (start-up).
    void createForms();
    Forms& forms() override { return forms_; }
    Project& project() override { return *project_; }

    // ---- the areas, in the order they hear the notifications
    CanvasArea& canvas() { return *canvas_; }
    FramesArea& frames() { return *frames_; }
    LightEffectsArea& lightEffects() { return *lightEffects_; }
    ReadyEffectsArea& readyEffects() { return *readyEffects_; }
    AutoLightingArea& autoLighting() { return *autoLighting_; }
    OutputArea& output() { return *output_; }
    SoundActivityArea& soundActivity() { return *soundActivity_; }

    // ---- MainWindow
    void FramesChanged() override;
    void setCurrentFrame(int position) override;
    void showLastFrameQuietly() override;
    void LoadThumbs() override;
    void RenderWorkFrame() override;
    void pauseFrameTimer() override;
    void resumeFrameTimer() override;
    void SettleFloating() override;
    QSize canvasBoxSize() override;
    void ShowDemoMovie() override;
    void setStatusText(int panel, const QString& text) override;
    QString statusText(int panel) const override;
    void showProgress(int percent) override;

    // ---- shell (TMainForm.cpp)
    void FormCreate();
    void FormShow();
    void DisableEditing();
    void EnableEditing();
    void Timer1Timer();
    // The current tab changed: every area hears which page is shown now.
    void PageControl1Change(int index);
    // After a launched window changed frames: the one frames-changed path, then (Refresh A)
    // the timer on again.
    void RefreshA();
    void RefreshB();
    // New, Open and Delete All: every area forgets the old document and shows the new one from
    // its first frame; New and Open hand the colour type's presets (nullptr keeps the panels).
    void DocumentReplaced(const ColorTypePresets* presets);
    void ApplyColorTypePresets(const ColorTypePresets& presets);
    // The window's caption after the document was replaced.
    void showDocumentName();
    // The memory-use line in status panel 3.
    void showMemoryUse();
    // Demo and Run View: memory-use line, the document into OutputStore, Timer1 off.
    void CopyDocumentForPreview();

    // ---- the document (TMainFormProject.cpp)
    // "Save changes to %s?" before the document is replaced or the program ends: false stops.
    bool QuerySaveChanges();
    void New1Click();
    void SBLoadClick();
    OpenOutcome OpenProjectFile(const QString& path) override;
    // True when the document was written.
    bool FilesaveClick();
    bool SaveAs1Click();
    void DeleteAllFrames1Click();
    // Where the window opens on a desktop of that available area, at least `least` large, the
    // desktop drawing `frame` around it: its frame's top left corner and its size.
    static QRect openingGeometry(const QRect& desktop, const QSize& least,
                                 const QMargins& frame = QMargins(8, 32, 8, 8));
    // The file filter of the Open and Save As dialogs.
    static QString projectFileFilter();
    bool isSaving() const { return saving_; }

    // ---- launchers (TMainFormLaunchers.cpp)
    void Exit1Click();
    void About1Click();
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
    void SBDemoClick();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // When a command is usable: always, while a document is edited (EnableEditing), once a
    // document exists (New, Open), once it is modified (the timer), once the frame
    // clipboard holds a frame, or when the sign editors can take the sign.
    enum class Enable { Always, Editing, Document, Save, Paste, SignEditor };
    // One row of the command table: a menu item, a toolbar button, or both sharing a handler.
    struct Command {
        const char* menu = nullptr;     // the menu's component name; none for a button only
        const char* item = nullptr;     // the menu item's component name ("New1")
        const char* caption = nullptr;  // the item's caption, its mnemonic marked by "&"
        QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey;  // the common commands' keys
        const char* button = nullptr;      // the button's component name; picture ":/toolbar/<button>.png"
        const char* buttonText = nullptr;  // the button's caption
        const char* buttonName = nullptr;  // the button's accessible name, when its caption is not one
        int slot = 0;                      // 1xx first toolbar, 2xx second, in order; a new ten: a group
        Enable enable = Enable::Always;
        std::optional<Enable> buttonEnable{};  // for a button whose rule differs from its item's
        int tool = -1;                         // a drawing tool: one tool button is down at a time
        bool separatorBefore = false;
        void (*handler)(TMainForm&) = nullptr;
    };
    static const Command kCommands[];
    // TMainFormCommands.cpp
    void buildCommands();
    void buildMenus();
    void addMenuItem(const Command& c);
    void buildToolBars();
    // The button of the command on `bar`; the action that places it there.
    QAction* addToolButton(QToolBar* bar, const Command& c);
    void buildPortMenu();
    void buildCentral();
    void buildStatusBar();
    void placeOnScreen();
    void connectAreas();
    void enableCommands(Enable which, bool on);
    void setSaveEnabled(bool on);
    // The command's menu item and toolbar button (nullptr where it has none).
    QAction* item(const QString& name) const { return items_.value(name); }
    QToolButton* button(const QString& name) const { return buttons_.value(name); }
    // Settles the floating block, shows the window modally and runs `after` (a refresh).
    template <typename Dialog>
    void launch(Dialog* dialog, void (TMainForm::*after)(), bool advance = false);
    // Open's steps after its file dialog: the file becomes the document; false (with a
    // message) when it cannot be read, the document left as it was.
    bool ReadProjectFile(const QString& name);
    // Writes the document to DocFileName with progress; clears Modified only when it worked.
    bool WriteProjectFile();

    std::unique_ptr<Project> project_;
    Forms forms_;
    CanvasArea* canvas_ = nullptr;
    FramesArea* frames_ = nullptr;
    LightEffectsArea* lightEffects_ = nullptr;
    ReadyEffectsArea* readyEffects_ = nullptr;
    AutoLightingArea* autoLighting_ = nullptr;
    OutputArea* output_ = nullptr;
    SoundActivityArea* soundActivity_ = nullptr;
    std::vector<AreaController*> areas_;

    // ---- components (objectName = member name)
    QHash<QString, QMenu*> menus_;
    QHash<QString, QAction*> items_;
    QHash<QString, QToolButton*> buttons_;
    // Each command's enabling rule for its item and its button.
    std::vector<std::pair<QObject*, Enable>> enabling_;
    QHash<int, QToolButton*> toolButtons_;
    QTabWidget* PageControl1 = nullptr;
    FittingScrollArea* centralScroll_ = nullptr;
    QLabel* StatusPanels[5] = {};
    QTimer* Timer1 = nullptr;

    bool saving_ = false;
    bool pasteReady_ = false;  // a Cut or Copy has filled the frame clipboard
};

// Start-up: a write past a file-size limit made an error instead of the end of the program,
// the application title, the main window, then the other windows in order.
std::unique_ptr<TMainForm> ProjectMainBlock(uint64_t storeCapacity = ByteStore::kDefaultCapacity);

}  // namespace glow
