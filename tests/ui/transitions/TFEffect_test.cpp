// The custom transition dialog: what it shows, its editor on the dialog's own cells, the two
// previews, and OK writing the run (once, with the room checked first) before the main window
// refreshes and moves on.
#include "ui/transitions/TFEffect.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#include "core/document/FrameOps.h"
#include "core/effects/ColorPresets.h"
#include "core/effects/FrameCodec.h"
#include "core/transitions/CustomTransition.h"
#include "platform/PictureIO.h"
#include "ui/app/TMainForm.h"
#include "ui/common/CanvasWidget.h"
#include "ui/common/ColorPanel.h"
#include "ui/common/ColorSelect.h"
#include "ui/common/DialogColorPanels.h"
#include "ui/document/DocumentFixture.h"
#include "ui/support/Controls.h"
#include "ui/support/OffscreenScreen.h"
#include "ui/support/ScriptedDialogs.h"
#include "ui/transitions/TTransitionView.h"

using namespace glow;
using glow::testing::ScriptedDialogs;
using glow::testing::ScriptedDialogsGuard;

namespace {

// Frame k: pixel (x, y) is red 20k + 1, green 8x, blue 16y; its prefix bytes 0xA0 + k, 0x11.
Color frameColor(uint32_t k, int x, int y) {
    // The channels are cast to 8 bits, so values wrap. Frame 3, pixel (2, 1) gives red 61, green
    // 16 and blue 16. Red stays distinct for frames 0 to 12. Green wraps every 32 columns: x = 40
    // gives 320, stored as 64. So on the 1,000-pixel strip, columns 32 apart share a colour.
    return makeColor(static_cast<uint8_t>(20 * k + 1), static_cast<uint8_t>(8 * x),
                     static_cast<uint8_t>(16 * y));
}

// Builds a main window whose document has `frames` frames of geometry g. Each frame k is painted
// with frameColor and marked with prefix bytes 0xA0 + k and 0x11. The window is then enabled for
// editing and put on frame `current`. The capacity defaults to 16 MiB, and the full-store case
// passes a smaller one.
std::unique_ptr<TMainForm> mainWith(Geometry g, uint32_t frames, uint32_t current,
                                    uint64_t capacity = 16 << 20) {
    auto main = ProjectMainBlock(capacity);
    Document& d = main->document();
    d.createBlank(g);
    // createBlank leaves the single starting frame, so only frames - 1 more are opened. qFatal
    // stops the whole run, because no case can go on without its frames.
    if (frames > 1 && !openFrames(d, 1, frames - 1)) qFatal("no room for the test's frames");
    for (uint32_t k = 0; k < frames; ++k) {
        Picture p(g.width, g.height);
        for (int x = 0; x < g.width; ++x)
            for (int y = 0; y < g.height; ++y) p.at(x, y) = frameColor(k, x, y);
        // The prefix bytes are written after the encode. Every frame then carries a mark the cases
        // read back: frame 3 gets 0xA3, which is checked on the last frame of the written run.
        encodeStoreFrame(p, d.frameStore(), g, k, EncodeRule::AsIs);
        d.frame(k)[0] = static_cast<uint8_t>(0xA0 + k);
        d.frame(k)[1] = 0x11;
    }
    // The window learns of the frames before the current frame is set.
    main->ApplyColorTypePresets(colorTypePresets(g.colorType));
    main->EnableEditing();
    main->FramesChanged();
    main->setCurrentFrame(static_cast<int>(current));
    return main;
}

// Copies only the used part of the store. Comparing two such copies shows that a cancelled or
// refused dialog wrote nothing within the frames.
std::vector<uint8_t> usedBytes(const Document& d) {
    return {d.frameStore().data(), d.frameStore().data() + d.frameStore().usedLength()};
}

// Opens the dialog from the main window's Effect button with `act` working it.
bool runEffect(TMainForm& main, ScriptedDialogs& dialogs, const std::function<void(TFEffect&)>& act) {
    // The result is read as whether the dialog was accepted. The OK cases verify it is true after
    // BOKClick.
    return glow::testing::runDialog<TFEffect>(
        dialogs, [&] { main.BBEffectClick(); }, act);
}

// A press, a move half way, a move to the end and the release on the dialog's canvas.
void drag(TFEffect& f, Qt::MouseButton b, QPoint from, QPoint to) {
    // The mid-way move gives each tool a stroke with one point between the ends. With zoom 68,
    // dragging from cell (1, 1) to cell (2, 1) passes through pixels (69, 69), (103, 69) and (137,
    // 69).
    f.EImageMouseDown(b, b, from.x(), from.y());
    f.EImageMouseMove(b, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
    f.EImageMouseMove(b, to.x(), to.y());
    f.EImageMouseUp(b, to.x(), to.y());
}

// Adds one pixel so the point falls inside the zoomed cell rather than on its border. With zoom
// 68, cell (5, 2) is pixel (341, 137).
QPoint cell(const TFEffect& f, int x, int y) { return {x * f.CustomZoom() + 1, y * f.CustomZoom() + 1}; }

// Walks the editor's whole kSide by kSide grid. Any cell at column w or beyond, or row h or
// beyond, must hold 0. For an 8 by 4 sign, cells (8, 0) and (0, 4) must both stay 0.
bool nothingOutside(const TFEffect& f, int w, int h) {
    const CellGrid& g = f.CustomWorkFrame();
    for (int x = 0; x < CellGrid::kSide; ++x)
        for (int y = 0; y < CellGrid::kSide; ++y)
            if ((x >= w || y >= h) && g.at(x, y) != 0) return false;
    return true;
}

}  // namespace

// QtTest runs the private slots one after another in declaration order. Each slot builds its own
// main window and scripted dialogs.
class TFEffectTest : public QObject {
    Q_OBJECT
  private slots:
    void showsThePreviousFrameAndFitsTheEditor_data();
    void showsThePreviousFrameAndFitsTheEditor();
    void okWritesTheRunAndTheMainWindowMovesOn();
    void okNearAFullStoreRefusesAndChangesNothing();
    void okRunsOnceWithTheDialogDisabled();
    void textWiderThanTheSignWritesNothingOutside();
    void aThousandPixelStripWorksWithEveryTool();
    void coloursAndLoadPicture();
    void previewsPlayTheChosenStyle();
};

// Each row gives a sign size, a colour type, the current frame and the zoom the editor must pick.
// An 8 by 4 sign gets zoom 68. The 384 by 128 matrix and the 1000 by 2 strip both get zoom 2.
void TFEffectTest::showsThePreviousFrameAndFitsTheEditor_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("colorType");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("zoom");
    QTest::newRow("small sign, third frame") << 8 << 4 << 5 << 3 << 68;
    QTest::newRow("first frame starts from itself") << 8 << 4 << 5 << 0 << 68;
    QTest::newRow("largest matrix, red levels") << 384 << 128 << 3 << 1 << 2;
    QTest::newRow("strip") << 1000 << 2 << 5 << 1 << 2;
}

