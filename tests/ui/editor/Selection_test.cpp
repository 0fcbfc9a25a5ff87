// The floating block, the text stamp, the text dialog and Load Picture, driven through the
// main window's handlers.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/effects/ColorPresets.h"
#include "ui/app/TMainForm.h"
#include "ui/common/CanvasWidget.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/TFAddText.h"
#include "ui/support/Controls.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::control;
using glow::testing::drag;
using glow::testing::editorWith;
using glow::testing::kBmp2x2;
using glow::testing::nothingOutsideSign;
using glow::testing::ScriptedDialogs;
using glow::testing::ScriptedDialogsGuard;

namespace {
// Short names for the two buttons, used by the canvas and floating-block handlers below.
constexpr Qt::MouseButton L = Qt::LeftButton;
constexpr Qt::MouseButton R = Qt::RightButton;

// A press and a release at one point with no move between them, so the handlers see a click and
// never a drag.
void click(TMainForm& m, Qt::MouseButton b, QPoint at) {
    m.canvas().ImageMouseDown(b, b, at.x(), at.y());
    m.canvas().ImageMouseUp(b, at.x(), at.y());
}

// Fills only the sign's width by height with a linear congruential sequence seeded with 7; the
// shift keeps at most 24 bits and the OR sets the lowest bit, so every sign cell is non-zero. A
// zero read later can therefore only come from a lift or a cut. For example, the first step gives
// 7 * 134775813 + 1 = 943430692, then >> 8 gives 3685276, and | 1 gives 3685277 at (0, 0).
void fillNoise(Document& d) {
    uint32_t seed = 7;
    for (int x = 0; x < d.width(); ++x)
        for (int y = 0; y < d.height(); ++y)
            d.workFrame().at(x, y) = ((seed = seed * 134775813u + 1) >> 8) | 1;
}

// Compares all kCells of both grids, so cells outside the sign must match too.
bool sameFrame(const CellGrid& a, const CellGrid& b) {
    return std::equal(a.data(), a.data() + CellGrid::kCells, b.data());
}

// Answers the text dialog with a text (typed into its edit) and OK, or Cancel.
ScriptedDialogs::ModalHandler textDialog(const QString& text, bool ok = true, int dx = 0) {
    // Captures its arguments by value, because the handler runs later when the window opens the
    // dialog. When ok is false it returns Rejected without pressing OK; otherwise OK decides the
    // result the window receives.
    return [=](QDialog* d) {
        auto* f = static_cast<TFAddText*>(d);
        f->Edit->setText(text);
        for (int i = 0; i < dx; ++i) f->SBRightClick();
        if (!ok) return int(QDialog::Rejected);
        f->OKBtn->click();
        return f->result();
    };
}
}  // namespace

// QtTest runs each private slot as one test, and the _data slot supplies rows to the slot of the
// same name.
class SelectionTest : public QObject {
    Q_OBJECT
  private slots:
    void liftAndDropInPlaceRestoresTheFrame_data();
    void liftAndDropInPlaceRestoresTheFrame();
    void popupItemsFollowTheSelection();
    void copyZoomPasteKeepsTheBlock();
    void cutKeepsCellsOutAndPastesThem();
    void invertFlipsThePlanes();
    void draggedBlockWritesOnlyInsideTheSign();
    void toolButtonsSettleWhatFloats();
    void aNewDocumentForgetsTheBlock();
    void frameChangesDropTheBlockOnItsOwnFrame();
    void textStampIsOredWhereItIsPlaced();
    void textAtColumn300OfAWideSign();
    void emptyOrCancelledTextFloatsNothing();
    void textDialogStartsValidAndSearches();
    void textDialogSizeError();
    void loadPicture();
    void screenshots();
};

