// The wiring window driven through its handlers: drags, tools, undo, zoom, boards, mask,
// and the main window's build before Write to MMC.
#include "ui/output/TFWiring.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "core/wiring/WiringBoards.h"
#include "core/wiring/WiringModel.h"
#include "ui/app/TMainForm.h"
#include "ui/document/TFSign.h"
#include "ui/output/WiringCanvas.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::ScriptedDialogsGuard;

namespace {
// 4 << 20 is 4 194 304. Every main window in these tests is built with that value through
// ProjectMainBlock.
constexpr uint64_t kStore = 4 << 20;

// A main window with a new w x h RGB document, made through the sign setup.
std::unique_ptr<TMainForm> mainWithSign(ScriptedDialogsGuard& dialogs, int w, int h) {
    auto main = ProjectMainBlock(kStore);
    // The script is queued before New1Click, because New1Click opens the sign setup modally and
    // the scripted dialogs answer it with this callback. The callback returns the setup's own
    // result, so the window's OK decides whether a document is made.
    dialogs->modal.push_back([=](QDialog* d) {
        auto* sign = static_cast<TFSign*>(d);
        sign->LightingItems[h == 1 ? 1 : 0]->setChecked(true);  // one row needs the strip
        sign->RGLightingClick();
        sign->LiWidth->setText(QString::number(w));
        sign->LiHeight->setText(QString::number(h));
        sign->CBLColor->setCurrentIndex(1);
        sign->BBOKClick();
        return sign->result();
    });
    main->New1Click();
    return main;
}

// The wiring window shown (not modally) for the main window's document.
TFWiring* openWiring(TMainForm& main) {
    // setSignSize comes before prepareOpen so the opening sees the document's width and height.
    // showResetsViewStateAndFromTo checks the 12 x 6 layout this gives.
    TFWiring* f = main.forms().FWiring;
    f->setSignSize(main.document().width(), main.document().height());
    f->prepareOpen();
    // Shown without a modal loop, so a test can call the handlers directly and must end with
    // done(1) itself.
    f->show();
    return f;
}

// A press on one cell and a release on another, as the pointer does it.
void drag(TFWiring* f, QPoint fromCell, QPoint toCell, Qt::MouseButton button = Qt::LeftButton) {
    // The pointer lands on each cell's centre, cell times WiringCell plus half a cell. At the
    // default 20 a cell {2, 2} becomes the point (50, 50). There is a single move between press
    // and release.
    const int c = f->WiringCell;
    const QPoint from = fromCell * c + QPoint(c / 2, c / 2);
    const QPoint to = toCell * c + QPoint(c / 2, c / 2);
    f->ImageMouseDown(button, from);
    f->ImageMouseMove(to);
    f->ImageMouseUp(button, to);
}

// Lists a port's wired cells in chain order, each as x then y with no separator. Cell (2, 1) gives
// "21". This stays readable only while both coordinates are single digits, which holds for the
// small signs used here.
QString chain(const WiringModel& m, int port) {
    QStringList cells;
    // The loop runs to wiredCount, not to the size of the code array.
    for (int i = 0; i < m.wiredCount(port); ++i) {
        const uint32_t c = m.port(port).code[static_cast<size_t>(i)];
        cells << QStringLiteral("%1%2").arg(codeX(c)).arg(codeY(c));
    }
    return cells.join(' ');
}
}  // namespace

class TFWiringTest : public QObject {
    Q_OBJECT
  private slots:
    void showResetsViewStateAndFromTo();
    void dragWiresInPatternOrderAndMarksModified();
    void undoTakesBackThreeOfFourWirings();
    void deleteAsksAndACancelStillUsesAnUndoLevel();
    void moveTakesTwoClicks();
    void zoomStaysWithin4And42();
    void boardChangeSetsOutputsAndChips();
    void wireAllChecksItsEditsAndStopsAtAFullPort();
    void colorToolRenamesWireAll();
    void loadMaskReadsThePicture();
    void buildOutputRefusalStopsWriteToMmc();
    void screenshots();
};