void TFEffectTest::showsThePreviousFrameAndFitsTheEditor() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colorType);
    QFETCH(int, position);
    QFETCH(int, zoom);
    ScriptedDialogsGuard dialogs;
    const Geometry g{static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                     static_cast<uint16_t>(colorType)};
    // Four frames, so position 3 is the last frame and the dialog is opened on it in the first
    // row.
    auto main = mainWith(g, 4, static_cast<uint32_t>(position));
    const Document& doc = main->document();
    runEffect(*main, *dialogs, [&](TFEffect& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Custom Effect"));
        // customOldFrame gives the frame the left preview must show for this position. The second
        // row covers position 0.
        const uint32_t previous = customOldFrame(static_cast<uint32_t>(position));
        QCOMPARE(pictureFromImage(f.PPShow->Picture()).pixels,
                 decodeStoreFrame(doc.frameStore(), g, previous).pixels);
        QCOMPARE(pictureFromImage(f.NPShow->Picture()).pixels,
                 decodeStoreFrame(doc.frameStore(), g, static_cast<uint32_t>(position)).pixels);
        QCOMPARE(f.CustomZoom(), zoom);
        QCOMPARE(f.EImage->size(), QSize(width * zoom, height * zoom));
        // The scroll box keeps one size whatever the sign. Only the canvas inside it grows with
        // width times zoom.
        QCOMPARE(f.EScrollBox->size(), QSize(792, 282));
        QVERIFY(f.ESBPen->isChecked());
        QCOMPARE(f.editor().tool(), int(ToolPen));
        for (QWidget* w :
             std::initializer_list<QWidget*>{f.EEdit, f.EFontName, f.EFontSize, f.EFontstyle, f.EUnderline})
            QVERIFY(!w->isEnabled());
        // The list holds 176 styles. The left preview starts on style 0 and the right preview on
        // style 163.
        QCOMPARE(f.CBStyle->count(), 176);
        QCOMPARE(f.CBStyle->item(0)->text(), QStringLiteral("Expand from right"));
        QCOMPARE(f.PPShow->Style(), 0);
        QCOMPARE(f.NPShow->Style(), 163);
        QCOMPARE(f.PPShow->toolTip(), QStringLiteral("Double click for FULL SCREEN"));
        // The panels by colour type, red on the left, black on the right.
        const ColorTypePresets p = colorTypePresets(colorType);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(f.Panels->panel(i)->color(), p.panelColor[i]);
            QCOMPARE(f.Panels->panel(i)->isEnabled(), p.panelEnabled[i]);
        }
        QCOMPARE(f.EPCLeft->color(), Color(0xFF));
        QCOMPARE(f.EPCRight->color(), Color(0));
        // A selection left floating when the dialog closes.
        f.ESBSelClick();
        drag(f, Qt::LeftButton, cell(f, 0, 0), cell(f, 1, 1));
        QVERIFY(f.editor().floating().selectionFloats());
        f.BCancel->click();
    });
    // Cancel leaves the frames as they were; the main window still moves on by one.
    QCOMPARE(doc.frameCount(), 4);
    // Cancel still advances the current frame by one, held at the last frame. Position 3 stays on
    // 3, and position 0 moves to 1.
    QCOMPARE(doc.currentFrame(), std::min(position + 1, 3));
    // The next opening starts afresh from the frame now current.
    const std::vector<uint8_t> before = usedBytes(doc);
    // The floating selection left by the first opening must be gone, and the Pen tool chosen
    // again.
    runEffect(*main, *dialogs, [&](TFEffect& f) {
        QVERIFY(!f.editor().floating().floats());
        QVERIFY(!f.ETempImage->isVisible());
        QVERIFY(f.ESBPen->isChecked());
        QCOMPARE(pictureFromImage(f.EditedBitmap()).pixels,
                 decodeStoreFrame(doc.frameStore(), g, static_cast<uint32_t>(doc.currentFrame())).pixels);
        f.BCancel->click();
    });
    QCOMPARE(usedBytes(doc), before);
}

