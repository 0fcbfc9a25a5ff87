// The design view driven through its handlers and controls: placing, editing, grid, files.
#include "ui/output/TFView.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "core/output/PosFile.h"
#include "ui/app/TMainForm.h"
#include "ui/document/TFSign.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::ScriptedDialogsGuard;

namespace {
constexpr uint64_t kStore = 4 << 20;

struct Fixture {
    // Gives the main form's design view a sign size and shows it; the view belongs to the main
    // form, so the destructor only closes it.
    explicit Fixture(int w, int h) : main(ProjectMainBlock(kStore)), view(main->forms().FView) {
        view->setSignSize(w, h);
        view->show();
    }
    ~Fixture() { view->close(); }
    PixelPositions& positions() { return main->project().design.positions; }
    // Clicks land on TransImage in its own coordinates, which the tests compare directly with
    // marker left and top.
    void click(int x, int y) { QTest::mouseClick(view->TransImage, Qt::LeftButton, {}, QPoint(x, y)); }
    std::unique_ptr<TMainForm> main;
    TFView* view;
};

// Spin-box arrows are child buttons named after the UpDown with Up or Down appended.
QToolButton* arrow(UpDown* ud, bool up) {
    return ud->findChild<QToolButton*>(ud->objectName() +
                                       (up ? QStringLiteral("Up") : QStringLiteral("Down")));
}
}  // namespace

class TFViewTest : public QObject {
    Q_OBJECT
  private slots:
    void showSizesTheTableAndStartsInPlaceMode();
    void placeSnapsToTheGridAndFillsRowByRow();
    void editMovesAndChangesTheSelectedMarker();
    void showNumPlacesNothing();
    void deleteAndClear();
    void positionFileRoundTripAndWrongSize();
    void loadPictureSizesTheDrawingArea();
    void signSetupOpensWithTheTypedSize();
    void screenshot();
};

void TFViewTest::showSizesTheTableAndStartsInPlaceMode() {
    ScriptedDialogsGuard dialogs;
    Fixture f(4, 3);
    QCOMPARE(f.view->windowTitle(), QStringLiteral("FView"));
    QCOMPARE(f.positions().width(), 4);
    QCOMPARE(f.positions().height(), 3);
    // A 4 x 3 sign gives selectors up to 3 and 2; the labels count from 1, so SBX 2 shows 3.
    QCOMPARE(f.view->SBX->maximum(), 3);
    QCOMPARE(f.view->SBY->maximum(), 2);
    QCOMPARE(f.view->LWidth->text(), QStringLiteral("1"));
    // The view opens in place mode with circles, top and left edits off, and half width 5.
    QVERIFY(f.view->SBPlace->isChecked());
    QVERIFY(f.view->SBCircle->isChecked());
    QVERIFY(!f.view->VUDTop->isEnabled() && !f.view->VLeft->isEnabled());
    QCOMPARE(f.view->VWidth->text(), QStringLiteral("5"));
    f.view->SBX->setValue(2);
    QCOMPARE(f.view->LWidth->text(), QStringLiteral("3"));
    // Autoplace disables both manual selectors.
    f.view->CBAutoplace->click();
    QVERIFY(!f.view->SBX->isEnabled() && !f.view->SBY->isEnabled());
}

void TFViewTest::placeSnapsToTheGridAndFillsRowByRow() {
    ScriptedDialogsGuard dialogs;
    Fixture f(2, 2);
    // X grid set through its control and Y typed into EYGrid, both 10.
    f.view->VXGrid->setPosition(10);
    f.view->EYGrid->setText(QStringLiteral("10"));  // a typed grid counts as well
    f.view->SBrect->click();
    f.view->VWidth->setText(QStringLiteral("7"));
    // Clicks round down to the grid: 37, 55 becomes left 30, top 50, with half width 7 from
    // VWidth, half height still 5 and rect shape 1.
    f.click(37, 55);
    QCOMPARE(f.positions().at(0, 0), (PixelPlace{1, 1, 7, 5, 50, 30}));
    // 31, 52 rounds to the same 30, 50.
    f.click(31, 52);  // the same grid point: refused
    QVERIFY(!f.positions().at(1, 0).isPlaced());
    // 45 and 65 round to 40 and 60, filling (1, 0) and then wrapping to row 1 at (0, 1); the
    // selection follows the last placed pixel, so the height label shows 2.
    f.click(45, 55);
    f.click(65, 55);
    QCOMPARE(f.positions().at(1, 0).left, 40);
    QCOMPARE(f.positions().at(0, 1).left, 60);
    QCOMPARE(f.view->SBX->value(), 0);
    QCOMPARE(f.view->SBY->value(), 1);
    QCOMPARE(f.view->LHeight->text(), QStringLiteral("2"));
    // (1, 0) now sits at left 40, top 50, so that point is taken.
    QVERIFY(!f.view->PositionFree(40, 50));
    // The layer shows the markers in red where the picture is not covered.
    const QImage layer = f.view->TransImage->layer();
    QCOMPARE(layer.size(), QSize(1000, 1000));
    // The marker's left edge at 30 − 7 = 23 is red while its centre stays transparent.
    QCOMPARE(layer.pixelColor(30 - 7, 50).red(), 255);
    QCOMPARE(layer.pixelColor(30, 50).alpha(), 0);
}