void TFWiringTest::showResetsViewStateAndFromTo() {
    ScriptedDialogsGuard dialogs;
    auto main = mainWithSign(dialogs, 12, 6);
    TFWiring* f = main->forms().FWiring;
    // Zoom, pattern and output are all moved away from their defaults before opening, so the
    // checks below show that the opening puts each one back.
    f->WiringCell = 30;
    f->SBM1Click(6);
    f->SBC1Click(3);
    openWiring(*main);
    QCOMPARE(f->WiringCell, 20);
    QCOMPARE(f->WiringPattern, 1);
    QVERIFY(f->SBM[1]->isChecked());
    QCOMPARE(f->CurrentPort, 0);
    QVERIFY(f->SBC[0]->isChecked());
    QCOMPARE(f->EX1->text(), QStringLiteral("1"));
    QCOMPARE(f->EX2->text(), QStringLiteral("12"));
    QCOMPARE(f->EY2->text(), QStringLiteral("6"));
    QVERIFY(f->CBConfirmDelete->isChecked());
    QVERIFY(!f->BUndo->isEnabled());
    // One cell per sign pixel plus 20 more each way: 12 * 20 + 20 = 260 by 6 * 20 + 20 = 140.
    QCOMPARE(f->Image->size(), QSize(12 * 20 + 20, 6 * 20 + 20));
    QCOMPARE(f->CBMbd->currentIndex(), 0);
    QCOMPARE(f->CBSubBoard->currentText(), QStringLiteral("KSB-1"));
    QCOMPARE(f->CSequence->currentText(), QStringLiteral("RGB--->RGB"));
    // The point (65, 45) lies in zero-based cell (3, 2), and the position label shows it one-based
    // as (4,3).
    f->ImageMouseMove(QPoint(3 * 20 + 5, 2 * 20 + 5));
    QCOMPARE(f->LPos->text(), QStringLiteral("(4,3)"));
    f->done(1);
}

void TFWiringTest::dragWiresInPatternOrderAndMarksModified() {
    ScriptedDialogsGuard dialogs;
    auto main = mainWithSign(dialogs, 4, 4);
    QVERIFY(!main->document().modified);
    int scrollMax = -1, scrollValue = -1;
    bool undoEnabled = false;
    // OpenWiringClick runs the window modally, so the script reads its state into locals; the
    // checks then run after the window has closed.
    dialogs->modal.push_back([&](QDialog* d) -> int {
        auto* f = static_cast<TFWiring*>(d);
        // The sequence is chosen before the drag, so the drag stores it. Wired cell (1, 1) then
        // carries order 2, and so does the model's choices.
        f->CSequence->setCurrentIndex(2);
        drag(f, {2, 2}, {0, 0});  // pattern 1 dragged up-left: rows 2, 1, 0, right to left
        scrollMax = f->PosScroll->maximum();
        scrollValue = f->PosScroll->value();
        undoEnabled = f->BUndo->isEnabled();
        drag(f, {3, 3}, {3, 3}, Qt::RightButton);  // another button wires nothing
        return 1;
    });
    main->OpenWiringClick();
    // A drag from (2, 2) to (0, 0) wires the 3 x 3 block, nine cells. The scroll both ends at 9
    // and stands there.
    QCOMPARE(scrollMax, 9);
    QCOMPARE(scrollValue, 9);
    QVERIFY(undoEnabled);
    const WiringModel& m = main->wiring();
    QCOMPARE(chain(m, 0), QStringLiteral("22 12 02 21 11 01 20 10 00"));
    QCOMPARE(m.colorOrder(1, 1), 2);
    // Cell (3, 3) is outside the dragged block, and the right-button drag left it at order 0.
    QCOMPARE(m.colorOrder(3, 3), 0);
    QCOMPARE(m.choices.colorSequence, 2);
    // The document was unmodified before the window opened; the drag alone marks it.
    QVERIFY(main->document().modified);
}

void TFWiringTest::undoTakesBackThreeOfFourWirings() {
    ScriptedDialogsGuard dialogs;
    auto main = mainWithSign(dialogs, 4, 1);
    TFWiring* f = openWiring(*main);
    // Four single-cell drags make four wirings along the 4 x 1 sign, each one undo level.
    for (int x = 0; x < 4; ++x) drag(f, {x, 0}, {x, 0});
    QCOMPARE(chain(main->wiring(), 0), QStringLiteral("00 10 20 30"));
    f->BUndoClick();
    QCOMPARE(chain(main->wiring(), 0), QStringLiteral("00 10 20"));
    // After one undo three cells are wired, so the scroll range is 3.
    QCOMPARE(f->PosScroll->maximum(), 3);
    QVERIFY(f->BUndo->isEnabled());
    f->BUndoClick();
    QVERIFY(f->BUndo->isEnabled());
    f->BUndoClick();
    QCOMPARE(chain(main->wiring(), 0), QStringLiteral("00"));
    // After the third undo "00" is still wired but Undo is off, so only three of the four wirings
    // could be taken back.
    QVERIFY(!f->BUndo->isEnabled());
    // Reset clears the wiring, keeps the mask and leaves nothing to undo.
    drag(f, {1, 0}, {1, 0});
    // The extra cell makes sure Reset has wiring to clear.
    f->BresetClick();
    QCOMPARE(main->wiring().port(0).count, 0u);
    QVERIFY(!f->BUndo->isEnabled());
    f->done(1);
}