// Each row gives a zoom and two screen points. The rows cover a drag run backwards, one that ends
// far past the sign's corner, and one that starts left of and above the sign.
void SelectionTest::liftAndDropInPlaceRestoresTheFrame_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("zoom 10") << 10 << QPoint(20, 10) << QPoint(50, 30);
    QTest::newRow("zoom 2 backwards") << 2 << QPoint(30, 17) << QPoint(3, 1);
    QTest::newRow("zoom 7 past the sign") << 7 << QPoint(7 * 20, 7 * 5) << QPoint(5000, 9000);
    QTest::newRow("zoom 15 before the sign") << 15 << QPoint(-100, -4) << QPoint(15 * 4, 15 * 3);
}

void SelectionTest::liftAndDropInPlaceRestoresTheFrame() {
    QFETCH(int, zoom);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    auto m = editorWith(24, 8, 5, zoom);
    Document& d = m->document();
    fillNoise(d);
    const CellGrid before = d.workFrame();
    m->canvas().SBSelClick();
    drag(*m, L, from, to);
    // After a Select drag the lifted cells float as a selection and are not yet part of the frame.
    QVERIFY(m->canvas().floating().selectionFloats());
    QVERIFY(control<CanvasWidget>(*m, "tempImage")->isVisibleTo(control<CanvasWidget>(*m, "Image")));
    // The overlay sits at the block's cell position times the zoom; for example, cell (2, 1) at
    // zoom 10 gives (20, 10).
    QCOMPARE(control<CanvasWidget>(*m, "tempImage")->pos(),
             QPoint(m->canvas().floating().x() * zoom, m->canvas().floating().y() * zoom));
    // Because fillNoise left no zero cell, a zero under the block's origin shows that the cells
    // were taken out of the frame.
    QCOMPARE(d.workFrame().at(m->canvas().floating().x(), m->canvas().floating().y()), 0u);
    click(*m, L, {0, 0});  // a left press on the canvas drops the block
    QVERIFY(!m->canvas().floating().floats());
    QVERIFY(!control<CanvasWidget>(*m, "tempImage")->isVisibleTo(control<CanvasWidget>(*m, "Image")));
    // Dropping the block where it was lifted puts back every cell, so the whole grid matches.
    QVERIFY(sameFrame(before, d.workFrame()));
}

void SelectionTest::popupItemsFollowTheSelection() {
    auto m = editorWith(24, 8, 5, 10);
    m->canvas().SBSelClick();
    // With no selection and an empty clipboard, all five popup actions are off.
    for (QAction* a :
         {control<QAction>(*m, "Cut2"), control<QAction>(*m, "Copy2"), control<QAction>(*m, "Paste2"),
          control<QAction>(*m, "ClearSelection"), control<QAction>(*m, "InvertSelection")})
        QVERIFY(!a->isEnabled());
    drag(*m, L, {20, 10}, {50, 30});
    for (QAction* a : {control<QAction>(*m, "Cut2"), control<QAction>(*m, "Copy2"),
                       control<QAction>(*m, "ClearSelection"), control<QAction>(*m, "InvertSelection")})
        QVERIFY(a->isEnabled());
    // Paste stays off until a copy or cut fills the clipboard.
    QVERIFY(!control<QAction>(*m, "Paste2")->isEnabled());
    QCOMPARE(control<QAction>(*m, "Cut2")->text(), QStringLiteral("Cut"));
    QCOMPARE(control<QAction>(*m, "ClearSelection")->text(), QStringLiteral("Clear Selection"));
    // A right-button drag opens the Pclb popup instead of moving anything. It is hidden here so it
    // does not stay open for the rest of the test.
    drag(*m, R, {100, 50}, {120, 70});
    QVERIFY(control<QMenu>(*m, "Pclb")->isVisible());
    control<QMenu>(*m, "Pclb")->hide();
    QVERIFY(m->canvas().floating().selectionFloats());  // the right button keeps it floating
    m->canvas().Copy2Click();
    QVERIFY(control<QAction>(*m, "Paste2")->isEnabled());
    // Clearing the selection turns Paste off as well as the four selection actions.
    m->canvas().ClearSelectionClick();
    for (QAction* a :
         {control<QAction>(*m, "Cut2"), control<QAction>(*m, "Copy2"), control<QAction>(*m, "Paste2"),
          control<QAction>(*m, "ClearSelection"), control<QAction>(*m, "InvertSelection")})
        QVERIFY(!a->isEnabled());
    QVERIFY(!m->canvas().floating().floats());
}