void TFViewTest::editMovesAndChangesTheSelectedMarker() {
    ScriptedDialogsGuard dialogs;
    Fixture f(2, 1);
    f.click(100, 100);
    f.click(200, 100);
    f.view->SBEdit->click();
    // Edit mode enables the top and left controls.
    QVERIFY(f.view->VUDTop->isEnabled() && f.view->VLeft->isEnabled());
    f.view->SBX->setValue(0);
    QCOMPARE(f.view->VTop->text(), QStringLiteral("100"));
    // In edit mode a click moves the selected pixel (0, 0) to left 300, top 400 and leaves (1, 0)
    // where it was.
    f.click(300, 400);
    QCOMPARE(f.positions().at(0, 0).left, 300);
    QCOMPARE(f.positions().at(0, 0).top, 400);
    QCOMPARE(f.positions().at(1, 0).left, 200);
    QCOMPARE(f.view->VLeft->text(), QStringLiteral("300"));
    // The width arrow raises half width 5 to 6, the left arrow lowers 300 to 299, and Rect sets
    // shape 1.
    arrow(f.view->VUDWidth, true)->click();
    QCOMPARE(int(f.positions().at(0, 0).halfWidth), 6);
    arrow(f.view->VUDLeft, false)->click();
    QCOMPARE(f.positions().at(0, 0).left, 299);
    f.view->SBrect->click();
    QCOMPARE(int(f.positions().at(0, 0).shape), 1);
    // The selected marker is drawn green.
    QCOMPARE(f.view->TransImage->layer().pixelColor(299 - 6, 400).green(), 255);
    // Edits of an unplaced pixel change nothing.
    f.view->SBDeleteClick();
    f.view->SBCircle->click();
    QCOMPARE(int(f.positions().at(0, 0).shape), 1);
}

void TFViewTest::showNumPlacesNothing() {
    ScriptedDialogsGuard dialogs;
    Fixture f(2, 1);
    // In Show mode a click places nothing.
    f.view->SBShow->click();
    f.click(50, 50);
    QVERIFY(!f.positions().at(0, 0).isPlaced());
}

void TFViewTest::deleteAndClear() {
    ScriptedDialogsGuard dialogs;
    Fixture f(2, 1);
    f.click(10, 10);
    f.click(20, 10);
    f.view->SBX->setValue(1);
    // Deleting the selected (1, 0) resets it to an empty PixelPlace while (0, 0) keeps its place.
    f.view->SBDelete->click();
    QVERIFY(f.positions().at(0, 0).isPlaced());
    QCOMPARE(f.positions().at(1, 0), PixelPlace{});
    f.click(30, 10);  // Place mode fills the hole first
    QCOMPARE(f.positions().at(1, 0).left, 30);
    f.view->BClear->click();
    QVERIFY(!f.positions().at(0, 0).isPlaced() && !f.positions().at(1, 0).isPlaced());
}

void TFViewTest::positionFileRoundTripAndWrongSize() {
    ScriptedDialogsGuard dialogs;
    QTemporaryDir dir;
    Fixture f(2, 2);
    // Near the right edge of the default 1000-wide layer; only (0, 0) is placed.
    f.click(1000 - 5, 300);
    const QString path = dir.filePath(QStringLiteral("layout.Pos"));
    dialogs->files.push_back(path);
    f.view->BSave->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Four pixels make 40 bytes, 10 per record, and the first record is compared byte for byte.
    QCOMPARE(bytes.size(), 40);
    QCOMPARE(bytes.left(10), QByteArray::fromHex("0100050005002C01E303"));
    file.close();

    f.view->BClear->click();
    dialogs->files.push_back(path);
    f.view->BLoad->click();
    // Loading brings back left 995, top 300 after Clear.
    QCOMPARE(f.positions().at(0, 0), (PixelPlace{1, 0, 5, 5, 300, 995}));

    QFile shortFile(dir.filePath(QStringLiteral("short.Pos")));
    QVERIFY(shortFile.open(QIODevice::WriteOnly));
    // Only 30 of the 40 bytes a 2 x 2 table needs: one error, and the table keeps the values
    // loaded before.
    shortFile.write(bytes.left(30));
    shortFile.close();
    dialogs->files.push_back(shortFile.fileName());
    f.view->BLoad->click();
    QCOMPARE(dialogs->errors.size(), 1);
    QCOMPARE(f.positions().at(0, 0).left, 995);

    // A file that does not exist adds no error.
    dialogs->files.push_back(dir.filePath(QStringLiteral("missing.Pos")));  // not there: nothing happens
    f.view->BLoad->click();
    QCOMPARE(dialogs->errors.size(), 1);

    // A record no design view makes (a centre at 65,535) is refused whole.
    QByteArray far = bytes;
    // Bytes 38 and 39 are the last two of the fourth record; the error names the pixel and nothing
    // from the file is taken.
    far[38] = char(0xFF);
    far[39] = char(0xFF);
    QFile farFile(dir.filePath(QStringLiteral("far.Pos")));
    QVERIFY(farFile.open(QIODevice::WriteOnly));
    farFile.write(far);
    farFile.close();
    dialogs->files.push_back(farFile.fileName());
    f.view->BLoad->click();
    QCOMPARE(dialogs->errors.size(), 2);
    QVERIFY2(dialogs->errors[1].contains("pixel (2, 2)"), qPrintable(dialogs->errors[1]));
    QCOMPARE(f.positions().at(0, 0).left, 995);
}