// Ten frames with frame 3 current. The Custom Effect run is checked byte for byte against
// writeCustomTransition applied to a copy of the untouched store.
void TFEffectTest::okWritesTheRunAndTheMainWindowMovesOn() {
    ScriptedDialogsGuard dialogs;
    const Geometry g{8, 4, 5};
    auto main = mainWith(g, 10, 3);
    Document& doc = main->document();
    const std::vector<uint8_t> before = usedBytes(doc);
    Picture edited = decodeStoreFrame(doc.frameStore(), g, 3);
    const bool accepted = runEffect(*main, *dialogs, [&](TFEffect& f) {
        drag(f, Qt::LeftButton, cell(f, 1, 1), cell(f, 2, 1));  // the pen, red
        // Panel 4 is blue (0xFF0000 in 0xBBGGRR) and goes to the right button. Red 0xFF stays on
        // the left for the pen.
        f.EPColorMouseDown(4, Qt::RightButton);                 // blue on the right button
        f.ESBFillrectClick();
        // The end cell (8, 4) lies one past the sign on both axes. The filled rectangle therefore
        // covers columns 5 to 7 and rows 2 to 3, as the loop below repeats.
        drag(f, Qt::RightButton, cell(f, 5, 2), cell(f, 8, 4));
        f.CBStyle->setCurrentRow(0);  // "Expand from right"
        f.BOKClick();
    });
    QVERIFY(accepted);
    edited.at(1, 1) = edited.at(2, 1) = 0xFF;
    for (int x = 5; x < 8; ++x)
        for (int y = 2; y < 4; ++y) edited.at(x, y) = 0xFF0000;

    // The same run written into a copy of the document as it was.
    Document expected(16 << 20);
    expected.createBlank(g);
    std::memcpy(expected.frameStore().data(), before.data(), before.size());
    expected.setFrameCount(10);
    // The byte comparison only holds if this random source starts the same way as the dialog's
    // own.
    TransitionRandom random = TransitionRandom::forNewImage(1);
    QVERIFY(
        writeCustomTransition(expected, 3, 1, decodeStoreFrame(expected.frameStore(), g, 2), edited, random));
    // The run replaces frame 3 and adds 54 frames: 10 + 54 = 64. It therefore covers frames 3 to
    // 57.
    QCOMPARE(doc.frameCount(), 64);
    QCOMPARE(usedBytes(doc), usedBytes(expected));
    // The last frame of the run is the edited picture with the replaced frame's prefix.
    QCOMPARE(decodeStoreFrame(doc.frameStore(), g, 57).pixels, edited.pixels);
    QCOMPARE(doc.frame(57)[0], uint8_t(0xA3));
    // Refresh B, then the frame after the one that was current.
    QCOMPARE(doc.currentFrame(), 4);
    QVERIFY(doc.modified);
    // The main window's scroll bar reaches the new last frame: 64 frames give a maximum of 63.
    QCOMPARE(glow::testing::control<QScrollBar>(*main, "ImageScroll")->maximum(), 63);
}

