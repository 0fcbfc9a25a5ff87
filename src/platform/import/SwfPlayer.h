#pragma once
// Our stand-in for a Flash player control: loads a local movie synchronously, goes to any
// frame, plays at the movie's rate (round and round when looping), stops, zooms 20..180 %, and
// takes a snapshot of the frame shown at any size. Nothing is fetched and no script runs.
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "core/common/Result.h"
#include "platform/import/SwfRenderer.h"

namespace glow {

class SwfPlayer : public QObject {
    Q_OBJECT
  public:
    static constexpr int kMinZoom = 20, kMaxZoom = 180;
    static constexpr qint64 kMaxFileBytes = qint64{64} << 20;

    explicit SwfPlayer(QObject* parent = nullptr);

    // Reads the file at once; on failure the player holds no movie (0 frames).
    Status load(const QString& path);
    Status loadData(const QByteArray& data);
    void clear();

    const QString& movie() const { return path_; }
    bool loaded() const { return renderer_ != nullptr; }
    int totalFrames() const { return renderer_ ? renderer_->frameCount() : 0; }
    int currentFrame() const { return current_; }
    // Shows frame n (clamped to the movie).
    void gotoFrame(int n);
    bool playing() const { return timer_.isActive(); }
    void setPlaying(bool on);
    void stop() { setPlaying(false); }
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    int zoom() const { return zoom_; }
    // Percent of the fitted stage, 100 fits it; what the player shows and what is imported.
    void setZoom(int percent);
    double frameRate() const;
    // What was left out of the movie ("Actions are skipped: ...").
    std::vector<std::string> notes() const;

    // The frame shown, rendered at `size` (white when there is no movie).
    QImage snapshot(QSize size);

  signals:
    void frameChanged();  // another picture: a new movie, frame or zoom
    void playingChanged();

  private:
    void step();
    std::unique_ptr<SwfRenderer> renderer_;
    QString path_;
    QTimer timer_;
    int current_ = 0;
    int zoom_ = 100;
    bool loop_ = true;
};

}  // namespace glow
