// The border dialog: its modes and controls, the ring preview, Demo and Apply over a range.
#include "ui/effects/TFBorder.h"

#include <QtTest>

#include "core/effects/FrameCodec.h"
#include "ui/common/ColorPanel.h"
#include "ui/common/ColorSelect.h"
#include "ui/common/DialogColorPanels.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/UpDown.h"
#include "ui/document/DocumentFixture.h"
#include "ui/document/TFDemoAnim.h"
#include "ui/document/TFSign.h"
#include "ui/support/Controls.h"

using namespace glow;
using glow::testing::paintFrames;
using glow::testing::ScriptedDialogs;
using glow::testing::ScriptedDialogsGuard;

namespace {
// Four mebibytes of frame store, enough room for every document these tests build.
constexpr uint64_t kStore = 4 << 20;

// A document of `frames` told-apart frames (frame k: red 20k, green 100, blue 200) with
// `current` the current frame; colour list item 0 is red levels, 1 RGB levels.
std::unique_ptr<TMainForm> document(ScriptedDialogs& dialogs, int width, int height, int frames, int current,
                                    int colourItem = 1) {
    // The handler must be queued before New1Click, because New1Click opens the modal TFSign and
    // the scripted dialogs answer it from this queue.
    auto main = ProjectMainBlock(kStore);
    dialogs.modal.push_back([=](QDialog* d) {
        auto* sign = static_cast<TFSign*>(d);
        sign->LiWidth->setText(QString::number(width));
        sign->LiHeight->setText(QString::number(height));
        // The colour item picks the sign's colour type: 0 is red levels, 1 is RGB levels. The
        // coloured-key test relies on this to show how each type reduces a colour.
        sign->CBLColor->setCurrentIndex(colourItem);
        sign->BBOKClick();
        return sign->result();
    });
    // paintFrames needs the document that New1Click creates, and the scroll bar is only set after
    // painting so that `current` names an existing frame.
    main->New1Click();
    paintFrames(*main, frames);
    // The border dialog reads the main window's ImageScroll to set its range bars, so this value
    // becomes the dialog's current frame.
    glow::testing::control<QScrollBar>(*main, "ImageScroll")->setValue(current);
    return main;
}

// Opens the dialog through the main window's button and runs `act` while it is shown. The tests
// read the returned flag as whether Apply closed the dialog: true after Apply, false after Cancel.
bool runBorder(TMainForm& main, ScriptedDialogs& dialogs, const std::function<void(TFBorder&)>& act) {
    return glow::testing::runDialog<TFBorder>(
        dialogs, [&] { main.BBorderClick(); }, act);
}

// Decodes with the document's geometry, so the same helper reads the frame store or the Demo
// output store.
Picture frameOf(TMainForm& main, const ByteStore& store, uint32_t k) {
    return decodeStoreFrame(store, main.document().geometry(), k);
}

// The colour of frame k as paintFrames made it.
Color painted(int k) { return makeColor(uint8_t(k * 20), 100, 200); }

// A cell belongs to a ring of width p if it lies within p cells of any edge. For w = 10 and p = 3
// that is columns 0..2 and 7..9.
bool isRing(int x, int y, int w, int h, int p) { return x < p || y < p || x >= w - p || y >= h - p; }
}  // namespace

class TFBorderTest : public QObject {
    Q_OBJECT
  private slots:
    void showsTheRingAndTheRange();
    void modesSwitchTheControls();
    void appliesASimpleRingToTheRangeOnly();
    void flashDemoBuildsThePreviewMovie();
    void clockPreviewTurnsTheRing();
    void coloredKeysAreReducedToTheColourType_data();
    void coloredKeysAreReducedToTheColourType();
    void colourPanelsSetLineAndGap();
    void controlsAreOffWhileApplyRuns();
};

