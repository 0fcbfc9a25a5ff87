// The editing canvas and its drawing tools, driven through the main window's handlers.
#include <QtTest>

#include "core/effects/ColorPresets.h"
#include "ui/app/TMainForm.h"
#include "ui/common/CanvasWidget.h"
#include "ui/common/ColorPanel.h"
#include "ui/common/ColorSelect.h"
#include "ui/editor/EditorFixture.h"
#include "ui/support/Controls.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::colorPanel;
using glow::testing::control;
using glow::testing::drag;
using glow::testing::editorWith;
using glow::testing::nothingOutsideSign;
using glow::testing::ScriptedDialogsGuard;

namespace {
constexpr Qt::MouseButton L = Qt::LeftButton;
constexpr Qt::MouseButton R = Qt::RightButton;

// The set cells of the sign as text rows, 'X' for a non-zero cell.
QStringList cells(const Document& d, int w, int h) {
    QStringList rows;
    for (int y = 0; y < h; ++y) {
        QString r;
        // Any non-zero colour counts as set, whatever its value.
        for (int x = 0; x < w; ++x) r += d.workFrame().at(x, y) ? 'X' : '.';
        rows << r;
    }
    return rows;
}

// Whether frame 0 in the store holds cell (x, y) of the red plane as non-zero.
bool storedRed(const Document& d, int x, int y) { return d.frame(0)[2 + x * d.height() + y] != 0; }
}  // namespace

class CanvasTest : public QObject {
    Q_OBJECT
  private slots:
    void renderShowsTheFrameWithItsGrid();
    void largeSignAtZoomOneShowsItsCells();
    void zoomButtonsKeepTwoToFifteen();
    void lineFromCornerToCorner();
    void lineReleasedAtItsStartDrawsNothingButStores();
    void rectanglesOutlinedFilledAndOneCellWide();
    void penPaintsOnlyItsCell();
    void rightButtonDrawsTheRightColour();
    void strayReleasesAndOtherButtonsChangeNothing();
    void dragsEndingOutsideWriteOnlyInsideTheSign_data();
    void dragsEndingOutsideWriteOnlyInsideTheSign();
    void pointerPastTheEdgeKeepsTheShape_data();
    void pointerPastTheEdgeKeepsTheShape();
    void rubberBandShowsWhileDraggingOnly();
    void realMouseEventsReachTheHandlers();
    void statusShowsThePointerCell();
    void colourPanelsAndSelector();
    void screenshot();
};

void CanvasTest::renderShowsTheFrameWithItsGrid() {
    // An 8 x 4 sign at zoom 3 gives a 24 x 12 picture.
    auto m = editorWith(8, 4, 5, 3);
    // The low byte of a Color is red, so 0x0000FF shows as qRgb(255, 0, 0) below.
    m->document().workFrame().at(0, 0) = 0x0000FF;
    m->RenderWorkFrame();
    const QImage& pic = control<CanvasWidget>(*m, "Image")->picture();
    QCOMPARE(pic.size(), QSize(24, 12));
    QCOMPARE(control<CanvasWidget>(*m, "Image")->size(), QSize(24, 12));
    // Pixel (0, 0) lies on cell (0, 0)'s grey grid line; pixel (1, 1), inside the cell, shows the
    // cell's colour.
    QCOMPARE(pic.pixel(0, 0), qRgb(64, 64, 64));
    QCOMPARE(pic.pixel(1, 1), qRgb(255, 0, 0));
    QCOMPARE(pic.pixel(23, 11), qRgb(0, 0, 0));  // no closing line
}

