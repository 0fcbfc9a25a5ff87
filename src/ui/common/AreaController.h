#pragma once
// One area of the main window: the frame list, the canvas, the controller output, each tab.
// An area builds and owns its widgets (private, found by object name), keeps its own state
// and hears the main window's notifications through the hooks below, in the order the main
// window lists its areas. It reaches the rest of the program only through MainWindow.
// How to add one: src/README.md, "Main window areas".
#include <QObject>

class QWidget;

#include "ui/common/MainWindow.h"

namespace glow {

struct ColorTypePresets;

class AreaController : public QObject {
    Q_OBJECT
  public:
    explicit AreaController(MainWindow& main) : QObject(&main), main_(main) {}

    MainWindow& mainWindow() { return main_; }
    Project& project() { return main_.project(); }
    Document& document() { return main_.document(); }

    // The main window is shown at start-up: the area's first state (FormShow).
    virtual void startUp() {}
    // DisableEditing (false, at start-up) and EnableEditing (true, a document to edit).
    virtual void setEditingEnabled(bool on) {}
    // New and Open: the colour type's presets for the area's colour panels
    // (ApplyColorTypePresets). Runs before documentReplaced().
    virtual void applyColorTypePresets(const ColorTypePresets& presets) {}
    // New, Open and Delete All replaced the document: forget the old one, show the new one
    // from its first frame.
    virtual void documentReplaced() {}
    // Frames were added, removed, moved or rewritten (FramesChanged).
    virtual void framesChanged() {}
    // Each tick of the main window's 50 ms timer while a document exists (Timer1Timer).
    virtual void frameTimerTick() {}
    // The tab `page` of PageControl1 became the current one (PageControl1Change).
    virtual void pageChanged(QWidget* page) {}
    // Long work of the area is running (it pumps events): the main window does not close
    // under it.
    virtual bool busy() const { return false; }

  private:
    MainWindow& main_;
};

}  // namespace glow
