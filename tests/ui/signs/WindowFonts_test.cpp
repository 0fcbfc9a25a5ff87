// The "<< Window Fonts >>" page: text drawn in an installed font lands with its top row on row
// 0, the shift box shows how far it moved and moves it again, a loaded picture takes the
// memo's place, and the page's bytes follow the controls.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "ui/signs/WindowFontsPage.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::ScriptedDialogsGuard;

namespace {

// The first lit row of the column words, or -1.
int topLitRow(const WindowFontColumns& c) {
    uint16_t all = 0;
    for (uint16_t w : c) all = static_cast<uint16_t>(all | w);
    for (int r = 0; r < 16; ++r)
        if (all & (1u << r)) return r;
    return -1;
}

}  // namespace

class WindowFontsTest : public QObject {
    Q_OBJECT
  private slots:
    void textLandsOnTheTopRowAndTheShiftMovesIt();
    void pageBytesFollowTheControls();
    void loadedPictureTakesTheMemosPlace();
    void aPictureThatCannotBeReadEndsInTheErrorDialog();
};

void WindowFontsTest::textLandsOnTheTopRowAndTheShiftMovesIt() {
    ScriptedDialogsGuard dialogs;
    WindowFontsPage page;
    QVERIFY(page.CFontName->count() > 0);
    page.EFontSize->setValue(14);
    page.setMemoText(QStringLiteral("Hello"));
    const int shift = page.SEShift->value();
    QVERIFY(shift > 0);
    QCOMPARE(page.WindowFontOffset(), -shift);
    QCOMPARE(topLitRow(page.Columns()), 0);
    QVERIFY(lastLitColumn(page.Columns()).has_value());
    page.show();
    glow::testing::saveScreenshot(&page, "sign-window-fonts");

    // One arrow click down moves the text one row down from its aligned place.
    page.SEShift->stepDown();
    QCOMPARE(page.WindowFontOffset(), -(shift - 1));
    QCOMPARE(topLitRow(page.Columns()), 1);
    // And back up: the next click always moves it.
    page.SEShift->stepUp();
    QCOMPARE(topLitRow(page.Columns()), 0);

    // Invert Red complements the columns up to the last lit one.
    const WindowFontColumns plain = page.Columns();
    page.CFontRed->click();
    QCOMPARE(page.Columns()[0], static_cast<uint16_t>(~plain[0]));
    // The LED view is right-aligned: the last lit column is the rightmost LED.
    QVERIFY(page.Preview().pixel(579, 0) != 0xFF000000u || page.Preview().pixel(579, 1) != 0xFF000000u ||
            page.Preview().pixel(580, 2) != 0xFF000000u);
}

void WindowFontsTest::pageBytesFollowTheControls() {
    ScriptedDialogsGuard dialogs;
    WindowFontsPage page;
    page.EFontSize->setValue(20);
    page.CFontstyle->setCurrentIndex(2);
    page.CBUnderline->setChecked(true);
    page.setMemoText(QStringLiteral("A"));
    const std::vector<uint8_t> bytes = page.StoreGraphicPage();
    const QByteArray name = page.CFontName->currentText().toLatin1().left(255);
    QCOMPARE(bytes[0], uint8_t(0xFE));
    QCOMPARE(bytes[1], uint8_t(0x00));
    QCOMPARE(bytes[2], uint8_t(0x80));
    QCOMPARE(int(bytes[3] | (bytes[4] << 8)), int(bytes.size()));
    QCOMPARE(int(bytes[5]), 20);
    QCOMPARE(int(bytes[6]), 2);
    QCOMPARE(int(bytes[7]), 1);
    QCOMPARE(int(bytes[9]), page.SEShift->value() + 32);
    QCOMPARE(int(bytes[12]), int(name.size()));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()) + 13, int(name.size())), name);
    const size_t b = 13 + static_cast<size_t>(name.size());
    QCOMPARE(int(bytes[b] | (bytes[b + 1] << 8)), *lastLitColumn(page.Columns()));
    QCOMPARE(bytes.size(), 17 + name.size() + 2 * size_t(*lastLitColumn(page.Columns())));
}

void WindowFontsTest::loadedPictureTakesTheMemosPlace() {
    ScriptedDialogsGuard dialogs;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bars.bmp"));
    // 600 pixels wide: only columns 0..579 count; rows 0..15 only.
    QImage picture(600, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int x = 0; x < 600; x += 2)
        for (int y = 0; y < 20; ++y) picture.setPixel(x, y, qRgb(255, 0, 0));
    QVERIFY(picture.save(file));
    WindowFontsPage page;
    page.setMemoText(QStringLiteral("text"));
    page.CFontRed->setChecked(true);
    QSignalSpy replaced(&page, &WindowFontsPage::memoTextReplaced);
    dialogs->files.push_back(file);
    page.SBmp->click();
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(replaced.at(0).at(0).toString(), QStringLiteral("<Image Mode>"));
    QVERIFY(!page.CFontRed->isChecked());
    QVERIFY(!page.CFontName->isEnabled());
    QCOMPARE(page.Columns()[0], uint16_t(0xFFFF));
    QCOMPARE(page.Columns()[1], uint16_t(0));
    QCOMPARE(page.Columns()[578], uint16_t(0xFFFF));
    QCOMPARE(page.Columns()[579], uint16_t(0));
    QCOMPARE(*lastLitColumn(page.Columns()), 578);
    // The memo echoing "<Image Mode>" keeps the picture.
    page.setMemoText(QStringLiteral("<Image Mode>"));
    QCOMPARE(page.Columns()[0], uint16_t(0xFFFF));
    // Cancelled: nothing changes.
    dialogs->files.push_back(QString());
    page.SBmp->click();
    QCOMPARE(replaced.count(), 1);
    // Text again: the controls come back.
    page.setMemoText(QStringLiteral("x"));
    QVERIFY(page.CFontName->isEnabled());
}

void WindowFontsTest::aPictureThatCannotBeReadEndsInTheErrorDialog() {
    ScriptedDialogsGuard dialogs;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("broken.bmp"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("BM not a picture");
    f.close();
    WindowFontsPage page;
    QSignalSpy replaced(&page, &WindowFontsPage::memoTextReplaced);
    dialogs->files.push_back(file);
    page.SBmp->click();
    QCOMPARE(dialogs->errors.size(), 1);
    QCOMPARE(replaced.count(), 1);
}

QTEST_MAIN(WindowFontsTest)
#include "WindowFonts_test.moc"