// New on a 384 x 128 sign starts at zoom 1: cells that small are drawn without grid, so a
// lit frame shows lit, and the grid is back from zoom 3.
void CanvasTest::largeSignAtZoomOneShowsItsCells() {
    auto m = editorWith(384, 128, 5, 1);
    // BAllOn lights every cell with one colour, read back here from cell (0, 0).
    control<QAbstractButton>(*m, "BAllOn")->click();
    const Color lit = m->document().workFrame().at(0, 0);
    QVERIFY(lit != 0);
    const QImage& pic = control<CanvasWidget>(*m, "Image")->picture();
    QCOMPARE(pic.size(), QSize(384, 128));
    const QRgb shown = QColor(redOf(lit), greenOf(lit), blueOf(lit)).rgb();
    int litPixels = 0;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) litPixels += pic.pixel(x, y) == shown;
    // All 384 * 128 pixels show the lit colour, so zoom 1 draws no grid line at all.
    QCOMPARE(litPixels, 384 * 128);
    m->show();
    glow::testing::saveScreenshot(m.get(), "main-384x128-zoom1");
    m->canvas().SBZoominClick();
    // At zoom 2 the grid is still off: both (1, 1) and (2, 0), which would lie on the grid, are
    // lit.
    QCOMPARE(control<CanvasWidget>(*m, "Image")->picture().pixel(1, 1), shown);
    QCOMPARE(control<CanvasWidget>(*m, "Image")->picture().pixel(2, 0), shown);
    m->canvas().SBZoominClick();
    // At zoom 3 pixel (0, 0) is grey grid again.
    QCOMPARE(control<CanvasWidget>(*m, "Image")->picture().pixel(0, 0), qRgb(64, 64, 64));
    QCOMPARE(control<CanvasWidget>(*m, "Image")->picture().pixel(1, 1), shown);
}

void CanvasTest::zoomButtonsKeepTwoToFifteen() {
    auto m = editorWith(8, 4, 5, 2);
    // Zooming out from 2 stays at 2.
    m->canvas().SBZoomOutClick();
    QCOMPARE(m->document().editor.zoom, 2);
    m->canvas().SBZoominClick();
    QCOMPARE(m->document().editor.zoom, 3);
    QCOMPARE(control<CanvasWidget>(*m, "Image")->picture().size(), QSize(24, 12));
    // Set straight to the top: zooming in from 15 stays at 15.
    m->document().editor.zoom = 15;
    m->canvas().SBZoominClick();
    QCOMPARE(m->document().editor.zoom, 15);
    m->canvas().SBZoomOutClick();
    QCOMPARE(m->document().editor.zoom, 14);
    // 8 * 14 by 4 * 14 gives 112 x 56.
    QCOMPARE(control<CanvasWidget>(*m, "Image")->size(), QSize(8 * 14, 4 * 14));
}

void CanvasTest::lineFromCornerToCorner() {
    const int z = 7;
    auto m = editorWith(8, 4, 5, z);
    m->canvas().SBLineClick();
    // 5 * 7 + 3 = 38 and 2 * 7 + 1 = 15 both fall in cell (5, 2) at zoom 7.
    drag(*m, L, {0, 0}, {5 * z + 3, 2 * z + 1});  // released inside the corner's cell: snapped down
    // The line lights (0,0), (1,0), (2,1), (3,1) and (4,1); cell (5, 2) stays dark.
    QCOMPARE(cells(m->document(), 8, 4), (QStringList{"XX......", "..XXX...", "........", "........"}));
    QVERIFY(m->document().modified);
    // The drawn cell reaches the stored frame, not only the work frame.
    QVERIFY(storedRed(m->document(), 4, 1));
    // Backwards: the same end cells, drawn from the other end.
    auto n = editorWith(8, 4, 5, z);
    n->canvas().SBLineClick();
    drag(*n, L, {5 * z, 2 * z}, {0, 0});
    // Drawn from (5, 2), the middle step falls in row 0 instead, and (5, 2) still stays dark.
    QCOMPARE(cells(n->document(), 8, 4), (QStringList{"XXX.....", "...XX...", "........", "........"}));
}