void TFEffectTest::okNearAFullStoreRefusesAndChangesNothing() {
    ScriptedDialogsGuard dialogs;
    const Geometry g{8, 4, 5};
    // The store has room for 56 frames, but the run needs 3 + 54 = 57. The message below names 54
    // needed and 53 available.
    auto main = mainWith(g, 3, 1, g.usedLengthFor(3 + 53));
    Document& doc = main->document();
    // Copies the whole capacity, not just the used part, so any write past the used length also
    // shows up as a change.
    const std::vector<uint8_t> store(doc.frameStore().data(),
                                     doc.frameStore().data() + doc.frameStore().capacity());
    runEffect(*main, *dialogs, [&](TFEffect& f) {
        drag(f, Qt::LeftButton, cell(f, 0, 0), cell(f, 0, 0));
        f.BOKClick();
        QVERIFY2(f.isVisible(), "a refused OK leaves the dialog open");
        QVERIFY(f.BOK->isEnabled());
        QVERIFY(f.EScrollBox->isEnabled());
        f.BCancel->click();
    });
    QCOMPARE(dialogs->messages, QStringList{QString::fromStdString(noRoomForMessage(54, 53))});
    QCOMPARE(doc.frameCount(), 3);
    QVERIFY(std::memcmp(store.data(), doc.frameStore().data(), store.size()) == 0);
}

