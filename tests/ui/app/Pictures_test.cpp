// The shipped pictures as the program loads them: the border strips keep the dialog's rules,
// every effect, list entry and wiring pattern has its own picture, and the windows that
// exist show them.
#include "ui/common/Pictures.h"

#include <QDir>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "core/effects/BorderStrips.h"
#include "ui/app/TMainForm.h"
#include "ui/document/TFSign.h"
#include "ui/output/TFWiring.h"
#include "ui/support/Controls.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::control;

namespace {
// 4 << 20 is 4,194,304; each test that builds a main window passes it to ProjectMainBlock.
constexpr uint64_t kStore = 4 << 20;

// A pixel as 0x00BBGGRR, the program's colour order.
Color colorAt(const QImage& image, int x, int y) {
    // pixel() gives Qt's 0xAARRGGBB value, so the channels are split out and rebuilt by makeColor;
    // results then compare directly with the kStrip colour constants.
    const QRgb p = image.pixel(x, y);
    return makeColor(static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)),
                     static_cast<uint8_t>(qBlue(p)));
}

// Takes the first size the icon lists, so the image comes out at the size the picture was made in;
// an icon with no sizes, such as a null one, gives a null image, which the callers check for.
QImage imageOf(const QIcon& icon) {
    const QList<QSize> sizes = icon.availableSizes();
    return sizes.isEmpty() ? QImage() : icon.pixmap(sizes.first()).toImage();
}

// Only used in failure messages; any value other than Single reads as colored.
QString listName(BorderStripList list) { return list == BorderStripList::Single ? "single" : "colored"; }
}  // namespace

// Each private slot is a Qt Test case; a slot ending in _data fills the rows that the slot of the
// same name without it runs once each.
class PicturesTest : public QObject {
    Q_OBJECT
  private slots:
    void stripsKeepSizeBandAndColours_data();
    void stripsKeepSizeBandAndColours();
    void firstStripOfEachListIsFixed();
    void setsHaveOnePicturePerEntry_data();
    void setsHaveOnePicturePerEntry();
    void autoEffectCodesMapToListPictures();
    void wiringGlyphStartsWhereItsPatternStarts_data();
    void wiringGlyphStartsWhereItsPatternStarts();
    void toolbarButtonsAndMenusShowPictures();
    void wiringButtonsShowTheirPatterns();
    void screenshots();
};

// Each row gives a strip list and the colours its band may use; the list goes in as an int to
// match the column type.
void PicturesTest::stripsKeepSizeBandAndColours_data() {
    QTest::addColumn<int>("list");
    QTest::addColumn<QList<uint>>("allowed");
    QTest::newRow("single") << int(BorderStripList::Single) << QList<uint>{kStripRed, kStripBlack};
    QTest::newRow("colored") << int(BorderStripList::Colored)
                             << QList<uint>{kStripRed, kStripGreen, kStripYellow, kStripBlack};
}

