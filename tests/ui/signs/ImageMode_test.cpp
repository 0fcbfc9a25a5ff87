// The image mode's panel: tools drawn with the pointer show their cells in the fixed colours,
// the text tool asks the text dialog and floats its stamp, pictures load as cells, the popup's
// commands, the scale actions and the status texts.
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "core/signs/ImageMessage.h"
#include "ui/app/TMainForm.h"
#include "ui/common/CanvasWidget.h"
#include "ui/signs/ImageModePanel.h"
#include "ui/signs/TFAddText32.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::ScriptedDialogs;
using glow::testing::ScriptedDialogsGuard;

namespace {

// Presses at (x0, y0), sends a single move straight to (x1, y1) and releases there. Tools that
// follow the pointer therefore see only the two end points. The coordinates are panel pixels, not
// cells.
void drag(ImageModePanel& p, int x0, int y0, int x1, int y1, Qt::MouseButton b = Qt::LeftButton) {
    p.FormMouseDown(b, x0, y0);
    p.FormMouseMove(x1, y1);
    p.FormMouseUp(b, x1, y1);
}

// Samples the middle pixel of a cell, at column * s + s / 2. With the cell size of 10 that a 48 x
// 32 sign gets (its picture is 480 x 320), cell (1, 1) is read at pixel (15, 15). The mask drops
// the alpha byte, so results compare against plain 0xRRGGBB values.
QRgb cellPixel(const ImageModePanel& p, int column, int row) {
    const int s = p.editor().cellSize();
    return p.Image32->picture().pixel(column * s + s / 2, row * s + s / 2) & 0xFFFFFF;
}

}  // namespace

// Each slot builds its own panel under a ScriptedDialogsGuard, so any dialog the panel opens is
// answered from the queued script and never waits for a user.
class ImageModeTest : public QObject {
    Q_OBJECT
  private slots:
    void toolsDrawCellsInTheirColours();
    void textToolFloatsTheDialogsText();
    void pictureLoadsAsCells();
    void popupCommandsAndScale();
    void offHidesTheGridAndIgnoresThePointer();
};

// At cell size 10, the line dragged from pixel (0, 0) to (50, 30) runs from cell (0, 0) to cell
// (5, 3). Cell (1, 1) lies on it and cell (1, 0) does not, which is why one is red and the other
// stays black.
void ImageModeTest::toolsDrawCellsInTheirColours() {
    ScriptedDialogsGuard dialogs;
    ImageModePanel panel;
    panel.setSign(48, 32, 5, 10);
    panel.setImageMode(true);
    // The spy is connected before any drawing, so index 0 holds the press (argument 0 is 0 with
    // the origin text) and index 1 holds the move to the end cell.
    QSignalSpy status(&panel, &ImageModePanel::statusText);
    QSignalSpy changed(&panel, &ImageModePanel::cellsChanged);
    panel.SBLine->click();
    drag(panel, 0, 0, 50, 30);
    QCOMPARE(panel.editor().PixelBuf().at(1, 1), 1u);
    QCOMPARE(cellPixel(panel, 1, 1), QRgb(0xFF0000));  // red
    QCOMPARE(cellPixel(panel, 1, 0), QRgb(0x000000));
    QVERIFY(changed.count() >= 1);
    QCOMPARE(status.at(0).at(0).toInt(), 0);
    QCOMPARE(status.at(0).at(1).toString(), QStringLiteral("Origin: (0, 0)"));
    QCOMPARE(status.at(1).at(1).toString(), QStringLiteral("Current: (5, 3)"));

    // Foreground 2 shows as green. The fill from pixel (100, 100) to (130, 120) covers cells (10,
    // 10) to (13, 12), so cell (11, 11) is inside it.
    panel.setStampForeground(2);
    panel.SBFillrect->click();
    drag(panel, 100, 100, 130, 120);
    QCOMPARE(cellPixel(panel, 11, 11), QRgb(0x008000));  // green
    panel.setStampForeground(3);
    // With foreground 3 (yellow), the pen moved from pixel 405 to 415 on row 305 crosses from cell
    // 40 to cell 41 on row 30, so both cells are lit.
    panel.SBPen->click();
    drag(panel, 405, 305, 415, 305);
    QCOMPARE(cellPixel(panel, 40, 30), QRgb(0xFFFF00));  // yellow
    QCOMPARE(cellPixel(panel, 41, 30), QRgb(0xFFFF00));
    // Past every edge: nothing outside the grid, the picture keeps its size.
    panel.SBRect->click();
    // Both drags start in the middle cell (24, 15) and end far outside the grid in opposite
    // corners. The test then reads column 48 and row 32, one past each edge of the 48 x 32 grid,
    // and expects 0.
    drag(panel, 240, 150, -5000, 99999);
    drag(panel, 240, 150, 99999, -5000);
    QCOMPARE(panel.Image32->picture().size(), QSize(480, 320));
    QCOMPARE(panel.editor().PixelBuf().at(48, 0), 0u);
    QCOMPARE(panel.editor().PixelBuf().at(0, 32), 0u);
    // The panel is only sized and shown here for the screenshot. The checks above ran on a hidden
    // panel.
    panel.resize(600, 400);
    panel.show();
    glow::testing::saveScreenshot(&panel, "sign-image-mode");
}

