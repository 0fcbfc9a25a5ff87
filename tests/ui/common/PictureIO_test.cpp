// Reading pictures: files whose pixel data is cut short are refused (those lacking only
// padding or end marks are read), headers that ask for too much are refused before anything is
// decoded, BMPs with the 56-byte header paint programs write are read, and the pixels RLE
// pictures skip are colour 0.
#include "platform/PictureIO.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QtEndian>
#include <QtTest>
#include <cstdlib>
#include <cstring>

using namespace glow;

namespace {

// A 37 x 23 picture with a different colour at every pixel, saved by Qt in `format`.
QImage sample(int width = 37, int height = 23) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 6, y * 11, (x * y) & 0xFF));
    return image;
}

QByteArray saved(const char* format, const QImage& image = sample(), bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// 160 x 120 pixels of noise: a PNG of several image data chunks.
QImage noise() {
    QImage image(160, 120, QImage::Format_RGB32);
    uint32_t seed = 5;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525 + 1013904223;
            image.setPixel(x, y, seed >> 8);
        }
    return image;
}

Result<Picture> readBytes(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readPicture(buffer, QStringLiteral("pic.x"));
}

QByteArray pngChunk(const char* type, const QByteArray& data, quint32 declared) {
    QByteArray c(4, '\0');
    qToBigEndian(declared, c.data());
    c += QByteArray(type, 4) + data;
    c += QByteArray(4, '\0');  // the checksum is never reached
    return c;
}

void putLe(QByteArray& b, int at, quint32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The palette of the RLE pictures: index 0 a colour no memory left as it was would give.
const uint32_t kRlePalette[] = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// A BMP of `width` x `height` whose pixels are the RLE8 (bits 8) or RLE4 (bits 4) `stream`.
QByteArray rleBmp(int bits, int width, int height, const QByteArray& stream) {
    const int colors = 5;
    QByteArray file(14 + 40 + colors * 4, '\0');
    file[0] = 'B';
    file[1] = 'M';
    putLe(file, 2, static_cast<quint32>(file.size() + stream.size()), 4);
    putLe(file, 10, static_cast<quint32>(file.size()), 4);
    putLe(file, 14, 40, 4);
    putLe(file, 18, static_cast<quint32>(width), 4);
    putLe(file, 22, static_cast<quint32>(height), 4);
    putLe(file, 26, 1, 2);
    putLe(file, 28, static_cast<quint32>(bits), 2);
    putLe(file, 30, bits == 8 ? 1 : 2, 4);
    putLe(file, 34, static_cast<quint32>(stream.size()), 4);
    putLe(file, 46, colors, 4);
    for (int i = 0; i < colors; ++i) putLe(file, 54 + 4 * i, kRlePalette[i], 4);  // blue, green, red, 0
    return file + stream;
}

QByteArray codes(std::initializer_list<int> bytes) {
    QByteArray b;
    for (const int v : bytes) b.append(static_cast<char>(v));
    return b;
}

// Leaves freed blocks of every small size full of 0xA5, where a decoder's next blocks come from.
void dirtyTheHeap() {
    std::vector<void*> blocks;
    for (size_t size = 8; size <= 4096; size += 8)
        for (int i = 0; i < 8; ++i) {
            void* p = std::malloc(size);
            std::memset(p, 0xA5, size);
            blocks.push_back(p);
        }
    for (void* p : blocks) std::free(p);
}

}  // namespace

class PictureIOTest : public QObject {
    Q_OBJECT
  private slots:
    void wholeFilesAreRead_data();
    void wholeFilesAreRead();
    void cutShortFilesAreRefused_data();
    void cutShortFilesAreRefused();
    void sizesAreCheckedBeforeDecoding_data();
    void sizesAreCheckedBeforeDecoding();
    void bitfieldBmpsWithTheV3Header_data();
    void bitfieldBmpsWithTheV3Header();
    void rleSkippedPixelsAreColourZero_data();
    void rleSkippedPixelsAreColourZero();
    void filesLackingOnlyPaddingOrEndMarksAreRead_data();
    void filesLackingOnlyPaddingOrEndMarksAreRead();
};

