// The "Frames" tab: thumbnail strip, frame bar and the frame commands, driven through the
// buttons and menu items as a user would.
#include <QLabel>
#include <QtTest>

#include "DocumentFixture.h"
#include "ui/app/TMainForm.h"
#include "ui/common/ColorPanel.h"
#include "ui/document/ThumbBox.h"
#include "ui/support/Controls.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::control;
using glow::testing::ScriptedDialogsGuard;

using glow::testing::frameOrder;
using glow::testing::newDocument;
using glow::testing::paintFrames;

namespace {
// 4 << 20 is 4,194,304 bytes of frame store, ample for every test here except
// fullStoreRefusesWithAMessage, which passes its own smaller size.
constexpr uint64_t kStore = 4 << 20;

// Returns the texts of the number labels No1 to No3 that are shown, in order. isVisibleTo works
// while the window itself is hidden, and a label hidden for a box past the last frame is left out,
// so the list's length counts the boxes that hold frames.
QStringList visibleNumbers(TMainForm& main) {
    QStringList shown;
    for (int t = 0; t < 3; ++t) {
        QLabel* number = control<QLabel>(main, QStringLiteral("No%1").arg(t + 1));
        if (number->isVisibleTo(&main)) shown << number->text();
    }
    return shown;
}
}  // namespace

// Each slot builds its own window and its own ScriptedDialogsGuard, so no state carries from one
// test to the next.
class MainFormFramesTest : public QObject {
    Q_OBJECT
  private slots:
    void newDocumentShowsOneLabelledThumbnail();
    void framesBarScrollsTheStrip();
    void thumbnailPressSelectsItsFrame();
    void commandsMoveFramesAndFollowTheCurrentOne();
    void pasteWaitsForACopy();
    void fullStoreRefusesWithAMessage();
    void deleteAllAsksFirst();
    void maskFilterAndSpeed();
    void thumbnailsShowTheFrames();
};

// A fresh 8 x 4 document has one frame. Only the first number shows, and the frame bar's range is
// 0 to 0. NoL shows the bar's zero-based position, so it reads 0. The box is 18 x 14: the 8 x 4
// cells plus 5 pixels on each side, the same offset thumbnailsShowTheFrames reads pixels at.
void MainFormFramesTest::newDocumentShowsOneLabelledThumbnail() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    main->show();
    newDocument(*main, *dialogs);
    QCOMPARE(control<QLabel>(*main, QStringLiteral("Frame%1Lbl").arg(0 + 1))->text(),
             QStringLiteral("Frame #"));
    QCOMPARE(visibleNumbers(*main), QStringList{"1"});
    QCOMPARE(control<ThumbBox>(*main, QStringLiteral("PB%1").arg(0 + 1))->size(), QSize(18, 14));
    // The second and third boxes are checked by object name and accessible name, both of which
    // number the boxes from 1.
    QCOMPARE(control<ThumbBox>(*main, QStringLiteral("PB%1").arg(1 + 1))->objectName(),
             QStringLiteral("PB2"));
    QCOMPARE(control<ThumbBox>(*main, QStringLiteral("PB%1").arg(2 + 1))->accessibleName(),
             QStringLiteral("Frame thumbnail 3"));
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->maximum(), 0);
    QCOMPARE(control<QLabel>(*main, "NoL")->text(), QStringLiteral("0"));
}

