#pragma once
// The GIF dialog's animator: shows the frames of a GifFrames at the GIF's own proportions,
// plays them with their delays once or round and round, and tells when the picture, the
// frame or the playing state changes.
#include <QTimer>
#include <QWidget>

namespace glow {

class GifFrames;

class GifAnimator : public QWidget {
    Q_OBJECT
  public:
    explicit GifAnimator(QWidget* parent);

    // Shows these frames from now on (nothing when null or empty); stops playing.
    void setImage(const GifFrames* gif);
    int frameCount() const;
    bool animate() const { return animate_; }
    void setAnimate(bool on);
    int frameIndex() const { return frameIndex_; }
    // Refuses an index outside the frames.
    void setFrameIndex(int k);
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }

  signals:
    void change();        // a new picture
    void frameChanged();  // another frame shown
    void started();
    void stopped();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void step();
    const GifFrames* gif_ = nullptr;
    QTimer timer_;
    int frameIndex_ = 0;
    bool animate_ = false;
    bool loop_ = false;
};

}  // namespace glow