void SelectionTest::copyZoomPasteKeepsTheBlock() {
    auto m = editorWith(24, 8, 5, 10);
    Document& d = m->document();
    fillNoise(d);
    const CellGrid before = d.workFrame();
    m->canvas().SBSelClick();
    drag(*m, L, {20, 10}, {50, 30});  // cells 2..4 x 1..2
    m->canvas().Copy2Click();
    m->canvas().SBZoomOutClick();  // drops the block where it is
    // Each zoom-out step lowers the zoom by one, so 10 becomes 9.
    QCOMPARE(d.editor.zoom, 9);
    QVERIFY(!m->canvas().floating().floats());
    QVERIFY(sameFrame(before, d.workFrame()));
    m->canvas().SBZoomOutClick();
    m->canvas().SBZoomOutClick();
    m->canvas().SBZoomOutClick();
    m->canvas().SBZoomOutClick();
    // Four more steps take the zoom from 9 to 5.
    QCOMPARE(d.editor.zoom, 5);
    m->canvas().Paste2Click();
    QVERIFY(m->canvas().floating().selectionFloats());
    // The copied block is 3 by 2 cells, so at zoom 5 its overlay is 15 by 10 pixels.
    QCOMPARE(control<CanvasWidget>(*m, "tempImage")->size(), QSize(15, 10));
    QCOMPARE(control<CanvasWidget>(*m, "tempImage")->pos(), QPoint(0, 0));
    // The overlay covers only pixels 0..14 by 0..9, so this press at cell (20, 7) falls on the
    // canvas and drops the block at the origin.
    click(*m, L, {100, 35});
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) QCOMPARE(d.workFrame().at(x, y), before.at(2 + x, 1 + y));
    // Cell (3, 0) lies just right of the pasted 3-by-2 block, so it keeps its old value.
    QCOMPARE(d.workFrame().at(3, 0), before.at(3, 0));
}

void SelectionTest::cutKeepsCellsOutAndPastesThem() {
    auto m = editorWith(24, 8, 5, 10);
    Document& d = m->document();
    fillNoise(d);
    const CellGrid before = d.workFrame();
    m->canvas().SBSelClick();
    drag(*m, L, {20, 10}, {50, 30});
    m->canvas().Cut2Click();
    QVERIFY(!m->canvas().floating().floats());
    QVERIFY(!control<CanvasWidget>(*m, "tempImage")->isVisibleTo(control<CanvasWidget>(*m, "Image")));
    // Cut clears the lifted cells 2..4 by 1..2 at once, with nothing left floating.
    QCOMPARE(d.workFrame().at(3, 2), 0u);
    QVERIFY(control<QAction>(*m, "Paste2")->isEnabled());
    m->canvas().Paste2Click();
    m->canvas().SBPenClick();  // leaving the Select tool drops the pasted block at (0, 0)
    QCOMPARE(d.workFrame().at(0, 0), before.at(2, 1));
    // The block's far corner, old cell (4, 2), lands at (2, 1).
    QCOMPARE(d.workFrame().at(2, 1), before.at(4, 2));
    // The paste at the origin covers only 0..2 by 0..1, so the cut cell (3, 2) stays empty.
    QCOMPARE(d.workFrame().at(3, 2), 0u);
}

