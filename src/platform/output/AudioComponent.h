#pragma once
// The audio side of the main window's "Sound Activity" tab: a capture device with its inputs
// and hardware input level, rendering what it captures, a player for a playlist of sound
// files with volume and balance, and the loudness of what is captured or played, reported
// as left and right peaks. Events come on the window thread. The program uses the Qt
// Multimedia, FFmpeg and PulseAudio implementation; tests install a fake.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace glow {

class AudioComponent : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // ---- the capture device (AudioDevice, AudioInput)
    virtual QStringList audioDevices() const = 0;
    virtual int audioDevice() const = 0;  // -1 when there is none
    // audioDeviceSelected() follows.
    virtual void setAudioDevice(int index) = 0;
    // The inputs of the device (microphone, line in, ...) and the one in use (-1: none).
    virtual QStringList audioInputs() const = 0;
    virtual int audioInput() const = 0;
    virtual void setAudioInput(int index) = 0;
    // The device's own input level, 0..65535.
    virtual int audioInputLevel() const = 0;
    virtual void setAudioInputLevel(int level) = 0;
    // Rendering: what the device captures is measured and played on the output.
    virtual void setAudioDeviceRendering(bool on) = 0;
    virtual bool audioDeviceRendering() const = 0;
    virtual void startAudioRendering() = 0;
    virtual void stopAudioRendering() = 0;

    // ---- the player
    virtual void addToPlaylist(const QString& file) = 0;
    virtual void clearPlaylist() = 0;
    virtual int playlistCount() const = 0;
    virtual int playlistIndex() const = 0;  // -1 when empty
    virtual void setPlaylistIndex(int index) = 0;
    virtual void play() = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    virtual bool playing() const = 0;
    virtual void seekMs(qint64 ms) = 0;
    // Stops the player and the rendering.
    virtual void stop() = 0;
    virtual void setAudioVolume(int volume) = 0;    // 0..65535
    virtual void setAudioBalance(int balance) = 0;  // -32256..32256

    // ---- what this system lacks, in a sentence for the user; empty when it is there
    virtual QString captureUnavailable() const = 0;
    virtual QString playbackUnavailable() const = 0;
    virtual QString inputControlUnavailable() const = 0;

    // The component made for the program (the Qt one unless a test installed another maker).
    using Maker = std::function<std::unique_ptr<AudioComponent>(QObject* parent)>;
    static std::unique_ptr<AudioComponent> create(QObject* parent);
    // Takes over how components are made; returns the previous maker.
    static Maker installMaker(Maker maker);

  signals:
    // OnAudioPeak: levels in percent of full scale and in decibels.
    void audioPeak(double leftPercent, double leftDb, double rightPercent, double rightDb);
    // OnAudioDeviceSelected.
    void audioDeviceSelected();
    // The player went to another entry.
    void playlistIndexChanged(int index);
    void playerProgress(qint64 positionMs, qint64 durationMs);
    // A file that cannot be played, a device that failed.
    void audioError(const QString& message);
};

}  // namespace glow
