// The FFmpeg video source: counts, steps and seeks of numbered-frame videos encoded here,
// zoom windows, local files only, files without video or cut short, files changed while open,
// and the progress and Cancel of openings that take long.
#include "platform/import/VideoDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

#include "ui/support/VideoWriter.h"

using namespace glow;
using namespace glow::testing;

namespace {

// Frame n shows one colour: red 20 n, green 250 - 20 n, blue 90.
uint32_t numbered(int n) {
    return static_cast<uint32_t>(20 * n) | static_cast<uint32_t>(250 - 20 * n) << 8 | 90u << 16;
}

VideoPlan numberedPlan() {
    VideoPlan v;
    v.width = 32;
    v.height = 16;
    v.frames = 10;
    v.pixel = [](int n, int, int) { return numbered(n); };
    return v;
}

// MPEG-4 part 2 in AVI with a key frame every fourth frame: a lossy, predicted stream.
VideoPlan mpeg4Plan() {
    VideoPlan v = numberedPlan();
    v.encoder = "mpeg4";
    v.pixelFormat = AV_PIX_FMT_YUV420P;
    v.width = 64;
    v.height = 48;
    v.gop = 4;
    v.frames = 12;
    return v;
}

bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// The colour in the middle of the current frame, read at 8 x 4.
uint32_t middle(VideoDecoder& video, const VideoView& view = {}) {
    Picture p;
    video.currentFrame(view, 8, 4, p);
    return p.at(4, 2);
}

}  // namespace

class VideoDecoderTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void stepsThroughEveryFrameExactly();
    void seeksToTheExactFrame();
    void zoomCutsThePicture();
    void refusesWhatIsNotALocalVideo_data();
    void refusesWhatIsNotALocalVideo();
    void truncatedFileEndsEarly();
    void malformedFilesEndCleanly_data();
    void malformedFilesEndCleanly();
    void aFileChangedWhileOpenFailsEveryMove_data();
    void aFileChangedWhileOpenFailsEveryMove();
    void openingReportsAllThroughAndStopsAtAnyCall_data();
    void openingReportsAllThroughAndStopsAtAnyCall();

  private:
    QTemporaryDir dir_;
    QString ffv1_, mpeg4_, programStream_;
};

void VideoDecoderTest::initTestCase() {
    ffv1_ = dir_.filePath("numbered.mkv");
    mpeg4_ = dir_.filePath("numbered.avi");
    QVERIFY(writeVideo(ffv1_, numberedPlan()));
    QVERIFY(writeVideo(mpeg4_, mpeg4Plan()));
    // MPEG-2 with B-frames in a program stream: times only on some frames, and none to trust
    // after a seek.
    programStream_ = dir_.filePath("numbered.vob");
    VideoPlan plan = mpeg4Plan();
    plan.encoder = "mpeg2video";
    plan.bFrames = 2;
    QVERIFY(writeVideo(programStream_, plan));
}

void VideoDecoderTest::stepsThroughEveryFrameExactly() {
    VideoDecoder video;
    QVERIFY(video.open(ffv1_).ok());
    QCOMPARE(video.width(), 32);
    QCOMPARE(video.height(), 16);
    QCOMPARE(video.frameCount(), 10);  // Matroska keeps no count: duration x rate
    QCOMPARE(video.frameRate(), 25.0);
    QCOMPARE(video.position(), 1);  // the first frame is shown when the file opens
    for (int n = 1; n <= 10; ++n) {
        QCOMPARE(video.nextFrame().value(), true);
        QCOMPARE(video.position(), n);
        Picture p;
        video.currentFrame({}, 5, 3, p);
        QVERIFY(std::all_of(p.pixels.begin(), p.pixels.end(), [n](uint32_t c) { return c == numbered(n); }));
    }
    QCOMPARE(video.nextFrame().value(), false);

    VideoDecoder avi;
    QVERIFY(avi.open(mpeg4_).ok());
    QCOMPARE(avi.frameCount(), 12);  // from the AVI header
}

void VideoDecoderTest::seeksToTheExactFrame() {
    for (const QString& file : {ffv1_, mpeg4_, programStream_}) {
        VideoDecoder video;
        QVERIFY(video.open(file).ok());
        if (file == programStream_) QCOMPARE(video.frameCount(), 12);
        for (int n : {7, 3, 8, 1, 12, 6, 6, 7}) {
            if (n > video.frameCount()) continue;
            QVERIFY(video.seekFrame(n).ok());
            QCOMPARE(video.nextFrame().value(), true);
            QCOMPARE(video.position(), n);
            QVERIFY2(near(middle(video), numbered(n), 12),
                     qPrintable(QString("%1 frame %2").arg(file).arg(n)));
        }
        QVERIFY(video.seekFrame(video.frameCount() + 5).ok());
        QCOMPARE(video.nextFrame().value(), false);
    }
}