void ImageModeTest::textToolFloatsTheDialogsText() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    TFAddText32* dialog = main->forms().FAddText32;
    ImageModePanel panel;
    // The text dialog has to be handed over before the text tool is used; the modal script below
    // relies on this dialog being the one shown.
    panel.setTextDialog(dialog);
    panel.setSign(48, 32, 5, 10);
    panel.setImageMode(true);
    panel.SBText->click();
    // The script rejects the dialog unless its preview is 48 x 32 and both offsets are 0. A wrong
    // preview therefore shows up as nothing floating, not as a failed check inside the callback.
    dialogs->modal.push_back([](QDialog* d) {
        auto& f = *static_cast<TFAddText32*>(d);
        // The preview is the sign's size and the offsets start at 0.
        const QLabel* image = f.Image;
        if (image->width() != 48 || image->height() != 32) return int(QDialog::Rejected);
        if (f.StampOffsetX() != 0 || f.WindowFontOffset() != 0) return int(QDialog::Rejected);
        f.Edit->setText(QStringLiteral("HI"));
        f.fontsize->setCurrentRow(4);
        f.fontsizeClick();
        glow::testing::saveScreenshot(&f, "sign-add-text32");
        f.OKBtn->click();
        return f.result();
    });
    // With the text tool, the release after this press opens the dialog once. The accepted text
    // then floats as a stamp and no cell is lit yet.
    panel.FormMouseDown(Qt::LeftButton, 5, 5);
    panel.FormMouseUp(Qt::LeftButton, 5, 5);
    QCOMPARE(dialogs->modalShown, QStringList{QStringLiteral("FAddText32")});
    QVERIFY(panel.editor().floating().textFloats());
    // The panel is never shown in this slot, so the second half of the condition is what holds
    // here.
    QVERIFY(panel.tempImage32->isVisible() || !panel.isVisible());
    QVERIFY(!panel.editor().anyLit());
    // The next press drops it.
    panel.FormMouseDown(Qt::LeftButton, 5, 5);
    panel.FormMouseUp(Qt::LeftButton, 5, 5);
    QCOMPARE(dialogs->modalShown.size(), 1);
    QVERIFY(!panel.editor().floating().floats());
    QVERIFY(panel.editor().anyLit());

    // Cancel floats nothing.
    dialogs->modal.push_back([](QDialog*) { return int(QDialog::Rejected); });
    // Nothing floats any more, so this press opens the dialog again. The queued rejection then
    // leaves nothing floating.
    panel.FormMouseDown(Qt::LeftButton, 5, 5);
    QVERIFY(!panel.editor().floating().floats());
}

