// The GIF frame source: Qt's reader composites the frames, they are kept stretched to the
// sign's cells, and damaged files end cleanly.
#include "platform/import/GifFrames.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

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

// What Qt's own reader shows: every composed frame at its full screen size, stretched to the
// cells afterwards (see-through black).
std::vector<Picture> throughQtReader(const QByteArray& bytes, QSize cells) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    std::vector<Picture> frames;
    QImage image;
    while (reader.canRead() && reader.read(&image)) {
        const QImage scaled = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                  .scaled(cells, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                  .convertToFormat(QImage::Format_RGBX8888);
        Picture p(cells.width(), cells.height());
        for (int y = 0; y < p.height; ++y)
            std::memcpy(&p.pixels[static_cast<size_t>(y) * p.width], scaled.constScanLine(y),
                        static_cast<size_t>(p.width) * 4);
        for (uint32_t& c : p.pixels) c &= 0xFFFFFF;
        frames.push_back(std::move(p));
    }
    return frames;
}

// Frames of every kind on a small screen: patches anywhere (some past the edges), each way of
// disposing, see-through indexes, interlaced rows, local colour tables, a partial first frame
// (all inside the screen).
GifPlan randomPlan(uint32_t seed) {
    auto draw = [&seed](int n) {
        seed = seed * 134775813 + 1;
        return static_cast<int>((static_cast<uint64_t>(seed) * static_cast<uint32_t>(n)) >> 32);
    };
    GifPlan s;
    s.width = 3 + draw(12);
    s.height = 3 + draw(12);
    s.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0x808080};
    s.background = draw(8);
    const int frames = 1 + draw(6);
    for (int k = 0; k < frames; ++k) {
        GifFrame f;
        f.left = draw(s.width);
        f.top = draw(s.height);
        f.width = 1 + draw(s.width - f.left);
        f.height = 1 + draw(s.height - f.top);
        for (int i = 0; i < f.width * f.height; ++i) f.indexes.push_back(static_cast<uint8_t>(draw(8)));
        f.disposal = draw(4);
        f.transparent = draw(3) == 0 ? draw(8) : -1;
        // Qt misplaces the rows of interlaced images under five rows high, and fills around a
        // partial first frame from a local table it has not read yet: neither is compared.
        f.interlaced = draw(3) == 0 && f.height >= 5;
        const bool partialFirst = k == 0 && (f.width < s.width || f.height < s.height);
        if (draw(4) == 0 && !partialFirst) f.localPalette = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
        if (!f.localPalette.empty())
            for (uint8_t& index : f.indexes) index &= 3;
        s.frames.push_back(std::move(f));
    }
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
    void composesAsQtsReaderDoes_data();
    void composesAsQtsReaderDoes();
    void aHugeScreenCostsOnlyWhatTheFramesHold();
    void loopingTransparencyAndANewSignSize();
    void variedPictureSurvivesTheCodeWidths();
    void keepsNoMoreFramesThanTheStoreCouldTake();
    void failedLoadLeavesItEmpty();
    void malformedFilesEndCleanly_data();
    void malformedFilesEndCleanly();
    void aCutLastFrameKeepsEveryPixelThatArrived_data();
    void aCutLastFrameKeepsEveryPixelThatArrived();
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

void GifFramesTest::composesAsQtsReaderDoes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("cells");
    const QByteArray three = gifBytes(threeFrames());
    for (const QSize cells : {QSize(8, 4), QSize(3, 5), QSize(1, 1), QSize(7, 3)})
        QTest::addRow("three frames at %dx%d", cells.width(), cells.height()) << three << cells;
    for (uint32_t seed = 1; seed <= 300; ++seed)
        for (const QSize cells : {QSize(5, 4), QSize(23, 17)})
            QTest::addRow("mixed %u at %dx%d", seed, cells.width(), cells.height())
                << gifBytes(randomPlan(seed)) << cells;
}

void GifFramesTest::composesAsQtsReaderDoes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, cells);
    const std::vector<Picture> expected = throughQtReader(bytes, cells);
    GifFrames gif;
    QVERIFY(gif.loadData(bytes, cells, 100).ok());
    QCOMPARE(gif.frameCount(), static_cast<int>(expected.size()));
    for (int k = 0; k < gif.frameCount(); ++k) {
        for (int y = 0; y < cells.height(); ++y)
            for (int x = 0; x < cells.width(); ++x)
                if (gif.cells(k).at(x, y) != expected[static_cast<size_t>(k)].at(x, y))
                    QFAIL(qPrintable(QStringLiteral("frame %1 cell (%2, %3): %4, Qt shows %5")
                                         .arg(k)
                                         .arg(x)
                                         .arg(y)
                                         .arg(gif.cells(k).at(x, y), 6, 16, QChar('0'))
                                         .arg(expected[static_cast<size_t>(k)].at(x, y), 6, 16, QChar('0'))));
    }
}

