// The graphics pickers and the BMP-scroll dialog: what each opening sets, the previews and the
// selection, the parameter bytes and slots OK writes (and reopening a row writes back), the
// 32 picker's close request, and the picture slots loaded, inverted, cleared and saved.
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "core/signs/EffectCatalog.h"
#include "core/signs/PictureSlotEncoding.h"
#include "ui/app/TMainForm.h"
#include "ui/signs/TFScroll.h"
#include "ui/signs/TGraphic.h"
#include "ui/signs/TGraphic32.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::ScriptedDialogs;
using glow::testing::ScriptedDialogsGuard;

namespace {

// Queues a script for the next modal dialog and returns the dialog's own result after act. OK
// gives accepted, Cancel gives rejected, and a timer that closes the picker gives whatever that
// close set.
template <typename Form>
void next(ScriptedDialogs& dialogs, std::function<void(Form&)> act) {
    dialogs.modal.push_back([act](QDialog* d) {
        act(*static_cast<Form*>(d));
        return d->result();
    });
}

// BBOK belongs to GraphicPickerForm, so this one helper serves both TGraphic and TGraphic32.
void ok(QDialog& d) { static_cast<GraphicPickerForm&>(d).BBOK->click(); }

}  // namespace

class GraphicPickersTest : public QObject {
    Q_OBJECT
  private slots:
    void effectPickerSelectsAndWritesTheParameter();
    void reopenedRowWritesItsParameterBack();
    void inlinePickerChoosesASymbol();
    void previewsAnimate();
    void picker32WritesTheSlot();
    void picker32ClosesOnRequest();
    void scrollDialogFillsSlots();
    void scrollDialogRefusesWhatDoesNotFit();
};

void GraphicPickersTest::effectPickerSelectsAndWritesTheParameter() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    TGraphic* g = main->forms().Graphic;
    next<TGraphic>(*dialogs, [](TGraphic& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Gr Text Right"));
        // A maximum of 101 means 102 items, 0 to 101.
        QCOMPARE(d.ImageScroll->maximum(), 101);
        QVERIFY(d.ImageScroll->isEnabled());
        QCOMPARE(d.SelectedGraphic, 0);
        QVERIFY(d.PB[0]->framed);
        QVERIFY(d.Timer2->isActive());
        QVERIFY(!d.Timer1->isActive());
        // The last item: items 98..101 shown, the last framed.
        d.ImageScroll->setValue(101);
        // Scrolling to 101 shows four previews, 98 to 101. The selection follows the scroll, so
        // PB[3] is framed.
        QCOMPARE(d.FirstVisibleGraphic, 98);
        QVERIFY(d.PB[3]->framed);
        QVERIFY(!d.PB[0]->framed);
        // A click on the second preview chooses item 99.
        d.PBMouseDown(1);
        QCOMPARE(d.SelectedGraphic, 99);
        QCOMPARE(d.ImageScroll->value(), 99);
        d.ImageScroll->setValue(0);
        QCOMPARE(d.FirstVisibleGraphic, 0);
        // At the top, preview 2 chooses item 2, which the parameter stores one-based as picture 3.
        d.PBMouseDown(2);
        d.CBDoubleSpeed->setChecked(true);
        glow::testing::saveScreenshot(&d, QStringLiteral("TGraphic"));
        ok(d);
    });
    const auto entry = g->ShowEffect(72, 5);
    QVERIFY(entry);
    QCOMPARE(entry->code, uint8_t{72});
    QCOMPARE(entry->parameter, 3);  // picture 3, double speed: bit 7 clear
    // Closing stops both preview timers and disables the scroll.
    QVERIFY(!g->Timer1->isActive() && !g->Timer2->isActive());
    QVERIFY(!g->ImageScroll->isEnabled());

    // Cancel gives nothing; a one-colour sign offers 99 items and ticks with Timer1.
    next<TGraphic>(*dialogs, [](TGraphic& d) {
        // A maximum of 98 means 99 items when the second argument is 0.
        QCOMPARE(d.ImageScroll->maximum(), 98);
        QVERIFY(d.Timer1->isActive());
        QVERIFY(!d.CBDoubleSpeed->isChecked());
        d.BBCancel->click();
    });
    QVERIFY(!g->ShowEffect(71, 0));
}