void TFWiringTest::deleteAsksAndACancelStillUsesAnUndoLevel() {
    ScriptedDialogsGuard dialogs;
    auto main = mainWithSign(dialogs, 3, 1);
    TFWiring* f = openWiring(*main);
    // One drag wires all three cells in a single undo level.
    drag(f, {0, 0}, {2, 0});
    QCOMPARE(main->wiring().undoDepth(), 1);
    // Tool 2 is the delete tool here: with the confirm box checked, each click first puts the
    // question below.
    f->SBWireClick(2);
    dialogs->yesNo.push_back(false);
    drag(f, {1, 0}, {1, 0});
    QCOMPARE(dialogs->questions.last(), QStringLiteral("Are you sure you want to delete pixels?"));
    QCOMPARE(chain(main->wiring(), 0), QStringLiteral("00 10 20"));
    // Answering no leaves the chain as it was, yet the depth still rises from 1 to 2.
    QCOMPARE(main->wiring().undoDepth(), 2);
    dialogs->yesNo.push_back(true);
    drag(f, {1, 0}, {1, 0});
    QCOMPARE(chain(main->wiring(), 0), QStringLiteral("00 20"));
    // Two cells remain after deleting (1, 0), so the scroll range drops to 2.
    QCOMPARE(f->PosScroll->maximum(), 2);
    // Without the check box no question is asked.
    f->CBConfirmDelete->setChecked(false);
    const int asked = dialogs->questions.size();
    drag(f, {0, 0}, {0, 0});
    QCOMPARE(dialogs->questions.size(), asked);
    QCOMPARE(chain(main->wiring(), 0), QStringLiteral("20"));
    f->done(1);
}

void TFWiringTest::moveTakesTwoClicks() {
    ScriptedDialogsGuard dialogs;
    auto main = mainWithSign(dialogs, 4, 2);
    TFWiring* f = openWiring(*main);
    drag(f, {0, 0}, {2, 0});
    // Tool 3 moves a cell: the first click selects a wired cell and the second puts it down.
    f->SBWireClick(3);
    drag(f, {3, 1}, {3, 1});  // nothing wired there: no selection
    QVERIFY(!f->MoveSelected);
    drag(f, {1, 0}, {1, 0});
    QVERIFY(f->MoveSelected);
    drag(f, {3, 1}, {3, 1});
    QVERIFY(!f->MoveSelected);
    // The moved cell keeps its place in the chain: the middle cell became (3, 1), giving "00 31
    // 20".
    QCOMPARE(chain(main->wiring(), 0), QStringLiteral("00 31 20"));
    f->SBWireClick(3);
    drag(f, {0, 0}, {0, 0});
    QVERIFY(f->MoveSelected);
    f->SBWireClick(1);  // any other tool drops the selection
    QVERIFY(!f->MoveSelected);
    f->done(1);
}

void TFWiringTest::zoomStaysWithin4And42() {
    ScriptedDialogsGuard dialogs;
    auto main = mainWithSign(dialogs, 5, 3);
    TFWiring* f = openWiring(*main);
    // From the default 20, twenty zoom-ins end at the upper bound 42.
    for (int i = 0; i < 20; ++i) f->MZoominClick();
    QCOMPARE(f->WiringCell, 42);
    // 5 * 42 + 20 = 230 by 3 * 42 + 20 = 146, the same one-cell-per-pixel plus 20 rule as at the
    // opening.
    QCOMPARE(f->Image->size(), QSize(5 * 42 + 20, 3 * 42 + 20));
    // Thirty zoom-outs reach the lower bound 4 and stop there.
    for (int i = 0; i < 30; ++i) f->BZoomoutClick();
    QCOMPARE(f->WiringCell, 4);
    f->done(1);
}