void PicturesTest::stripsKeepSizeBandAndColours() {
    QFETCH(int, list);
    QFETCH(QList<uint>, allowed);
    const auto which = static_cast<BorderStripList>(list);
    // Each strip's band is kept as a byte string of colour indexes, so two strips with the same
    // pattern compare equal.
    QSet<QByteArray> seen;
    for (int k = 0; k < borderStripCount(which); ++k) {
        const QImage strip = borderStripPicture(which, k);
        const QString where = QStringLiteral("%1 strip %2").arg(listName(which)).arg(k);
        QVERIFY2(!strip.isNull(), qPrintable(where));
        QCOMPARE(strip.size(), QSize(kStripWidth, kStripHeight));
        QVERIFY2(!strip.hasAlphaChannel(), qPrintable(where));
        // b is the strip's band height; borderStripBandTop finds the band's first row from b
        // alone, and every row outside top to top + b - 1 must be white.
        const int b = borderStripThickness(which, k);
        const int top = borderStripBandTop(b);
        QSet<uint> used;
        QByteArray band;
        for (int y = 0; y < kStripHeight; ++y)
            for (int x = 0; x < kStripWidth; ++x) {
                const Color c = colorAt(strip, x, y);
                if (y < top || y >= top + b) {
                    QVERIFY2(c == kStripWhite,
                             qPrintable(where + QStringLiteral(" row %1 is not white").arg(y)));
                } else {
                    QVERIFY2(
                        allowed.contains(c),
                        qPrintable(where +
                                   QStringLiteral(" has colour %1 at (%2, %3)").arg(c, 6, 16).arg(x).arg(y)));
                    used.insert(c);
                    // Storing the index in allowed rather than the colour keeps one byte per band
                    // pixel.
                    band.append(static_cast<char>(allowed.indexOf(c)));
                }
            }
        // A band of a single colour fails, so every strip must mix at least two allowed colours.
        QVERIFY2(used.size() >= 2, qPrintable(where + " shows one colour only"));
        QVERIFY2(!seen.contains(band), qPrintable(where + " repeats an earlier strip"));
        seen.insert(band);
    }
    // An index equal to the count is one past the end and must give a null image.
    QVERIFY(borderStripPicture(which, borderStripCount(which)).isNull());
}

void PicturesTest::firstStripOfEachListIsFixed() {
    const QImage single = borderStripPicture(BorderStripList::Single, 0);
    const QImage colored = borderStripPicture(BorderStripList::Colored, 0);
    for (int x = 0; x < kStripWidth; ++x) {
        // Row 5 is sampled; the single strip repeats every 16 pixels, 8 red then 8 black, so x = 8
        // is black and x = 16 is red again.
        QCOMPARE(colorAt(single, x, 5), x % 16 < 8 ? kStripRed : kStripBlack);
        const int i = x % 16;
        // The coloured strip repeats every 16 pixels as 5 red, 6 green, 5 yellow; for example x =
        // 27 gives i = 11, yellow.
        QCOMPARE(colorAt(colored, x, 5), i < 5 ? kStripRed : i < 11 ? kStripGreen : kStripYellow);
    }
}

void PicturesTest::setsHaveOnePicturePerEntry_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("size");
    // The size is the icon's first listed size, as imageOf reads it.
    QTest::newRow("light effects and All ON") << "effects" << kLightEffectPictures << QSize(24, 24);
    QTest::newRow("automatic lighting list") << "autolight" << kAutoLightPictures << QSize(16, 16);
    QTest::newRow("wiring patterns") << "wiring" << 8 << QSize(24, 24);
}

void PicturesTest::setsHaveOnePicturePerEntry() {
    QFETCH(QString, set);
    QFETCH(int, count);
    QFETCH(QSize, size);
    // Any set name other than effects and autolight falls through to the wiring patterns; all
    // three return icons, so imageOf and isNull apply to each.
    auto picture = [&](int n) {
        if (set == "effects") return lightEffectPicture(n);
        if (set == "autolight") return autoLightPicture(n);
        return wiringPatternPicture(n);
    };
    QSet<QByteArray> seen;
    for (int n = 0; n < count; ++n) {
        const QImage image = imageOf(picture(n));
        QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("%1 %2 is missing").arg(set).arg(n)));
        QCOMPARE(image.size(), size);
        // Compares raw pixel bytes, so two pictures with identical pixels count as a repeat
        // however they were made.
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        QVERIFY2(!seen.contains(bytes),
                 qPrintable(QStringLiteral("%1 %2 repeats another picture").arg(set).arg(n)));
        seen.insert(bytes);
    }
    QVERIFY2(picture(count).isNull(), "a picture past the end of the set");
    // Checked once per row, independent of the set being tested.
    QCOMPARE(paletteCursorPicture().size(), QSize(17, 12));
}

