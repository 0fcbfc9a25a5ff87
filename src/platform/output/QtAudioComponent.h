#pragma once
// The audio component of the program: capture devices and rendering through Qt Multimedia
// (QMediaDevices, QAudioSource, QAudioSink), inputs and input level through the sound
// server (PulseMixer), playlist files decoded by FFmpeg (AudioFileDecoder) and played
// through a QAudioSink with our own volume and balance. Peaks are measured on the samples
// captured or played.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QElapsedTimer>
#include <QList>
#include <QTimer>
#include <memory>
#include <vector>

#include "core/output/SoundLevels.h"
#include "platform/output/AudioComponent.h"
#include "platform/output/AudioFileDecoder.h"

class QAudioSink;
class QAudioSource;
class QIODevice;
class QMediaDevices;

namespace glow {

class PulseMixer;

class QtAudioComponent final : public AudioComponent {
    Q_OBJECT
  public:
    explicit QtAudioComponent(QObject* parent = nullptr);
    ~QtAudioComponent() override;

    QStringList audioDevices() const override;
    int audioDevice() const override { return device_; }
    void setAudioDevice(int index) override;
    QStringList audioInputs() const override { return inputs_.inputs; }
    int audioInput() const override { return inputs_.activeInput; }
    void setAudioInput(int index) override;
    int audioInputLevel() const override { return inputs_.level; }
    void setAudioInputLevel(int level) override;
    void setAudioDeviceRendering(bool on) override { rendering_ = on; }
    bool audioDeviceRendering() const override { return rendering_; }
    void startAudioRendering() override;
    void stopAudioRendering() override;

    void addToPlaylist(const QString& file) override { playlist_ << file; }
    void clearPlaylist() override;
    int playlistCount() const override { return static_cast<int>(playlist_.size()); }
    int playlistIndex() const override { return index_; }
    void setPlaylistIndex(int index) override;
    void play() override;
    void next() override;
    void previous() override;
    bool playing() const override { return sink_ != nullptr; }
    void seekMs(qint64 ms) override;
    void stop() override;
    void setAudioVolume(int volume) override { volume_ = volume; }
    void setAudioBalance(int balance) override { balance_ = balance; }

    QString captureUnavailable() const override;
    QString playbackUnavailable() const override;
    QString inputControlUnavailable() const override;

  private:
    QByteArray deviceId() const;
    void readInputs();
    void captureReady();
    void feedPlayer();
    // Opens entry `index` for playing; false (with audioError) when it cannot be read.
    bool openTrack(int index);
    void stopPlayer();
    void report(const AudioPeak& peak);

    QMediaDevices* media_ = nullptr;
    QList<QAudioDevice> devices_;
    int device_ = -1;
    std::unique_ptr<PulseMixer> mixer_;
    struct Inputs {
        QStringList inputs;
        QList<QByteArray> ports;
        int activeInput = -1;
        int level = 50000;
        int channels = 0;
    } inputs_;
    bool rendering_ = false;

    QAudioFormat captureFormat_;
    std::unique_ptr<QAudioSource> source_;
    QIODevice* sourceIo_ = nullptr;
    std::unique_ptr<QAudioSink> monitor_;
    QIODevice* monitorIo_ = nullptr;

    QStringList playlist_;
    int index_ = -1;
    AudioFileDecoder decoder_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* sinkIo_ = nullptr;
    QTimer feed_;
    std::vector<int16_t> chunk_;
    int64_t trackFrames_ = 0;  // frames of the current entry handed to the output
    bool trackEnded_ = false;
    int volume_ = 32256;
    int balance_ = 0;
};

}  // namespace glow
