#pragma once
// What the other windows and the main window's areas know of the main window: the project it
// owns, the paths that bring every area up to date after the document changed, the frame
// timer, the floating block and the status bar. No widget of the main window is reached
// from outside; everything another window needs of it is here.
#include <QMainWindow>
#include <QSize>
#include <QString>

#include "core/app/Project.h"
#include "ui/common/Forms.h"

namespace glow {

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    using QMainWindow::QMainWindow;

    virtual Project& project() = 0;
    // The other windows, created once at start-up.
    virtual Forms& forms() = 0;
    Document& document() { return project().document; }
    WiringModel& wiring() { return project().wiring; }

    // ---- the document replaced
    enum class OpenOutcome { Opened, Failed, Cancelled };
    // Open without its file dialog: "Save changes to %s?" first (Cancelled when the answer
    // stops it); a file that cannot be read leaves the document as it was, with a message
    // (Failed).
    virtual OpenOutcome OpenProjectFile(const QString& path) = 0;

    // ---- after the document changed
    // The one "frames changed" path, for every window that added, removed, moved or rewrote
    // frames: the frame bar's range and position from the document, the thumbnails, the work
    // frame and the canvas reloaded, the document marked modified, then framesChanged().
    virtual void FramesChanged() = 0;
    // Makes `position` the current frame, as moving the frame bar does.
    virtual void setCurrentFrame(int position) = 0;
    // The frame bar's range and position set to the document's last frame without reloading
    // anything: a recorder follows its frames with it and calls FramesChanged once at the end.
    virtual void showLastFrameQuietly() = 0;
    // The current frame was stored from the work frame: the thumbnails are decoded again.
    virtual void LoadThumbs() = 0;
    // The work frame drawn onto the canvas at the current zoom.
    virtual void RenderWorkFrame() = 0;

    // ---- the 50 ms frame timer (Timer1): off while a window replaces or reads the whole document
    virtual void pauseFrameTimer() = 0;
    virtual void resumeFrameTimer() = 0;

    // ---- the canvas
    // A floating selection or text is written into the frame it floats over. Timers and
    // generators call it before they touch a frame.
    virtual void SettleFloating() = 0;
    // The canvas box that a new or opened document's zoom is fitted to.
    virtual QSize canvasBoxSize() = 0;

    // ---- the preview player
    // Plays the preview movie a generator built in OutputStore, without waiting for it.
    virtual void ShowDemoMovie() = 0;

    // ---- status bar (panels 0..4) and the upload gauge
    virtual void setStatusText(int panel, const QString& text) = 0;
    virtual QString statusText(int panel) const = 0;
    virtual void showProgress(int percent) = 0;

  signals:
    // New, Open or Delete All replaced the whole document; every area has been reset.
    void documentReplaced();
    // The frames changed and every area has been reloaded.
    void framesChanged();
};

}  // namespace glow
