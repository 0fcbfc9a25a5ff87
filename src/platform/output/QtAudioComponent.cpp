/*
 * Drives capture and playback for the component. The constructor lists the capture devices,
 * selects the default one and asks PulseMixer for its inputs and level. startAudioRendering opens
 * a QAudioSource, and each readyRead goes to captureReady, which reports the peak and copies the
 * bytes to a monitor sink on the default output. play opens the current playlist entry and a
 * QAudioSink; the feed_ timer then calls feedPlayer every kFeedMs to decode, apply volume and
 * balance, write, and move on to the next entry. The function-local maker() holds the factory that
 * create uses and installMaker replaces.
 */
#include "platform/output/QtAudioComponent.h"

#include <QAudioSink>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <cstring>

#include "platform/output/PulseMixer.h"

namespace glow {
namespace {

constexpr int kFeedMs = 20;
constexpr int kPlayerBufferMs = 200;
constexpr int kCaptureBufferMs = 100;
constexpr size_t kFramesPerWrite = 2205;  // 50 ms

QAudioFormat playerFormat() {
    QAudioFormat f;
    f.setSampleRate(AudioFileDecoder::kRate);
    f.setChannelCount(AudioFileDecoder::kChannels);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

// The loudness of a block of captured bytes in the device's own sample format.
AudioPeak peakOfBytes(const QByteArray& bytes, const QAudioFormat& format) {
    const int channels = format.channelCount();
    const auto* data = bytes.constData();
    const size_t size = static_cast<size_t>(bytes.size());
    switch (format.sampleFormat()) {
        case QAudioFormat::Int16: {
            std::vector<int16_t> s(size / 2);
            std::memcpy(s.data(), data, s.size() * 2);
            return peakOfS16(s, channels);
        }
        case QAudioFormat::Float: {
            std::vector<float> s(size / 4);
            std::memcpy(s.data(), data, s.size() * 4);
            return peakOfFloat(s, channels);
        }
        case QAudioFormat::Int32: {
            std::vector<float> s(size / 4);
            for (size_t i = 0; i < s.size(); ++i) {
                int32_t v;
                std::memcpy(&v, data + i * 4, 4);
                s[i] = static_cast<float>(v / 2147483648.0);
            }
            return peakOfFloat(s, channels);
        }
        case QAudioFormat::UInt8: {
            std::vector<float> s(size);
            for (size_t i = 0; i < size; ++i) s[i] = (static_cast<uint8_t>(data[i]) - 128) / 128.0f;
            return peakOfFloat(s, channels);
        }
        default:
            return {};
    }
}

}  // namespace

QtAudioComponent::QtAudioComponent(QObject* parent)
    : AudioComponent(parent), media_(new QMediaDevices(this)), mixer_(std::make_unique<PulseMixer>()) {
    // device_ becomes the index of the system's default input, else the first device. It stays -1
    // when no device is listed, and every capture call checks for that.
    devices_ = QMediaDevices::audioInputs();
    const QAudioDevice preferred = QMediaDevices::defaultAudioInput();
    for (int i = 0; i < devices_.size(); ++i)
        if (devices_[i] == preferred) device_ = i;
    if (device_ < 0 && !devices_.isEmpty()) device_ = 0;
    readInputs();
    feed_.setInterval(kFeedMs);
    connect(&feed_, &QTimer::timeout, this, &QtAudioComponent::feedPlayer);
}

QtAudioComponent::~QtAudioComponent() { stop(); }

QStringList QtAudioComponent::audioDevices() const {
    QStringList names;
    for (const QAudioDevice& d : devices_) names << d.description();
    return names;
}

QByteArray QtAudioComponent::deviceId() const { return device_ >= 0 ? devices_[device_].id() : QByteArray(); }

void QtAudioComponent::readInputs() {
    // The level survives the reset, so a device the sound server does not know keeps the last
    // level shown. Ports and channels are cleared, and zero channels blocks setAudioInputLevel.
    const int level = inputs_.level;
    inputs_ = {};
    inputs_.level = level;
    if (device_ < 0 || !mixer_->unavailable().isEmpty()) return;
    const PulseMixer::Source s = mixer_->source(deviceId());
    if (!s.found) return;
    inputs_.inputs = s.inputs;
    inputs_.ports = s.ports;
    inputs_.activeInput = s.activeInput;
    inputs_.level = s.level;
    inputs_.channels = s.channels;
}

void QtAudioComponent::setAudioDevice(int index) {
    if (index < 0 || index >= devices_.size()) return;
    // Whether capture was running is read before it is stopped, so capture restarts on the new
    // device only if it was already on.
    const bool running = source_ != nullptr;
    stopAudioRendering();
    device_ = index;
    readInputs();
    if (running) startAudioRendering();
    emit audioDeviceSelected();
}

void QtAudioComponent::setAudioInput(int index) {
    if (index < 0 || index >= inputs_.ports.size()) return;
    // activeInput changes only when the server accepts the port.
    if (mixer_->setInput(deviceId(), inputs_.ports[index])) inputs_.activeInput = index;
}

void QtAudioComponent::setAudioInputLevel(int level) {
    level = std::clamp(level, 0, kMaxVolume);
    // With zero channels (no server, or an unknown source) nothing is sent and the stored level
    // stays.
    if (inputs_.channels > 0 && mixer_->setLevel(deviceId(), level, inputs_.channels)) inputs_.level = level;
}

void QtAudioComponent::startAudioRendering() {
    // Stopping first lets a second call replace the running source and monitor instead of leaking
    // them.
    stopAudioRendering();
    if (device_ < 0) return;
    const QAudioDevice& device = devices_[device_];
    QAudioFormat format = playerFormat();
    // The device's preferred format replaces the player format when the player format is not
    // supported. captureFormat_ keeps it for peakOfBytes and for the monitor's frame size.
    if (!device.isFormatSupported(format)) format = device.preferredFormat();
    captureFormat_ = format;
    source_ = std::make_unique<QAudioSource>(device, format);
    source_->setBufferSize(format.bytesForDuration(kCaptureBufferMs * 1000));
    sourceIo_ = source_->start();
    // On failure both pointers are cleared, so captureReady and a later stop see no source.
    if (!sourceIo_ || source_->error() != QAudio::NoError) {
        source_.reset();
        sourceIo_ = nullptr;
        emit audioError(
            QStringLiteral("The audio capture device %1 cannot be started.").arg(device.description()));
        return;
    }
    connect(sourceIo_, &QIODevice::readyRead, this, &QtAudioComponent::captureReady);
    // What is captured is heard too, where there is an output.
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (!output.isNull()) {
        // The monitor uses the capture format. If it cannot start it is dropped silently and
        // capture goes on without it.
        monitor_ = std::make_unique<QAudioSink>(output, format);
        monitorIo_ = monitor_->start();
        if (!monitorIo_) monitor_.reset();
    }
}

void QtAudioComponent::stopAudioRendering() {
    if (source_) source_->stop();
    source_.reset();
    sourceIo_ = nullptr;
    if (monitor_) monitor_->stop();
    monitor_.reset();
    monitorIo_ = nullptr;
}

void QtAudioComponent::captureReady() {
    if (!sourceIo_) return;
    const QByteArray bytes = sourceIo_->readAll();
    if (bytes.isEmpty()) return;
    report(peakOfBytes(bytes, captureFormat_));
    if (monitorIo_) {
        // An output slower than the input drops what it has no room for, so the delay stays short.
        const qint64 room = monitor_->bytesFree();
        const qint64 frame = captureFormat_.bytesPerFrame();
        if (room > 0 && frame > 0)
            monitorIo_->write(bytes.constData(), std::min<qint64>(room - room % frame, bytes.size()));
    }
}

void QtAudioComponent::report(const AudioPeak& p) {
    emit audioPeak(p.leftPercent, p.leftDb, p.rightPercent, p.rightDb);
}

// ---- the player

bool QtAudioComponent::openTrack(int index) {
    // The frame count and end flag are reset, and the index change is emitted, before the open. So
    // a failed open still moves index_.
    if (index < 0 || index >= playlist_.size()) return false;
    index_ = index;
    trackFrames_ = 0;
    trackEnded_ = false;
    emit playlistIndexChanged(index);
    if (Status opened = decoder_.open(playlist_[index]); !opened) {
        emit audioError(QString::fromStdString(opened.error().message));
        return false;
    }
    return true;
}

void QtAudioComponent::play() {
    if (playlist_.isEmpty()) return;
    // A running player is closed first. An index of -1 (nothing chosen yet) starts at entry 0.
    stopPlayer();
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) {
        emit audioError(playbackUnavailable());
        return;
    }
    if (!openTrack(std::max(index_, 0))) return;
    const QAudioFormat format = playerFormat();
    sink_ = std::make_unique<QAudioSink>(output, format);
    sink_->setBufferSize(format.bytesForDuration(kPlayerBufferMs * 1000));
    sinkIo_ = sink_->start();
    if (!sinkIo_) {
        stopPlayer();
        emit audioError(QStringLiteral("The audio output %1 cannot be started.").arg(output.description()));
        return;
    }
    // Feeding once right away fills the output buffer instead of waiting for the first tick.
    feed_.start();
    feedPlayer();
}

void QtAudioComponent::feedPlayer() {
    if (!sink_) return;
    AudioPeak peak;
    bool measured = false;
    while (!trackEnded_) {
        // Free bytes are divided by 4 per frame and capped at kFramesPerWrite. For example, 8820
        // free bytes give 2205 frames.
        const size_t frames = std::min<size_t>(static_cast<size_t>(sink_->bytesFree()) / 4, kFramesPerWrite);
        if (frames == 0) break;
        chunk_.clear();
        const Result<size_t> got = decoder_.read(chunk_, frames);
        if (!got) emit audioError(QString::fromStdString(got.error().message));
        // A read error ends the entry just like the end of the file, so playback moves on.
        if (!got || *got == 0) {
            trackEnded_ = true;
            break;
        }
        applyVolumeBalance(chunk_, volume_, balance_);
        const AudioPeak block = peakOfS16(chunk_, AudioFileDecoder::kChannels);
        // Blocks written in one tick are merged with louder, so one peak is reported per tick.
        peak = measured ? louder(peak, block) : block;
        measured = true;
        sinkIo_->write(reinterpret_cast<const char*>(chunk_.data()), static_cast<qint64>(chunk_.size() * 2));
        trackFrames_ += static_cast<int64_t>(*got);
    }
    if (measured) report(peak);
    // Frames still queued in the sink are subtracted, so progress follows what is heard rather
    // than what was decoded. It is clamped at 0 after a seek.
    const int64_t buffered = (sink_->bufferSize() - sink_->bytesFree()) / 4;
    emit playerProgress(std::max<int64_t>(0, trackFrames_ - buffered) * 1000 / AudioFileDecoder::kRate,
                        decoder_.durationMs());
    if (!trackEnded_) return;
    // The next entry opens into the same sink, so buffered audio keeps playing across the change.
    // After the last entry, the player stops only once the buffer is empty or the sink is idle.
    if (index_ + 1 < playlist_.size()) {
        if (!openTrack(index_ + 1)) stopPlayer();
    } else if (buffered <= 0 || sink_->state() == QAudio::IdleState) {
        stopPlayer();
    }
}

void QtAudioComponent::stopPlayer() {
    feed_.stop();
    if (sink_) sink_->stop();
    sink_.reset();
    sinkIo_ = nullptr;
    decoder_.close();
}

void QtAudioComponent::setPlaylistIndex(int index) {
    if (index < 0 || index >= playlist_.size()) return;
    // While playing, the new entry replaces the decoder at once. Otherwise only the index is
    // remembered for the next play. next and previous past either end do nothing, because of the
    // bounds check above.
    if (sink_) {
        if (!openTrack(index)) stopPlayer();
        return;
    }
    index_ = index;
    emit playlistIndexChanged(index);
}

void QtAudioComponent::next() { setPlaylistIndex(index_ + 1); }
void QtAudioComponent::previous() { setPlaylistIndex(index_ - 1); }

void QtAudioComponent::seekMs(qint64 ms) {
    if (!decoder_.isOpen()) return;
    if (Status s = decoder_.seekMs(ms); !s) {
        emit audioError(QString::fromStdString(s.error().message));
        return;
    }
    // The frame count comes from the requested time, not from the decoder. Clearing trackEnded_
    // lets feeding resume after the last entry had ended, as long as the sink still exists.
    trackFrames_ = ms * AudioFileDecoder::kRate / 1000;
    trackEnded_ = false;
}

void QtAudioComponent::clearPlaylist() {
    stopPlayer();
    playlist_.clear();
    index_ = -1;
}

void QtAudioComponent::stop() {
    stopPlayer();
    stopAudioRendering();
}

QString QtAudioComponent::captureUnavailable() const {
    if (devices_.isEmpty()) return QStringLiteral("No audio capture device was found.");
    return {};
}

QString QtAudioComponent::playbackUnavailable() const {
    if (QMediaDevices::defaultAudioOutput().isNull())
        return QStringLiteral("No audio output device was found.");
    return {};
}

QString QtAudioComponent::inputControlUnavailable() const {
    if (!mixer_->unavailable().isEmpty()) return mixer_->unavailable() + QStringLiteral(".");
    return {};
}

// ---- the maker

namespace {
AudioComponent::Maker& maker() {
    // The static is built on first use with a factory that makes QtAudioComponent.
    static AudioComponent::Maker m = [](QObject* parent) -> std::unique_ptr<AudioComponent> {
        return std::make_unique<QtAudioComponent>(parent);
    };
    return m;
}
}  // namespace

std::unique_ptr<AudioComponent> AudioComponent::create(QObject* parent) { return maker()(parent); }

AudioComponent::Maker AudioComponent::installMaker(Maker m) {
    // The current factory is moved out before the new one is stored, so the caller can put it back
    // later.
    Maker previous = std::move(maker());
    maker() = std::move(m);
    return previous;
}

}  // namespace glow