void GraphicPickersTest::reopenedRowWritesItsParameterBack() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    TGraphic* g = main->forms().Graphic;
    // 0x85 is picture 5 at normal speed, since bit 7 is set and the box is unchecked. 0x05 is
    // picture 5 at double speed. 0x80 | 102 is the last of the 102 items. OK hands each back
    // unchanged.
    for (uint8_t parameter : {uint8_t{0x85}, uint8_t{0x05}, uint8_t{0x80 | 102}}) {
        next<TGraphic>(*dialogs, [parameter](TGraphic& d) {
            QCOMPARE(d.SelectedGraphic, (parameter & 0x7F) - 1);
            QCOMPARE(d.CBDoubleSpeed->isChecked(), (parameter & 0x80) == 0);
            ok(d);
        });
        const auto entry = g->ShowEffect(71, 5, parameter);
        QVERIFY(entry);
        QCOMPARE(entry->parameter, parameter);
    }
}

void GraphicPickersTest::inlinePickerChoosesASymbol() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    TGraphic* g = main->forms().Graphic;
    // Left far down by an effect opening first: the symbols start at 0 again.
    next<TGraphic>(*dialogs, [](TGraphic& d) {
        // Leaves the scroll at the far end, so the next opening has to reset it.
        d.ImageScroll->setValue(101);
        ok(d);
    });
    QVERIFY(g->ShowEffect(71, 5));
    next<TGraphic>(*dialogs, [](TGraphic& d) {
        QCOMPARE(d.windowTitle(), QString());
        // A maximum of 207 means 208 symbols, and there is no title and no speed box.
        QCOMPARE(d.ImageScroll->maximum(), 207);
        QCOMPARE(d.FirstVisibleGraphic, 0);
        QVERIFY(d.Timer1->isActive());
        QVERIFY(d.CBDoubleSpeed->isHidden());
        // Scrolling to 206 shows 203 to 206, and preview 3 chooses 206. ShowInline returns that
        // zero-based index as it is.
        d.ImageScroll->setValue(206);  // items 203..206 shown
        d.PBMouseDown(3);
        ok(d);
    });
    QCOMPARE(g->ShowInline(), std::optional<int>(206));
}

void GraphicPickersTest::previewsAnimate() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    TGraphic* g = main->forms().Graphic;
    next<TGraphic>(*dialogs, [](TGraphic& d) {
        const QImage first = d.PB[0]->image;
        // Each preview is 160 by 16.
        QCOMPARE(first.size(), QSize(160, 16));
        // Five manual ticks move the first preview 12 from its start position. L1 shows the first
        // visible item one-based.
        for (int k = 0; k < 5; ++k) d.Timer2Timer();
        QVERIFY(d.PB[0]->image != first);
        QCOMPARE(d.picker.previews[0].position, kPickerStartPosition - 12);
        QCOMPARE(d.L1->text(), QStringLiteral("1"));
        d.ImageScroll->setValue(9);
        // After scrolling to 9 one more tick shows item 10 in L1, and the first preview has moved
        // to 14 from its start.
        d.Timer2Timer();
        QCOMPARE(d.L1->text(), QStringLiteral("10"));
        // The positions are kept when the items change, the frames start again.
        QCOMPARE(d.picker.previews[0].position, kPickerStartPosition - 14);
        // With the event loop running, the 10 ms timer moves the animations on by itself.
        QTest::qWait(300);
        QVERIFY(d.picker.previews[0].position != kPickerStartPosition - 14);
        glow::testing::saveScreenshot(&d, QStringLiteral("TGraphic-running"));
        ok(d);
    });
    QVERIFY(g->ShowEffect(79, 5));
}