void TFEffectTest::okRunsOnceWithTheDialogDisabled() {
    ScriptedDialogsGuard dialogs;
    const Geometry g{16, 8, 5};
    auto main = mainWith(g, 2, 1);
    Document& doc = main->document();
    QList<bool> enabledDuringRun;
    int progressSeen = 0;
    const bool accepted = runEffect(*main, *dialogs, [&](TFEffect& f) {
        // The slot runs while the run reports progress. It presses OK again, closes and rejects
        // the dialog, and expects all three to be ignored until the run ends.
        connect(f.PBProgress, &QProgressBar::valueChanged, &f, [&](int) {
            ++progressSeen;
            enabledDuringRun << f.EScrollBox->isEnabled() << f.BOK->isEnabled() << f.CBStyle->isEnabled();
            QVERIFY(f.running());
            QVERIFY(f.PBProgress->isVisible());
            f.BOKClick();  // a second OK while the first runs
            f.close();     // and a close
            f.done(QDialog::Rejected);
            QVERIFY(f.isVisible());
        });
        f.BOKClick();
    });
    QVERIFY(accepted);
    QVERIFY(progressSeen >= 2);
    // Every sample of the scroll box, OK button and style list taken during the run must be
    // disabled.
    QVERIFY(!enabledDuringRun.contains(true));
    // Two frames with frame 1 current: the run spans frames 1 to 55, 56 frames in all.
    QCOMPARE(doc.frameCount(), 2 + 54);
    // No zeroed records: every frame of the run holds its step.
    for (uint32_t k = 1; k < 56; ++k)
        QVERIFY(decodeStoreFrame(doc.frameStore(), g, k).pixels != Picture(16, 8).pixels);
}

// Text far larger than an 8 by 4 sign is moved three columns right and placed. The cells past the
// sign must stay empty, and the first three columns must be untouched.
void TFEffectTest::textWiderThanTheSignWritesNothingOutside() {
    ScriptedDialogsGuard dialogs;
    const Geometry g{8, 4, 5};
    auto main = mainWith(g, 2, 1);
    Document& doc = main->document();
    const bool accepted = runEffect(*main, *dialogs, [&](TFEffect& f) {
        f.ESBTextClick();
        QVERIFY(f.EEdit->isEnabled());
        QVERIFY(f.EFontSize->isEnabled());
        // Frame 1's cells all have red 21. Both the green paper and the red ink differ from that,
        // so every covered cell compares unequal.
        f.EPColorMouseDown(2, Qt::RightButton);  // green paper: every cell of the text shows
        f.EFontSize->setValue(96);
        f.EEdit->setPlainText(QStringLiteral("WIDE TEXT"));
        QVERIFY(f.editor().floating().textFloats());
        QVERIFY(f.editor().floating().width() > 8);
        QVERIFY(f.editor().floating().height() > 4);
        QVERIFY(f.ETempImage->isVisible());
        // Dragged so that the text starts at column 3.
        f.EtempImageMouseDown(Qt::LeftButton, Qt::LeftButton, 2, 2);
        f.EtempImageMouseMove(Qt::LeftButton, 2 + 3 * f.CustomZoom(), 2);
        f.EtempImageMouseUp(Qt::LeftButton, 2 + 3 * f.CustomZoom(), 2);
        QCOMPARE(f.editor().floating().x(), 3);
        f.EImageMouseDown(Qt::LeftButton, Qt::LeftButton, 1, 1);  // places it
        f.EImageMouseUp(Qt::LeftButton, 1, 1);
        QVERIFY(!f.editor().floating().floats());
        QVERIFY(f.EEdit->toPlainText().isEmpty());
        QVERIFY(!f.ETempImage->isVisible());
        QVERIFY(nothingOutside(f, 8, 4));
        // The text covers the sign from column 3 on; the first three columns stayed.
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 4; ++y) QCOMPARE(f.CustomWorkFrame().at(x, y) != frameColor(1, x, y), x >= 3);
        f.BOKClick();
    });
    QVERIFY(accepted);
    QCOMPARE(doc.frameCount(), 56);
}

