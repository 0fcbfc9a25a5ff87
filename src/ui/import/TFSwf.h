#pragma once
// "Load SWF Files": a Flash movie played by our own renderer, imported as a new movie or laid
// over a range of frames as foreground, background or mix, with a grey type for its colours.
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include "platform/import/SwfFrames.h"
#include "ui/import/FlashPlayer.h"
#include "ui/import/ImportDialog.h"

namespace glow {

class TFSwf : public ImportDialog {
    Q_OBJECT
  public:
    explicit TFSwf(MainWindow& main);

    // 2 when the sign is at most 384 columns wide (the player shows it doubled), else 1.
    int PlayerScale = 2;
    // 1 while the mouse button is down on the slider.
    uint8_t SliderDragging = 0;
    SwfPlayer& player() { return sFP->player(); }

  public slots:
    void BBLoadSWFClick();
    void SliderChange();
    void SliderMouseDown();
    void SliderMouseUp();
    void sFPPaint();
    void ScrollBar7Change();
    void UpdateSwfButtons() { updatePlayerButtons(); }

  public:
    QPushButton* BBLoadSWF = nullptr;
    QScrollArea* SBPanel = nullptr;
    QFrame* PlayerFrame = nullptr;  // ImagePanel: the bevelled panel around the player
    FlashPlayer* sFP = nullptr;
    QScrollBar* ScrollBar7 = nullptr;
    RadioGroup* RGCOLOR = nullptr;

  protected:
    void FormShow() override;
    void FormClose() override;
    FrameSource* frameSource() override { return frames_.get(); }
    ImportMode modeFor(int loadType) const override;
    ImportSettings importSettings() const override;
    void prepareRun(const ImportSettings& settings) override;
    QList<QWidget*> ownControls() const override { return {RGCOLOR, ScrollBar7}; }
    int viewerFrameCount() const override { return sFP->player().totalFrames(); }
    int viewerFrame() const override { return sFP->player().currentFrame(); }
    void setViewerFrame(int k) override { sFP->player().gotoFrame(k); }
    bool viewerPlaying() const override { return sFP->player().playing(); }
    void setViewerPlaying(bool on) override { sFP->player().setPlaying(on); }
    bool viewerLoop() const override { return sFP->player().loop(); }

  private:
    void movieChanged();
    std::unique_ptr<SwfFrames> frames_;
    QString openFolder_;
};

}  // namespace glow