void GraphicPickersTest::picker32WritesTheSlot() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    TGraphic32* g = main->forms().Graphic32;
    // The work-area limits of 96 by 32 are what the new slot's area becomes below: {0, 0, 32, 96}.
    g->setWorkAreaLimits(96, 32);
    next<TGraphic32>(*dialogs, [](TGraphic32& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Graph Center"));
        // A maximum of 37 means 38 pictures. Choosing the last one, index 37, gives picture 38 in
        // the slot.
        QCOMPARE(d.ImageScroll->maximum(), 37);
        QCOMPARE(d.Cspeed->currentText(), QStringLiteral("4"));
        QVERIFY(!d.CBInvert->isChecked() && !d.CBDoubleSize->isChecked());
        d.ImageScroll->setValue(37);
        d.CBInvert->setChecked(true);
        d.CBDoubleSize->setChecked(true);
        d.Cspeed->setCurrentIndex(0);
        glow::testing::saveScreenshot(&d, QStringLiteral("TGraphic32"));
        ok(d);
    });
    auto slot = g->ShowEffect(79, 5);
    QVERIFY(slot);
    QCOMPARE(slot->code, uint8_t{79});
    QCOMPARE(slot->parameter, uint8_t{0x0F});  // Double Size, Invert, speed "1" (3)
    QCOMPARE(slot->picture, uint8_t{38});
    QCOMPARE(slot->area, (WorkArea{0, 0, 32, 96}));
    // Reopened: the slot's flags, area and picture come back; OK writes the same slot.
    EffectSlot edited = *slot;
    // The reopening is given a different area. OK returns the slot unchanged, so a passed-in area
    // is kept rather than reset to the limits.
    edited.area = {8, 16, 24, 40};
    next<TGraphic32>(*dialogs, [](TGraphic32& d) {
        QCOMPARE(d.SelectedGraphic, 37);
        QVERIFY(d.CBInvert->isChecked() && d.CBDoubleSize->isChecked());
        QCOMPARE(d.Cspeed->currentIndex(), 0);
        ok(d);
    });
    QCOMPARE(g->ShowEffect(79, 5, edited), std::optional<EffectSlot>(edited));
    // A one-colour sign offers 70 pictures.
    next<TGraphic32>(*dialogs, [](TGraphic32& d) {
        // A maximum of 69 means 70 pictures.
        QCOMPARE(d.ImageScroll->maximum(), 69);
        QVERIFY(d.Timer1->isActive());
        d.BBCancel->click();
    });
    QVERIFY(!g->ShowEffect(71, 0));
}

void GraphicPickersTest::picker32ClosesOnRequest() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    TGraphic32* g = main->forms().Graphic32;
    // A value left from an earlier opening must not close the new picker at once.
    g->PickerCloseRequest = 1;  // left from before: cleared when the picker opens
    next<TGraphic32>(*dialogs, [](TGraphic32& d) {
        QCOMPARE(d.PickerCloseRequest, uint8_t{0});
        d.PickerCloseRequest = 1;
        // A tick that finds the request stops the timer and rejects the dialog, so ShowEffect
        // returns nothing.
        d.Timer2Timer();
        QVERIFY(!d.Timer2->isActive());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    });
    QVERIFY(!g->ShowEffect(74, 5));
}