// A 1000 by 2 strip at zoom 2 gives a 2,000-pixel canvas wider than the scroll box. Every tool is
// used near its far end.
void TFEffectTest::aThousandPixelStripWorksWithEveryTool() {
    ScriptedDialogsGuard dialogs;
    const Geometry g{1000, 2, 5};
    auto main = mainWith(g, 2, 1);
    Document& doc = main->document();
    Picture edited;
    const bool accepted = runEffect(*main, *dialogs, [&](TFEffect& f) {
        QCOMPARE(f.CustomZoom(), 2);
        QCOMPARE(f.EImage->width(), 2000);
        QVERIFY(f.EScrollBox->horizontalScrollBar()->maximum() > 0);
        // Pen on the last cell, then far past the canvas.
        drag(f, Qt::LeftButton, cell(f, 999, 1), QPoint(90000, 90000));
        QCOMPARE(f.CustomWorkFrame().at(999, 1), Color(0xFF));
        f.ESBLineClick();
        // Pixel (2000, 2) is cell (1000, 1), one column past the strip. The line must still be
        // drawn up to the end.
        drag(f, Qt::LeftButton, QPoint(0, 0), QPoint(2000, 2));
        QCOMPARE(f.CustomWorkFrame().at(500, 0), Color(0xFF));
        // A rectangle dragged past the left and bottom edges stays open on those sides.
        f.ESBRectClick();
        const Color leftBefore = f.CustomWorkFrame().at(0, 1);
        QVERIFY(leftBefore != Color(0xFF));
        // The far corner is cell (-250, 4500). Only the top edge and the right edge at column 9
        // fall on the strip, so cell (0, 1) keeps its colour.
        drag(f, Qt::LeftButton, cell(f, 10, 0), QPoint(-500, 9000));
        QCOMPARE(f.CustomWorkFrame().at(9, 1), Color(0xFF));
        QCOMPARE(f.CustomWorkFrame().at(0, 0), Color(0xFF));
        QCOMPARE(f.CustomWorkFrame().at(0, 1), leftBefore);
        f.ESBFillrectClick();
        // The right button paints with EPCRight, black by default, from column 990 to the strip's
        // end.
        drag(f, Qt::RightButton, cell(f, 990, 0), QPoint(9000, 9000));
        QCOMPARE(f.CustomWorkFrame().at(995, 1), Color(0));
        // A selection dragged right and dropped by the next tool.
        f.ESBSelClick();
        // Pixels 1960 to 2000 are cells 980 to 1000, and rows 0 to 2 cover both rows. The
        // selection therefore reaches the last column.
        drag(f, Qt::LeftButton, QPoint(1960, 0), QPoint(2000, 4));
        QVERIFY(f.editor().floating().selectionFloats());
        QVERIFY(f.ECut->isEnabled());
        // A 20-pixel drag at zoom 2 moves the floating selection 10 cells right, past the strip's
        // end.
        f.EtempImageMouseDown(Qt::LeftButton, Qt::LeftButton, 0, 0);
        f.EtempImageMouseMove(Qt::LeftButton, 20, 0);
        f.EtempImageMouseUp(Qt::LeftButton, 20, 0);
        f.EInvertSelectionClick();
        f.ECopyClick();
        QVERIFY(f.EPaste2->isEnabled());
        f.ESBPenClick();
        QVERIFY(!f.editor().floating().floats());
        // Text, placed at the end of the strip.
        f.ESBTextClick();
        f.EEdit->setPlainText(QStringLiteral("END"));
        // The text is dragged 995 cells right, so most of it falls past column 999. nothingOutside
        // confirms it was cut off there.
        f.EtempImageMouseDown(Qt::LeftButton, Qt::LeftButton, 0, 0);
        f.EtempImageMouseMove(Qt::LeftButton, 1990, 0);
        f.EtempImageMouseUp(Qt::LeftButton, 1990, 0);
        f.EImageMouseDown(Qt::LeftButton, Qt::LeftButton, 0, 0);
        f.EImageMouseUp(Qt::LeftButton, 0, 0);
        QVERIFY(nothingOutside(f, 1000, 2));
        edited = f.editor().picture();
        QCOMPARE(pictureFromImage(f.EditedBitmap()).pixels, edited.pixels);
        f.BOKClick();
    });
    QVERIFY(accepted);
    QCOMPARE(doc.frameCount(), 56);
    // Frame 55 is the last frame of the run that started at frame 1.
    QCOMPARE(decodeStoreFrame(doc.frameStore(), g, 55).pixels, edited.pixels);
}