void PictureIOTest::wholeFilesAreRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    for (const char* format : {"bmp", "png", "jpg", "ppm"}) QTest::newRow(format) << saved(format);
}

void PictureIOTest::wholeFilesAreRead() {
    QFETCH(QByteArray, bytes);
    const Result<Picture> p = readBytes(bytes);
    if (bytes.startsWith("P6")) {  // not one of the formats pictures come in
        QVERIFY(!p);
        return;
    }
    QVERIFY(p);
    QCOMPARE(p->width, 37);
    QCOMPARE(p->height, 23);
    if (!bytes.startsWith("\xFF\xD8"))
        QCOMPARE(p->at(36, 22), 36u * 6 | (22u * 11) << 8 | ((36u * 22) & 0xFF) << 16);
}

void PictureIOTest::cutShortFilesAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray bmp = saved("bmp"), png = saved("png"), jpg = saved("jpg");
    QTest::newRow("bmp, first 200 bytes") << bmp.left(200);
    QTest::newRow("bmp, last row missing") << bmp.left(bmp.size() - 4);
    QTest::newRow("bmp, header only") << bmp.left(20);
    QTest::newRow("bmp, last row's pixels short") << bmp.left(bmp.size() - 2);
    QTest::newRow("png, cut in the data") << png.left(png.size() / 2);
    // Cut where an image data chunk ends: the chunks are whole, the compressed stream is not.
    const QByteArray chunks = saved("png", noise());
    const qsizetype second = chunks.indexOf("IDAT", chunks.indexOf("IDAT") + 4);
    QVERIFY(second > 0);
    QTest::newRow("png, cut between image data chunks") << chunks.left(second - 4);
    QTest::newRow("jpeg, cut in the scan") << jpg.left(jpg.size() * 2 / 3);
    QTest::newRow("jpeg, last 40 bytes of the scan missing") << jpg.left(jpg.size() - 42);
    const QByteArray progressive = saved("jpg", sample(), true);
    QTest::newRow("progressive jpeg, cut before its last scan")
        << progressive.left(progressive.lastIndexOf("\xFF\xDA"));
    QTest::newRow("progressive jpeg, cut in its last scan") << progressive.left(progressive.size() - 30);
    // RLE8, 2 x 2: a run of two, end of line, then the file ends before the top row.
    QTest::newRow("rle8, cut before the last row") << rleBmp(8, 2, 2, codes({2, 1, 0, 0}));
    QTest::newRow("rle8, cut in a written-out run") << rleBmp(8, 2, 2, codes({2, 1, 0, 0, 0, 3, 1, 2}));
    QByteArray gif(
        "GIF89a\x02\x00\x02\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF,"
        "\x00\x00\x00\x00\x02\x00\x02\x00\x00\x02\x02\x84",
        31);
    QTest::newRow("gif, cut in the first image") << gif;
}

void PictureIOTest::cutShortFilesAreRefused() {
    QFETCH(QByteArray, bytes);
    const Result<Picture> p = readBytes(bytes);
    QVERIFY(!p);
    QCOMPARE(QString::fromStdString(p.error().message),
             QStringLiteral("Cannot read the picture pic.x: the file is cut short."));
}

void PictureIOTest::sizesAreCheckedBeforeDecoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(4, ihdr.data());
    qToBigEndian<quint32>(4, ihdr.data() + 4);
    ihdr[8] = 8;
    ihdr[9] = 2;
    // A text chunk that says it is a gigabyte long, in a file of 252 bytes.
    QByteArray text = signature + pngChunk("IHDR", ihdr, 13) + pngChunk("tEXt", "Comment", 1'000'000'000);
    text += QByteArray(252 - text.size(), 'x');
    QTest::newRow("png text of a gigabyte")
        << text << QStringLiteral("Cannot read the picture pic.x: the file is cut short.");
    QByteArray wide = ihdr;
    qToBigEndian<quint32>(100000, wide.data());
    qToBigEndian<quint32>(100000, wide.data() + 4);
    QTest::newRow("png of 100000 x 100000")
        << signature + pngChunk("IHDR", wide, 13) + pngChunk("IEND", {}, 0)
        << QStringLiteral(
               "The picture pic.x is 100000 x 100000 pixels; at most 33554432 pixels can be read.");
    QByteArray bmp = saved("bmp");
    putLe(bmp, 18, 30000, 4);
    putLe(bmp, 22, 30000, 4);
    QTest::newRow("bmp of 30000 x 30000")
        << bmp << QStringLiteral("Cannot read the picture pic.x: the file is cut short.");
}