void GraphicPickersTest::scrollDialogFillsSlots() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    TFScroll* f = main->forms().FScroll;
    QTemporaryDir dir;
    QImage picture(20, 13, QImage::Format_RGB32);
    // Every pixel but one is the colour the slot reads as red. The pixel at (1, 0) differs by one
    // step of green and reads as dark.
    picture.fill(QColor(200, 127, 0));                 // red
    picture.setPixelColor(1, 0, QColor(200, 128, 0));  // dark
    const QString bmp = dir.filePath(QStringLiteral("red.bmp"));
    QVERIFY(picture.save(bmp, "BMP"));
    PictureSlots& pictureSlots = f->Slots;
    const QString saved = dir.filePath(QStringLiteral("saved.bmp"));
    const QString none = dir.filePath(QStringLiteral("none.bmp"));
    // Each load or save takes the next path in this order: the load, the first save, the save of
    // the empty slot.
    dialogs->files = {bmp, saved, none};
    next<TFScroll>(*dialogs, [&](TFScroll& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("BMP Scroll"));
        QVERIFY(d.SBPic[0]->isChecked());
        d.SBPic[2]->click();
        // Button 2 selects slot 3, since CurrentPictureSlot counts from 1.
        QCOMPARE(d.CurrentPictureSlot, 3);
        d.BBLoad->click();
        const PictureSlot& s = pictureSlots[2];
        QCOMPARE(s.width(), 20);
        // The 13 rows are padded to 16 in the slot.
        QCOMPARE(s.height(), 16);
        QCOMPARE(s.planes(), 2);
        // The bytes start after three leading bytes, one bit per row with row 0 in bit 0. Column
        // 1's dark row 0 clears bit 0, giving 0xFE.
        QCOMPARE(s.bytes[3 + 1], uint8_t{0xFE});   // row 0 of column 1 dark
        QCOMPARE(s.bytes[3 + 20], uint8_t{0});     // plane B dark
        // Byte 3 + 40 holds rows 8 to 15 of column 0. Rows 8 to 12 are lit, bits 0 to 4, which is
        // 0x1F. The padded rows 13 to 15 stay clear.
        QCOMPARE(s.bytes[3 + 40], uint8_t{0x1F});  // rows 13..15 dark
        glow::testing::saveScreenshot(&d, QStringLiteral("TFScroll"));
        // Inverting turns 0xFE into 0x01. The second click restores the slot before it is saved.
        d.SBInvert->click();
        QCOMPARE(s.bytes[3 + 1], uint8_t{0x01});
        d.SBInvert->click();
        d.BBSave->click();
        // Clearing slot 1 also selects it, so the following save finds an empty slot and writes
        // nothing to "none.bmp".
        d.SBClr[0]->click();
        QCOMPARE(d.CurrentPictureSlot, 1);
        QVERIFY(d.SBPic[0]->isChecked());
        d.BBSave->click();  // an empty slot writes no file
        d.SBPic[2]->click();
        d.CSpeed->setCurrentIndex(1);
        // Slot 3 with speed item 1 gives the parameter 3 + 2 * 64 = 131, and the entry's code is
        // 80, not the 64 passed in.
        d.BBOK->click();
    });
    const auto entry = f->ShowEffect(64, 5);
    QVERIFY(entry);
    QCOMPARE(entry->code, uint8_t{80});
    QCOMPARE(entry->parameter, uint8_t{3 + 2 * 64});
    QVERIFY(!QFile::exists(none));
    const QImage back(saved);
    QCOMPARE(back.size(), QSize(20, 16));
    // The saved file is 20 by 16. Red comes back as pure red, and both the dark pixel and the
    // padded row 15 come back black.
    QCOMPARE(back.pixelColor(0, 0), QColor(255, 0, 0));
    QCOMPARE(back.pixelColor(1, 0), QColor(0, 0, 0));
    QCOMPARE(back.pixelColor(0, 15), QColor(0, 0, 0));
    QVERIFY(dialogs->messages.isEmpty());

    // Reopened: slot 3 and speed item 1 come back.
    next<TFScroll>(*dialogs, [](TFScroll& d) {
        QCOMPARE(d.CurrentPictureSlot, 3);
        QVERIFY(d.SBPic[2]->isChecked());
        QCOMPARE(d.CSpeed->currentIndex(), 1);
        d.BBOK->click();
    });
    QCOMPARE(f->ShowEffect(64, 5, entry->parameter)->parameter, entry->parameter);
}

void GraphicPickersTest::scrollDialogRefusesWhatDoesNotFit() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    TFScroll* f = main->forms().FScroll;
    QTemporaryDir dir;
    QImage big(200, 160, QImage::Format_RGB32);
    big.fill(Qt::red);
    const QString bmp = dir.filePath(QStringLiteral("big.bmp"));
    QVERIFY(big.save(bmp, "BMP"));
    const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    PictureSlots& pictureSlots = f->Slots;
    const PictureSlot before = pictureSlots[0];
    dialogs->files = {bmp, broken};
    next<TFScroll>(*dialogs, [](TFScroll& d) {
        // The first load takes the 200 by 160 picture and gets a "too large" message. The second
        // takes the file that is not a picture and gets the one error.
        d.BBLoad->click();
        d.BBLoad->click();
        d.BBCancel->click();
    });
    QVERIFY(!f->ShowEffect(384, 5));
    QCOMPARE(dialogs->messages.size(), 2);
    QVERIFY(dialogs->messages[0].contains(QStringLiteral("too large")));
    QCOMPARE(dialogs->errors.size(), 1);
    // Neither failed load touched slot 1's bytes.
    QCOMPARE(pictureSlots[0].bytes, before.bytes);
}

QTEST_MAIN(GraphicPickersTest)
#include "GraphicPickers_test.moc"