void MainFormFramesTest::framesBarScrollsTheStrip() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    main->show();
    newDocument(*main, *dialogs);
    // paintFrames inserts 19 frames and puts the bar back at 0, so the strip starts at frame 0.
    paintFrames(*main, 20);
    // Moving from 0 to 10 leaves the current frame past the three boxes, so the strip scrolls
    // until that frame is in the last box. The first thumb becomes 10 - 2 = 8, the numbers read 9
    // to 11, and the work frame takes frame 10's red, 10 * 20 = 200.
    control<QScrollBar>(*main, "ImageScroll")->setValue(10);
    QCOMPARE(main->frames().thumbStrip().firstThumb, 8);
    QCOMPARE(visibleNumbers(*main), (QStringList{"9", "10", "11"}));
    QCOMPARE(control<QLabel>(*main, "NoL")->text(), QStringLiteral("10"));
    QCOMPARE(main->document().currentFrame(), 10);
    QCOMPARE(main->document().workFrame().at(0, 0), makeColor(200, 100, 200));
    // Going back to 2, before the first shown frame 8, scrolls the other way so that frame 2 sits
    // in the first box.
    control<QScrollBar>(*main, "ImageScroll")->setValue(2);
    QCOMPARE(main->frames().thumbStrip().firstThumb, 2);
    // the Light Effects tab's bar moves the same frame
    control<QScrollBar>(*main, "LImageScroll")->setMaximum(19);
    // QScrollBar clamps setValue to its range, so the maximum is raised to 19 first. The frame bar
    // then follows to 19, and the strip shows 18 to 20 with first thumb 17.
    control<QScrollBar>(*main, "LImageScroll")->setValue(19);
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 19);
    QCOMPARE(visibleNumbers(*main), (QStringList{"18", "19", "20"}));
}

void MainFormFramesTest::thumbnailPressSelectsItsFrame() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    main->show();
    newDocument(*main, *dialogs);
    paintFrames(*main, 5);
    // Box 3 of a strip starting at frame 0 is frame 2, so after the press the work frame shows red
    // 2 * 20 = 40.
    QTest::mouseClick(control<ThumbBox>(*main, QStringLiteral("PB%1").arg(2 + 1)), Qt::LeftButton, {},
                      QPoint(6, 6));
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 2);
    QCOMPARE(main->frames().thumbStrip().currentFrame, 2);
    QCOMPARE(main->document().workFrame().at(3, 3), makeColor(40, 100, 200));
    control<QScrollBar>(*main, "ImageScroll")->setValue(4);  // strip 2, 3, 4
    main->frames().SBDeleteClick();                          // 4 frames: the third box is past the end
    // Deleting the last frame moves the current one back to the new last frame, 3. That frame is
    // still inside the strip, so the first thumb stays 2 and only two numbers show.
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 3);
    QCOMPARE(main->frames().thumbStrip().firstThumb, 2);
    QCOMPARE(visibleNumbers(*main), (QStringList{"3", "4"}));
    QTest::mouseClick(control<ThumbBox>(*main, QStringLiteral("PB%1").arg(2 + 1)), Qt::LeftButton, {},
                      QPoint(6, 6));  // not a frame: nothing
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 3);
    // Box 1 still holds frame 2, so pressing it selects that frame.
    QTest::mouseClick(control<ThumbBox>(*main, QStringLiteral("PB%1").arg(0 + 1)), Qt::LeftButton, {},
                      QPoint(6, 6));
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 2);
}

void MainFormFramesTest::commandsMoveFramesAndFollowTheCurrentOne() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    main->show();
    newDocument(*main, *dialogs);
    paintFrames(*main, 4);
    // frameOrder reads each frame's red level / 20, which tells the painted frames apart. A blank
    // frame would read as 0, the same as frame 0, which is why the inserted frame is checked by
    // its byte instead.
    auto order = [&] { return frameOrder(*main); };
    control<QScrollBar>(*main, "ImageScroll")->setValue(1);
    // Insert puts a blank frame after the current one and selects it: position 2, red level 0, and
    // the bar's range is now 0 to 4.
    control<QToolButton>(*main, "SBInsert")->click();
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 2);
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->maximum(), 4);
    QCOMPARE(main->document().frame(2)[2], uint8_t(0));
    // Deleting the selected blank frame brings back the painted order. The bar stays at 2, which
    // now holds frame 2.
    control<QToolButton>(*main, "SBDelete")->click();
    QCOMPARE(order(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 2);
    // Up swaps the current frame with the one before it, and the bar follows it to 1. FrameDown1
    // below undoes this.
    control<QToolButton>(*main, "SBUp")->click();
    QCOMPARE(order(), (QList<int>{0, 2, 1, 3}));
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 1);
    control<QAction>(*main, "FrameDown1")->trigger();
    QCOMPARE(order(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 2);
    // Cut removes the current frame, frame 2, and keeps it for paste, which is why the paste
    // button is enabled next.
    control<QToolButton>(*main, "SBCut")->click();
    QCOMPARE(order(), (QList<int>{0, 1, 3}));
    QVERIFY(control<QToolButton>(*main, "SBPaste")->isEnabled());
    // With frame 3 now at position 2, the paste lands after it at the end and becomes current. So
    // the bar reads 3 and the work frame shows red 40.
    control<QToolButton>(*main, "SBPaste")->click();
    QCOMPARE(order(), (QList<int>{0, 1, 3, 2}));
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 3);
    QCOMPARE(main->document().frame(3)[0], uint8_t(0xA2));  // the prefix bytes travel with the frame
    QCOMPARE(main->document().workFrame().at(0, 0), makeColor(40, 100, 200));
    // Down at the last frame changes nothing
    control<QToolButton>(*main, "SBDown")->click();
    QCOMPARE(order(), (QList<int>{0, 1, 3, 2}));
    // Delete the only frame: one blank frame stays
    for (int i = 0; i < 4; ++i) control<QToolButton>(*main, "SBDelete")->click();
    QCOMPARE(main->document().frameCount(), 1);
    QCOMPARE(main->document().frame(0)[2], uint8_t(0));
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->maximum(), 0);
    QVERIFY(main->document().modified);
}

