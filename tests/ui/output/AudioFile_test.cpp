// Sound files through FFmpeg for the playlist, measured as the live link measures them, and
// the audio component on a machine that may have no sound at all.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "core/output/LiveLink.h"
#include "core/output/SoundLevels.h"
#include "platform/output/AudioFileDecoder.h"
#include "platform/output/PulseMixer.h"
#include "platform/output/QtAudioComponent.h"

using namespace glow;

namespace {

void put16(QByteArray& b, int v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}
void put32(QByteArray& b, uint32_t v) {
    put16(b, static_cast<int>(v & 0xFFFF));
    put16(b, static_cast<int>(v >> 16));
}

// A PCM WAV file: `channels` channels of `bits` bits at `rate`; channel c is a 441 Hz sine
// of amplitude amplitude[c] (of full scale).
QByteArray wav(int rate, int channels, int bits, double seconds, std::vector<double> amplitude) {
    QByteArray data;
    const int frames = static_cast<int>(rate * seconds);
    for (int i = 0; i < frames; ++i) {
        const double s = std::sin(2 * M_PI * 441.0 * i / rate);
        for (int c = 0; c < channels; ++c) {
            const double v = s * amplitude[static_cast<size_t>(c)];
            if (bits == 16)
                put16(data, static_cast<int>(std::lround(v * 32767)));
            else
                data.append(static_cast<char>(std::lround(128 + v * 127)));
        }
    }
    QByteArray file("RIFF");
    put32(file, static_cast<uint32_t>(36 + data.size()));
    file.append("WAVEfmt ");
    put32(file, 16);
    put16(file, 1);
    put16(file, channels);
    put32(file, static_cast<uint32_t>(rate));
    put32(file, static_cast<uint32_t>(rate * channels * bits / 8));
    put16(file, channels * bits / 8);
    put16(file, bits);
    file.append("data");
    put32(file, static_cast<uint32_t>(data.size()));
    return file + data;
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(f.fileName()));
    f.write(bytes);
    return f.fileName();
}

// Everything the decoder gives, in reads of 1000 frames.
std::vector<int16_t> decodeAll(AudioFileDecoder& d) {
    std::vector<int16_t> all;
    for (;;) {
        const Result<size_t> got = d.read(all, 1000);
        if (!got) qFatal("%s", got.error().message.c_str());
        if (*got == 0) return all;
    }
}

}  // namespace

class AudioFileTest : public QObject {
    Q_OBJECT
  private slots:
    void stereoWavDecodedAndMeasured() {
        QTemporaryDir dir;
        const QString path = write(dir, "tone.wav", wav(22050, 2, 16, 0.5, {0.5, 0.25}));
        AudioFileDecoder d;
        QVERIFY(d.open(path).ok());
        QCOMPARE(d.durationMs(), 500);
        const std::vector<int16_t> all = decodeAll(d);
        // Resampled to 44100 frames a second, two samples each.
        QVERIFY(std::abs(static_cast<int>(all.size() / 2) - 22050) <= 64);
        const AudioPeak p = peakOfS16(all, 2);
        QVERIFY2(std::abs(p.leftPercent - 50) < 1.5, qPrintable(QString::number(p.leftPercent)));
        QVERIFY2(std::abs(p.rightPercent - 25) < 1.0, qPrintable(QString::number(p.rightPercent)));
        // (50 + 25) / 2 = 37.5 % of a 30-frame bar: frame 11.
        QCOMPARE(liveFrameIndex(30, p.leftPercent, p.rightPercent), 11);
        // Past the end: nothing more.
        std::vector<int16_t> more;
        QCOMPARE(*d.read(more, 100), size_t(0));
        // Seeking back reads the second half again.
        QVERIFY(d.seekMs(250).ok());
        const std::vector<int16_t> rest = decodeAll(d);
        QVERIFY2(std::abs(static_cast<int>(rest.size() / 2) - 11025) <= 1200,
                 qPrintable(QString::number(rest.size())));
    }

    void monoEightBitShowsOnBothChannels() {
        QTemporaryDir dir;
        const QString path = write(dir, "mono.wav", wav(8000, 1, 8, 0.25, {0.8}));
        AudioFileDecoder d;
        QVERIFY(d.open(path).ok());
        const AudioPeak p = peakOfS16(decodeAll(d), 2);
        QVERIFY2(std::abs(p.leftPercent - 80) < 2.0, qPrintable(QString::number(p.leftPercent)));
        QVERIFY(std::abs(p.leftPercent - p.rightPercent) < 0.01);
    }

    void filesThatAreNotSoundAreRefused() {
        QTemporaryDir dir;
        AudioFileDecoder d;
        const QString text = write(dir, "notes.mp3", QByteArray(300, 'x'));
        const Status notSound = d.open(text);
        QVERIFY(!notSound.ok());
        QVERIFY(!d.isOpen());
        QVERIFY(!d.open(dir.filePath("missing.wav")).ok());
        QCOMPARE(QString::fromStdString(d.open(dir.filePath("missing.wav")).error().message),
                 QStringLiteral("Cannot open file %1.").arg(dir.filePath("missing.wav")));
        // A playlist that names other files is not followed.
        const QString list = write(dir, "list.wav", "ffconcat version 1.0\nfile 'tone.wav'\n");
        QVERIFY(!d.open(list).ok());
        std::vector<int16_t> out;
        QVERIFY(!d.read(out, 10).ok());
    }

    void componentSaysWhatTheSystemLacks() {
        // Whatever this machine has: what is missing is said, and nothing breaks.
        QtAudioComponent audio;
        QCOMPARE(audio.captureUnavailable().isEmpty(), !audio.audioDevices().isEmpty());
        QCOMPARE(audio.audioDevice() >= 0, !audio.audioDevices().isEmpty());
        PulseMixer mixer;
        QCOMPARE(audio.inputControlUnavailable().isEmpty(), mixer.unavailable().isEmpty());
        if (!mixer.unavailable().isEmpty()) QVERIFY(!mixer.source("anything").found);

        QTemporaryDir dir;
        QSignalSpy errors(&audio, &AudioComponent::audioError);
        QSignalSpy entries(&audio, &AudioComponent::playlistIndexChanged);
        audio.addToPlaylist(dir.filePath("missing.wav"));
        audio.addToPlaylist(write(dir, "tone.wav", wav(44100, 2, 16, 0.1, {0.5, 0.5})));
        QCOMPARE(audio.playlistCount(), 2);
        audio.play();
        // No output, or a file that cannot be read: one message either way, and no sound.
        QCOMPARE(errors.size(), 1);
        QVERIFY(!audio.playing());
        audio.setPlaylistIndex(1);
        audio.next();  // there is no third entry
        QCOMPARE(audio.playlistIndex(), 1);
        audio.previous();
        QCOMPARE(audio.playlistIndex(), 0);
        QCOMPARE(entries.last().at(0).toInt(), 0);
        audio.clearPlaylist();
        QCOMPARE(audio.playlistIndex(), -1);
        audio.stop();
    }
};

QTEST_MAIN(AudioFileTest)
#include "AudioFile_test.moc"
