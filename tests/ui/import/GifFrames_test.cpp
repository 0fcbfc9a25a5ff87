// The GIF frame source: Qt's reader composites the frames, they are kept stretched to the
// sign's cells, and damaged files end cleanly.
#include "platform/import/GifFrames.h"

#include <QTemporaryDir>
#include <QtTest>

#include "ui/support/GifWriter.h"

using namespace glow;
using namespace glow::testing;

namespace {

const std::vector<uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;  // as cells, 0xBBGGRR

// Three frames on a 4 x 2 screen: red; a blue 2 x 2 patch over the right half; green.
GifPlan threeFrames() {
    GifPlan s;
    s.width = 4;
    s.height = 2;
    s.palette = kPalette;
    s.frames.push_back(solidGifFrame(4, 2, 1, 10));
    GifFrame patch;
    patch.left = 2;
    patch.width = 2;
    patch.height = 2;
    patch.indexes = {3, 3, 3, 3};
    patch.delayCs = 20;
    s.frames.push_back(patch);
    s.frames.push_back(solidGifFrame(4, 2, 2, 30));
    return s;
}

bool solid(const Picture& p, uint32_t c) {
    return std::all_of(p.pixels.begin(), p.pixels.end(), [c](uint32_t v) { return v == c; });
}

}  // namespace

class GifFramesTest : public QObject {
    Q_OBJECT
  private slots:
    void composedFramesStretchedToTheCells();
    void loopingTransparencyAndANewSignSize();
    void variedPictureSurvivesTheCodeWidths();
    void keepsNoMoreFramesThanTheStoreCouldTake();
    void failedLoadLeavesItEmpty();
    void malformedFilesEndCleanly_data();
    void malformedFilesEndCleanly();
};

void GifFramesTest::composedFramesStretchedToTheCells() {
    GifFrames gif;
    QVERIFY(gif.loadData(gifBytes(threeFrames()), QSize(8, 4), 100).ok());
    QCOMPARE(gif.frameCount(), 3);
    QCOMPARE(gif.imageSize(), QSize(4, 2));
    QCOMPARE(gif.delay(0), 100);
    QCOMPARE(gif.delay(1), 200);
    QVERIFY(solid(gif.cells(0), kRed));
    const Picture& composed = gif.cells(1);
    QCOMPARE(composed.width, 8);
    QCOMPARE(composed.height, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) QCOMPARE(composed.at(x, y), x < 4 ? kRed : kBlue);
    Picture out;
    QVERIFY(gif.frame(2, 8, 4, out).ok());
    QVERIFY(solid(out, kGreen));
    QVERIFY(!gif.frame(3, 8, 4, out).ok());
}

void GifFramesTest::loopingTransparencyAndANewSignSize() {
    GifPlan s = threeFrames();
    s.looping = false;
    s.frames[0].transparent = 1;  // the red of frame 0 is see-through
    GifFrames gif;
    QVERIFY(gif.loadData(gifBytes(s), QSize(8, 4), 100).ok());
    QVERIFY(!gif.looping());
    QVERIFY(solid(gif.cells(0), 0));
    s.looping = true;
    QVERIFY(gif.loadData(gifBytes(s), QSize(8, 4), 100).ok());
    QVERIFY(gif.looping());

    // Another sign: decoded again from the kept bytes, the frames at the new size.
    Picture out;
    QVERIFY(gif.frame(1, 3, 5, out).ok());
    QCOMPARE(gif.cellSize(), QSize(3, 5));
    QCOMPARE(out.width, 3);
    QCOMPARE(out.at(0, 4), 0u);
    QCOMPARE(out.at(2, 0), kBlue);
}