void CanvasTest::lineReleasedAtItsStartDrawsNothingButStores() {
    auto m = editorWith(8, 4, 5, 10);
    m->canvas().SBLineClick();
    // At zoom 10, both the press at (30, 20) and the release at (35, 29) fall in cell (3, 2).
    drag(*m, L, {30, 20}, {35, 29});
    QCOMPARE(cells(m->document(), 8, 4).join(""), QString(32, '.'));
    QVERIFY(m->document().modified);
}

void CanvasTest::rectanglesOutlinedFilledAndOneCellWide() {
    const int z = 10;
    auto m = editorWith(6, 4, 5, z);
    m->canvas().SBRectClick();
    // Cells (4, 4) to (0, 0): the outline covers columns 0 to 3 and rows 0 to 3, leaving out the
    // larger corner's own column and row.
    drag(*m, L, {40, 40}, {0, 0});
    QCOMPARE(cells(m->document(), 6, 4), (QStringList{"XXXX..", "X..X..", "X..X..", "XXXX.."}));
    auto f = editorWith(6, 4, 5, z);
    f->canvas().SBFillrectClick();
    // Cells (1, 1) to (4, 3): the fill covers columns 1 to 3 and rows 1 to 2, again stopping
    // before the larger corner.
    drag(*f, L, {10, 10}, {40, 30});
    QCOMPARE(cells(f->document(), 6, 4), (QStringList{"......", ".XXX..", ".XXX..", "......"}));
    // One cell wide: that column; corners in one column of corners: nothing.
    auto c = editorWith(6, 4, 5, z);
    c->canvas().SBRectClick();
    // Cells (2, 0) to (3, 4) are one column wide, so only column 2 is drawn, over rows 0 to 3.
    drag(*c, L, {20, 0}, {30, 40});
    // Cells (5, 0) to (5, 4) have zero width and draw nothing.
    drag(*c, L, {50, 0}, {50, 40});
    QCOMPARE(cells(c->document(), 6, 4), (QStringList{"..X...", "..X...", "..X...", "..X..."}));
}

void CanvasTest::penPaintsOnlyItsCell() {
    auto m = editorWith(6, 4, 5, 10);
    m->canvas().SBPenClick();
    QImage before = control<CanvasWidget>(*m, "Image")->picture().copy();
    // The press at (25, 15) is cell (2, 1), which gets the left colour 255, shown as red.
    m->canvas().ImageMouseDown(L, L, 25, 15);
    QCOMPARE(m->document().workFrame().at(2, 1), 255u);
    const QImage& pic = control<CanvasWidget>(*m, "Image")->picture();
    QCOMPARE(pic.pixel(25, 15), qRgb(255, 0, 0));
    // Pixel (20, 15) is on that cell's grey grid line.
    QCOMPARE(pic.pixel(20, 15), qRgb(64, 64, 64));
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            if (x < 20 || x >= 30 || y < 10 || y >= 20) QCOMPARE(pic.pixel(x, y), before.pixel(x, y));
    // A jump straight to cell (4, 3) paints only that cell; cell (3, 2), between the two, stays
    // dark.
    m->canvas().ImageMouseMove(L, 45, 35);
    m->canvas().ImageMouseUp(L, 45, 35);
    QCOMPARE(cells(m->document(), 6, 4), (QStringList{"......", "..X...", "......", "....X."}));
    QVERIFY(storedRed(m->document(), 4, 3));
}

void CanvasTest::rightButtonDrawsTheRightColour() {
    auto m = editorWith(6, 4, 5, 10);
    m->document().editor.rightColor = 0x00FF00;
    m->canvas().SBPenClick();
    // The pressed button is the right one, with the left also held, so the right colour is used.
    m->canvas().ImageMouseDown(R, R | L, 5, 5);
    m->canvas().ImageMouseUp(R, 5, 5);
    QCOMPARE(m->document().workFrame().at(0, 0), 0x00FF00u);
}