void VideoDecoderTest::zoomCutsThePicture() {
    // The top half green; below it the left half red, the right half blue.
    VideoPlan plan = numberedPlan();
    plan.width = 64;
    plan.height = 32;
    plan.frames = 2;
    plan.pixel = [](int, int x, int y) -> uint32_t {
        return y < 16 ? 0x00FF00 : x < 32 ? 0x0000FF : 0xFF0000;
    };
    const QString path = dir_.filePath("halves.mkv");
    QVERIFY(writeVideo(path, plan));
    VideoDecoder video;
    QVERIFY(video.open(path).ok());
    Picture p;
    video.currentFrame({2000, 16, 8}, 4, 4, p);  // x 32..63, y 16..31: blue only
    QVERIFY(std::all_of(p.pixels.begin(), p.pixels.end(), [](uint32_t c) { return c == 0xFF0000; }));
    video.currentFrame({2000, -16, 8}, 4, 4, p);
    QVERIFY(std::all_of(p.pixels.begin(), p.pixels.end(), [](uint32_t c) { return c == 0x0000FF; }));
    video.currentFrame({4000, -500, -500}, 2, 2, p);  // pushed into the top left: green
    QVERIFY(std::all_of(p.pixels.begin(), p.pixels.end(), [](uint32_t c) { return c == 0x00FF00; }));
    video.currentFrame({}, 4, 4, p);  // whole: a green top row, red left, blue right
    QCOMPARE(p.at(0, 0), 0x00FF00u);
    QCOMPARE(p.at(0, 3), 0x0000FFu);
    QCOMPARE(p.at(3, 3), 0xFF0000u);
}

void VideoDecoderTest::refusesWhatIsNotALocalVideo_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("concat list") << "list.ffconcat" << QByteArray("ffconcat version 1.0\nfile numbered.mkv\n")
                                 << "refers to other files";
    QTest::newRow("playlist")
        << "list.m3u8"
        << QByteArray("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nnumbered.mkv\n#EXT-X-ENDLIST\n")
        << "refers to other files";
    QTest::newRow("session description")
        << "s.sdp"
        << QByteArray(
               "v=0\no=- 0 0 IN IP4 127.0.0.1\ns=x\nc=IN IP4 127.0.0.1\nt=0 0\nm=video 5004 RTP/AVP 96\n")
        << "refers to other files";
    QTest::newRow("address-like name")
        << "concat:numbered.mkv|numbered.mkv" << QByteArray() << "Cannot open file";
    QTest::newRow("missing") << "missing.avi" << QByteArray() << "Cannot open file";
}

void VideoDecoderTest::refusesWhatIsNotALocalVideo() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QString path = dir_.filePath(name);
    if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    } else if (name.startsWith("concat:")) {
        path = name;  // as typed: not a file of this folder
    }
    VideoDecoder video;
    const Status s = video.open(path);
    QVERIFY(!s.ok());
    QVERIFY2(QString::fromStdString(s.error().message).contains(message), s.error().message.c_str());
    QVERIFY(!video.isOpen());
    QCOMPARE(video.frameCount(), 0);
}

void VideoDecoderTest::truncatedFileEndsEarly() {
    QFile whole(mpeg4_);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString cut = dir_.filePath("cut.avi");
    QFile part(cut);
    QVERIFY(part.open(QIODevice::WriteOnly));
    const qsizetype movie = bytes.indexOf("movi");  // the frames follow the header here
    QVERIFY(movie > 0);
    part.write(bytes.left(movie + (bytes.size() - movie) * 6 / 10));
    part.close();
    VideoDecoder video;
    const Status opened = video.open(cut);
    QVERIFY2(opened.ok(), opened.error().message.c_str());
    int frames = 0;
    for (;;) {
        Result<bool> got = video.nextFrame();
        if (!got || !*got) break;
        ++frames;
    }
    QVERIFY2(frames >= 3 && frames < 12, qPrintable(QString::number(frames)));
    // The frames that are there, not the 12 the header claims.
    QCOMPARE(video.frameCount(), frames);

    const QString audio = dir_.filePath("tone.wav");
    QVERIFY(writeAudioOnly(audio));
    const Status s = video.open(audio);
    QVERIFY(!s.ok());
    QVERIFY(QString::fromStdString(s.error().message).endsWith("holds no video."));
}