void SelectionTest::invertFlipsThePlanes() {
    // The expected values show how many bytes invert for each type. Type 3 inverts only the lowest
    // byte (0x78 becomes 0x87), type 4 also inverts the middle byte (0x34 becomes 0xCB), and type
    // 5 inverts all three (0x12 becomes 0xED).
    for (auto [type, want] : {std::pair{3, 0x123487u}, std::pair{4, 0x12CB87u}, std::pair{5, 0xEDCB87u}}) {
        auto m = editorWith(8, 4, type, 10);
        m->document().workFrame().at(1, 1) = 0x123478;
        m->canvas().SBSelClick();
        // By the same pixel-to-cell mapping as the other tests, this drag lifts just cell (1, 1).
        drag(*m, L, {10, 10}, {20, 20});
        m->canvas().InvertSelectionClick();
        // This press lands on cell (7, 3), away from the block, so it drops the inverted block
        // back in place.
        click(*m, L, {70, 30});
        QCOMPARE(m->document().workFrame().at(1, 1), want);
    }
}

void SelectionTest::draggedBlockWritesOnlyInsideTheSign() {
    // The offsets move the block far up and left, one cell's worth past the right edge, past the
    // bottom edge, and far beyond both edges.
    for (QPoint by : {QPoint(-300, -300), QPoint(75, 0), QPoint(0, 35), QPoint(20000, 20000)}) {
        auto m = editorWith(8, 4, 5, 10);
        Document& d = m->document();
        fillNoise(d);
        m->canvas().SBSelClick();
        drag(*m, L, {0, 0}, {80, 40});  // the whole sign
        // The handlers take positions on the overlay, and the move's distance sets the new
        // position.
        m->canvas().tempImageMouseDown(L, L, 5, 5);
        m->canvas().tempImageMouseMove(L, 5 + by.x(), 5 + by.y());
        m->canvas().tempImageMouseUp(L, 5 + by.x(), 5 + by.y());
        // The position is the floor of the pointer's cell, not truncation toward zero. For
        // example, -300 gives floor(-29.5) = -30, and 75 gives 8, one column past the sign.
        QCOMPARE(m->canvas().floating().x(), int(std::floor((5 + by.x()) / 10.0)));
        click(*m, L, {1, 1});
        // The message names the offset that failed.
        QVERIFY2(nothingOutsideSign(d), qPrintable(QStringLiteral("%1,%2").arg(by.x()).arg(by.y())));
    }
}

void SelectionTest::toolButtonsSettleWhatFloats() {
    ScriptedDialogsGuard dialogs;
    auto m = editorWith(24, 8, 5, 10);
    Document& d = m->document();
    fillNoise(d);
    const CellGrid before = d.workFrame();
    m->canvas().SBSelClick();
    drag(*m, L, {20, 10}, {50, 30});
    // The flag is cleared so the next assertion shows that dropping the block, not the earlier
    // noise, marks the document.
    d.modified = false;
    // Choosing the Line tool settles the floating block first, back where it was lifted.
    m->canvas().SBLineClick();
    QVERIFY(!m->canvas().floating().floats());
    QVERIFY(sameFrame(before, d.workFrame()));
    QVERIFY(d.modified);  // stored, so a frame change cannot lose the block
    // A text floating when another tool is chosen is placed.
    m->canvas().SBTextClick();
    d.editor.leftColor = 0x0000FF;
    d.editor.rightColor = 0;
    // The frame is cleared so that any set cell afterwards comes from the placed text.
    for (int x = 0; x < 24; ++x)
        for (int y = 0; y < 8; ++y) d.workFrame().at(x, y) = 0;
    // This queues the answer for the text dialog that the next press with the Text tool opens.
    dialogs->modal.push_back(textDialog(QStringLiteral("II")));
    click(*m, L, {0, 0});
    QVERIFY(m->canvas().floating().textFloats());
    // Switching tools while text floats stamps the text into the frame.
    m->canvas().SBSelClick();
    QVERIFY(!m->canvas().floating().floats());
    int set = 0;
    for (int x = 0; x < 24; ++x)
        for (int y = 0; y < 8; ++y) set += d.workFrame().at(x, y) != 0;
    QVERIFY(set > 0);
}