void TFBorderTest::showsTheRingAndTheRange() {
    ScriptedDialogsGuard dialogs;
    // Six frames with frame 2 current.
    auto main = document(*dialogs, 64, 32, 6, 2);
    runBorder(*main, *dialogs, [](TFBorder& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Border"));
        QCOMPARE(f.RGBMode->itemIndex(), 0);
        QCOMPARE(f.RGBorderType->itemIndex(), 0);
        // First frame 0..current, last frame current..end, both at the current frame.
        QCOMPARE(f.FirstImageScroll->minimum(), 0);
        // The first-frame bar runs from 0 to the current frame and the last-frame bar from the
        // current frame to 5, the last of six frames.
        QCOMPARE(f.FirstImageScroll->maximum(), 2);
        QCOMPARE(f.lastImageScroll->minimum(), 2);
        QCOMPARE(f.lastImageScroll->maximum(), 5);
        QCOMPARE(f.FirstImageScroll->value(), 2);
        QCOMPARE(f.lastImageScroll->value(), 2);
        // Range previews at the sign's size, the ring at twice it, cell for cell.
        QCOMPARE(f.FirstImage->size(), QSize(64, 32));
        // Frame 2 was painted red 2 * 20 = 40, so the range preview shows frame 2 itself.
        QCOMPARE(f.FirstImage->pixmap().toImage().pixel(10, 10), qRgb(40, 100, 200));
        QCOMPARE(f.Image->size(), QSize(128, 64));
        const QImage ring = f.Image->pixmap().toImage();
        QCOMPARE(ring.size(), QSize(128, 64));
        // At twice the size, cell (0, 0) of the default 1-wide ring covers pixels 0..1. That is
        // why (1, 1) is still red and (2, 2), which falls in cell (1, 1), is the black inside.
        QCOMPARE(ring.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(ring.pixel(1, 1), qRgb(255, 0, 0));
        QCOMPARE(ring.pixel(2, 2), qRgb(0, 0, 0));
        QCOMPARE(f.BPCLeft->color(), Color(0xFF));
        QCOMPARE(f.BPCRight->color(), Color(0));
        // Simple mode starts with all eight colour panels usable.
        for (int i = 0; i < 8; ++i) QVERIFY(f.Panels->panel(i)->isEnabled());
        // Step only matters for the moving border types, so it stays off and no timer runs.
        QVERIFY(!f.EStep->isEnabled());
        QVERIFY(!f.Timer1->isActive());
        glow::testing::saveScreenshot(&f, "border-simple");
        f.BCancel->click();
    });
    // Cancel still advances the main window by one frame, from 2 to 3.
    QCOMPARE(glow::testing::control<QScrollBar>(*main, "ImageScroll")->value(),
             3);  // the main window moves to the next frame
}

void TFBorderTest::modesSwitchTheControls() {
    ScriptedDialogsGuard dialogs;
    auto main = document(*dialogs, 64, 32, 2, 0);
    runBorder(*main, *dialogs, [](TFBorder& f) {
        QVERIFY(f.SolidPen->isEnabled());
        QVERIFY(!f.CBBSingle->isEnabled());
        QVERIFY(!f.CBBColored->isEnabled());
        QVERIFY(f.Panel17->isVisible());
        QVERIFY(!f.ColorKeys[0]->isVisible());
        // The solid pen in simple mode allows widths up to 4. Picking strip "12" later raises this
        // to 12, and going back to simple mode restores 4.
        QCOMPARE(f.PenWidth->maximum(), 4);

        QCOMPARE(f.CBBSingle->count(), 106);
        QCOMPARE(f.CBBColored->count(), 73);
        QCOMPARE(f.CBBSingle->itemText(102), QStringLiteral("12"));
        QCOMPARE(f.CBBColored->itemText(54), QStringLiteral("6"));

        f.RGBMode->item(1)->click();
        QVERIFY(!f.SolidPen->isEnabled());
        QVERIFY(!f.PenSize->isEnabled());
        QVERIFY(f.CBBSingle->isEnabled());
        QVERIFY(!f.CBBColored->isEnabled());
        QVERIFY(!f.Panel17->isVisible());
        QVERIFY(!f.BsColorSelect->isVisible());
        QVERIFY(f.ColorKeys[0]->isVisible());
        // In Single mode the colour keys are shown but cannot be changed. Colored mode enables
        // them.
        QVERIFY(!f.ColorKeys[0]->isEnabled());
        // A strip captioned "12": line width 12, and the ring takes 12 rows and columns.
        f.CBBSingle->setCurrentIndex(102);
        f.CBBSingleSelect();
        QCOMPARE(f.PenWidth->maximum(), 12);
        QCOMPARE(f.lineWidth(), 12);
        QCOMPARE(f.PenSize->text(), QStringLiteral("12"));
        // Focus moves to Demo after a strip is picked. The test accepts either outcome because an
        // inactive window cannot hold focus.
        QVERIFY(f.BDemo->hasFocus() || !f.isActiveWindow());
        glow::testing::saveScreenshot(&f, "border-single");

        f.RGBMode->item(2)->click();
        QVERIFY(f.CBBColored->isEnabled());
        QVERIFY(!f.CBBSingle->isEnabled());
        QVERIFY(f.ColorKeys[3]->isEnabled());
        // Switching to Colored, and then back to simple, resets the line width to 1.
        QCOMPARE(f.lineWidth(), 1);
        glow::testing::saveScreenshot(&f, "border-colored");

        f.RGBMode->item(0)->click();
        QCOMPARE(f.lineWidth(), 1);
        QCOMPARE(f.PenWidth->maximum(), 4);

        // Border type 2 turns the ring, so it needs Step and the preview timer. Type 0 stops the
        // timer again.
        f.RGBorderType->item(2)->click();
        QVERIFY(f.EStep->isEnabled());
        QVERIFY(f.Timer1->isActive());
        f.RGBorderType->item(0)->click();
        QVERIFY(!f.Timer1->isActive());
        f.BCancel->click();
    });
}

void TFBorderTest::appliesASimpleRingToTheRangeOnly() {
    // Line width 3 on 10 x 8, frames 1..2 of 4: rows 0..2, 5..7 and columns 0..2, 7..9 take
    // the ring; the inside and the other frames stay; the header does not move.
    ScriptedDialogsGuard dialogs;
    // Frame 1 of four is current, so the range starts at 1. Moving the last bar to 2 stamps only
    // frames 1 and 2.
    auto main = document(*dialogs, 10, 8, 4, 1);
    // The first 20 bytes of the store are saved so the test can show Apply does not rewrite them.
    const QByteArray header(reinterpret_cast<const char*>(main->document().frameStore().data()), 20);
    QString progress;
    const bool applied = runBorder(*main, *dialogs, [&](TFBorder& f) {
        f.PenWidth->setPosition(3);
        QCOMPARE(f.lineWidth(), 3);
        f.lastImageScroll->setValue(2);
        f.BApply->click();
        progress = f.StatusPanel->text();
    });
    QVERIFY(applied);
    // The status panel is read inside the dialog, before it closes, so it shows the finished run.
    QCOMPARE(progress, QStringLiteral("Progress=100%"));
    Document& doc = main->document();
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(doc.frameStore().data()), 20), header);
    for (uint32_t k = 0; k < 4; ++k) {
        const Picture p = frameOf(*main, doc.frameStore(), k);
        const bool stamped = k == 1 || k == 2;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                // Stamped cells take the line colour, Color(0xFF). Every other cell must still
                // hold the colour paintFrames gave frame k.
                const Color want = stamped && isRing(x, y, 10, 8, 3) ? Color(0xFF) : painted(int(k));
                QCOMPARE(p.at(x, y), want);
            }
        // Each frame's first byte must read 0xA0 + k afterwards, on stamped and unstamped frames
        // alike.
        QCOMPARE(int(doc.frame(k)[0]), 0xA0 + int(k));
    }
}