void PictureIOTest::sizesAreCheckedBeforeDecoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const Result<Picture> p = readBytes(bytes);
    QVERIFY(!p);
    QCOMPARE(QString::fromStdString(p.error().message), message);
}

void PictureIOTest::bitfieldBmpsWithTheV3Header_data() {
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("topDown");
    for (const int bits : {16, 32})
        for (const bool topDown : {false, true})
            QTest::addRow("%d bits, %s", bits, topDown ? "top-down" : "bottom-up") << bits << topDown;
}

void PictureIOTest::bitfieldBmpsWithTheV3Header() {
    QFETCH(int, bits);
    QFETCH(bool, topDown);
    // 3 x 2 pixels: red, green, blue over white, black, grey; 16 bits as 5-6-5, 32 as 8-8-8
    // with an alpha mask, as the paint program writes them.
    const uint32_t colors[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0x808080}};
    const int stride = (3 * bits + 31) / 32 * 4;
    QByteArray pixels(stride * 2, '\0');
    for (int y = 0; y < 2; ++y) {
        const int stored = topDown ? y : 1 - y;
        for (int x = 0; x < 3; ++x) {
            const uint32_t c = colors[y][x];
            const uint32_t r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
            if (bits == 16)
                putLe(pixels, stored * stride + x * 2, (r >> 3) << 11 | (g >> 2) << 5 | b >> 3, 2);
            else
                putLe(pixels, stored * stride + x * 4, 0xFF000000u | c, 4);
        }
    }
    QByteArray file(14 + 56, '\0');
    file[0] = 'B';
    file[1] = 'M';
    putLe(file, 2, static_cast<quint32>(file.size() + pixels.size()), 4);
    putLe(file, 10, 14 + 56, 4);
    putLe(file, 14, 56, 4);
    putLe(file, 18, 3, 4);
    putLe(file, 22, static_cast<quint32>(topDown ? -2 : 2), 4);
    putLe(file, 26, 1, 2);
    putLe(file, 28, static_cast<quint32>(bits), 2);
    putLe(file, 30, 3, 4);  // BI_BITFIELDS
    putLe(file, 34, static_cast<quint32>(pixels.size()), 4);
    putLe(file, 38, 2835, 4);
    putLe(file, 42, 2835, 4);
    putLe(file, 54, bits == 16 ? 0xF800 : 0xFF0000, 4);
    putLe(file, 58, bits == 16 ? 0x07E0 : 0x00FF00, 4);
    putLe(file, 62, bits == 16 ? 0x001F : 0x0000FF, 4);
    putLe(file, 66, bits == 16 ? 0 : 0xFF000000u, 4);
    const Result<Picture> p = readBytes(file + pixels);
    QVERIFY2(p, p ? "" : p.error().message.c_str());
    QCOMPARE(p->width, 3);
    QCOMPARE(p->height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const uint32_t c = colors[y][x];
            uint32_t r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
            if (bits == 16) {  // five and six bits come back as the top bits of a byte
                r &= 0xF8;
                g &= 0xFC;
                b &= 0xF8;
            }
            QCOMPARE(p->at(x, y), r | g << 8 | b << 16);
        }
}

void PictureIOTest::rleSkippedPixelsAreColourZero_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Six by six, rows stored bottom up: a whole row; a run, a move right and up, a run; three
    // pixels written out and an early end of line; a pixel and the end of the picture.
    QTest::newRow("rle8") << rleBmp(8, 6, 6, codes({6, 1, 0, 0,                    // row 0
                                                    2, 2, 0, 2, 2, 1, 2, 3, 0, 0,  // rows 1, 2
                                                    0, 3, 1, 2, 3, 0, 0, 0,        // row 3, padded
                                                    1, 4, 0, 1}));                 // row 4
    QTest::newRow("rle4") << rleBmp(4, 6, 6, codes({6, 0x11, 0,    0,              // row 0
                                                    2, 0x22, 0,    2,    2, 1, 2, 0x33, 0, 0,  // rows 1, 2
                                                    0, 3,    0x12, 0x30, 0, 0,                 // row 3
                                                    1, 0x44, 0,    1}));                       // row 4
}