void SelectionTest::frameChangesDropTheBlockOnItsOwnFrame() {
    auto m = editorWith(8, 4, 5, 10);
    Document& d = m->document();
    // The cell is set on the work frame and then stored into frame 0, because stored frames are
    // what the assertions read.
    d.workFrame().at(1, 1) = 0x0000FF;
    d.storeWorkFrame();
    m->frames().SBInsertClick();  // frame 1, blank, becomes current
    QCOMPARE(d.frameCount(), 2);
    // Moving the frame scroll bar to 0 makes frame 0 the work frame again.
    control<QScrollBar>(*m, "ImageScroll")->setValue(0);
    m->canvas().SBSelClick();
    drag(*m, L, {10, 10}, {20, 20});  // lifts cell (1, 1) of frame 0
    QVERIFY(m->canvas().floating().selectionFloats());
    control<QScrollBar>(*m, "ImageScroll")->setValue(1);  // leaving frame 0 drops the block there
    QVERIFY(!m->canvas().floating().floats());
    // The assertions read raw frame bytes. These indexes, here 2 + plane * 32 + x * 4 + y on this
    // 8-by-4 sign, put 0x0000FF in plane 0.
    QCOMPARE(d.frame(0)[2 + 1 * 4 + 1], uint8_t(0xFF));
    QCOMPARE(d.frame(1)[2 + 1 * 4 + 1], uint8_t(0));
    // a frame operation settles first too: lift on frame 1, insert, the block stays on frame 1
    d.workFrame().at(2, 2) = 0x00FF00;
    d.storeWorkFrame();
    // The Select tool is still chosen, so this drag lifts cell (2, 2) of frame 1.
    drag(*m, L, {20, 20}, {30, 30});
    QVERIFY(m->canvas().floating().selectionFloats());
    m->frames().SBInsertClick();
    QVERIFY(!m->canvas().floating().floats());
    // The 0x00FF00 value sits in plane 1, hence the extra 32.
    QCOMPARE(d.frame(1)[2 + 32 + 2 * 4 + 2], uint8_t(0xFF));
    QCOMPARE(d.frame(2)[2 + 32 + 2 * 4 + 2], uint8_t(0));
}

// The document is replaced while a block floats. DocumentReplaced must discard the block, hide the
// overlay and return to the Pen tool.
void SelectionTest::aNewDocumentForgetsTheBlock() {
    auto m = editorWith(24, 8, 5, 10);
    fillNoise(m->document());
    m->canvas().SBSelClick();
    drag(*m, L, {20, 10}, {50, 30});
    m->document().createBlank(Geometry{24, 8, 5});
    const ColorTypePresets presets = colorTypePresets(5);
    m->DocumentReplaced(&presets);
    QVERIFY(!m->canvas().floating().floats());
    QVERIFY(!control<CanvasWidget>(*m, "tempImage")->isVisibleTo(control<CanvasWidget>(*m, "Image")));
    QVERIFY(control<QToolButton>(*m, "SBPen")->isChecked());
    // Row 1 is where the block was lifted; it stays empty, so the old block was not dropped into
    // the new document.
    for (int x = 0; x < 24; ++x) QCOMPARE(m->document().workFrame().at(x, 1), 0u);
}