void MainFormFramesTest::pasteWaitsForACopy() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    newDocument(*main, *dialogs);
    // Before any copy, paste is off and its menu action does nothing, without even showing a
    // message.
    QVERIFY(!control<QToolButton>(*main, "SBPaste")->isEnabled());
    control<QAction>(*main, "PasteFrame1")->trigger();  // nothing copied yet: nothing happens
    QCOMPARE(main->document().frameCount(), 1);
    QVERIFY(dialogs->messages.isEmpty());
    // Copy does not change the document. On its own it turns on both the paste button and the
    // paste menu action.
    control<QToolButton>(*main, "SBCopy")->click();
    QVERIFY(control<QToolButton>(*main, "SBPaste")->isEnabled());
    QVERIFY(control<QAction>(*main, "PasteFrame1")->isEnabled());
    // the copy belongs to an 8 x 4 sign: a new 6 x 4 sign refuses it
    newDocument(*main, *dialogs, "6", "4");
    dialogs->answers.push_back(Dialogs::No);
    control<QToolButton>(*main, "SBPaste")->click();
    // The refusal leaves the 6 x 4 document at one frame and shows exactly one message, the
    // paste-geometry text.
    QCOMPARE(main->document().frameCount(), 1);
    QCOMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages.last(), QString::fromUtf8(kPasteGeometryMessage));
}

void MainFormFramesTest::fullStoreRefusesWithAMessage() {
    ScriptedDialogsGuard dialogs;
    // 20 + 2 * (3 * 8 * 4 + 2) = 216. Each RGB frame of the 8 x 4 sign takes three 32-byte planes
    // plus 2 prefix bytes, 98 bytes in all, so after the first 20 bytes the store holds exactly
    // two frames.
    auto main = ProjectMainBlock(20 + 2 * (3 * 8 * 4 + 2));  // two 8 x 4 RGB frames
    newDocument(*main, *dialogs);
    control<QToolButton>(*main, "SBInsert")->click();
    QCOMPARE(main->document().frameCount(), 2);
    control<QToolButton>(*main, "SBCopy")->click();
    // With the store full, Insert is refused with a message, and so is the Paste that follows.
    // That leaves two frames and two identical messages.
    control<QToolButton>(*main, "SBInsert")->click();
    control<QToolButton>(*main, "SBPaste")->click();
    QCOMPARE(main->document().frameCount(), 2);
    const QString full = "Not enough memory for more frames: this needs 1 frame, and the store is full.";
    QCOMPARE(dialogs->messages, (QStringList{full, full}));
}

