#pragma once
// "Load GIF Files": a GIF played in its animator, imported as a new movie or mixed into a
// range of frames as their background.
#include <QString>

#include "platform/import/GifFrames.h"
#include "ui/import/GifAnimator.h"
#include "ui/import/ImportDialog.h"

namespace glow {

class TFGif : public ImportDialog {
    Q_OBJECT
  public:
    explicit TFGif(MainWindow& main);

    const GifFrames& gif() const { return gif_; }
    const QString& gifFileName() const { return gifFileName_; }

  public slots:
    void BBLoadgifClick();
    void SliderChange();
    void ImageChange();
    void ImageFrameChanged();
    void ImageStartstop();
    void UpdateGifButtons() { updatePlayerButtons(); }

  public:
    GifAnimator* Image = nullptr;
    QPushButton* BBLoadgif = nullptr;

  protected:
    void FormShow() override;
    void FormClose() override;
    FrameSource* frameSource() override { return &gif_; }
    ImportMode modeFor(int loadType) const override;
    bool sourceTruncated() const override { return gif_.truncated(); }
    int viewerFrameCount() const override { return Image->frameCount(); }
    int viewerFrame() const override { return Image->frameIndex(); }
    void setViewerFrame(int k) override { Image->setFrameIndex(k); }
    bool viewerPlaying() const override { return Image->animate(); }
    void setViewerPlaying(bool on) override { Image->setAnimate(on); }
    bool viewerLoop() const override { return Image->loop(); }

  private:
    // The frames the store could hold at most: more are never read.
    int storeFrameLimit();
    QSize signSize();
    GifFrames gif_;
    QString gifFileName_;
    QString openFolder_;
};

}  // namespace glow
