/*
 * FakeAudio replaces AudioComponent with public fields that tests set and read, and FakeAudioGuard
 * installs a maker so that every audio component created while the guard lives is a FakeAudio. The
 * guard must be built before the main window that asks for its component. When the guard is
 * destroyed, the previous maker is put back.
 */
#pragma once
// An audio component for tests: devices, inputs and playlist are plain lists the test sets;
// it records what the window asked of it, and the test makes it report peaks.
#include <QStringList>

#include "platform/output/AudioComponent.h"

namespace glow::testing {

class FakeAudio final : public AudioComponent {
  public:
    // What the "system" has.
    QStringList devices;
    QStringList inputs;
    // Returned by the three *Unavailable queries; empty until a test sets them.
    QString noCapture, noPlayback, noInputControl;
    // What the window did.
    int device = -1, input = -1, level = 50000, volume = -1, balance = 0;
    bool rendering = false, renderingStarted = false, isPlaying = false;
    int stops = 0, plays = 0;
    QStringList playlist;
    int index = -1;
    QList<qint64> seeks;

    QStringList audioDevices() const override { return devices; }
    int audioDevice() const override { return device; }
    void setAudioDevice(int i) override {
        device = i;
        // Emitted after the index is stored, so handlers that read audioDevice() already see the
        // new device.
        emit audioDeviceSelected();
    }
    QStringList audioInputs() const override { return inputs; }
    int audioInput() const override { return input; }
    void setAudioInput(int i) override { input = i; }
    int audioInputLevel() const override { return level; }
    void setAudioInputLevel(int l) override { level = l; }
    void setAudioDeviceRendering(bool on) override { rendering = on; }
    bool audioDeviceRendering() const override { return rendering; }
    void startAudioRendering() override { renderingStarted = true; }
    void stopAudioRendering() override { renderingStarted = false; }
    void addToPlaylist(const QString& file) override { playlist << file; }
    void clearPlaylist() override {
        playlist.clear();
        // Reset so that a play() after clearing starts again from entry 0.
        index = -1;
    }
    int playlistCount() const override { return static_cast<int>(playlist.size()); }
    int playlistIndex() const override { return index; }
    void setPlaylistIndex(int i) override {
        // An index outside the list is ignored and emits nothing, so next() on the last entry and
        // previous() on the first do nothing.
        if (i < 0 || i >= playlist.size()) return;
        index = i;
        emit playlistIndexChanged(i);
    }
    void play() override {
        // An empty playlist neither starts nor counts; otherwise each call is counted, even while
        // already playing.
        if (playlist.isEmpty()) return;
        if (index < 0) index = 0;
        isPlaying = true;
        ++plays;
    }
    void next() override { setPlaylistIndex(index + 1); }
    void previous() override { setPlaylistIndex(index - 1); }
    bool playing() const override { return isPlaying; }
    void seekMs(qint64 ms) override { seeks << ms; }
    void stop() override {
        // Stopping also ends rendering, so renderingStarted can be checked after stop().
        isPlaying = false;
        renderingStarted = false;
        ++stops;
    }
    void setAudioVolume(int v) override { volume = v; }
    void setAudioBalance(int b) override { balance = b; }
    QString captureUnavailable() const override { return noCapture; }
    QString playbackUnavailable() const override { return noPlayback; }
    QString inputControlUnavailable() const override { return noInputControl; }

    // Passes 0 as the second and fourth arguments of audioPeak.
    void peak(double left, double right) { emit audioPeak(left, 0, right, 0); }
};

// Main windows made while the guard lives get a FakeAudio; `last` is the latest one made.
// `setup` shapes each before the window reads it.
class FakeAudioGuard {
  public:
    explicit FakeAudioGuard(std::function<void(FakeAudio&)> setup = {}) {
        // The lambda captures this, so no window may ask for a component after the guard is gone;
        // setup runs on each new fake before it is returned.
        previous_ = AudioComponent::installMaker([this, setup](QObject* parent) {
            auto fake = std::make_unique<FakeAudio>();
            fake->setParent(parent);
            if (setup) setup(*fake);
            last = fake.get();
            return std::unique_ptr<AudioComponent>(std::move(fake));
        });
    }
    ~FakeAudioGuard() { AudioComponent::installMaker(std::move(previous_)); }
    FakeAudioGuard(const FakeAudioGuard&) = delete;
    // Copies are deleted because the installed maker points at this guard.
    FakeAudioGuard& operator=(const FakeAudioGuard&) = delete;

    FakeAudio* last = nullptr;

  private:
    AudioComponent::Maker previous_;
};

}  // namespace glow::testing