void MainFormFramesTest::deleteAllAsksFirst() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    newDocument(*main, *dialogs);
    paintFrames(*main, 3);
    // Speed 4 and the rectangle tool are set first so that the reset after delete-all can be seen.
    control<QSlider>(*main, "sTBSpeed")->setValue(4);
    control<QToolButton>(*main, "SBRect")->click();
    // The first answer is No: the question is asked and all three frames stay.
    dialogs->yesNo.push_back(false);
    control<QAction>(*main, "DeleteAllFrames1")->trigger();
    QCOMPARE(dialogs->questions, QStringList{"Are you sure to delete all frames?"});
    QCOMPARE(main->document().frameCount(), 3);
    dialogs->yesNo.push_back(true);
    // The bar is moved to 2 so that the return to position 0 is a real change.
    control<QScrollBar>(*main, "ImageScroll")->setValue(2);
    control<QAction>(*main, "DeleteAllFrames1")->trigger();
    QCOMPARE(main->document().frameCount(), 1);
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->maximum(), 0);
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 0);
    // Deleting all frames also resets other settings: the speed goes back to 9 in the store and on
    // the slider, the pen tool is selected and the left colour is reset.
    QCOMPARE(int(main->document().frameStore().speed()), 9);
    QCOMPARE(control<QSlider>(*main, "sTBSpeed")->value(), 9);
    QVERIFY(control<QToolButton>(*main, "SBPen")->isChecked());
    QCOMPARE(main->document().editor.currentTool, int(ToolPen));
    QCOMPARE(control<ColorPanel>(*main, "PCLeft")->color(), Color(255));
    QCOMPARE(visibleNumbers(*main), QStringList{"1"});
}

void MainFormFramesTest::maskFilterAndSpeed() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    newDocument(*main, *dialogs);
    paintFrames(*main, 2);
    // Clearing mask cell (1, 2) and applying the filter zeroes that cell in every plane of both
    // frames, the work frame included. Neighbouring cells keep their paint; for frame 0 that is
    // red 0, green 100, blue 200.
    main->wiring().mask(1, 2) = 0;
    control<QAction>(*main, "ApplyMaskFilter1")->trigger();
    const Geometry& g = main->document().geometry();
    for (uint32_t k = 0; k < 2; ++k)
        for (int p = 0; p < 3; ++p)
            QCOMPARE(main->document().frameStore()[g.cellOffset(k, p, 1, 2)], uint8_t(0));
    QCOMPARE(main->document().workFrame().at(1, 2), Color(0));
    QCOMPARE(main->document().workFrame().at(1, 1), makeColor(0, 100, 200));
    // modified is cleared first so that the slider alone must set it again. The speed value lands
    // in byte 9 of the frame store.
    main->document().modified = false;
    control<QSlider>(*main, "sTBSpeed")->setValue(3);
    QCOMPARE(int(main->document().frameStore()[9]), 3);
    QVERIFY(main->document().modified);
}

void MainFormFramesTest::thumbnailsShowTheFrames() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    main->show();
    newDocument(*main, *dialogs, "64", "32");
    paintFrames(*main, 3);
    // With the strip starting at 0, putting the bar at 1 places frame 1 in the second box, PB2.
    control<QScrollBar>(*main, "ImageScroll")->setValue(1);
    main->frames().DrawThumbs();
    const QImage box = control<ThumbBox>(*main, QStringLiteral("PB%1").arg(1 + 1))->grab().toImage();
    // the thumbnail at (5, 5), one pixel per cell: frame 1 is red 20, green 100, blue 200
    QCOMPARE(box.pixel(5 + 10, 5 + 10), qRgb(20, 100, 200));
    // (68, 36) is cell (63, 31), the last cell of the 64 x 32 sign, so the whole sign is drawn at
    // one pixel per cell after the 5-pixel offset.
    QCOMPARE(box.pixel(5 + 63, 5 + 31), qRgb(20, 100, 200));
    // the current frame's box carries the marker, the others do not
    const QRgb marker = main->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    QCOMPARE(box.pixel(1, 1), marker);
    QVERIFY(control<ThumbBox>(*main, QStringLiteral("PB%1").arg(0 + 1))->grab().toImage().pixel(1, 1) !=
            marker);
    // The screenshot is taken with the first tab shown.
    control<QTabWidget>(*main, "PageControl1")->setCurrentIndex(0);
    glow::testing::saveScreenshot(main.get(), "main-frames");
}

QTEST_MAIN(MainFormFramesTest)
#include "MainFormFrames_test.moc"