void TFBorderTest::flashDemoBuildsThePreviewMovie() {
    // Flash with Step 2 over frames 0..7: the ring on movie frames 0, 1, 4, 5, a black border
    // on 2, 3, 6, 7; the document stays as it was after Cancel.
    ScriptedDialogsGuard dialogs;
    auto main = document(*dialogs, 12, 6, 8, 0);
    Document& doc = main->document();
    // The used bytes of all eight frames are saved so the test can show that Demo writes only the
    // output store.
    const QByteArray before(reinterpret_cast<const char*>(doc.frameStore().data()),
                            int(doc.geometry().usedLengthFor(8)));
    const bool applied = runBorder(*main, *dialogs, [&](TFBorder& f) {
        f.RGBorderType->item(1)->click();
        // With Step 2 the flash holds each state for two frames, so m % 4 < 2 picks frames 0, 1, 4
        // and 5 for the ring. For example m = 6 gives 6 % 4 = 2, a black border.
        f.UDStep->setPosition(2);
        f.lastImageScroll->setValue(7);
        f.BDemoClick();
        QCOMPARE(f.StatusPanel->text(), QStringLiteral("Progress=100%"));
        QVERIFY(f.Timer1->isActive());
        QVERIFY(main->forms().FDemoAnim->isVisible());
        const ByteStore& out = doc.outputStore();
        // The preview movie has one output frame per range frame, 0..7, and copies the document's
        // speed.
        QCOMPARE(out.headerCount(), 8u);
        QCOMPARE(out.usedLength(), doc.geometry().usedLengthFor(8));
        QCOMPARE(int(out.speed()), int(doc.frameStore().speed()));
        for (uint32_t m = 0; m < 8; ++m) {
            const Picture p = frameOf(*main, out, m);
            const bool ring = m % 4 < 2;
            QCOMPARE(p.at(0, 0), ring ? Color(0xFF) : Color(0));
            QCOMPARE(p.at(11, 3), ring ? Color(0xFF) : Color(0));
            // Cell (5, 3) is inside the ring on a 12 x 6 sign, so it keeps the source frame's own
            // colour.
            QCOMPARE(p.at(5, 3), painted(int(m)));
        }
        f.BCancel->click();
    });
    QVERIFY(!applied);
    // Cancel after Demo must leave the frame store byte for byte as it was.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(doc.frameStore().data()), before.size()), before);
    // Closes the preview window that Demo left open.
    main->forms().FDemoAnim->FormDeactivate();
}

