// Our Flash renderer and player, probed pixel by pixel on movies the tests write: every kind of
// fill, sprites, morphs, colour transforms, masks and text; random access against sequential
// play; zoom; JPEG bitmaps with their tables and alpha; refused files; the importer's sampling.
#include <QBuffer>
#include <QImageWriter>
#include <QtTest>

#include "core/import/SwfFixture.h"
#include "platform/import/SwfFrames.h"
#include "platform/import/SwfPlayer.h"

using namespace glow;
using namespace glow::testing;

namespace {

QByteArray bytesOf(const std::vector<uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

// Within a few levels of (r, g, b): edges are antialiased and JPEG is lossy.
bool near(QRgb c, int r, int g, int b, int tolerance = 6) {
    return std::abs(qRed(c) - r) <= tolerance && std::abs(qGreen(c) - g) <= tolerance &&
           std::abs(qBlue(c) - b) <= tolerance;
}

QString rgbText(QRgb c) { return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)); }

std::vector<uint8_t> jpegOf(QColor color, int quality = 95) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(color);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(img);
    return std::vector<uint8_t>(out.begin(), out.end());
}

}  // namespace

class SwfRendererTest : public QObject {
    Q_OBJECT
  private slots:
    void framesShowWhatTheMovieSays_data();
    void framesShowWhatTheMovieSays();
    void anyOrderEqualsPlayingInOrder();
    void zoomShrinksAndGrowsAboutTheCentre();
    void jpegBitmapsWithTablesAndAlpha();
    void malformedMoviesLeaveNoFrames();
    void playerPlaysStopsAndLoops();
    void importerSamplesEverySthPixel();
};

void SwfRendererTest::framesShowWhatTheMovieSays_data() {
    QTest::addColumn<int>("frame");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("color");
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), yellow(255, 255, 0), white(255, 255, 255),
        black(0, 0, 0);
    QTest::newRow("solid fill") << 0 << QPoint(8, 8) << red;
    QTest::newRow("gradient dark end") << 0 << QPoint(16, 8) << QColor(8, 8, 8);
    QTest::newRow("gradient middle") << 0 << QPoint(24, 8) << QColor(128, 128, 128);
    QTest::newRow("gradient light end") << 0 << QPoint(31, 8) << QColor(247, 247, 247);
    QTest::newRow("bitmap fill") << 0 << QPoint(40, 8) << green;
    QTest::newRow("sprite frame 0") << 0 << QPoint(56, 8) << blue;
    QTest::newRow("sprite frame 1") << 1 << QPoint(56, 8) << yellow;
    QTest::newRow("sprite loops") << 2 << QPoint(56, 8) << blue;
    QTest::newRow("morph start") << 0 << QPoint(4, 24) << red;
    QTest::newRow("morph start is narrow") << 0 << QPoint(12, 24) << black;
    QTest::newRow("morph halfway") << 2 << QPoint(4, 24) << QColor(255, 128, 128);
    QTest::newRow("morph end") << 4 << QPoint(12, 24) << white;
    QTest::newRow("inside the mask") << 0 << QPoint(20, 24) << white;
    QTest::newRow("outside the mask") << 0 << QPoint(32, 24) << black;
    QTest::newRow("colour transform") << 1 << QPoint(44, 24) << red;
    QTest::newRow("colour transform changed") << 2 << QPoint(44, 24) << green;
    QTest::newRow("glyph") << 0 << QPoint(52, 20) << yellow;
    QTest::newRow("below the glyph") << 0 << QPoint(52, 28) << black;
    QTest::newRow("removed") << 3 << QPoint(8, 8) << black;
    QTest::newRow("placed again, tinted") << 4 << QPoint(8, 8) << blue;
}

void SwfRendererTest::framesShowWhatTheMovieSays() {
    QFETCH(int, frame);
    QFETCH(QPoint, at);
    QFETCH(QColor, color);
    SwfPlayer player;
    QVERIFY(player.loadData(bytesOf(fixtureMovie(true))));
    QCOMPARE(player.totalFrames(), 5);
    player.gotoFrame(frame);
    const QImage img = player.snapshot(QSize(64, 32));
    // Probes sit half a pixel in, at pixel centres.
    const QRgb c = img.pixel(at);
    QVERIFY2(near(c, color.red(), color.green(), color.blue(), 10), qPrintable(rgbText(c)));
}

void SwfRendererTest::anyOrderEqualsPlayingInOrder() {
    SwfPlayer played, jumped;
    QVERIFY(played.loadData(bytesOf(fixtureMovie())));
    QVERIFY(jumped.loadData(bytesOf(fixtureMovie())));
    QList<QImage> inOrder;
    for (int k = 0; k < played.totalFrames(); ++k) {
        played.gotoFrame(k);
        inOrder.append(played.snapshot(QSize(128, 64)));
    }
    for (int k : {3, 0, 4, 1, 1, 2, 0}) {
        jumped.gotoFrame(k);
        QCOMPARE(jumped.snapshot(QSize(128, 64)), inOrder[k]);
    }
    // Frames going past the end stay on the last one.
    jumped.gotoFrame(99);
    QCOMPARE(jumped.currentFrame(), 4);
}