void PictureIOTest::rleSkippedPixelsAreColourZero() {
    QFETCH(QByteArray, bytes);
    // Top row first: the palette index of each pixel.
    const char* expected[] = {"000000", "400000", "123000", "000033", "220000", "111111"};
    for (int pass = 0; pass < 2; ++pass) {
        const Result<Picture> p = readBytes(bytes);
        QVERIFY2(p, p ? "" : p.error().message.c_str());
        QCOMPARE(p->width, 6);
        QCOMPARE(p->height, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const uint32_t c = kRlePalette[expected[y][x] - '0'];
                const uint32_t cell = (c >> 16) | (c & 0xFF00) | (c & 0xFF) << 16;
                if (p->at(x, y) != cell)
                    QFAIL(qPrintable(QStringLiteral("reading %1: pixel (%2, %3) is %4, not %5")
                                         .arg(pass + 1)
                                         .arg(x)
                                         .arg(y)
                                         .arg(p->at(x, y), 6, 16, QChar('0'))
                                         .arg(cell, 6, 16, QChar('0'))));
            }
        dirtyTheHeap();
    }
}

void PictureIOTest::filesLackingOnlyPaddingOrEndMarksAreRead_data() {
    QTest::addColumn<QByteArray>("whole");
    QTest::addColumn<QByteArray>("bytes");
    // 24-bit rows of 37, 38 and 39 pixels end in 1, 2 and 3 bytes of padding.
    for (const int width : {37, 38, 39}) {
        const QByteArray bmp = saved("bmp", sample(width, 5));
        const int padding = (4 - width * 3 % 4) % 4;
        QTest::addRow("bmp %d wide, no padding after the last row", width)
            << bmp << bmp.left(bmp.size() - padding);
    }
    // RLE8, 3 x 2: every pixel given by runs, then the end of line and of the picture.
    const QByteArray rle = rleBmp(8, 3, 2, codes({3, 1, 0, 0, 0, 3, 2, 3, 4, 0, 0, 0, 0, 1}));
    QTest::newRow("rle8 without the end of the picture") << rle << rle.left(rle.size() - 2);
    QTest::newRow("rle8 without the last end of line either") << rle << rle.left(rle.size() - 4);
    const QByteArray png = saved("png"), chunks = saved("png", noise());
    QTest::newRow("png without the end chunk's checksum") << png << png.left(png.size() - 4);
    QTest::newRow("png without the end chunk") << png << png.left(png.size() - 12);
    QTest::newRow("png of several data chunks, without the end chunk")
        << chunks << chunks.left(chunks.size() - 12);
    const QByteArray jpg = saved("jpg"), progressive = saved("jpg", sample(), true);
    QTest::newRow("jpeg without the end mark") << jpg << jpg.left(jpg.size() - 2);
    QTest::newRow("jpeg without the end mark's second byte") << jpg << jpg.left(jpg.size() - 1);
    QTest::newRow("progressive jpeg without the end mark")
        << progressive << progressive.left(progressive.size() - 2);
}

void PictureIOTest::filesLackingOnlyPaddingOrEndMarksAreRead() {
    QFETCH(QByteArray, whole);
    QFETCH(QByteArray, bytes);
    const Result<Picture> expected = readBytes(whole);
    QVERIFY(expected);
    const Result<Picture> p = readBytes(bytes);
    QVERIFY2(p, p ? "" : p.error().message.c_str());
    QCOMPARE(p->width, expected->width);
    QCOMPARE(p->height, expected->height);
    QVERIFY(p->pixels == expected->pixels);
}

QTEST_MAIN(PictureIOTest)
#include "PictureIO_test.moc"