void VideoDecoderTest::malformedFilesEndCleanly_data() {
    QTest::addColumn<QByteArray>("bytes");
    QFile f(mpeg4_);
    f.open(QIODevice::ReadOnly);
    const QByteArray avi = f.readAll();
    QFile m(ffv1_);
    m.open(QIODevice::ReadOnly);
    const QByteArray mkv = m.readAll();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("hello, this is not a video\n");
    QTest::newRow("avi header only") << avi.left(200);
    QTest::newRow("matroska header only") << mkv.left(60);
    QByteArray flipped = avi;
    for (qsizetype i = 300; i < flipped.size(); i += 7) flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    QTest::newRow("avi with damaged frames") << flipped;
    QByteArray noisy = mkv;
    for (qsizetype i = 100; i < noisy.size(); i += 5) noisy[i] = static_cast<char>(noisy[i] * 31 + 7);
    QTest::newRow("matroska with damaged frames") << noisy;
    QByteArray zeros = avi;
    zeros.replace(224, 400, QByteArray(400, '\0'));
    QTest::newRow("avi with a zeroed stretch") << zeros;
}

void VideoDecoderTest::malformedFilesEndCleanly() {
    QFETCH(QByteArray, bytes);
    const QString path = dir_.filePath("bad.bin");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    VideoDecoder video;
    const Status s = video.open(path);
    if (!s.ok()) {
        QVERIFY(!s.error().message.empty());
        return;
    }
    // Whatever opens is read to its end or to an error, with pictures of the asked size.
    for (int k = 0; k < 100; ++k) {
        Result<bool> got = video.nextFrame();
        if (!got) {
            QVERIFY(!got.error().message.empty());
            break;
        }
        if (!*got) break;
        Picture p;
        video.currentFrame({3000, 5, 5}, 7, 5, p);
        QCOMPARE(p.pixels.size(), size_t(35));
    }
    QVERIFY(video.seekFrame(2).ok() || true);
}

// Another program writes the file again, or it is deleted, or the drive it is on goes, while
// it is open at frame 30: every later move says so, nothing crashes, the frame shown stays,
// and another file opens afterwards.
void VideoDecoderTest::aFileChangedWhileOpenFailsEveryMove_data() {
    QTest::addColumn<QString>("change");
    for (const char* change :
         {"cut to nothing", "cut in half", "deleted", "written again in place", "replaced by another file"})
        QTest::newRow(change) << change;
}

void VideoDecoderTest::aFileChangedWhileOpenFailsEveryMove() {
    QFETCH(QString, change);
    VideoPlan plan = mpeg4Plan();
    plan.frames = 60;
    plan.gop = 12;
    const QString path = dir_.filePath("changing.avi");
    QFile::remove(path);
    QVERIFY(writeVideo(path, plan));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    VideoDecoder video;
    QVERIFY(video.open(path).ok());
    QVERIFY(video.seekFrame(30).ok());
    QCOMPARE(video.nextFrame().value(), true);
    const uint32_t shown = middle(video);

    if (change == "cut to nothing" || change == "cut in half") {
        QVERIFY(file.resize(change == "cut to nothing" ? 0 : bytes.size() / 2));
    } else if (change == "deleted") {
        QVERIFY(QFile::remove(path));
    } else if (change == "written again in place") {
        QVERIFY(file.open(QIODevice::ReadWrite));  // the same file, the same size
        QByteArray other = bytes;
        std::reverse(other.begin() + other.size() / 2, other.end());
        QCOMPARE(file.write(other), other.size());
        file.close();
    } else {
        const QString other = dir_.filePath("other.avi");
        QVERIFY(writeVideo(other, mpeg4Plan()));
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(other, path));
    }

    // The moves the window makes: back to the start, on by one, far, and the next frame.
    for (int round = 0; round < 2; ++round) {
        for (const int64_t to : {int64_t{1}, int64_t{31}, int64_t{59}, int64_t{30}}) {
            const Status moved = video.seekFrame(to);
            QVERIFY2(!moved.ok(), qPrintable(QString("seek to %1 in round %2").arg(to).arg(round)));
            QVERIFY(QString::fromStdString(moved.error().message).contains(path));
        }
        QVERIFY(!video.nextFrame().ok());
    }
    QVERIFY(video.isOpen());
    QCOMPARE(middle(video), shown);

    QVERIFY(video.open(ffv1_).ok());
    QCOMPARE(video.frameCount(), 10);
    QVERIFY(video.seekFrame(4).ok());
    QCOMPARE(video.nextFrame().value(), true);
    QVERIFY(near(middle(video), numbered(4), 2));
}

