// Frames turned into cells stay inside our pictures: clips of several sizes and pixel formats,
// encoded here, imported at their own size and shown by the player at every size, with guard
// bytes after each of our heap blocks checked when it is freed (swscale writes rows with wide
// stores that the sanitizers do not see).
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <thread>

#include "core/import/VideoImport.h"
#include "platform/import/VideoDecoder.h"
#include "ui/support/GuardedHeap.h"
#include "ui/support/VideoWriter.h"

using namespace glow;
using namespace glow::testing;

namespace {

const QList<QSize> kSizes = {{1, 1}, {3, 2}, {7, 3}, {8, 4}, {13, 5}, {384, 128}};
constexpr int kFrames = 3;

struct Clip {
    const char* name;
    const char* encoder;
    const char* suffix;
    AVPixelFormat format;
    bool exact;  // RGB kept as it is: every cell can be compared exactly
};

const Clip kClips[] = {
    {"yuv420p", "mpeg4", "avi", AV_PIX_FMT_YUV420P, false},
    {"yuv444p", "ffv1", "mkv", AV_PIX_FMT_YUV444P, false},
    {"rgb24", "png", "avi", AV_PIX_FMT_RGB24, true},
    {"bgr0", "ffv1", "mkv", AV_PIX_FMT_BGR0, true},
};

// Exact clips: every cell of frame n differs from its neighbours. Others: frame n is one colour.
uint32_t cellColor(bool exact, int n, int x, int y) {
    if (exact)
        return static_cast<uint32_t>((x * 37 + n * 11) & 0xFF) |
               static_cast<uint32_t>((y * 53 + n * 7) & 0xFF) << 8 |
               static_cast<uint32_t>((x * 5 + y * 3 + 90) & 0xFF) << 16;
    return static_cast<uint32_t>(40 * n) | static_cast<uint32_t>(220 - 40 * n) << 8 | 90u << 16;
}

bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// Where `picture` differs from frame n of the clip at the clip's own size; empty when it does not.
QString mismatch(const Picture& picture, bool exact, int n) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t want = cellColor(exact, n, x, y);
            if (exact ? picture.at(x, y) != want : !near(picture.at(x, y), want, 12))
                return QStringLiteral("cell %1,%2 of frame %3: %4, not %5")
                    .arg(x)
                    .arg(y)
                    .arg(n)
                    .arg(picture.at(x, y), 6, 16, QLatin1Char('0'))
                    .arg(want, 6, 16, QLatin1Char('0'));
        }
    return {};
}

// Frame k of the document as a picture, from its three planes (column by column).
Picture documentFrame(Document& doc, uint32_t k) {
    const Geometry& g = doc.geometry();
    Picture p(g.width, g.height);
    const uint8_t* cells = doc.frame(k) + 2;
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y) {
            const size_t at = static_cast<size_t>(x) * g.height + y;
            p.at(x, y) = cells[at] | uint32_t(cells[at + g.planeSize()]) << 8 |
                         uint32_t(cells[at + 2 * g.planeSize()]) << 16;
        }
    return p;
}

}  // namespace

class VideoPictureBoundsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void framesStayInsideOurPictures_data();
    void framesStayInsideOurPictures();

  private:
    QTemporaryDir dir_;
};

void VideoPictureBoundsTest::initTestCase() { QVERIFY(dir_.isValid()); }

void VideoPictureBoundsTest::framesStayInsideOurPictures_data() {
    QTest::addColumn<int>("clip");
    QTest::addColumn<QSize>("size");
    for (int c = 0; c < int(std::size(kClips)); ++c)
        for (const QSize& s : kSizes)
            QTest::addRow("%s %dx%d", kClips[c].name, s.width(), s.height()) << c << s;
}

void VideoPictureBoundsTest::framesStayInsideOurPictures() {
    QFETCH(int, clip);
    QFETCH(QSize, size);
    const Clip& c = kClips[clip];
    VideoPlan plan;
    plan.encoder = c.encoder;
    plan.pixelFormat = c.format;
    plan.width = size.width();
    plan.height = size.height();
    plan.frames = kFrames;
    plan.fps = 5;
    const bool exact = c.exact;
    plan.pixel = [exact](int n, int x, int y) { return cellColor(exact, n, x, y); };
    const QString path = dir_.filePath(QStringLiteral("%1-%2x%3.%4")
                                           .arg(QLatin1String(c.name))
                                           .arg(size.width())
                                           .arg(size.height())
                                           .arg(QLatin1String(c.suffix)));
    QVERIFY(writeVideo(path, plan));
    const long before = guarded_heap::overruns().load();

    // The importer, on its worker threads.
    {
        Document doc;
        doc.createBlank(
            Geometry{static_cast<uint16_t>(size.width()), static_cast<uint16_t>(size.height()), 5});
        VideoDecoder video;
        const Status opened = video.open(path);
        QVERIFY2(opened.ok(), opened.ok() ? "" : opened.error().message.c_str());
        VideoImportSettings s;
        s.from = 1;
        s.to = kFrames + 1;
        s.nonLinear = false;
        const ImportOutcome out = importVideoFrames(doc, video, s);
        QVERIFY2(out.error.code == ErrorCode::None, out.error.message.c_str());
        QCOMPARE(out.frames, uint32_t(kFrames));
        for (int n = 1; n <= kFrames; ++n) {
            const QString wrong = mismatch(documentFrame(doc, static_cast<uint32_t>(n)), exact, n);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
    }
    QCOMPARE(guarded_heap::overruns().load(), before);

    // The player, at every size, and a frame taken apart and drawn on a thread of its own.
    VideoDecoder video;
    QVERIFY(video.open(path).ok());
    for (const QSize& at : kSizes) {
        Picture p;
        video.currentFrame({}, at.width(), at.height(), p);
        QCOMPARE(p.pixels.size(), size_t(at.width()) * size_t(at.height()));
        if (at == size) QVERIFY2(mismatch(p, exact, 1).isEmpty(), qPrintable(mismatch(p, exact, 1)));
        video.currentFrame({3000, 1, 1}, at.width(), at.height(), p);
    }
    std::unique_ptr<VideoFrame> taken = video.takeFrame();
    QVERIFY(taken);
    std::thread([&] {
        for (const QSize& at : kSizes) {
            Picture p;
            taken->render({}, at.width(), at.height(), p);
        }
    }).join();
    QCOMPARE(guarded_heap::overruns().load(), before);
}

QTEST_MAIN(VideoPictureBoundsTest)
#include "VideoPictureBounds_test.moc"