void SelectionTest::textStampIsOredWhereItIsPlaced() {
    // The test runs once with a zero back colour and once with a non-zero one. The check below
    // holds the frame to background OR stamp either way.
    for (Color back : {0u, 0x010000u}) {
        ScriptedDialogsGuard dialogs;
        auto m = editorWith(40, 16, 5, 6);
        Document& d = m->document();
        // Every cell starts as 0x000100, so the OR with the stamp is visible in each placed cell.
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 16; ++y) d.workFrame().at(x, y) = 0x000100;
        d.editor.leftColor = 0x0000F0;
        d.editor.rightColor = back;
        m->canvas().SBTextClick();
        dialogs->modal.push_back(textDialog(QStringLiteral("H")));
        click(*m, L, {0, 0});
        QCOMPARE(dialogs->modalShown, QStringList{"FAddText"});
        QVERIFY(m->canvas().floating().textFloats());
        QVERIFY(control<CanvasWidget>(*m, "tempImage")->isVisibleTo(control<CanvasWidget>(*m, "Image")));
        // The stamp is captured while it floats, so its cells can be compared after placing.
        const CellGrid stamp = d.floatingSelection();
        const int w = m->canvas().floating().width(), h = m->canvas().floating().height();
        // Drag it three cells right and one down, then press elsewhere to place it.
        m->canvas().tempImageMouseDown(L, L, 1, 1);
        m->canvas().tempImageMouseMove(L, 1 + 18, 1 + 6);
        m->canvas().tempImageMouseUp(L, 1 + 18, 1 + 6);
        // This press falls off the moved overlay, so it places the text.
        click(*m, L, {200, 80});
        QVERIFY(!m->canvas().floating().floats());
        // After a placement, the next press with the Text tool asks for new text.
        QVERIFY(m->canvas().textAskNext());
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) QCOMPARE(d.workFrame().at(3 + x, 1 + y), 0x000100u | stamp.at(x, y));
        // Column 2 lies just left of the placed stamp, so it keeps the fill.
        QCOMPARE(d.workFrame().at(2, 1), 0x000100u);
        QVERIFY(d.modified);
    }
}

void SelectionTest::textAtColumn300OfAWideSign() {
    ScriptedDialogsGuard dialogs;
    // The sign is 384 columns wide at zoom 2, so column 300 is 600 pixels in.
    auto m = editorWith(384, 16, 5, 2);
    Document& d = m->document();
    d.editor.leftColor = 0x0000FF;
    m->canvas().SBTextClick();
    dialogs->modal.push_back(textDialog(QStringLiteral("WWWWWWWWWWWWWW")));
    click(*m, L, {0, 0});
    QVERIFY(m->canvas().floating().textFloats());
    QVERIFY(m->canvas().floating().width() > 84);  // runs past the sign's right edge from column 300
    m->canvas().tempImageMouseDown(L, L, 0, 0);
    // At zoom 2, 600 pixels move the text 300 cells right.
    m->canvas().tempImageMouseMove(L, 600, 0);
    m->canvas().tempImageMouseUp(L, 600, 0);
    // The block now starts at pixel 600, so a press at the origin is off it and places the text.
    click(*m, L, {0, 0});
    int beyond255 = 0;
    // The count covers columns 300..383, all above 255. The text must reach there, and its part
    // past column 383 must be clipped.
    for (int x = 300; x < 384; ++x)
        for (int y = 0; y < 16; ++y) beyond255 += d.workFrame().at(x, y) != 0;
    QVERIFY(beyond255 > 0);
    QVERIFY(nothingOutsideSign(d));
}

void SelectionTest::emptyOrCancelledTextFloatsNothing() {
    ScriptedDialogsGuard dialogs;
    auto m = editorWith(24, 8, 5, 10);
    m->canvas().SBTextClick();
    dialogs->modal.push_back(textDialog(QString()));
    // An accepted empty text floats nothing and leaves the tool waiting rather than asking at
    // once.
    click(*m, L, {0, 0});
    QVERIFY(!m->canvas().floating().floats());
    QVERIFY(!m->canvas().textAskNext());
    click(*m, L, {0, 0});  // the next press places nothing and asks again after
    QVERIFY(m->canvas().textAskNext());
    dialogs->modal.push_back(textDialog(QStringLiteral("A"), false));
    click(*m, L, {0, 0});
    QVERIFY(!m->canvas().floating().floats());
    // Only two dialogs open over three presses, because the middle press asked nothing.
    QCOMPARE(dialogs->modalShown.size(), 2);
    // Row 3 stays empty, so neither the empty text nor the cancelled one wrote anything.
    for (int x = 0; x < 24; ++x) QCOMPARE(m->document().workFrame().at(x, 3), 0u);
}