void TFEffectTest::coloursAndLoadPicture() {
    ScriptedDialogsGuard dialogs;
    const Geometry g{4, 2, 5};
    auto main = mainWith(g, 2, 1);
    Document& doc = main->document();
    const std::vector<uint8_t> before = usedBytes(doc);
    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("two.bmp"));
    // Two pixels, red then blue. Stretched over the 4 by 2 sign, columns 0 and 1 take the red
    // pixel and columns 2 and 3 the blue one, on both rows.
    QImage two(2, 1, QImage::Format_RGB32);
    two.setPixel(0, 0, qRgb(255, 0, 0));
    two.setPixel(1, 0, qRgb(0, 0, 255));
    QVERIFY(two.save(bmp, "BMP"));
    runEffect(*main, *dialogs, [&](TFEffect& f) {
        // The queued colour answers the colour dialog that the double-click opens.
        dialogs->colors.push_back(QColor(255, 255, 255));
        f.EPColorDblClick(7);
        // White chosen through the dialog is expected back as 0xFEFFFF, on the panel and as the
        // left colour.
        QCOMPARE(f.Panels->panel(7)->color(), Color(0xFEFFFF));
        QCOMPARE(f.EPCLeft->color(), Color(0xFEFFFF));
        f.EsColorSelect->setColor(0x00FF00);
        f.EsColorSelectChange();
        QCOMPARE(f.Panels->panel(1)->color(), Color(0x00FF00));
        QCOMPARE(f.editor().leftColor, Color(0x00FF00));
        // In the Text tool a panel press draws the text again in the new colour.
        f.ESBTextClick();
        f.EEdit->setPlainText(QStringLiteral("I"));
        // With the text floating, pressing panel 4 redraws it in blue (0xFF0000), which the scan
        // below looks for.
        f.EPColorMouseDown(4, Qt::LeftButton);
        bool blue = false;
        for (int x = 0; x < f.editor().floating().width(); ++x)
            for (int y = 0; y < f.editor().floating().height(); ++y)
                blue |= f.editor().floating().cells().at(x, y) == 0xFF0000;
        QVERIFY(blue);
        // A picture stretched over the sign reaches the preview, not the document.
        f.ESBPenClick();
        f.ECBStrech->setChecked(true);
        // The queued path answers the open-file dialog that ESBPicClick opens.
        dialogs->files.push_back(bmp);
        f.ESBPicClick();
        const Picture shown = pictureFromImage(f.NPShow->Picture());
        // Cell (0, 1) is red (0x0000FF in 0xBBGGRR), and cell (3, 0) is blue.
        QCOMPARE(shown.at(0, 1), Color(0x0000FF));
        QCOMPARE(shown.at(3, 0), Color(0xFF0000));
        QCOMPARE(usedBytes(doc), before);
        f.BCancel->click();
    });
    QCOMPARE(usedBytes(doc), before);
}