void TFWiringTest::boardChangeSetsOutputsAndChips() {
    ScriptedDialogsGuard dialogs;
    auto main = mainWithSign(dialogs, 8, 8);
    TFWiring* f = openWiring(*main);
    // Another output is chosen first, so the check below shows that the board change puts the
    // choice back on output 0.
    f->SBC1Click(3);
    f->CBMbd->setCurrentIndex(8);  // eight outputs first, so the drop to four shows
    f->CBMbdChange();
    QVERIFY(f->SBC[7]->isEnabled());
    f->CBMbd->setCurrentIndex(7);
    f->CBMbdChange();
    QCOMPARE(f->CBMbd->currentText(), QStringLiteral("KAV-7(4 Port)"));
    // Of the 32 output buttons only the first four stay enabled on the four-port board.
    for (int i = 0; i < 32; ++i) QCOMPARE(f->SBC[static_cast<size_t>(i)]->isEnabled(), i < 4);
    QCOMPARE(f->CurrentPort, 0);
    QVERIFY(f->SBC[0]->isChecked());
    // The spin box's maximum and the output count both follow the board's four ports, and the
    // model's choices record board 7 with 4 outputs.
    QCOMPARE(f->OutNum->maximum(), 4);
    QCOMPARE(f->EOutNum->text(), QStringLiteral("4"));
    QCOMPARE(f->CBSubBoard->count(), 6);
    QCOMPARE(f->CBSubBoard->currentText(), QStringLiteral("WS2811"));
    const BoardChoices& c = main->wiring().choices;
    QCOMPARE(c.mainboard, 7);
    QCOMPARE(c.outputs, 4);
    // Changing the sub-board combo writes straight into the model, so chipName reads the new chip
    // without an OK.
    f->CBSubBoard->setCurrentIndex(3);
    QCOMPARE(std::string(chipName(main->wiring().choices)), std::string("LPD1101"));
    // Typing 2 as the output count leaves only outputs 1 and 2 enabled.
    f->EOutNum->setText(QStringLiteral("2"));
    QVERIFY(f->SBC[1]->isEnabled());
    QVERIFY(!f->SBC[2]->isEnabled());
    // The combos show the model again on the next opening.
    f->done(1);
    // The model is changed while the window is closed, and the next opening fills the combos from
    // it: sub-board 5 shows as LX1003.
    main->wiring().choices.subBoard = 5;
    openWiring(*main);
    QCOMPARE(f->CBSubBoard->currentText(), QStringLiteral("LX1003"));
    QCOMPARE(f->CBMbd->currentIndex(), 7);
    f->done(1);
}

void TFWiringTest::wireAllChecksItsEditsAndStopsAtAFullPort() {
    ScriptedDialogsGuard dialogs;
    auto main = mainWithSign(dialogs, 128, 64);
    TFWiring* f = openWiring(*main);
    // "x1" fails the integer check, so Wire All shows the error and wires nothing.
    f->EY1->setText(QStringLiteral("x1"));
    f->BWireClick();
    QCOMPARE(dialogs->errors.last(), QStringLiteral("'x1' is not a valid integer value"));
    QCOMPARE(main->wiring().port(0).count, 0u);
    f->EY1->setText(QStringLiteral("-3"));
    // Both values lie outside the 128 x 64 sign and pass the check, unlike "x1".
    f->EX2->setText(QStringLiteral("500"));
    f->BWireClick();
    // The sign has 8192 cells. Wire All fills output 1 with 4096 of them, half the sign, then
    // stops with a message naming Output 1 instead of going on to output 2.
    QCOMPARE(main->wiring().port(0).count, 4096u);
    QCOMPARE(main->wiring().port(1).count, 0u);
    QVERIFY(dialogs->messages.last().contains(QStringLiteral("Output 1")));
    QCOMPARE(f->PosScroll->maximum(), 4096);
    f->done(1);
}

void TFWiringTest::colorToolRenamesWireAll() {
    ScriptedDialogsGuard dialogs;
    auto main = mainWithSign(dialogs, 3, 1);
    TFWiring* f = openWiring(*main);
    drag(f, {0, 0}, {2, 0});
    // Tool 4 is the colour tool, and choosing it renames the Wire All button.
    f->SBWireClick(4);
    QCOMPARE(f->BWire->text(), QStringLiteral("Color All"));
    f->CSequence->setCurrentIndex(5);
    f->BWireClick();  // Color All recolours, wires nothing
    QCOMPARE(main->wiring().port(0).count, 3u);
    QCOMPARE(main->wiring().colorOrder(2, 0), 5);
    // Colour All changed cell (2, 0) to order 5 without adding an undo level; the depth stays at
    // the one from the drag.
    QCOMPARE(main->wiring().undoDepth(), 1);
    f->SBWireClick(1);
    QCOMPARE(f->BWire->text(), QStringLiteral("Wire All"));
    f->done(1);
}