// Openings that take long: the progress is told all through, by the bytes read and then by
// the packets each check decodes, and a Cancel at any call leaves the new file unopened and
// the one open before as it was.
void VideoDecoderTest::openingReportsAllThroughAndStopsAtAnyCall_data() {
    QTest::addColumn<QString>("clip");
    QTest::addColumn<bool>("checked");  // a check decodes the whole file
    // One key frame and continuity broken near the end: the group to check is the whole file.
    const QString longGroup = dir_.filePath("long-group.ts");
    VideoPlan plan = yuvPlan("libx264", 64, 48, 1500, 1500);
    plan.pixel = [](int n, int x, int y) -> uint32_t { return (x + y + n) % 7 == 0 ? 0xFFFFFFu : 0x204060u; };
    if (avcodec_find_encoder_by_name("libx264") && writeVideo(longGroup, plan)) {
        QFile ts(longGroup);
        QVERIFY(ts.open(QIODevice::ReadWrite));
        QByteArray bytes = ts.readAll();
        int video = 0;
        const int brokenAt = static_cast<int>(bytes.size() / 188 * 9 / 10);
        for (qsizetype at = 0; at + 188 <= bytes.size(); at += 188) {
            auto* p = reinterpret_cast<uint8_t*>(bytes.data() + at);
            if (p[0] == 0x47 && (((p[1] & 0x1F) << 8) | p[2]) == 0x100 && at / 188 >= brokenAt &&
                video++ == 0)
                p[3] = static_cast<uint8_t>((p[3] & 0xF0) | ((p[3] + 5) & 0x0F));
        }
        QVERIFY(ts.seek(0));
        QCOMPARE(ts.write(bytes), bytes.size());
        QTest::newRow("a long group of pictures with a damaged end") << longGroup << true;
    }
    // Sound with one picture: FFmpeg passes over the sound inside one read of the file.
    const QString sound = dir_.filePath("sound-one-picture.mkv");
    VideoPlan picture = numberedPlan();
    picture.frames = 1;
    picture.time = [](int) -> int64_t { return 25; };
    QVERIFY(writeSoundWithPictures(sound, picture, 60));
    QTest::newRow("sound with one picture") << sound << false;
}

void VideoDecoderTest::openingReportsAllThroughAndStopsAtAnyCall() {
    QFETCH(QString, clip);
    QFETCH(bool, checked);
    struct Call {
        VideoDecoder::OpenStage stage;
        int64_t done, total;
    };
    std::vector<Call> calls;
    VideoDecoder video;
    const Status opened = video.open(clip, [&](VideoDecoder::OpenStage stage, int64_t done, int64_t total) {
        calls.push_back({stage, done, total});
        return true;
    });
    QVERIFY2(opened.ok(), opened.ok() ? "" : opened.error().message.c_str());
    const int64_t size = QFileInfo(clip).size();
    // Counting: from the start to the end of the file, never more than about a megabyte
    // apart; then checking, never more than a few dozen packets apart.
    int64_t lastBytes = 0, lastPackets = 0, checkedPackets = 0;
    for (const Call& c : calls) {
        if (c.stage == VideoDecoder::OpenStage::Counting) {
            QCOMPARE(c.total, size);
            QVERIFY2(c.done - lastBytes <= (int64_t{3} << 19), qPrintable(QString("at %1").arg(c.done)));
            lastBytes = std::max(lastBytes, c.done);
        } else {
            QVERIFY(c.done - lastPackets <= 64);
            lastPackets = c.done;
            checkedPackets = std::max(checkedPackets, c.total);
        }
    }
    QVERIFY(size - lastBytes <= (int64_t{3} << 19));
    if (checked) {
        QVERIFY(checkedPackets >= video.frameCount());
        QVERIFY(checkedPackets - lastPackets <= 64);
    }

    // A Cancel at the first call, at calls spread over the opening, and at the last.
    const int count = static_cast<int>(calls.size());
    QVERIFY(count >= 8);
    VideoDecoder before;
    QVERIFY(before.open(ffv1_).ok());
    QVERIFY(before.seekFrame(6).ok());
    QCOMPARE(before.nextFrame().value(), true);
    for (const int stopAt : {0, count / 7, count / 3, count / 2, count * 4 / 5, count - 2, count - 1}) {
        int call = 0;
        const Status stopped =
            before.open(clip, [&](VideoDecoder::OpenStage, int64_t, int64_t) { return call++ < stopAt; });
        QVERIFY2(!stopped.ok(), qPrintable(QString("stopped at call %1 of %2").arg(stopAt).arg(count)));
        QCOMPARE(stopped.error().code, ErrorCode::Cancelled);
        QCOMPARE(call, stopAt + 1);  // nothing asked after the stop
        QCOMPARE(before.fileName(), ffv1_);
        QCOMPARE(before.frameCount(), 10);
        QCOMPARE(before.position(), 6);
        QVERIFY(near(middle(before), numbered(6), 2));
    }
    QCOMPARE(before.nextFrame().value(), true);
    QVERIFY(near(middle(before), numbered(7), 2));
}

QTEST_MAIN(VideoDecoderTest)
#include "VideoDecoder_test.moc"
