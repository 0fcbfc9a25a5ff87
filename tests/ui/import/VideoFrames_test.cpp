// Frame N of a video is the N-th frame FFmpeg's decoder delivers from the file's start: the
// count, the frames stepped through, a seek to each frame from a fresh open, seeks back and
// forth at random and the import of the whole clip agree with FFmpeg decoding the file alone,
// in every container and codec with pictures out of order (B-frames), in recordings cut at the
// start or the end, joined (also of two picture sizes), flagged damaged by their container,
// with data lost inside, or damaged where nothing shows it.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <map>
#include <random>

#include "core/import/VideoImport.h"
#include "platform/import/VideoDecoder.h"
#include "ui/support/VideoReference.h"
#include "ui/support/VideoWriter.h"

using namespace glow;
using namespace glow::testing;

namespace {

constexpr int kWidth = 64, kHeight = 48;
// Pictures are compared at this size.
constexpr int kCellsX = 16, kCellsY = 12;

// Frame n shows n in binary: column stripe k of eight white when bit k of n is set; and a grey
// bar that moves down with n, so that the encoders find motion to predict.
VideoPlan numberedStripes(const char* encoder, int frames, int gop, int bFrames, int first = 1) {
    VideoPlan plan = yuvPlan(encoder, kWidth, kHeight, frames, gop, bFrames);
    plan.pixel = [first](int n, int x, int y) -> uint32_t {
        const int number = n + first - 1;
        if (y >= (number * 3) % kHeight && y < (number * 3) % kHeight + 4) return 0x808080;
        return (number >> (x * 8 / kWidth)) & 1 ? 0xFFFFFFu : 0u;
    };
    return plan;
}

// x264 with a fixed pattern of B-frames, as `-bf 3` without its adaptive choice.
VideoPlan x264(int frames, int gop) {
    VideoPlan plan = numberedStripes("libx264", frames, gop, 3);
    plan.encoderOptions = {{"x264-params", "b-adapt=0"}};
    return plan;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The transport stream packets of the video (PID 0x100, as FFmpeg's muxer numbers it).
template <typename Edit>
void eachVideoPacket(QByteArray& ts, Edit edit) {
    int k = 0;
    for (qsizetype at = 0; at + 188 <= ts.size(); at += 188) {
        auto* p = reinterpret_cast<uint8_t*>(ts.data() + at);
        if (p[0] == 0x47 && (((p[1] & 0x1F) << 8) | p[2]) == 0x100) edit(p, k++);
    }
}

using Maker = std::function<bool(const QString& dir, QString* path)>;

// Writes `plan` to dir/name, then lets `change` alter the bytes.
Maker made(const QString& name, const VideoPlan& plan, const std::function<void(QByteArray&)>& change = {}) {
    return [=](const QString& dir, QString* path) {
        *path = dir + '/' + name;
        if (!writeVideo(*path, plan)) return false;
        if (!change) return true;
        QByteArray bytes = readAll(*path);
        change(bytes);
        return writeAll(*path, bytes);
    };
}

// The clips, by name: each made in the test with FFmpeg's own encoders and muxers.
const std::map<QString, std::pair<const char*, Maker>>& clips() {
    static const std::map<QString, std::pair<const char*, Maker>> all = [] {
        std::map<QString, std::pair<const char*, Maker>> c;
        auto add = [&](const char* name, const char* encoder, Maker m) { c[name] = {encoder, std::move(m)}; };
        add("H.264 in AVI, 3 B-frames", "libx264", made("h264.avi", x264(120, 24)));
        add("MPEG-4 part 2 in AVI, 2 B-frames", "mpeg4",
            made("mpeg4.avi", numberedStripes("mpeg4", 120, 12, 2)));
        add("MPEG-2 in AVI, 2 B-frames", "mpeg2video",
            made("mpeg2.avi", numberedStripes("mpeg2video", 120, 12, 2)));
        add("H.264 in MP4, 3 B-frames", "libx264", made("h264.mp4", x264(120, 24)));
        add("H.264 in Matroska, 3 B-frames", "libx264", made("h264.mkv", x264(120, 24)));
        add("bare H.264 stream, 3 B-frames", "libx264", made("h264.h264", x264(120, 24)));
        VideoPlan hevc = numberedStripes("libx265", 120, 24, 3);
        hevc.encoderOptions = {{"x265-params", "b-adapt=0:log-level=error"}};
        add("bare HEVC stream, 3 B-frames", "libx265", made("hevc.hevc", hevc));
        add("MPEG-2 transport stream, continuity broken at every tenth packet", "mpeg2video",
            made("broken.ts", numberedStripes("mpeg2video", 120, 12, 2), [](QByteArray& ts) {
                eachVideoPacket(ts, [](uint8_t* p, int k) {
                    if (k % 10 == 9) p[3] = static_cast<uint8_t>((p[3] & 0xF0) | ((p[3] + 5) & 0x0F));
                });
            }));
        add("MPEG-2 transport stream, every packet marked in error", "mpeg2video",
            made("errors.ts", numberedStripes("mpeg2video", 60, 12, 2), [](QByteArray& ts) {
                for (qsizetype at = 0; at + 188 <= ts.size(); at += 188) ts[at + 1] = char(ts[at + 1] | 0x80);
            }));
        add("two transport streams joined", "mpeg2video", [](const QString& dir, QString* path) {
            const QString a = dir + "/part1.ts", b = dir + "/part2.ts";
            *path = dir + "/joined.ts";
            return writeVideo(a, numberedStripes("mpeg2video", 60, 12, 2)) &&
                   writeVideo(b, numberedStripes("mpeg2video", 60, 12, 2, 101)) &&
                   writeAll(*path, readAll(a) + readAll(b));
        });
        add("H.264 transport stream cut at the start", "libx264",
            made("cut-start.ts", x264(120, 48),
                 [](QByteArray& ts) { ts = ts.mid(ts.size() / 188 / 3 * 188); }));
        add("MPEG-2 program stream cut at the start", "mpeg2video",
            made("cut-start.vob", numberedStripes("mpeg2video", 120, 15, 2),
                 [](QByteArray& ps) { ps = ps.mid(ps.size() / 2048 / 3 * 2048); }));
        add("MPEG-2 transport stream cut at the start", "mpeg2video",
            made("cut-start-mpeg2.ts", numberedStripes("mpeg2video", 120, 15, 2),
                 [](QByteArray& ts) { ts = ts.mid(ts.size() / 188 * 2 / 5 * 188); }));
        VideoPlan fastStart = x264(120, 24);
        fastStart.containerOptions = {{"movflags", "faststart"}};
        add("H.264 in MP4 cut short", "libx264",
            made("cut-end.mp4", fastStart, [](QByteArray& mp4) { mp4.truncate(mp4.size() * 7 / 10); }));
        add("H.264 in AVI cut short", "libx264",
            made("cut-end.avi", x264(120, 24), [](QByteArray& avi) { avi.truncate(avi.size() * 7 / 10); }));
        add("MPEG-2 transport stream cut short", "mpeg2video",
            made("cut-end.ts", numberedStripes("mpeg2video", 120, 12, 2),
                 [](QByteArray& ts) { ts.truncate(ts.size() * 7 / 10 + 77); }));
        VideoPlan ffv1 = numberedStripes("ffv1", 30, 1, 0);
        ffv1.pixelFormat = AV_PIX_FMT_BGR0;
        add("FFV1 in Matroska", "ffv1", made("ffv1.mkv", ffv1));
        add("MPEG-4 part 2 in AVI", "mpeg4", made("plain.avi", numberedStripes("mpeg4", 60, 4, 0)));
        add("MPEG-2 program stream", "mpeg2video",
            made("clip.vob", numberedStripes("mpeg2video", 100, 12, 2)));
        add("MPEG-1 program stream", "mpeg1video",
            made("clip.mpg", numberedStripes("mpeg1video", 100, 12, 0)));
        add("H.264 transport stream, 2 B-frames", "libx264",
            made("clip.ts", numberedStripes("libx264", 100, 25, 2)));
        add("bare MPEG-2 stream", "mpeg2video", made("clip.m2v", numberedStripes("mpeg2video", 60, 12, 2)));
        VideoPlan apng = numberedStripes("apng", 12, 1, 0);
        apng.pixelFormat = AV_PIX_FMT_RGB24;
        add("APNG", "apng", made("clip.apng", apng));
        VideoPlan raw = numberedStripes("rawvideo", 12, 1, 0);
        raw.pixelFormat = AV_PIX_FMT_BGR0;
        add("raw video in NUT", "rawvideo", made("clip.nut", raw));
        VideoPlan varying = numberedStripes("libx264", 44, 25, 0);
        varying.fps = 1000;
        varying.time = [](int n) -> int64_t { return n <= 10 ? 20 * (n - 1) : 180 + 400 * (n - 10); };
        add("H.264 in Matroska at a varying rate", "libx264", made("varying.mkv", varying));

        // Recordings of two picture sizes joined: the decoder starts afresh where the size
        // changes, and MPEG-2 loses the picture it held back there.
        auto joined = [&](const char* name, const char* encoder, const char* ext, int bFrames) {
            add(name, encoder, [=](const QString& dir, QString* path) {
                const QString a = dir + "/large." + ext, b = dir + "/small." + ext;
                *path = dir + "/sizes-joined-" + QString::number(bFrames) + "." + ext;
                VideoPlan large = numberedStripes(encoder, 60, 12, bFrames);
                VideoPlan small = numberedStripes(encoder, 60, 12, bFrames, 101);
                small.width = 48;
                small.height = 32;
                if (QString(encoder) == "libx264")
                    large.encoderOptions = small.encoderOptions = {{"x264-params", "b-adapt=0"}};
                return writeVideo(a, large) && writeVideo(b, small) &&
                       writeAll(*path, readAll(a) + readAll(b));
            });
        };
        joined("MPEG-2 transport streams of two sizes joined, 2 B-frames", "mpeg2video", "ts", 2);
        joined("MPEG-2 program streams of two sizes joined, 2 B-frames", "mpeg2video", "vob", 2);
        joined("bare MPEG-2 streams of two sizes joined, 2 B-frames", "mpeg2video", "m2v", 2);
        joined("bare MPEG-2 streams of two sizes joined, no B-frames", "mpeg2video", "m2v", 0);
        joined("MPEG-1 program streams of two sizes joined", "mpeg1video", "mpg", 0);
        joined("H.264 transport streams of two sizes joined, 3 B-frames", "libx264", "ts", 3);

        // Data lost inside: transport stream packets gone, as a signal drop leaves them (the
        // continuity counter shows it), or bytes changed where nothing shows it.
        auto cutOut = [](QByteArray& ts, double at, int packets) {
            const qsizetype from = static_cast<qsizetype>(static_cast<double>(ts.size() / 188) * at) * 188;
            QByteArray kept = ts.left(from);
            int removed = 0;
            for (qsizetype p = from; p + 188 <= ts.size(); p += 188) {
                const auto* packet = reinterpret_cast<const uint8_t*>(ts.constData() + p);
                const bool video = (((packet[1] & 0x1F) << 8) | packet[2]) == 0x100;
                if (video && removed < packets)
                    ++removed;
                else
                    kept += ts.mid(p, 188);
            }
            ts = kept;
        };
        add("H.264 transport stream with packets lost in the middle, 3 B-frames", "libx264",
            made("lost.ts", x264(200, 60), [=](QByteArray& ts) { cutOut(ts, 0.35, 60); }));
        add("H.264 transport stream with packets lost around a key frame", "libx264",
            made("lost-key.ts", numberedStripes("libx264", 150, 25, 0),
                 [=](QByteArray& ts) { cutOut(ts, 0.5, 12); }));
        add("MPEG-2 transport stream with packets lost in the middle, 2 B-frames", "mpeg2video",
            made("lost-mpeg2.ts", numberedStripes("mpeg2video", 120, 12, 2),
                 [=](QByteArray& ts) { cutOut(ts, 0.3, 45); }));
        auto scribble = [](QByteArray& bytes, double at, int count) {
            std::mt19937 random(count);
            const auto from = static_cast<qsizetype>(static_cast<double>(bytes.size()) * at);
            for (qsizetype i = from; i < from + count && i < bytes.size(); ++i)
                bytes[i] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        };
        // A picture with more in it than stripes: the damage hits a key picture, which the
        // decoder conceals from the picture before it.
        VideoPlan mpeg1 = numberedStripes("mpeg1video", 150, 15, 0);
        mpeg1.width = 160;
        mpeg1.height = 120;
        mpeg1.pixel = [](int n, int x, int y) -> uint32_t {
            if (y < 60) return (n >> (x * 8 / 160)) & 1 ? 0xFFFFFFu : 0u;
            const auto v = static_cast<uint32_t>((x * 7 + y * 13 + n * 9) & 0xFF);
            return v | (255 - v) << 8 | static_cast<uint32_t>((x ^ y) & 0xFF) << 16;
        };
        add("bare MPEG-1 stream with bytes changed in the middle", "mpeg1video",
            made("damaged.m1v", mpeg1, [=](QByteArray& m1v) { scribble(m1v, 0.3, 2000); }));
        add("MPEG-2 program stream with bytes changed in the middle, 2 B-frames", "mpeg2video",
            made("damaged.vob", numberedStripes("mpeg2video", 120, 12, 2),
                 [=](QByteArray& ps) { scribble(ps, 0.5, 600); }));
        // One key frame: the group that holds the damage is the whole file.
        add("H.264 transport stream of one group of pictures with a damaged end", "libx264",
            made("one-group.ts", numberedStripes("libx264", 150, 150, 2), [](QByteArray& ts) {
                int n = 0;
                eachVideoPacket(ts, [&](uint8_t* p, int) {
                    if (++n * 10 > static_cast<int>(ts.size() / 188) * 8 && n % 7 == 0)
                        p[3] = static_cast<uint8_t>((p[3] & 0xF0) | ((p[3] + 3) & 0x0F));
                });
            }));
        // Nearly all sound: a picture at 0.2 s and one at 3 s in 4 s of it.
        VideoPlan pictures = numberedStripes("mpeg2video", 2, 12, 0);
        pictures.time = [](int n) -> int64_t { return n == 1 ? 5 : 75; };
        add("sound with two pictures in Matroska", "mpeg2video", [=](const QString& dir, QString* path) {
            *path = dir + "/sound.mkv";
            return writeSoundWithPictures(*path, pictures, 4);
        });
        return c;
    }();
    return all;
}

Picture shown(VideoDecoder& video) {
    Picture p;
    video.currentFrame({}, kCellsX, kCellsY, p);
    return p;
}

// Which of the reference frames `picture` is: the nearest, or one the same as the nearest.
bool isFrame(const Picture& picture, const QVector<Picture>& reference, int n) {
    int nearest = 0;
    double least = meanDifference(picture, reference[0]);
    for (int m = 1; m < reference.size(); ++m)
        if (const double d = meanDifference(picture, reference[m]); d < least) {
            nearest = m;
            least = d;
        }
    return meanDifference(picture, reference[n - 1]) <= 8 &&
           (nearest == n - 1 || meanDifference(reference[nearest], reference[n - 1]) < 2);
}

}  // namespace

class VideoFramesTest : public QObject {
    Q_OBJECT
  private slots:
    void everyFrameIsTheOneFfmpegDecodesThere_data();
    void everyFrameIsTheOneFfmpegDecodesThere();

  private:
    QTemporaryDir dir_;
};

void VideoFramesTest::everyFrameIsTheOneFfmpegDecodesThere_data() {
    QTest::addColumn<QString>("clip");
    for (const auto& [name, clip] : clips()) QTest::newRow(qPrintable(name)) << name;
}

void VideoFramesTest::everyFrameIsTheOneFfmpegDecodesThere() {
    QFETCH(QString, clip);
    const auto& [encoder, make] = clips().at(clip);
    if (!avcodec_find_encoder_by_name(encoder)) QSKIP("this FFmpeg lacks the encoder");
    QString path;
    QVERIFY(make(dir_.path(), &path));

    // The pictures as one thread decodes them: damage is concealed the same way on every run
    // then; the count as FFmpeg's tool decodes on all the machine's threads.
    const int frames = decodeWithFfmpeg(path);
    QVERIFY(frames > 0);
    QVector<Picture> reference;
    decodeWithFfmpeg(
        path, [&](const AVFrame* f) { reference.push_back(framePicture(f, kCellsX, kCellsY)); }, 1);
    QCOMPARE(reference.size(), frames);

    // The count, and the frames one after another from the start.
    VideoDecoder video;
    const Status opened = video.open(path);
    QVERIFY2(opened.ok(), opened.ok() ? "" : opened.error().message.c_str());
    QCOMPARE(video.frameCount(), frames);
    QVector<Picture> stepped;
    for (int n = 1; n <= frames; ++n) {
        QCOMPARE(video.nextFrame().value(), true);
        QCOMPARE(video.position(), n);
        stepped.push_back(shown(video));
        QVERIFY2(isFrame(stepped.back(), reference, n), qPrintable(QString("frame %1").arg(n)));
    }
    QCOMPARE(video.nextFrame().value(), false);

    // A seek to each frame from a fresh open.
    for (int n = 1; n <= frames; ++n) {
        VideoDecoder fresh;
        QVERIFY(fresh.open(path).ok());
        QVERIFY(fresh.seekFrame(n).ok());
        QCOMPARE(fresh.nextFrame().value(), true);
        QCOMPARE(fresh.position(), n);
        QVERIFY2(shown(fresh).pixels == stepped[n - 1].pixels, qPrintable(QString("seek to %1").arg(n)));
    }

    // Seeks back and forth, each followed by a few steps.
    std::mt19937 random(frames);
    for (int k = 0; k < 60; ++k) {
        const int n = std::uniform_int_distribution<int>(1, frames)(random);
        QVERIFY(video.seekFrame(n).ok());
        const int steps = std::min(std::uniform_int_distribution<int>(1, 3)(random), frames - n + 1);
        for (int s = 0; s < steps; ++s) {
            QCOMPARE(video.nextFrame().value(), true);
            QCOMPARE(video.position(), n + s);
            QVERIFY2(shown(video).pixels == stepped[n + s - 1].pixels,
                     qPrintable(QString("seek %1 to %2, step %3").arg(k).arg(n).arg(s)));
        }
    }

    // The whole clip imported: every frame, each the one stepped to.
    Document doc;
    const Geometry sign{kCellsX, kCellsY, 5};
    doc.createBlank(sign);
    VideoImportSettings settings;
    settings.from = 1;
    settings.to = frames + 1;
    settings.nonLinear = false;
    const ImportOutcome out = importVideoFrames(doc, video, settings);
    QVERIFY2(out.error.code == ErrorCode::None, out.error.message.c_str());
    QCOMPARE(out.frames, uint32_t(frames));
    for (int n = 1; n <= frames; ++n)
        for (int x = 0; x < kCellsX; ++x)
            for (int y = 0; y < kCellsY; ++y)
                for (int plane = 0; plane < 3; ++plane)
                    QCOMPARE(doc.frameStore()[sign.cellOffset(static_cast<uint32_t>(n), plane, x, y)],
                             uint8_t(stepped[n - 1].at(x, y) >> (8 * plane)));
}

QTEST_MAIN(VideoFramesTest)
#include "VideoFrames_test.moc"