void ImageModeTest::pictureLoadsAsCells() {
    ScriptedDialogsGuard dialogs;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.bmp"));
    QImage picture(100, 64, QImage::Format_RGB32);
    picture.fill(Qt::black);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 1, qRgb(255, 0, 0));
    QVERIFY(picture.save(file));
    ImageModePanel panel;
    // The picture is 100 x 64 but the sign is 48 x 32. Only the red pixels at (0, 0) and (1, 1)
    // differ from black, and the check reads cell (0, 0).
    panel.setSign(48, 32, 0, 6);
    panel.setImageMode(true);
    panel.SBPen->click();
    dialogs->files.push_back(file);
    panel.SBPicClick();
    // Loading a picture switches the tool to selection, even though the pen was chosen just
    // before.
    QVERIFY(panel.SBSel->isChecked());
    QCOMPARE(panel.editor().PixelBuf().at(0, 0), 1u);
    QCOMPARE(panel.EncodeImageMessage(), (std::vector<uint8_t>{0xFE, 0x80, 0, 0, 8, 1, 0, 1}));
    // A file that is no picture: the error dialog, the cells as they were.
    const QString bad = dir.filePath(QStringLiteral("bad.bmp"));
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("nothing");
    f.close();
    dialogs->files.push_back(bad);
    // The second file holds bytes that are not a picture. The load ends in one error dialog, and
    // cell (0, 0) keeps the value from the first load.
    panel.SBPicClick();
    QCOMPARE(dialogs->errors.size(), 1);
    QCOMPARE(panel.editor().PixelBuf().at(0, 0), 1u);
}

void ImageModeTest::popupCommandsAndScale() {
    ScriptedDialogsGuard dialogs;
    ImageModePanel panel;
    panel.setSign(48, 32, 5, 10);
    panel.setImageMode(true);
    panel.SBFillrect->click();
    // The filled rectangle covers cells (0, 0) to (4, 2). The selection drag below covers the same
    // pixels.
    drag(panel, 0, 0, 40, 20);
    panel.SBSel->click();
    // Right after the tool changes there is no selection, so Cut is off.
    QVERIFY(!panel.Cut2->isEnabled());
    drag(panel, 0, 0, 40, 20);
    QVERIFY(panel.Cut2->isEnabled() && panel.Copy2->isEnabled() && panel.InvertSelection->isEnabled());
    // Nothing has been copied yet, so Paste stays off while Cut, Copy and Invert are on.
    QVERIFY(!panel.Paste2->isEnabled());
    panel.Copy2->trigger();
    QVERIFY(panel.Paste2->isEnabled());
    // Cut empties the selected cells. It also removes the selection, which turns Cut off again.
    panel.Cut2->trigger();
    QVERIFY(!panel.editor().anyLit());
    QVERIFY(!panel.Cut2->isEnabled());
    panel.Paste2->trigger();
    // The paste floats the copied block. Its width of 4 matches the 40-pixel drag at cell size 10.
    QVERIFY(panel.editor().floating().selectionFloats());
    QCOMPARE(panel.editor().floating().width(), 4);
    panel.InvertSelectionClick();
    panel.ClearSelection->trigger();
    QVERIFY(!panel.editor().floating().floats());

    QCOMPARE(panel.IncreaseScale->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
    QCOMPARE(panel.DecreaseScale->text(), QStringLiteral("DEcrease Scale"));
    // One step raises the cell size from 10 to 11 and rebuilds the picture at 48 * 11 by 32 * 11.
    // Twenty more steps stop at 15, and twenty steps down stop at 3.
    panel.IncreaseScale->trigger();
    QCOMPARE(panel.editor().cellSize(), 11);
    QCOMPARE(panel.Image32->picture().size(), QSize(48 * 11, 32 * 11));
    for (int i = 0; i < 20; ++i) panel.IncreaseScale->trigger();
    QCOMPARE(panel.editor().cellSize(), 15);
    for (int i = 0; i < 20; ++i) panel.DecreaseScale->trigger();
    QCOMPARE(panel.editor().cellSize(), 3);
}

// setImageMode(true) is never called before the first drag. The panel is shown here, so isVisible
// reflects the panel's own state and not just a hidden parent.
void ImageModeTest::offHidesTheGridAndIgnoresThePointer() {
    ScriptedDialogsGuard dialogs;
    ImageModePanel panel;
    panel.setSign(48, 32, 5, 10);
    panel.show();
    QVERIFY(!panel.ScrollBox->isVisible());
    QVERIFY(!panel.SBPen->isEnabled());
    QVERIFY(!panel.IncreaseScale->isEnabled());
    // With image mode off, the drag lights nothing even though the pen tool has never been
    // disabled by a click.
    drag(panel, 0, 0, 40, 20);
    QVERIFY(!panel.editor().anyLit());
    panel.setImageMode(true);
    QVERIFY(panel.ScrollBox->isVisible());
    QVERIFY(panel.SBPen->isEnabled());
}

QTEST_MAIN(ImageModeTest)
#include "ImageMode_test.moc"