void TFBorderTest::clockPreviewTurnsTheRing() {
    ScriptedDialogsGuard dialogs;
    auto main = document(*dialogs, 16, 8, 3, 0);
    runBorder(*main, *dialogs, [&](TFBorder& f) {
        f.RGBMode->item(1)->click();  // Single strip 0: 8 red, 8 black along one row
        f.RGBorderType->item(2)->click();
        f.UDStep->setPosition(3);
        // The ring as currently shown. Each timer tick should turn it by Step = 3 cells.
        Picture expected = f.borderBitmap();
        f.Timer1Timer();
        for (int i = 0; i < 3; ++i) rotateBorderClockwise(expected, 1);
        QCOMPARE(f.borderBitmap().pixels, expected.pixels);
        // Type 3 turns the other way. One tick from the turned ring brings the expected picture
        // back by three cells.
        f.RGBorderType->item(3)->click();
        f.Timer1Timer();
        for (int i = 0; i < 3; ++i) rotateBorderAntiClockwise(expected, 1);
        QCOMPARE(f.borderBitmap().pixels, expected.pixels);
        // Apply starts from the ring as last shown and turns it Step cells a frame.
        f.lastImageScroll->setValue(2);
        f.BApplyClick();
        // The turn comes before each comparison, so even frame 0 gets the ring turned once more
        // beyond the last preview.
        for (uint32_t k = 0; k < 3; ++k) {
            for (int i = 0; i < 3; ++i) rotateBorderAntiClockwise(expected, 1);
            const Picture p = frameOf(*main, main->document().frameStore(), k);
            // Only row 0 is compared, the top edge of the ring along the 16-cell width.
            for (int x = 0; x < 16; ++x) QCOMPARE(p.at(x, 0), expected.at(x, 0));
        }
    });
}

void TFBorderTest::coloredKeysAreReducedToTheColourType_data() {
    QTest::addColumn<int>("colourItem");
    QTest::addColumn<uint>("blue");
    // The same key colour, 0xFF0000, ends as 0xFE0000 under RGB levels and as 0 under red levels,
    // which shows no blue.
    QTest::newRow("RGB levels") << 1 << 0xFE0000u;
    QTest::newRow("red levels") << 0 << 0u;
}

void TFBorderTest::coloredKeysAreReducedToTheColourType() {
    // Colored strip 0 starts with 5 red cells: Color 1 set to pure blue turns them into the
    // blue the colour type shows, its lowest bit cleared.
    QFETCH(int, colourItem);
    QFETCH(uint, blue);
    ScriptedDialogsGuard dialogs;
    auto main = document(*dialogs, 20, 8, 1, 0, colourItem);
    runBorder(*main, *dialogs, [&](TFBorder& f) {
        f.RGBMode->item(2)->click();
        QCOMPARE(f.borderBitmap().at(1, 0), Color(0x0000FF));
        // ColorKeyChange is called directly because setColor alone does not route the new colour
        // to the dialog.
        f.ColorKeys[0]->setColor(0xFF0000);
        f.ColorKeyChange(0);
        QCOMPARE(f.ColorKeys[0]->color(), Color(blue));
        for (int x = 1; x <= 5; ++x) QCOMPARE(f.borderBitmap().at(x, 0), Color(blue));
        // Cell 6 starts the next run of the strip, which is green and not tied to key 0.
        QCOMPARE(f.borderBitmap().at(6, 0), Color(0x00FF00));
        f.BCancel->click();
    });
}