void SelectionTest::textDialogStartsValidAndSearches() {
    ScriptedDialogsGuard dialogs;
    auto m = editorWith(48, 16, 5, 10);
    // The dialog is checked directly, before any opening, for its starting state.
    TFAddText* f = m->forms().FAddText;
    QCOMPARE(f->windowTitle(), QStringLiteral("Add Text"));
    QVERIFY(!f->EFontName->text().isEmpty());
    QVERIFY(!f->FontName->findItems(f->EFontName->text(), Qt::MatchExactly).isEmpty());
    QCOMPARE(f->EFontstyle->text(), QStringLiteral("Regular"));
    QCOMPARE(f->EFontSize->text(), QStringLiteral("8"));
    QCOMPARE(f->fontsize->count(), 16);
    QCOMPARE(f->fontsize->item(15)->text(), QStringLiteral("72"));
    f->Edit->setText(QStringLiteral("Go"));
    // The preview panel shows the typed text, or a sample string when the edit is empty.
    QCOMPARE(f->Panel->text(), QStringLiteral("Go"));
    f->Edit->setText(QString());
    QCOMPARE(f->Panel->text(), QStringLiteral("AaBaYyZz"));

    // Typing a prefix of a style selects nothing; the whole name selects it in its own spelling.
    f->EFontstyle->setText(QStringLiteral("bo"));
    f->EFontstyleChange();
    QCOMPARE(f->Fontstyle->currentRow(), -1);
    f->EFontstyle->setText(QStringLiteral("bold"));
    f->EFontstyleChange();
    // The full name, typed in lower case, matches list row 2, and the edit is rewritten in the
    // list's spelling.
    QCOMPARE(f->Fontstyle->currentRow(), 2);
    QCOMPARE(f->EFontstyle->text(), QStringLiteral("Bold"));
    // Down in the size edit walks the list and applies it.
    QTest::keyClick(f->EFontSize, Qt::Key_Down);
    QCOMPARE(f->EFontSize->text(), QStringLiteral("9"));
    // Two presses of Up from 9 end at 8, not below it.
    QTest::keyClick(f->EFontSize, Qt::Key_Up);
    QTest::keyClick(f->EFontSize, Qt::Key_Up);
    QCOMPARE(f->EFontSize->text(), QStringLiteral("8"));
    // The offsets start at 0 on every opening and move the text by whole pixels.
    f->SBRightClick();
    QPoint atOpen(-1, -1), afterMoves;
    dialogs->modal.push_back([&](QDialog*) {
        atOpen = {f->TextOffsetX, f->TextOffsetY};
        f->SBRight5Click();
        f->SBDownClick();
        afterMoves = {f->TextOffsetX, f->TextOffsetY};
        return int(QDialog::Rejected);
    });
    // The queued handler runs inside showModal and cancels, so the moves are only recorded.
    f->showModal();
    QCOMPARE(atOpen, QPoint(0, 0));
    QCOMPARE(afterMoves, QPoint(5, 1));
    QCOMPARE(dialogs->errors.size(), 0);
}

void SelectionTest::textDialogSizeError() {
    ScriptedDialogsGuard dialogs;
    auto m = editorWith(48, 16, 5, 10);
    TFAddText* f = m->forms().FAddText;
    f->EFontSize->setText(QStringLiteral("1x"));
    // A size that does not parse makes ApplyTextFont fail and report the exact message below.
    QVERIFY(!f->ApplyTextFont());
    QCOMPARE(dialogs->errors, QStringList{"'1x' is not a valid integer value"});
}