void CanvasTest::strayReleasesAndOtherButtonsChangeNothing() {
    auto m = editorWith(6, 4, 5, 10);
    m->canvas().SBPenClick();
    // A release with no press first.
    m->canvas().ImageMouseUp(L, 5, 5);
    QVERIFY(!m->document().modified);
    // A middle-button press and release do nothing either.
    m->canvas().ImageMouseDown(Qt::MiddleButton, Qt::MiddleButton, 5, 5);
    m->canvas().ImageMouseUp(Qt::MiddleButton, 5, 5);
    QVERIFY(!m->document().modified);
    QCOMPARE(m->document().workFrame().at(0, 0), 0u);
    // Before any document exists the canvas does nothing at all.
    auto empty = ProjectMainBlock(glow::testing::kEditorStore);
    empty->canvas().ImageMouseDown(L, L, 5, 5);
    empty->canvas().ImageMouseUp(L, 5, 5);
    QVERIFY(!empty->document().modified);
}

void CanvasTest::dragsEndingOutsideWriteOnlyInsideTheSign_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    // Points far above and left, far right, far below, past the canvas, and left and below. Each
    // one is used as the end and as the start of a drag that also touches (37, 22), cell (2, 1) at
    // zoom 15.
    const QPoint far[] = {{-50, -70}, {10000, 30}, {30, 20000}, {1024 * 15 + 99, 1024 * 15 + 99}, {-5, 5000}};
    const char* names[] = {"line", "rect", "fill", "pen", "select"};
    const int tools[] = {ToolLine, ToolRect, ToolFillRect, ToolPen, ToolSelect};
    // 5 tools, 5 points and 2 directions give 50 rows.
    for (int t = 0; t < 5; ++t)
        for (const QPoint& p : far) {
            QTest::addRow("%s to %d,%d", names[t], p.x(), p.y()) << tools[t] << QPoint(37, 22) << p;
            QTest::addRow("%s from %d,%d", names[t], p.x(), p.y()) << tools[t] << p << QPoint(37, 22);
        }
}

// The pointer is snapped down to its cell and never clamped to the canvas; only the cells are
// clipped to the sign. A 6 x 4 sign at zoom 10 (canvas 60 x 40).
void CanvasTest::pointerPastTheEdgeKeepsTheShape_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<QList<QPoint>>("path");  // press, moves, release
    QTest::addColumn<QStringList>("want");
    // (10, 0) to (95, 40) gives cells (1, 0) to (9, 4). The right edge would be column 8, off the
    // sign, so only the top, left and bottom edges show.
    QTest::newRow("rectangle past the right edge stays open on the right")
        << int(ToolRect) << QList<QPoint>{{10, 0}, {95, 40}}
        << QStringList{".XXXXX", ".X....", ".X....", ".XXXXX"};
    // -25 / 10 snaps down to -3, giving cells (5, 0) to (-3, 4). The right edge is column 4, and
    // the left edge at -3 is clipped away.
    QTest::newRow("rectangle past the left edge stays open on the left")
        << int(ToolRect) << QList<QPoint>{{50, 0}, {-25, 40}}
        << QStringList{"XXXXX.", "....X.", "....X.", "XXXXX."};
    // Cells (0, 3) to (4, -2) put the bottom edge in row 2 and the top edge at row -2, off the
    // sign.
    QTest::newRow("rectangle past the top edge stays open at the top")
        << int(ToolRect) << QList<QPoint>{{0, 30}, {40, -15}}
        << QStringList{"X..X..", "X..X..", "XXXX..", "......"};
    // Cells (0, 1) to (4, 7) put the top edge in row 1 and the bottom edge at row 6, which is
    // clipped.
    QTest::newRow("rectangle past the bottom edge stays open at the bottom")
        << int(ToolRect) << QList<QPoint>{{0, 10}, {40, 75}}
        << QStringList{"......", "XXXX..", "X..X..", "X..X.."};
    // Cells (0, 0) to (9, 9) give slope 1; the four diagonal cells on the sign stay lit.
    QTest::newRow("line past the bottom right keeps its slope")
        << int(ToolLine) << QList<QPoint>{{0, 0}, {95, 95}}
        << QStringList{"X.....", ".X....", "..X...", "...X.."};
    // Cells (5, 3) to (-3, -5) give slope 1 again: (4, 2), (3, 1) and (2, 0) are lit, and (5, 3)
    // itself stays dark.
    QTest::newRow("line past the top left keeps its slope")
        << int(ToolLine) << QList<QPoint>{{55, 35}, {-25, -45}}
        << QStringList{"..X...", "...X..", "....X.", "......"};
    // Only the press at cell (3, 1) is on the canvas; every later point lies off it.
    QTest::newRow("pen off the canvas paints nothing")
        << int(ToolPen) << QList<QPoint>{{35, 15}, {-3, 15}, {-3, -3}, {35, -3}, {65, 15}, {35, 45}, {35, -3}}
        << QStringList{"......", "...X..", "......", "......"};
}