void TFBorderTest::colourPanelsSetLineAndGap() {
    ScriptedDialogsGuard dialogs;
    auto main = document(*dialogs, 20, 8, 1, 0);
    runBorder(*main, *dialogs, [&](TFBorder& f) {
        // The left button sets the line colour and the right button sets the gap colour.
        f.BPanelMouseDown(PanelGreen, Qt::LeftButton);
        f.BPanelMouseDown(PanelBlue, Qt::RightButton);
        QCOMPARE(f.lineColor(), f.Panels->panel(PanelGreen)->color());
        QCOMPARE(f.gapColor(), f.Panels->panel(PanelBlue)->color());
        f.DashPen->click();
        // Dashes of 6 cells with gaps of 3 in the gap colour, from the top-left corner.
        QCOMPARE(f.borderBitmap().at(5, 0), f.lineColor());
        QCOMPARE(f.borderBitmap().at(6, 0), f.gapColor());
        // The scripted colour dialog answers the double click with white. The panel stores it with
        // the lowest blue bit cleared, as 0xFEFFFF.
        dialogs->colors.push_back(QColor(255, 255, 255));
        f.BPanelDblClick(PanelYellow);
        QCOMPARE(f.Panels->panel(PanelYellow)->color(), Color(0xFEFFFF));
        QCOMPARE(f.lineColor(), Color(0xFEFFFF));
        f.BsColorSelect->setColor(0x123456);
        f.BsColorSelectChange();
        // The colour selector writes into the red panel's slot, which then becomes the line
        // colour.
        QCOMPARE(f.Panels->panel(PanelRed)->color(), f.BsColorSelect->color());
        // Bit 0x10000 is the lowest bit of the blue byte. It stays cleared here just as it does
        // for colours from the panel dialog.
        QCOMPARE(f.lineColor() & 0x10000u, 0u);
        QCOMPARE(f.borderBitmap().at(0, 0), f.lineColor());
        f.BCancel->click();
    });
}

void TFBorderTest::controlsAreOffWhileApplyRuns() {
    // While the loop runs (it hands pending events on after each frame) every control is off,
    // a second Apply or Demo and closing the window do nothing, so no frame is stamped twice.
    ScriptedDialogsGuard dialogs;
    // Three frames on a 16 x 8 sign, with the turning border type so that every frame differs.
    auto main = document(*dialogs, 16, 8, 3, 0);
    Picture expected;
    bool checked = false;
    runBorder(*main, *dialogs, [&](TFBorder& f) {
        f.RGBorderType->item(2)->click();
        f.lastImageScroll->setValue(2);
        expected = f.borderBitmap();
        // A zero-delay timer only fires once Apply's loop hands events on. These checks therefore
        // run mid-Apply, with the dialog busy.
        QTimer::singleShot(0, &f, [&] {
            QVERIFY(f.isBusy());
            QVERIFY(!f.BApply->isEnabled());
            QVERIFY(!f.BDemo->isEnabled());
            QVERIFY(!f.RGBMode->isEnabled());
            QVERIFY(!f.RangeBox->isEnabled());
            f.BApplyClick();
            f.BDemoClick();
            f.done(QDialog::Rejected);
            f.close();
            // done() and close() are both ignored while Apply runs, so the dialog is still shown.
            QVERIFY(f.isVisible());
            checked = true;
        });
        f.BApply->click();
    });
    QVERIFY(checked);
    for (uint32_t k = 0; k < 3; ++k) {
        // Each frame turns the ring one cell further than the frame before. Only row 7, the bottom
        // edge, is compared, which shows each frame was stamped once.
        rotateBorderClockwise(expected, 1);
        const Picture p = frameOf(*main, main->document().frameStore(), k);
        for (int x = 0; x < 16; ++x) QCOMPARE(p.at(x, 7), expected.at(x, 7));
    }
}

QTEST_MAIN(TFBorderTest)
#include "TFBorder_test.moc"