void PicturesTest::autoEffectCodesMapToListPictures() {
    // Pairs of effect code and expected picture index, -1 meaning no picture; indexes rise by one
    // across each covered range of codes and skip the gaps, so codes 0 to 7 give 0 to 7, code 10
    // gives 8, and codes 8, 16, 70 and -1 give none.
    const int cases[][2] = {{0, 0},   {7, 7},   {8, -1},  {10, 8},  {15, 13}, {16, -1}, {20, 14}, {21, 15},
                            {22, -1}, {30, 16}, {39, 25}, {40, 26}, {41, 27}, {42, -1}, {50, 28}, {54, 32},
                            {55, -1}, {60, 33}, {63, 36}, {64, -1}, {70, -1}, {-1, -1}};
    for (const auto& [code, picture] : cases) QCOMPARE(autoLightPictureOf(code), picture);
}

void PicturesTest::wiringGlyphStartsWhereItsPatternStarts_data() {
    // The cell of a 3 x 3 block where each pattern's chain begins, for a drag to the lower right.
    QTest::addColumn<int>("pattern");
    // The cell is held as (column, row), each from 0 to 2.
    QTest::addColumn<QPoint>("start");
    QTest::newRow("SBM1 rows right to left") << 0 << QPoint(2, 0);
    QTest::newRow("SBM2 rows left to right") << 1 << QPoint(0, 0);
    QTest::newRow("SBM3 columns downwards") << 2 << QPoint(0, 0);
    QTest::newRow("SBM4 columns upwards") << 3 << QPoint(0, 2);
    QTest::newRow("SBM5 serpentine rows from the right") << 4 << QPoint(2, 0);
    QTest::newRow("SBM6 serpentine rows from the left") << 5 << QPoint(0, 0);
    QTest::newRow("SBM7 serpentine columns from the top") << 6 << QPoint(0, 0);
    QTest::newRow("SBM8 serpentine columns from the bottom") << 7 << QPoint(0, 2);
}

void PicturesTest::wiringGlyphStartsWhereItsPatternStarts() {
    QFETCH(int, pattern);
    QFETCH(QPoint, start);
    const QImage glyph = imageOf(wiringPatternPicture(pattern));
    QVERIFY(!glyph.isNull());
    // The start is marked by the only green dot; find the cell whose centre is green.
    const int centre[3] = {4, 12, 19};
    int greenCells = 0;
    for (int cy = 0; cy < 3; ++cy)
        for (int cx = 0; cx < 3; ++cx) {
            const QColor c = glyph.pixelColor(centre[cx], centre[cy]);
            // Accepts any shade with green above 150, red below 160 and blue below 100, not one
            // exact colour.
            const bool green = c.green() > 150 && c.red() < 160 && c.blue() < 100;
            if (green) {
                ++greenCells;
                QCOMPARE(QPoint(cx, cy), start);
            }
        }
    // Exactly one green centre is required; a second green cell fails here even when the first
    // matched.
    QCOMPARE(greenCells, 1);
}