void CanvasTest::pointerPastTheEdgeKeepsTheShape() {
    QFETCH(int, tool);
    QFETCH(QList<QPoint>, path);
    QFETCH(QStringList, want);
    auto m = editorWith(6, 4, 5, 10);
    if (tool == ToolRect) m->canvas().SBRectClick();
    if (tool == ToolLine) m->canvas().SBLineClick();
    if (tool == ToolPen) m->canvas().SBPenClick();
    // The handlers are called directly with the row's press, moves and release.
    m->canvas().ImageMouseDown(L, L, path.first().x(), path.first().y());
    for (const QPoint& p : path.mid(1)) m->canvas().ImageMouseMove(L, p.x(), p.y());
    m->canvas().ImageMouseUp(L, path.last().x(), path.last().y());
    QCOMPARE(cells(m->document(), 6, 4), want);
    // Whatever the shape, no byte outside the sign's cells was written.
    QVERIFY(nothingOutsideSign(m->document()));
    // The readout names the sign's own cell nearest to the pointer.
    QCOMPARE(m->statusText(2), QStringLiteral("(%1, %2)")
                                   .arg(std::clamp(path.last().x() / 10, 0, 5))
                                   .arg(std::clamp(path.last().y() / 10, 0, 3)));
}

void CanvasTest::dragsEndingOutsideWriteOnlyInsideTheSign() {
    QFETCH(int, tool);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    auto m = editorWith(7, 5, 5, 15);
    Document& d = m->document();
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y) d.workFrame().at(x, y) = 0x010101;
    switch (tool) {
        case ToolLine:
            m->canvas().SBLineClick();
            break;
        case ToolRect:
            m->canvas().SBRectClick();
            break;
        case ToolFillRect:
            m->canvas().SBFillrectClick();
            break;
        case ToolPen:
            m->canvas().SBPenClick();
            break;
        default:
            m->canvas().SBSelClick();
            break;
    }
    drag(*m, L, from, to);
    // Only a Select drag that left a floating block gets this extra step.
    if (tool == ToolSelect && m->canvas().floating().floats()) {
        // Drag the lifted block far off the sign and drop it there.
        m->canvas().tempImageMouseDown(L, L, 1, 1);
        // The block is moved 90 and 60 pixels, six cells right and four down at zoom 15.
        m->canvas().tempImageMouseMove(L, 1 + 15 * 6, 1 + 15 * 4);
        m->canvas().tempImageMouseUp(L, 0, 0);
        // A click on the canvas drops the block where it now lies.
        m->canvas().ImageMouseDown(L, L, 0, 0);
        m->canvas().ImageMouseUp(L, 0, 0);
    }
    QVERIFY(nothingOutsideSign(d));
    // Every drag marks the document modified, even one that ends far off the sign.
    QVERIFY(d.modified);
}