void GifFramesTest::aHugeScreenCostsOnlyWhatTheFramesHold() {
    // 300 small frames on a 4096 x 4096 screen, each a 64 x 64 square on its diagonal: a
    // 64 x 64 sign shows one cell of each square.
    GifPlan s;
    s.width = s.height = 4096;
    s.palette = kPalette;
    s.looping = false;
    for (int k = 0; k < 300; ++k) {
        GifFrame f = solidGifFrame(64, 64, static_cast<uint8_t>(1 + k % 3));
        f.left = f.top = (k % 64) * 64;
        s.frames.push_back(f);
    }
    const QByteArray bytes = gifBytes(s);
    QVERIFY(bytes.size() < 64 * 1024);
    GifFrames gif;
    QVERIFY(gif.loadData(bytes, QSize(64, 64), 1000).ok());
    QCOMPARE(gif.frameCount(), 300);
    QCOMPARE(gif.imageSize(), QSize(4096, 4096));
    const uint32_t colors[] = {kRed, kGreen, kBlue};
    const Picture& last = gif.cells(299);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int k = x + 64 * ((299 - x) / 64);  // the last frame drawn on square x
            QCOMPARE(last.at(x, y), x == y ? colors[k % 3] : 0u);
        }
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

namespace {

// A 24 x 40 screen, red, then a frame of many colours over all of it; every index is its own
// 9-bit code, so the second frame's data fills several blocks.
GifPlan redThenColours() {
    GifPlan s;
    s.width = 24;
    s.height = 40;
    s.literalCodes = true;
    for (uint32_t i = 0; i < 256; ++i) s.palette.push_back(i * 0x010305);
    s.palette[1] = 0xFF0000;
    s.looping = false;
    s.frames.push_back(solidGifFrame(24, 40, 1));
    GifFrame colours = solidGifFrame(24, 40, 0);
    for (int i = 0; i < 24 * 40; ++i)
        colours.indexes[static_cast<size_t>(i)] = static_cast<uint8_t>(2 + i * 7 % 250);
    s.frames.push_back(colours);
    return s;
}

}  // namespace

void GifFramesTest::aCutLastFrameKeepsEveryPixelThatArrived_data() {
    QTest::addColumn<int>("cut");  // bytes of the second frame's data kept, its block lengths too
    // Its data is four blocks of 255 bytes and one of 66 (965 codes: 960 pixels, 4 clear codes
    // and the end code), 1,091 bytes with the lengths.
    for (const int cut : {2, 40, 255, 256, 257, 300, 511, 512, 600, 1000, 1090})
        QTest::addRow("%d bytes", cut) << cut;
}

void GifFramesTest::aCutLastFrameKeepsEveryPixelThatArrived() {
    QFETCH(int, cut);
    const GifPlan plan = redThenColours();
    const QByteArray whole = gifBytes(plan);
    GifPlan firstOnly = plan;
    firstOnly.frames.pop_back();
    // After the first frame: the control block (8 bytes), the image header (10) and the LZW
    // minimum code size (1), then the data's blocks.
    const int data = static_cast<int>(gifBytes(firstOnly).size()) - 1 + 19;
    QCOMPARE(whole.at(data), '\xFF');
    int codeBytes = 0;  // of the data kept, without the blocks' length bytes
    for (int at = data, left = 0; at < data + cut; ++at) {
        if (left == 0)
            left = static_cast<uint8_t>(whole.at(at));
        else
            --left, ++codeBytes;
    }
    int present = 0;  // pixel n is 9-bit code n + n / 254 + 1 of the data
    while (present < 24 * 40 && (present + present / 254 + 2) * 9 <= codeBytes * 8) ++present;

    GifFrames uncut, gif;
    QVERIFY(uncut.loadData(whole, QSize(24, 40), 10).ok());
    QVERIFY(gif.loadData(whole.left(data + cut), QSize(24, 40), 10).ok());
    QCOMPARE(gif.frameCount(), 2);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 24; ++x) {
            // The pixels that arrived as the uncut file has them; the rest still the first frame.
            const int k = y * 24 + x < present ? 1 : 0;
            if (gif.cells(1).at(x, y) != uncut.cells(k).at(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) of %3 there: %4, expected %5")
                                     .arg(x)
                                     .arg(y)
                                     .arg(present)
                                     .arg(gif.cells(1).at(x, y), 6, 16, QChar('0'))
                                     .arg(uncut.cells(k).at(x, y), 6, 16, QChar('0'))));
        }
}

QTEST_MAIN(GifFramesTest)
#include "GifFrames_test.moc"
