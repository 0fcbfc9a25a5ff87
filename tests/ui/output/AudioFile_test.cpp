// Sound files through FFmpeg for the playlist, measured as the live link measures them, and
// the audio component on a machine that may have no sound at all.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "core/common/Memory.h"
#include "core/output/LiveLink.h"
#include "core/output/SoundLevels.h"
#include "platform/output/AudioFileDecoder.h"
#include "platform/output/PulseMixer.h"
#include "platform/output/QtAudioComponent.h"
#include "ui/support/GuardedHeap.h"
#include "ui/support/VideoWriter.h"

using namespace glow;
using namespace glow::testing;

namespace {

void put16(QByteArray& b, int v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}
void put32(QByteArray& b, uint32_t v) {
    put16(b, static_cast<int>(v & 0xFFFF));
    put16(b, static_cast<int>(v >> 16));
}

// A PCM WAV file holding `data`: `channels` channels of `bits` bits at `rate`, in blocks of
// `blockAlign` bytes (0: one frame a block, as the format means it).
QByteArray wavFile(int rate, int channels, int bits, int blockAlign, const QByteArray& data) {
    QByteArray file("RIFF");
    put32(file, static_cast<uint32_t>(36 + data.size()));
    file.append("WAVEfmt ");
    put32(file, 16);
    put16(file, 1);
    put16(file, channels);
    put32(file, static_cast<uint32_t>(rate));
    put32(file, static_cast<uint32_t>(rate * channels * bits / 8));
    put16(file, blockAlign > 0 ? blockAlign : channels * bits / 8);
    put16(file, bits);
    file.append("data");
    put32(file, static_cast<uint32_t>(data.size()));
    return file + data;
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
    return wavFile(rate, channels, bits, 0, data);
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

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// How many frames at 44100 Hz FFmpeg's own decoder makes of a file: the samples of its
// decoded frames, each run of one sample rate brought to ours (a part of a frame at our rate
// is a frame).
int64_t framesFfmpegDecodes(const QString& path) {
    AVFormatContext* format = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (avformat_open_input(&format, name.constData(), nullptr, nullptr) < 0) return -1;
    AVCodecContext* codec = nullptr;
    const AVCodec* decoder = nullptr;
    const int stream = avformat_find_stream_info(format, nullptr) >= 0
                           ? av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0)
                           : -1;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int64_t total = 0, run = 0;
    int runRate = 0;
    const auto endRun = [&] {
        if (runRate > 0) total += (run * AudioFileDecoder::kRate + runRate - 1) / runRate;
        run = 0;
    };
    if (stream >= 0 && (codec = avcodec_alloc_context3(decoder)) &&
        avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) >= 0 &&
        avcodec_open2(codec, decoder, nullptr) >= 0) {
        bool ended = false;
        for (;;) {
            const int r = avcodec_receive_frame(codec, frame);
            if (r == 0) {
                if (frame->sample_rate != runRate) {
                    endRun();
                    runRate = frame->sample_rate;
                }
                run += frame->nb_samples;
                continue;
            }
            if (r != AVERROR(EAGAIN)) break;
            if (ended || av_read_frame(format, packet) < 0) {
                ended = true;
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        }
        endRun();
    } else {
        total = -1;
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return total;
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

    // 16 KB at 1 Hz in blocks of 8192 bytes: one packet stands for more than an hour at
    // 44100 Hz. It is converted a chunk at a time as it is read, in small blocks of memory.
    void lowRateFileIsConvertedInChunks() {
        QTemporaryDir dir;
        QByteArray level;
        for (int i = 0; i < 8192; ++i) put16(level, 16000);
        const QString path = write(dir, "slow.wav", wavFile(1, 1, 16, 8192, level));
        QCOMPARE(QFileInfo(path).size(), 16428);
        guarded_heap::largest().store(0);
        AudioFileDecoder d;
        const Status opened = d.open(path);
        QVERIFY2(opened.ok(), opened.ok() ? "" : opened.error().message.c_str());
        QCOMPARE(d.durationMs(), 8192000);
        std::vector<int16_t> out;
        for (int k = 0; k < 100; ++k) {
            out.clear();
            const Result<size_t> got = d.read(out, 2205);
            QVERIFY2(got.ok(), got.ok() ? "" : got.error().message.c_str());
            QCOMPARE(*got, size_t(2205));
        }
        // Five seconds in, the level is heard on both sides.
        QVERIFY2(std::abs(out[out.size() - 2] - 16000) < 800,
                 qPrintable(QString::number(out[out.size() - 2])));
        QCOMPARE(out[out.size() - 2], out.back());
        QVERIFY(d.seekMs(3600 * 1000).ok());
        out.clear();
        QCOMPARE(*d.read(out, 44100), size_t(44100));
        if (guarded_heap::kActive)
            QVERIFY2(guarded_heap::largest().load() < (1u << 20),
                     qPrintable(QString::number(guarded_heap::largest())));
    }

    // At 44100 Hz nothing is resampled: the samples come out as the file holds them, also when
    // one block of the file is larger than what is converted at a time.
    void fileAtOurRateComesOutSampleForSample_data() {
        QTest::addColumn<int>("blockAlign");
        QTest::newRow("one frame a block") << 0;
        QTest::newRow("32768-byte blocks") << 32768;
    }
    void fileAtOurRateComesOutSampleForSample() {
        QFETCH(int, blockAlign);
        QTemporaryDir dir;
        std::vector<int16_t> samples;
        QByteArray data;
        for (int i = 0; i < 2 * 30000; ++i) {
            samples.push_back(static_cast<int16_t>((i * 7919) % 65536 - 32768));
            put16(data, samples.back());
        }
        AudioFileDecoder d;
        QVERIFY(d.open(write(dir, "exact.wav", wavFile(44100, 2, 16, blockAlign, data))).ok());
        QVERIFY(decodeAll(d) == samples);
    }

    // Two files joined byte for byte: the sound changes its channels or its rate where the
    // second begins, and every frame of both is converted and played.
    void joinedFilesOfTwoShapesPlayWhole_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<int>("firstRate");
        QTest::addColumn<int>("firstChannels");
        QTest::addColumn<int>("secondRate");
        QTest::addColumn<int>("secondChannels");
        QTest::newRow("mp3 stereo then mono") << "mp3"
                                              << "libmp3lame" << 44100 << 2 << 44100 << 1;
        QTest::newRow("mp3 mono then stereo") << "mp3"
                                              << "libmp3lame" << 44100 << 1 << 44100 << 2;
        QTest::newRow("mp3 8 kHz then 48 kHz") << "mp3"
                                               << "libmp3lame" << 8000 << 1 << 48000 << 1;
        QTest::newRow("adts aac stereo then mono") << "aac"
                                                   << "aac" << 44100 << 2 << 44100 << 1;
        QTest::newRow("ogg 6 channels at 44.1 kHz then 1 at 8 kHz") << "ogg"
                                                                    << "libvorbis" << 44100 << 6 << 8000 << 1;
    }
    void joinedFilesOfTwoShapesPlayWhole() {
        QFETCH(QString, extension);
        QFETCH(QString, encoder);
        QFETCH(int, firstRate);
        QFETCH(int, firstChannels);
        QFETCH(int, secondRate);
        QFETCH(int, secondChannels);
        QTemporaryDir dir;
        const QString first = dir.filePath("first." + extension),
                      second = dir.filePath("second." + extension);
        const QByteArray codec = encoder.toLatin1();
        if (!writeTone(first, codec.constData(), firstRate, firstChannels, 700) ||
            !writeTone(second, codec.constData(), secondRate, secondChannels, 900))
            QSKIP("this FFmpeg cannot encode these files");
        const QString joined = write(dir, "joined." + extension, readAll(first) + readAll(second));
        const int64_t expected = framesFfmpegDecodes(joined);
        // Both parts are there: 1.6 s of sound, and what the encoders add at the start and end.
        QVERIFY2(expected >= 70560 && expected < 70560 + 11025, qPrintable(QString::number(expected)));

        AudioFileDecoder d;
        QVERIFY(d.open(joined).ok());
        const std::vector<int16_t> all = decodeAll(d);
        QCOMPARE(static_cast<int64_t>(all.size() / 2), expected);
        // The second part is heard, on both sides: the same sound when it has one channel, each
        // channel on its own side when it has two.
        const std::span<const int16_t> tail = std::span<const int16_t>(all).subspan(all.size() - 2 * 8820);
        const AudioPeak p = peakOfS16(tail, 2);
        QVERIFY2(p.leftPercent > 10 && p.rightPercent > 10,
                 qPrintable(QString("%1 %2").arg(p.leftPercent).arg(p.rightPercent)));
        size_t sidesDiffer = 0;
        for (size_t i = 0; i < tail.size(); i += 2) sidesDiffer += tail[i] != tail[i + 1];
        if (secondChannels == 1)
            QCOMPARE(sidesDiffer, size_t(0));
        else
            QVERIFY2(sidesDiffer > tail.size() / 4, qPrintable(QString::number(sidesDiffer)));
    }

    // A header's rate far beyond any sound's is refused before the resampler is built for it.
    void rateBeyondAnySoundIsRefused() {
        QTemporaryDir dir;
        const QString path = write(dir, "fast.wav", wavFile(100000000, 1, 16, 0, QByteArray(16384, '\x10')));
        AudioFileDecoder d;
        const Status opened = d.open(path);
        QVERIFY(!opened.ok());
        QCOMPARE(QString::fromStdString(opened.error().message),
                 QStringLiteral("The sound %1 has 100000000 samples a second; at most 768000 can be played.")
                     .arg(path));
        QVERIFY(!d.isOpen());
        QVERIFY(d.open(write(dir, "top.wav", wavFile(768000, 1, 16, 0, QByteArray(16384, '\x10')))).ok());
    }

    // Memory running out while a file is decoded ends that read with a message, not the program.
    void memoryRunningOutIsReported() {
        if (!guarded_heap::kActive) QSKIP("the heap is the sanitizer's here");
        QTemporaryDir dir;
        const QString path = write(dir, "tone.wav", wav(22050, 2, 16, 0.5, {0.5, 0.25}));
        AudioFileDecoder d;
        QVERIFY(d.open(path).ok());
        std::vector<int16_t> out;
        Result<size_t> got = size_t(0);
        {
            const guarded_heap::Ceiling low(1024);
            got = d.read(out, 4000);
        }
        QVERIFY(!got.ok());
        QCOMPARE(got.error().message, std::string(kNotEnoughMemoryMessage));
        Status opened;
        {
            const guarded_heap::Ceiling low(64);
            opened = d.open(path);
        }
        QVERIFY(!opened.ok());
        QCOMPARE(opened.error().message, std::string(kNotEnoughMemoryMessage));
        QVERIFY(!d.isOpen());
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