void TFViewTest::loadPictureSizesTheDrawingArea() {
    ScriptedDialogsGuard dialogs;
    QTemporaryDir dir;
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    const QString path = dir.filePath(QStringLiteral("wall.bmp"));
    QVERIFY(picture.save(path));
    Fixture f(2, 2);
    dialogs->files.push_back(path);
    f.view->BLoadBMP->click();
    // Image, layer and the top and left maximums follow the 320 x 200 picture.
    QCOMPARE(f.view->Image->size(), QSize(320, 200));
    QCOMPARE(f.view->TransImage->layer().size(), QSize(320, 200));
    QCOMPARE(f.view->VUDTop->maximum(), 200);
    QCOMPARE(f.view->VUDLeft->maximum(), 320);
    // The stored pixel holds the 10, 20, 30 fill in the packed form compared here.
    QCOMPARE(f.main->project().design.picture.at(5, 5), 0x1E140Au);

    const QString junk = dir.filePath(QStringLiteral("junk.bmp"));
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    dialogs->files.push_back(junk);
    f.view->BLoadBMP->click();
    // A file that is not a picture gives one error and the 320-wide picture stays.
    QCOMPARE(dialogs->errors.size(), 1);
    QCOMPARE(f.main->project().design.picture.width, 320);

    // One pixel wider than a position file's centres can reach: refused before it is decoded.
    QImage wide(kMaxDesignPicture + 1, 1, QImage::Format_RGB32);
    wide.fill(Qt::white);
    const QString widePath = dir.filePath(QStringLiteral("wide.bmp"));
    QVERIFY(wide.save(widePath));
    dialogs->files.push_back(widePath);
    f.view->BLoadBMP->click();
    QCOMPARE(dialogs->errors.size(), 2);
    // The error gives the size limit and the earlier picture is kept.
    QVERIFY2(dialogs->errors[1].contains("at most 8192 x 8192"), qPrintable(dialogs->errors[1]));
    QCOMPARE(f.main->project().design.picture.width, 320);
}

void TFViewTest::signSetupOpensWithTheTypedSize() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    TFSign* sign = main->forms().FSign;
    // The size typed into FSign's fields is what the design view opens with.
    sign->LiWidth->setText(QStringLiteral("6"));
    sign->LiHeight->setText(QStringLiteral("3"));
    int maxX = -1;
    dialogs->modal.push_back([&](QDialog* d) {
        // Read inside the handler, before OK closes the view.
        maxX = static_cast<TFView*>(d)->SBX->maximum();
        static_cast<TFView*>(d)->BOK->click();
        return d->result();
    });
    sign->BDesignViewClick();
    QCOMPARE(dialogs->modalShown.last(), QStringLiteral("FView"));
    // A width of 6 gives SBX up to 5, and the table takes height 3.
    QCOMPARE(maxX, 5);
    QCOMPARE(main->project().design.positions.height(), 3);
}

void TFViewTest::screenshot() {
    ScriptedDialogsGuard dialogs;
    QTemporaryDir dir;
    QImage picture(900, 700, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient g(0, 0, 900, 700);
    g.setColorAt(0, QColor(60, 70, 90));
    g.setColorAt(1, QColor(150, 140, 120));
    p.fillRect(picture.rect(), g);
    p.end();
    const QString path = dir.filePath(QStringLiteral("front.jpg"));
    QVERIFY(picture.save(path));
    Fixture f(8, 4);
    dialogs->files.push_back(path);
    f.view->BLoadBMPClick();
    // Grid of 20 in both directions, shown on the picture.
    f.view->VXGrid->setPosition(20);
    f.view->VYGrid->setPosition(20);
    f.view->CBShowGrid->click();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) f.click(40 + 40 * x + (y % 2) * 20, 40 + 40 * y);
    f.view->SBEdit->click();
    // Edit mode with pixel 3 selected, so the picture shows one marker in green.
    f.view->SBX->setValue(3);
    glow::testing::saveScreenshot(f.view, "design-view");
}

QTEST_MAIN(TFViewTest)
#include "TFView_test.moc"