void CanvasTest::rubberBandShowsWhileDraggingOnly() {
    auto m = editorWith(6, 4, 5, 10);
    m->canvas().SBRectClick();
    m->canvas().ImageMouseDown(L, L, 10, 10);
    // At zoom 10, (44, 33) snaps down to (40, 30), the corner of cell (4, 3).
    m->canvas().ImageMouseMove(L, 44, 33);
    QCOMPARE(control<CanvasWidget>(*m, "Image")->rubberBand(), CanvasWidget::Band::Rect);
    QCOMPARE(m->canvas().dragNow(), QPoint(40, 30));
    QCOMPARE(m->document().workFrame().at(1, 1), 0u);  // the band is never in the frame
    m->canvas().ImageMouseUp(L, 44, 33);
    // Releasing removes the band; the line tool then shows a line band instead.
    QCOMPARE(control<CanvasWidget>(*m, "Image")->rubberBand(), CanvasWidget::Band::None);
    m->canvas().SBLineClick();
    m->canvas().ImageMouseDown(L, L, 10, 10);
    m->canvas().ImageMouseMove(L, 44, 33);
    QCOMPARE(control<CanvasWidget>(*m, "Image")->rubberBand(), CanvasWidget::Band::Line);
    m->canvas().ImageMouseUp(L, 44, 33);
}

void CanvasTest::realMouseEventsReachTheHandlers() {
    auto m = editorWith(6, 4, 5, 10);
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m.get()));
    m->canvas().SBPenClick();
    // Real events on the canvas widget: (15, 15) is cell (1, 1) at zoom 10.
    QTest::mousePress(control<CanvasWidget>(*m, "Image"), L, {}, QPoint(15, 15));
    QTest::mouseRelease(control<CanvasWidget>(*m, "Image"), L, {}, QPoint(15, 15));
    QCOMPARE(m->document().workFrame().at(1, 1), 255u);
    QVERIFY(storedRed(m->document(), 1, 1));
    // A release over the scroll box outside the canvas, with no press, stores nothing.
    m->document().modified = false;
    QWidget* viewport = control<QScrollArea>(*m, "ScrollBox")->viewport();
    // Near the viewport's bottom right corner, beyond the 60 x 40 canvas.
    QTest::mouseRelease(viewport, L, {}, QPoint(viewport->width() - 2, viewport->height() - 2));
    QVERIFY(!m->document().modified);
}

void CanvasTest::statusShowsThePointerCell() {
    auto m = editorWith(20, 8, 5, 10);
    m->canvas().ImageMouseMove(Qt::NoButton, 37, 12);
    // At zoom 10, (37, 12) is cell (3, 1).
    QCOMPARE(m->statusText(2), QStringLiteral("(3, 1)"));
    m->canvas().ImageMouseMove(Qt::NoButton, 5000, -3);
    // A pointer off the sign is clamped: x to the last column, 19, and y to 0.
    QCOMPARE(m->statusText(2), QStringLiteral("(19, 0)"));
}

