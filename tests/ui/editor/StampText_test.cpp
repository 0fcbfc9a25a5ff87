// The text stamp's rasteriser and Load Picture's reader, as the floating block sees them.
#include <QTemporaryDir>
#include <QtTest>

#include "core/editor/FloatingBlock.h"
#include "platform/PictureIO.h"
#include "platform/TextRaster.h"
#include "ui/editor/EditorFixture.h"

using namespace glow;
using glow::testing::kBmp2x2;

// Qt Test runs each private slot below as a separate test case, in the order declared, under the
// application that QTEST_MAIN builds.
class StampTextTest : public QObject {
    Q_OBJECT
  private slots:
    void aliasedTextIsOnlyRedOrWhite();
    void stampCellsFollowTheTextPixels();
    void offsetsMoveTheText();
    void bmpFixtureThroughConvertPicture();
};

// Takes the first installed family, so the tests run on whatever fonts the machine has;
// QStringList::value gives an empty family name when none are installed.
static QFont anyFont() {
    return stampFont(installedFontFamilies().value(0), 12, StampStyle::Bold, false, false);
}

// A new QImage's pixels are uninitialised, so seeing only white and the text colour means
// drawStampText paints the whole image with no blended edge pixels; more than ten red pixels shows
// that glyphs were drawn.
void StampTextTest::aliasedTextIsOnlyRedOrWhite() {
    QImage image(96, 32, QImage::Format_RGB32);
    drawStampText(image, anyFont(), "AaBaYyZz", 0, 0);
    const Picture p = pictureFromImage(image);
    int red = 0;
    for (uint32_t px : p.pixels) {
        QVERIFY(px == 0xFFFFFF || px == kStampTextColor);
        red += px == kStampTextColor;
    }
    QVERIFY(red > 10);
}

void StampTextTest::stampCellsFollowTheTextPixels() {
    QImage image(96, 32, QImage::Format_RGB32);
    drawStampText(image, anyFont(), "Hi!", 3, 2);
    const Picture p = pictureFromImage(image);
    CellGrid stamp;
    // Text pixels become the first value, 0x11, and every other cell the second, 0x22.
    const CellSize size = textStampCells(p, 0x11, 0x22, stamp);
    int maxX = -1, maxY = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) == kStampTextColor) {
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
    // The stamp runs from the origin to the last text pixel inclusive: a last red pixel at x = 30
    // gives a width of 31.
    QCOMPARE(size.width, maxX + 1);
    QCOMPARE(size.height, maxY + 1);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            QCOMPARE(stamp.at(x, y), p.at(x, y) == kStampTextColor ? 0x11u : 0x22u);
    // The left and top margins stay: nothing red before the offsets.
    for (int y = 0; y < size.height; ++y) QCOMPARE(stamp.at(0, y), 0x22u);
    for (int x = 0; x < size.width; ++x) QCOMPARE(stamp.at(x, 0), 0x22u);
}

void StampTextTest::offsetsMoveTheText() {
    QImage a(64, 32, QImage::Format_RGB32), b(64, 32, QImage::Format_RGB32);
    drawStampText(a, anyFont(), "T", 0, 0);
    drawStampText(b, anyFont(), "T", 5, 1);
    // Drawing at (5, 1) only shifts the glyphs, so the shifted 40 x 20 window matches the
    // unshifted one pixel for pixel.
    QCOMPARE(b.copy(5, 1, 40, 20), a.copy(0, 0, 40, 20));
    QImage empty(8, 8, QImage::Format_RGB32);
    drawStampText(empty, anyFont(), "", 0, 0);
    CellGrid stamp;
    // With no text pixels the stamp has no extent at all: 0 x 0.
    QCOMPARE(textStampCells(pictureFromImage(empty), 1, 2, stamp), (CellSize{0, 0}));
}

void StampTextTest::bmpFixtureThroughConvertPicture() {
    QTemporaryDir dir;
    const QString path = dir.filePath("two.bmp");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(kBmp2x2), sizeof kBmp2x2);
    f.close();

    struct Case {
        int type;
        Color red, green, blue, white;
    };
    // The expected colours show how much of each pixel a type keeps: type 3 only the low byte,
    // type 4 the low two bytes, types 5 and 2 all three.
    const Case cases[] = {{3, 0xFF, 0, 0, 0xFF},
                          {4, 0xFF, 0xFF00, 0, 0xFFFF},
                          {5, 0xFF, 0xFF00, 0xFF0000, 0xFFFFFF},
                          {2, 0xFF, 0xFF00, 0xFF0000, 0xFFFFFF}};  // on/off channels stay 0 or 0xFF
    for (const auto& c : cases) {
        auto plain = loadPicture(path);
        QVERIFY(plain.ok());
        CellGrid work;
        // The 2 x 2 picture lands in the top-left corner of the 4 x 4 grid, one picture pixel per
        // cell.
        convertPicture(*plain, c.type, 4, 4, work);
        QCOMPARE(work.at(0, 0), c.red);
        QCOMPARE(work.at(1, 0), c.green);
        QCOMPARE(work.at(0, 1), c.blue);
        QCOMPARE(work.at(1, 1), c.white);
        QCOMPARE(work.at(2, 0), 0u);  // past the smaller picture
        QCOMPARE(work.at(3, 3), 0u);

        // Once stretched to the grid's size, the four cells checked, one in each quadrant, expect
        // the colour of the matching source pixel.
        convertPicture(stretchPicture(*plain, 4, 4), c.type, 4, 4, work);
        QCOMPARE(work.at(1, 1), c.red);
        QCOMPARE(work.at(3, 0), c.green);
        QCOMPARE(work.at(0, 3), c.blue);
        QCOMPARE(work.at(3, 3), c.white);
    }
}

QTEST_MAIN(StampTextTest)
#include "StampText_test.moc"