void SelectionTest::loadPicture() {
    QTemporaryDir dir;
    const QString bmp = dir.filePath("two.bmp");
    {
        // The block closes the file before the editor reads it.
        QFile f(bmp);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(kBmp2x2), sizeof kBmp2x2);
    }
    const QString bad = dir.filePath("bad.bmp");
    {
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no picture here");
    }
    ScriptedDialogsGuard dialogs;
    auto m = editorWith(4, 4, 2, 10);  // RGB on/off: every channel full or empty
    Document& d = m->document();
    // Cell (3, 3) lies outside the 2-by-2 picture; it is set so the load can be seen to clear it.
    d.workFrame().at(3, 3) = 0xFF;
    // The scripted file dialog answers with the queued path.
    dialogs->files.push_back(bmp);
    m->canvas().SBPicClick();
    QCOMPARE(d.workFrame().at(0, 0), 0xFFu);
    QCOMPARE(d.workFrame().at(1, 1), 0xFFFFFFu);
    QCOMPARE(d.workFrame().at(0, 1), 0xFF0000u);  // pure blue keeps its lowest bit
    QCOMPARE(d.workFrame().at(3, 3), 0u);
    QVERIFY(d.modified);
    // With stretching on, the 2-by-2 picture fills the 4-by-4 sign.
    control<QCheckBox>(*m, "CBStrech")->setChecked(true);
    dialogs->files.push_back(bmp);
    m->canvas().SBPicClick();
    QCOMPARE(d.workFrame().at(3, 3), 0xFFFFFFu);
    // The top-right cell takes the picture's green.
    QCOMPARE(d.workFrame().at(3, 0), 0xFF00u);
    QCOMPARE(d.frame(0)[2 + 2 * 16 + 0 * 4 + 3], 0xFF);  // the blue plane of cell (0, 3) is stored full

    // A file that cannot be read ends with the reader's error and leaves the frame alone.
    const CellGrid before = d.workFrame();
    dialogs->files.push_back(bad);
    m->canvas().SBPicClick();
    // Exactly one error is reported, and the frame is compared to show that nothing else changed.
    QCOMPARE(dialogs->errors.size(), 1);
    QVERIFY(sameFrame(before, d.workFrame()));
    // Cancelled: nothing.
    dialogs->files.push_back(QString());
    m->canvas().SBPicClick();
    QVERIFY(sameFrame(before, d.workFrame()));
}

void SelectionTest::screenshots() {
    ScriptedDialogsGuard dialogs;
    // The window is shown so that the saved images contain drawn widgets.
    auto m = editorWith(96, 16, 5, 8);
    m->show();
    m->document().editor.leftColor = 0x00FFFF;
    m->canvas().SBTextClick();
    dialogs->modal.push_back([&](QDialog* d) {
        auto* f = static_cast<TFAddText*>(d);
        f->Edit->setText(QStringLiteral("Glow 42"));
        f->SBRightClick();
        // The screenshot is taken while the dialog is still open, before OK.
        glow::testing::saveScreenshot(f, "add-text");
        f->OKBtn->click();
        return f->result();
    });
    click(*m, Qt::LeftButton, {0, 0});
    m->canvas().tempImageMouseDown(L, L, 1, 1);
    // At zoom 8 this moves the text ten cells right and one down.
    m->canvas().tempImageMouseMove(L, 1 + 8 * 10, 1 + 8 * 1);
    // The text is not placed afterwards, so the window screenshot shows it still floating.
    m->canvas().tempImageMouseUp(L, 0, 0);
    glow::testing::saveScreenshot(m.get(), "main-text");
}

// The class is declared in this .cpp file, so the moc output included below supplies its Q_OBJECT
// code.
QTEST_MAIN(SelectionTest)
#include "Selection_test.moc"