void CanvasTest::colourPanelsAndSelector() {
    ScriptedDialogsGuard dialogs;
    auto m = editorWith(6, 4, 2, 10);
    ColorPanel* white = colorPanel(*m, 7);
    // A left press on panel 2 sets the left colour and the PCLeft swatch.
    m->canvas().ColorPanelMouseDown(2, L);
    QCOMPARE(m->document().editor.leftColor, colorPanel(*m, 2)->color());
    QCOMPARE(control<ColorPanel>(*m, "PCLeft")->color(), colorPanel(*m, 2)->color());
    // A right press on panel 3 sets the right colour and PCRight.
    m->canvas().ColorPanelMouseDown(3, R);
    QCOMPARE(m->document().editor.rightColor, colorPanel(*m, 3)->color());
    QCOMPARE(control<ColorPanel>(*m, "PCRight")->color(), colorPanel(*m, 3)->color());

    // The scripted answer for the next colour dialog.
    dialogs->colors.push_back(QColor(255, 255, 255));
    m->canvas().ColorPanelDblClick(7);
    // The chosen white comes back as 0xFEFFFF, alike in panel 7, the left colour and PCLeft.
    QCOMPARE(white->color(), 0xFEFFFFu);
    QCOMPARE(m->document().editor.leftColor, 0xFEFFFFu);
    QCOMPARE(control<ColorPanel>(*m, "PCLeft")->color(), 0xFEFFFFu);
    // Cancelled: the panel's own colour, snapped, becomes the left colour.
    dialogs->colors.push_back(QColor());
    m->canvas().ColorPanelDblClick(1);
    QCOMPARE(m->document().editor.leftColor, snapColor(2, colorPanel(*m, 1)->color()));

    dialogs->colors.push_back(QColor(200, 100, 30));
    // The selector takes the next scripted colour, (200, 100, 30). It stores 0x0000FF in the
    // selector, panel 1, the left colour and PCLeft.
    control<ColorSelect>(*m, "sColorSelect")->click();
    QCOMPARE(control<ColorSelect>(*m, "sColorSelect")->color(), 0x0000FFu);
    QCOMPARE(colorPanel(*m, 1)->color(), 0x0000FFu);
    QCOMPARE(m->document().editor.leftColor, 0x0000FFu);
    QCOMPARE(control<ColorPanel>(*m, "PCLeft")->color(), 0x0000FFu);
}

void CanvasTest::screenshot() {
    // A 48 x 16 sign at zoom 12.
    auto m = editorWith(48, 16, 5, 12);
    Document& d = m->document();
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m.get()));
    d.editor.leftColor = 0x00C0FF;
    m->canvas().SBFillrectClick();
    // Fills cells (1, 1) to (12, 9).
    drag(*m, L, {12, 12}, {12 * 12, 12 * 9});
    d.editor.leftColor = 0xFF8000;
    m->canvas().SBLineClick();
    // A line from cell (0, 15) to (47, 0), across the whole sign.
    drag(*m, L, {0, 15 * 12}, {47 * 12, 0});
    d.editor.leftColor = 0x00FF00;
    m->canvas().SBRectClick();
    drag(*m, L, {20 * 12, 3 * 12}, {40 * 12, 14 * 12});
    m->canvas().SBSelClick();
    // Selects cells (30, 6) to (36, 11), which are then floating.
    drag(*m, L, {30 * 12, 6 * 12}, {36 * 12, 11 * 12});
    m->canvas().tempImageMouseDown(L, L, 2, 2);
    // Drags the floating block 24 and 36 pixels, two cells right and three down.
    m->canvas().tempImageMouseMove(L, 2 + 24, 2 + 36);
    m->canvas().tempImageMouseUp(L, 0, 0);
    // A right-button drag of the Select tool keeps the block floating and shows the band.
    m->canvas().ImageMouseDown(R, R, 2 * 12, 2 * 12);
    m->canvas().ImageMouseMove(R, 12 * 12 + 5, 12 * 12 + 5);
    QVERIFY(control<CanvasWidget>(*m, "tempImage")->isVisible());
    // The block's origin (30, 6) plus (2, 3) is cell (32, 9), at pixels (384, 108).
    QCOMPARE(control<CanvasWidget>(*m, "tempImage")->pos(), QPoint(32 * 12, 9 * 12));
    glow::testing::saveScreenshot(m.get(), "main-canvas");
    m->canvas().ImageMouseUp(R, 12 * 12 + 5, 12 * 12 + 5);
    // Releasing the right button opens the Pclb menu; it is hidden so it does not stay open.
    QVERIFY(control<QMenu>(*m, "Pclb")->isVisible());
    control<QMenu>(*m, "Pclb")->hide();
}

QTEST_MAIN(CanvasTest)
#include "Canvas_test.moc"