void TFWiringTest::loadMaskReadsThePicture() {
    ScriptedDialogsGuard dialogs;
    auto main = mainWithSign(dialogs, 3, 2);
    TFWiring* f = openWiring(*main);
    drag(f, {0, 0}, {2, 1});
    QTemporaryDir dir;
    // Grey 128, red 129, blue 200 and black go in one pixel each. Below, the 129 red and the 200
    // blue give mask 1, and the grey and the black give 0.
    QImage pic(2, 2, QImage::Format_RGB32);
    pic.setPixel(0, 0, qRgb(128, 128, 128));
    pic.setPixel(1, 0, qRgb(129, 0, 0));
    pic.setPixel(0, 1, qRgb(0, 0, 200));
    pic.setPixel(1, 1, qRgb(0, 0, 0));
    const QString path = dir.filePath(QStringLiteral("mask.bmp"));
    QVERIFY(pic.save(path));
    dialogs->files.push_back(QString());  // cancelled: nothing changes
    f->BMaskClick();
    QCOMPARE(main->wiring().port(0).count, 6u);
    dialogs->files.push_back(path);
    // All six cells were wired before the load; loading a mask clears the wiring.
    f->BMaskClick();
    const WiringModel& m = main->wiring();
    QCOMPARE(m.port(0).count, 0u);
    QCOMPARE(int(m.mask(0, 0)), 0);
    QCOMPARE(int(m.mask(1, 0)), 1);
    QCOMPARE(int(m.mask(0, 1)), 1);
    QCOMPARE(int(m.mask(1, 1)), 0);
    QCOMPARE(int(m.mask(2, 0)), 0);  // beyond the picture
    dialogs->files.push_back(dir.filePath(QStringLiteral("missing.bmp")));
    f->BMaskClick();
    // The missing file raises one error and leaves the mask loaded before unchanged.
    QCOMPARE(dialogs->errors.size(), 1);
    QCOMPARE(int(m.mask(1, 0)), 1);
    f->done(1);
}

void TFWiringTest::buildOutputRefusalStopsWriteToMmc() {
    ScriptedDialogsGuard dialogs;
    auto main = mainWithSign(dialogs, 3, 1);
    // With no controller board chosen, Write to MMC stops before the FCocyfile dialog and says
    // why.
    main->wiring().choices.mainboard = BoardChoices::kNone;
    main->WritetoMMCClick();
    QVERIFY(!dialogs->modalShown.contains(QStringLiteral("FCocyfile")));
    QVERIFY(dialogs->messages.last().contains(QStringLiteral("controller board")));
    main->wiring().setMainboard(2);
    main->wiring().wireRect({0, 0}, {3, 1}, 1, 0, 3, 1);
    main->WritetoMMCClick();
    QVERIFY(dialogs->modalShown.contains(QStringLiteral("FCocyfile")));
    // After the board is set and three cells are wired, the build fills 29 bytes: 20 plus three
    // for each of the three wired cells.
    QCOMPARE(main->document().outputStore().usedLength(), 20u + 3u * 3u);
}

void TFWiringTest::screenshots() {
    ScriptedDialogsGuard dialogs;
    auto main = mainWithSign(dialogs, 24, 12);
    TFWiring* f = openWiring(*main);
    // The eight-output board, three outputs dragged with different patterns and a tool switch give
    // the screenshot a busy state.
    f->CBMbd->setCurrentIndex(8);
    f->CBMbdChange();
    f->SBM1Click(6);
    drag(f, {0, 0}, {7, 11});
    f->SBC1Click(2);
    f->SBM1Click(5);
    drag(f, {8, 0}, {15, 5});
    f->SBC1Click(3);
    f->SBM1Click(2);
    drag(f, {23, 11}, {16, 6});
    f->SBWireClick(5);
    drag(f, {20, 0}, {23, 2});
    f->SBWireClick(4);
    // Pending paint events are run first, so the saved picture shows the wiring just drawn.
    QApplication::processEvents();
    glow::testing::saveScreenshot(f, QStringLiteral("TFWiring"));
    f->SBWireClick(1);
    f->PosScroll->setValue(10);
    QApplication::processEvents();
    glow::testing::saveScreenshot(f, QStringLiteral("TFWiring_positions"));
    f->done(1);
}

QTEST_MAIN(TFWiringTest)
#include "TFWiring_test.moc"