// Both previews must settle on their pictures, then replay when a style is chosen. The run also
// waits for real time.
void TFEffectTest::previewsPlayTheChosenStyle() {
    ScriptedDialogsGuard dialogs;
    const Geometry g{192, 64, 5};
    auto main = mainWith(g, 3, 2);
    runEffect(*main, *dialogs, [&](TFEffect& f) {
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const Picture previous = pictureFromImage(f.PreviousBitmap());
        // Both previews start 100 ms after showing and end on their pictures.
        const auto shown = [&] {
            return !f.PPShow->Busy() && !f.NPShow->Busy() &&
                   f.PPShow->ScreenPicture().pixels == previous.pixels &&
                   f.NPShow->ScreenPicture().pixels == pictureFromImage(f.EditedBitmap()).pixels;
        };
        QTRY_VERIFY_WITH_TIMEOUT(shown(), 5000);
        // The screenshot is written only when GLOWEDIT_SCREENSHOT_DIR is set.
        glow::testing::saveScreenshot(&f, QStringLiteral("custom-effect-shown"));

        // An edit, then a style: back to the previous frame, then through the style to the edit.
        f.ESBFillrectClick();
        drag(f, Qt::LeftButton, cell(f, 10, 4), cell(f, 60, 28));
        const Picture edited = f.editor().picture();
        QCOMPARE(pictureFromImage(f.EditedBitmap()).pixels, edited.pixels);
        QSignalSpy started(f.NPShow, &TCustomTransitionView::OnStart);
        QSignalSpy progress(f.NPShow, &TCustomTransitionView::OnProgress);
        // Row 84 is expected to give style 85, one above the row index.
        f.CBStyle->setCurrentRow(84);  // style 85
        QCOMPARE(f.NPShow->Style(), 85);
        // Two starts are awaited: the replay to the previous frame, then the run through the style
        // to the edit.
        QTRY_VERIFY_WITH_TIMEOUT(started.count() >= 2, 5000);
        // Progress past 20 is caught mid-play for the screenshot, unless the run has already
        // finished.
        QTRY_VERIFY_WITH_TIMEOUT(f.NPShow->Progress() > 20 || !f.NPShow->Busy(), 5000);
        glow::testing::saveScreenshot(&f, QStringLiteral("custom-effect-style"));
        QTRY_VERIFY_WITH_TIMEOUT(!f.NPShow->Busy(), 10000);
        QCOMPARE(f.NPShow->ScreenPicture().pixels, edited.pixels);
        QVERIFY(progress.count() > 5);
        // Without GLOWEDIT_DEMO_HOLD_MS this block is skipped. With it, each step waits that many
        // milliseconds so a person can watch.
        if (const int hold = qEnvironmentVariableIntValue("GLOWEDIT_DEMO_HOLD_MS"); hold > 0) {
            // Under a real display a person can watch a few styles play.
            for (int row : {1, 59, 110, 162}) {
                f.CBStyle->setCurrentRow(row);
                QTest::qWait(hold);
            }
            // Large text in panel 7's colour is dragged over the sign, placed, and then played
            // with style 130.
            f.ESBTextClick();
            f.EPColorMouseDown(7, Qt::LeftButton);
            f.EFontSize->setValue(28);
            f.EEdit->setPlainText(QStringLiteral("Hello"));
            f.EtempImageMouseDown(Qt::LeftButton, Qt::LeftButton, 0, 0);
            f.EtempImageMouseMove(Qt::LeftButton, 400, 60);
            f.EtempImageMouseUp(Qt::LeftButton, 400, 60);
            QTest::qWait(hold);
            f.EImageMouseDown(Qt::LeftButton, Qt::LeftButton, 0, 0);
            f.EImageMouseUp(Qt::LeftButton, 0, 0);
            f.CBStyle->setCurrentRow(129);
            QTest::qWait(hold);
        }
        f.BCancel->click();
    });
}

// Room for the dialog at its designed size.
GLOWEDIT_TEST_MAIN_ON_SCREEN(TFEffectTest, 1280, 1024)
#include "TFEffect_test.moc"
