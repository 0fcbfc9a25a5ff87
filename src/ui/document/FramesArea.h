#pragma once
// The main window's frame list: the "Frames" tab with the three thumbnails `PB1`..`PB3`,
// their labels and the frame bar `ImageScroll` (its position is the current frame), the
// playback speed `sTBSpeed`, and the frame operations of the Edit menu and the toolbar.
#include <QLayout>
#include <array>
#include <memory>

#include "core/document/FrameOps.h"
#include "core/document/ThumbStrip.h"
#include "ui/common/AreaController.h"

class QLabel;
class QPainter;
class QScrollArea;
class QScrollBar;
class QSlider;

namespace glow {

class ThumbBox;

class FramesArea : public AreaController {
    Q_OBJECT
  public:
    explicit FramesArea(MainWindow& main);
    ~FramesArea() override;

    // ---- the widgets, for the main window to place
    QWidget* buildTab(QWidget* parent);    // TSFrames
    QLayout* buildSpeed(QWidget* parent);  // LSpeed and sTBSpeed

    // ---- hooks
    void startUp() override;
    void setEditingEnabled(bool on) override;
    void documentReplaced() override;
    void framesChanged() override;
    void frameTimerTick() override;

    // ---- the strip
    void SelectFrame(int position, bool force);
    void ClearThumbs();
    void LoadThumbs();
    void DrawThumbs();
    void InvalidateThumbs();
    void PBPaint(int tag, QPainter& painter);
    void PB1MouseDown(int tag);
    // Moves the frame bar, which makes `position` the current frame (ImageScrollChange).
    void setCurrentFrame(int position);
    // The frame bar at the document's last frame, its signals blocked: nothing reloads.
    void showLastFrameQuietly();
    const ThumbStrip& thumbStrip() const { return thumbStrip_; }
    const ThumbBuffers& thumbBuffers() const { return *thumbs_; }
    const FrameClipboard& frameClipboard() const { return frameClipboard_; }

    // ---- handlers
    void ImageScrollChange();
    void SBInsertClick();
    void SBDeleteClick();
    void SBCutClick();
    void SBCopyClick();
    void SBPasteClick();
    void SBUpClick();
    void SBDownClick();
    void ApplyMaskFilter1Click();
    void sTBSpeedChange();

  signals:
    // Cut or Copy filled the frame clipboard: the Paste commands come on.
    void clipboardFilled();

  private:
    // False when there is no document; settles a floating block first.
    bool BeginFrameOperation();
    void showRefusal(const Status& status);  // a refused frame operation's message
    // The frame bar's range and position from the document, then everything reloaded.
    void reloadFromDocument();

    // ---- components (objectName = member name)
    QScrollArea* ThumbScroll = nullptr;
    std::array<ThumbBox*, 3> PB{};  // Tag 0..2
    std::array<QLabel*, 3> FrameLbl{};
    std::array<QLabel*, 3> No{};
    QScrollBar* ImageScroll = nullptr;
    QLabel* NoL = nullptr;
    QSlider* sTBSpeed = nullptr;
    QLabel* LSpeed = nullptr;

    // ---- state
    ThumbStrip thumbStrip_;
    std::unique_ptr<ThumbBuffers> thumbs_ = std::make_unique<ThumbBuffers>();
    FrameClipboard frameClipboard_;
};

}  // namespace glow