void GifFramesTest::variedPictureSurvivesTheCodeWidths() {
    // 160 x 100 cells of 16 colours in a noisy pattern: the codes grow to 12 bits and the
    // table fills and starts again.
    GifPlan s;
    s.width = 160;
    s.height = 100;
    for (uint32_t i = 0; i < 16; ++i) s.palette.push_back(i * 0x0F0F0F);
    GifFrame f = solidGifFrame(160, 100, 0);
    uint32_t seed = 7;
    for (uint8_t& index : f.indexes) {
        seed = seed * 134775813 + 1;
        index = static_cast<uint8_t>((seed >> 28) & (seed >> 24 & 1 ? 15 : 3));
    }
    s.frames.push_back(f);
    GifFrames gif;
    QVERIFY(gif.loadData(gifBytes(s), QSize(160, 100), 10).ok());
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 160; ++x)
            QCOMPARE(gif.cells(0).at(x, y), f.indexes[static_cast<size_t>(y) * 160 + x] * 0x0F0F0Fu);
}

void GifFramesTest::keepsNoMoreFramesThanTheStoreCouldTake() {
    GifPlan s;
    s.width = 2;
    s.height = 2;
    s.palette = kPalette;
    for (int k = 0; k < 40; ++k) s.frames.push_back(solidGifFrame(2, 2, static_cast<uint8_t>(k % 4)));
    GifFrames gif;
    QVERIFY(gif.loadData(gifBytes(s), QSize(2, 2), 25).ok());
    QCOMPARE(gif.frameCount(), 25);
    QVERIFY(gif.truncated());
    QVERIFY(gif.loadData(gifBytes(s), QSize(2, 2), 40).ok());
    QCOMPARE(gif.frameCount(), 40);
    QVERIFY(!gif.truncated());
}

void GifFramesTest::failedLoadLeavesItEmpty() {
    QTemporaryDir dir;
    GifFrames gif;
    QVERIFY(writeGif(dir.filePath("a.gif"), threeFrames()));
    QVERIFY(gif.load(dir.filePath("a.gif"), QSize(4, 4), 10).ok());
    QCOMPARE(gif.frameCount(), 3);
    const Status missing = gif.load(dir.filePath("none.gif"), QSize(4, 4), 10);
    QVERIFY(!missing.ok());
    QVERIFY(QString::fromStdString(missing.error().message).contains("none.gif"));
    QVERIFY(gif.empty());
    QCOMPARE(gif.frameCount(), 0);
}

void GifFramesTest::malformedFilesEndCleanly_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    const QByteArray good = gifBytes(threeFrames());
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("signature only") << QByteArray("GIF89a") << false;
    QTest::newRow("png signature") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false;
    GifPlan none = threeFrames();
    none.frames.clear();
    QTest::newRow("no frames") << gifBytes(none) << false;
    QTest::newRow("cut in the first frame's data") << good.left(good.indexOf('\x2C') + 14) << true;
    QTest::newRow("cut in the colour table") << good.left(16) << false;
    QByteArray badCodes = good;
    const int data = badCodes.indexOf('\x2C') + 11;  // first data sub-block of frame 0
    for (int i = data + 1; i < data + 1 + uint8_t(badCodes[data]); ++i) badCodes[i] = '\xFF';
    QTest::newRow("codes past the table") << badCodes << true;
    QByteArray wideCodes = good;
    wideCodes[wideCodes.indexOf('\x2C') + 10] = 13;  // LZW minimum code size past 12
    QTest::newRow("minimum code size 13") << wideCodes << true;
    QByteArray huge = good;
    huge[6] = huge[7] = huge[8] = huge[9] = '\xFF';  // a 65535 x 65535 screen
    QTest::newRow("huge screen") << huge << true;
    GifPlan outside = threeFrames();
    outside.frames[1].left = 60000;
    QTest::newRow("frame outside the screen") << gifBytes(outside) << true;
}

void GifFramesTest::malformedFilesEndCleanly() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    GifFrames gif;
    const Status s = gif.loadData(bytes, QSize(16, 8), 50);
    // Whatever the reader makes of it: frames at the cell size, or an error and nothing.
    if (s.ok()) {
        QVERIFY(readable);
        QVERIFY(gif.frameCount() >= 1 && gif.frameCount() <= 50);
        for (int k = 0; k < gif.frameCount(); ++k) QCOMPARE(gif.cells(k).width, 16);
    } else {
        QVERIFY(gif.empty());
        QVERIFY(!s.error().message.empty());
    }
}

QTEST_MAIN(GifFramesTest)
#include "GifFrames_test.moc"
