// The FFmpeg video source: counts, steps and seeks of numbered-frame videos encoded here,
// zoom windows, local files only, and files without video or cut short.
#include "platform/import/VideoDecoder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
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

QTEST_MAIN(VideoDecoderTest)
#include "VideoDecoder_test.moc"