void SwfRendererTest::zoomShrinksAndGrowsAboutTheCentre() {
    SwfPlayer player;
    QVERIFY(player.loadData(bytesOf(fixtureMovie())));
    player.setZoom(50);  // the stage at half size in the middle: the red corner moves in
    QImage img = player.snapshot(QSize(64, 32));
    QVERIFY2(near(img.pixel(2, 2), 0, 0, 0), qPrintable(rgbText(img.pixel(2, 2))));
    QVERIFY2(near(img.pixel(20, 12), 255, 0, 0), qPrintable(rgbText(img.pixel(20, 12))));
    player.setZoom(200);
    QCOMPARE(player.zoom(), SwfPlayer::kMaxZoom);
    player.setZoom(5);
    QCOMPARE(player.zoom(), SwfPlayer::kMinZoom);
}

void SwfRendererTest::jpegBitmapsWithTablesAndAlpha() {
    swfw::SwfWriter w(8, 48, 16, 12);
    w.background({0, 0, 0, 255});
    const std::vector<uint8_t> alpha(16 * 16, 128);
    const uint16_t ids[3] = {w.defineJpegWithTables(jpegOf(QColor(200, 40, 40))),
                             w.defineJpeg2(jpegOf(QColor(40, 200, 40))),
                             w.defineJpeg3(jpegOf(QColor(40, 40, 200)), alpha)};
    for (int i = 0; i < 3; ++i) {
        swfw::ShapeBuilder s;
        swf::Matrix m;
        m.a = m.d = 20;
        m.tx = i * 16 * 20;
        const int f = s.bitmap(ids[i], m, true, false);
        s.rect(i * 16 * 20, 0, (i + 1) * 16 * 20, 16 * 20, f);
        w.main.place(static_cast<uint16_t>(i + 1), {.character = w.defineShape(s)});
    }
    w.main.showFrame();
    SwfPlayer player;
    QVERIFY(player.loadData(bytesOf(w.finish(true))));
    const QImage img = player.snapshot(QSize(48, 16));
    QVERIFY2(near(img.pixel(8, 8), 200, 40, 40), qPrintable(rgbText(img.pixel(8, 8))));
    QVERIFY2(near(img.pixel(24, 8), 40, 200, 40), qPrintable(rgbText(img.pixel(24, 8))));
    // Half see-through over black.
    QVERIFY2(near(img.pixel(40, 8), 20, 20, 100), qPrintable(rgbText(img.pixel(40, 8))));
}

void SwfRendererTest::malformedMoviesLeaveNoFrames() {
    SwfPlayer player;
    QVERIFY(player.loadData(bytesOf(fixtureMovie())));
    std::vector<uint8_t> cut = fixtureMovie();
    cut.resize(cut.size() / 2);
    const QList<QByteArray> bad = {QByteArray(), QByteArray("GIF89a"), bytesOf(cut)};
    for (const QByteArray& b : bad) {
        const Status s = player.loadData(b);
        QVERIFY(!s);
        QVERIFY(!s.error().message.empty());
        QCOMPARE(player.totalFrames(), 0);
        QVERIFY(!player.loaded());
        QCOMPARE(player.snapshot(QSize(4, 4)).pixel(1, 1), qRgb(255, 255, 255));
    }
    QVERIFY(!player.load(QStringLiteral("/nonexistent/movie.swf")));
}

void SwfRendererTest::playerPlaysStopsAndLoops() {
    SwfPlayer player;
    QVERIFY(player.loadData(bytesOf(fixtureMovie())));
    QSignalSpy frames(&player, &SwfPlayer::frameChanged);
    player.setLoop(false);
    player.setPlaying(true);
    QVERIFY(player.playing());
    // 10 fps: five frames in about half a second, then it stops on the last one.
    QTRY_VERIFY_WITH_TIMEOUT(!player.playing(), 3000);
    QCOMPARE(player.currentFrame(), 4);
    QCOMPARE(frames.count(), 4);
    player.setLoop(true);
    player.setPlaying(true);
    QTRY_VERIFY_WITH_TIMEOUT(player.currentFrame() < 4, 3000);  // round again
    player.stop();
    QVERIFY(!player.playing());
    // A one-frame movie does not play.
    swfw::SwfWriter one(8, 8, 8, 12);
    one.main.showFrame();
    QVERIFY(player.loadData(bytesOf(one.finish(false))));
    player.setPlaying(true);
    QVERIFY(!player.playing());
}

void SwfRendererTest::importerSamplesEverySthPixel() {
    SwfPlayer player;
    QVERIFY(player.loadData(bytesOf(fixtureMovie())));
    SwfFrames frames(player, 2);
    QCOMPARE(frames.frameCount(), 5);
    Picture cells;
    QVERIFY(frames.frame(1, 32, 16, cells));
    QCOMPARE(player.currentFrame(), 1);  // the player went to the frame it gave
    QCOMPARE(cells.width, 32);
    QCOMPARE(cells.height, 16);
    const QImage shot = player.snapshot(QSize(64, 32));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb c = shot.pixel(2 * x, 2 * y);
            QCOMPARE(cells.at(x, y), makeColor(qRed(c), qGreen(c), qBlue(c)));
        }
    QVERIFY(!frames.frame(5, 32, 16, cells));
}

QTEST_MAIN(SwfRendererTest)
#include "SwfRenderer_test.moc"
