// Reading pictures: files cut short are refused, headers that ask for too much are refused
// before anything is decoded, and BMPs with the 56-byte header paint programs write are read.
#include "platform/PictureIO.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QtEndian>
#include <QtTest>

using namespace glow;

namespace {

// A 37 x 23 picture with a different colour at every pixel, saved by Qt in `format`.
QImage sample() {
    QImage image(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 6, y * 11, (x * y) & 0xFF));
    return image;
}

QByteArray saved(const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    sample().save(&buffer, format);
    return bytes;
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
    QTest::newRow("png, no end chunk") << png.left(png.size() - 12);
    QTest::newRow("png, cut in the data") << png.left(png.size() / 2);
    QTest::newRow("jpeg, no end mark") << jpg.left(jpg.size() - 2);
    QTest::newRow("jpeg, cut in the scan") << jpg.left(jpg.size() * 2 / 3);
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

QTEST_MAIN(PictureIOTest)
#include "PictureIO_test.moc"