void PicturesTest::toolbarButtonsAndMenusShowPictures() {
    auto main = ProjectMainBlock(kStore);
    QStringList buttons;
    for (QToolBar* bar : main->findChildren<QToolBar*>())
        for (QToolButton* b : bar->findChildren<QToolButton*>()) {
            // Buttons named with qt_ are Qt's own, such as a toolbar's extension button, and are
            // left out of both the checks and the count.
            if (b->objectName().startsWith(QLatin1String("qt_"))) continue;
            buttons << b->objectName();
            QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
            QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
            QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
            QCOMPARE(b->accessibleDescription(), b->objectName());
            // Buttons named BB show their caption beside the picture; every other button shows
            // only the picture.
            const bool bitButton = b->objectName().startsWith(QLatin1String("BB"));
            QCOMPARE(b->toolButtonStyle(), bitButton ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        }
    // The count must match exactly, so an added or removed toolbar button fails here.
    QCOMPARE(buttons.size(), 30);
    // Captions stay the product's own; the picture comes beside them or in their place.
    QCOMPARE(control<QToolButton>(*main, "BBLoadgif")->text(), QStringLiteral("Laod Gif"));
    QCOMPARE(control<QToolButton>(*main, "BBLoadgif")->toolTip(), QStringLiteral("Laod Gif"));
    QCOMPARE(control<QToolButton>(*main, "SBMMC")->text(), QStringLiteral("SD"));
    QCOMPARE(control<QToolButton>(*main, "SBMMC")->accessibleName(), QStringLiteral("Write to MMC"));
    // Every toolbar picture belongs to a button.
    QStringList pictures = QDir(QStringLiteral(":/toolbar")).entryList();
    for (QString& p : pictures) p.chop(4);
    // Sorting both lists makes the comparison independent of toolbar and resource order.
    buttons.sort();
    pictures.sort();
    QCOMPARE(pictures, buttons);
    // The menu items that share a button's command show its picture.
    for (const char* item : {"New1", "Open1", "InsertFrame1", "Pen1", "ZoomIn1", "WritetoMMC",
                             "ProgramSelect1", "Border1", "LoadSWF1", "LoadMovie1"}) {
        // A missing action gives null, which fails the check below with the item's name.
        auto* action = main->menuBar()->findChild<QAction*>(QLatin1String(item));
        QVERIFY2(action && !action->icon().isNull(), item);
    }
    // Shows that a menu item sharing no button's command gets no picture.
    QVERIFY(main->menuBar()->findChild<QAction*>(QStringLiteral("About1"))->icon().isNull());
}

void PicturesTest::wiringButtonsShowTheirPatterns() {
    auto main = ProjectMainBlock(kStore);
    TFWiring* f = main->forms().FWiring;
    for (int i = 0; i < 8; ++i) {
        QToolButton* b = f->SBM[static_cast<size_t>(i)];
        QCOMPARE(b->objectName(), QStringLiteral("SBM%1").arg(i + 1));
        QVERIFY(!b->icon().isNull());
        // The images must be equal, so button SBM(i + 1) shows exactly pattern i's picture.
        QCOMPARE(imageOf(b->icon()), imageOf(wiringPatternPicture(i)));
        QVERIFY(!b->toolTip().isEmpty());
        QVERIFY(!b->accessibleName().isEmpty());
    }
}

void PicturesTest::screenshots() {
    // While the guard lives, handlers pushed to dialogs->modal answer the modal dialogs in the
    // order they open.
    glow::testing::ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    main->show();
    glow::testing::saveScreenshot(main.get(), "pictures-main-toolbar");
    // Queued before New1Click, so the sign dialog it opens is confirmed with OK and a document
    // exists for the enabled screenshot.
    dialogs->modal.push_back([](QDialog* d) {
        static_cast<TFSign*>(d)->BBOKClick();
        return d->result();
    });
    main->New1Click();
    glow::testing::saveScreenshot(main.get(), "pictures-main-enabled");
    for (QMenu* menu : {control<QMenu>(*main, "Edit"), control<QMenu>(*main, "Paint"),
                        control<QMenu>(*main, "Tools"), control<QMenu>(*main, "Insert")}) {
        // Each menu is popped up only for its screenshot and hidden before the next one opens.
        menu->popup(QPoint(0, 0));
        glow::testing::saveScreenshot(menu, "pictures-menu-" + menu->objectName());
        menu->hide();
    }
    TFWiring* f = main->forms().FWiring;
    // The sign size is given before prepareOpen, then the window is shown for its screenshot.
    f->setSignSize(16, 8);
    f->prepareOpen();
    f->show();
    glow::testing::saveScreenshot(f, "pictures-wiring");
}

// QTEST_MAIN builds the application and runs every slot; the .moc include supplies the Q_OBJECT
// code for a class declared in a .cpp file.
QTEST_MAIN(PicturesTest)
#include "Pictures_test.moc"
