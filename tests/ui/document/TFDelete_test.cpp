// The delete dialog: range bars and previews, range and spaced delete, and its refusals.
#include "ui/document/TFDelete.h"

#include <QtTest>

#include "DocumentFixture.h"
#include "core/document/FrameRange.h"
#include "ui/support/Desktop.h"

using namespace glow;
using glow::testing::control;
using glow::testing::frameOrder;
using glow::testing::newDocument;
using glow::testing::paintedPicture;
using glow::testing::paintFrames;
using glow::testing::ScriptedDialogsGuard;

namespace {
// Four megabytes of store, ample room for ten 64 x 32 frames.
constexpr uint64_t kStore = 4 << 20;

// Ten frames of a 64 x 32 sign, frame 5 current.
std::unique_ptr<TMainForm> tenFrames(glow::testing::ScriptedDialogs& dialogs) {
    auto main = ProjectMainBlock(kStore);
    newDocument(*main, dialogs, "64", "32");
    paintFrames(*main, 10);
    // Frame 5 is made current, so both bars of the dialog open on 5.
    control<QScrollBar>(*main, "ImageScroll")->setValue(5);
    return main;
}

// Runs the dialog with `act` pressing its controls; returns whether it closed with a change.
bool runDelete(TMainForm& main, glow::testing::ScriptedDialogs& dialogs, std::function<void(TFDelete&)> act) {
    return glow::testing::runDialog<TFDelete>(
        dialogs, [&] { main.DeleteFrames1Click(); }, act);
}
}  // namespace

class TFDeleteTest : public QObject {
    Q_OBJECT
  private slots:
    void showsTheCurrentFrameOnBothBars();
    void previewsShowWholeCellsWithoutBlending();
    void deletesTheRange();
    void deletesEveryOtherFrameWithProgress();
    void refusesWithoutChanging_data();
    void refusesWithoutChanging();
};

void TFDeleteTest::showsTheCurrentFrameOnBothBars() {
    ScriptedDialogsGuard dialogs;
    auto main = tenFrames(*dialogs);
    runDelete(*main, *dialogs, [&](TFDelete& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Delete Frame(s)"));
        // Ten frames give each bar the positions 0 to 9.
        QCOMPARE(f.FirstImageScroll->maximum(), 9);
        QCOMPARE(f.lastImageScroll->maximum(), 9);
        QCOMPARE(f.FirstImageScroll->value(), 5);
        QCOMPARE(f.lastImageScroll->value(), 5);
        QCOMPARE(f.FUDScroll->text(), QStringLiteral("5"));
        QCOMPARE(f.ESpace->text(), QStringLiteral("1"));
        QVERIFY(f.RBAllFrame->isChecked());
        // Each preview is half the 64 x 32 sign. The sampled pixel shows frame 5's red of 100.
        QCOMPARE(f.FirstImage->size(), QSize(32, 16));
        QCOMPARE(f.FirstImage->pixmap().toImage().pixel(3, 3), qRgb(100, 100, 200));
        f.BFirstFrame->click();
        QCOMPARE(f.FUDScroll->text(), QStringLiteral("0"));
        // After First, the preview shows frame 0, whose red is 0.
        QCOMPARE(f.FirstImage->pixmap().toImage().pixel(3, 3), qRgb(0, 100, 200));
        f.BLastFrame->click();
        QCOMPARE(f.LUDScroll->text(), QStringLiteral("9"));
        glow::testing::saveScreenshot(&f, "delete-frames");
        f.BCancel->click();
    });
    // Cancel deleted nothing: all ten frames remain.
    QCOMPARE(main->document().frameCount(), 10);
}

// At half size each preview pixel is one cell's own colour: columns of full red and black
// never paint a blended red.
void TFDeleteTest::previewsShowWholeCellsWithoutBlending() {
    ScriptedDialogsGuard dialogs;
    auto main = tenFrames(*dialogs);
    Document& doc = main->document();
    const Geometry& g = doc.geometry();
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y) doc.frameStore()[g.cellOffset(5, 0, x, y)] = x % 2 ? 0 : 255;
    runDelete(*main, *dialogs, [&](TFDelete& f) {
        // Both bars open on frame 5, so both previews show the stripes. Every pixel reading 255
        // means each half-size pixel takes an even column's cell whole.
        for (QLabel* preview : {f.FirstImage, f.LImage}) {
            const QImage painted = paintedPicture(*preview);
            QCOMPARE(painted.size(), QSize(32, 16));
            for (int y = 0; y < painted.height(); ++y)
                for (int x = 0; x < painted.width(); ++x) QCOMPARE(painted.pixel(x, y), qRgb(255, 100, 200));
        }
        f.BCancel->click();
    });
}

void TFDeleteTest::deletesTheRange() {
    ScriptedDialogsGuard dialogs;
    auto main = tenFrames(*dialogs);
    // Used bytes before the delete, so the check below can show that exactly three frames' bytes
    // are freed.
    const uint32_t used = main->document().frameStore().usedLength();
    QVERIFY(runDelete(*main, *dialogs, [](TFDelete& f) {
        // The range is frames 2 to 4, three frames.
        f.FirstImageScroll->setValue(2);
        f.lastImageScroll->setValue(4);
        f.BDelete->click();
    }));
    // Frames 2, 3 and 4 are removed. Position 2 now holds old frame 5, so the work frame reads
    // that frame's red of 100.
    QCOMPARE(frameOrder(*main), (QList<int>{0, 1, 5, 6, 7, 8, 9}));
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->maximum(), 6);
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 2);
    QCOMPARE(main->document().frameStore().usedLength(), used - 3 * main->document().frameSize());
    QCOMPARE(main->document().workFrame().at(0, 0), makeColor(100, 100, 200));
    QVERIFY(main->document().modified);
}

void TFDeleteTest::deletesEveryOtherFrameWithProgress() {
    ScriptedDialogsGuard dialogs;
    auto main = tenFrames(*dialogs);
    // Starts at -1, so a bar that never moved fails the comparison.
    int progress = -1;
    QVERIFY(runDelete(*main, *dialogs, [&](TFDelete& f) {
        f.BFirstFrame->click();
        f.BLastFrame->click();
        // Spacing 1 over frames 0 to 9 deletes frames 1, 3, 5 and 7, keeps frame 9, and leaves six
        // frames.
        f.RBSpace->setChecked(true);
        f.ESpace->setText("1");
        f.BDelete->click();
        // Read right after the press, the bar already stands at 100 once the spaced delete has
        // run.
        progress = f.ProgressBar->value();
    }));
    QCOMPARE(frameOrder(*main), (QList<int>{0, 2, 4, 6, 8, 9}));
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->maximum(), 5);
    QCOMPARE(progress, 100);
}

void TFDeleteTest::refusesWithoutChanging_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("spaced");
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<QString>("message");
    // The rows are: end before start in both modes, a spacing that is not a number, and a negative
    // spacing.
    QTest::newRow("end before start") << 4 << 2 << false << "1"
                                      << "Parameter mistake!";
    QTest::newRow("spaced, end before start") << 4 << 2 << true << "1"
                                              << "Parameter mistake!";
    QTest::newRow("not a number") << 0 << 9 << true << "two"
                                  << "'two' is not a valid integer value";
    QTest::newRow("negative") << 0 << 9 << true << "-1" << QString::fromUtf8(kNegativeSpacingMessage);
}

void TFDeleteTest::refusesWithoutChanging() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, spaced);
    QFETCH(QString, spacing);
    QFETCH(QString, message);
    ScriptedDialogsGuard dialogs;
    auto main = tenFrames(*dialogs);
    bool stayedOpen = false;
    runDelete(*main, *dialogs, [&](TFDelete& f) {
        f.FirstImageScroll->setValue(first);
        f.lastImageScroll->setValue(last);
        // Both radio buttons are set, so each row picks its mode whatever was checked before.
        f.RBSpace->setChecked(spaced);
        f.RBAllFrame->setChecked(!spaced);
        f.ESpace->setText(spacing);
        f.BDelete->click();
        stayedOpen = f.isVisible();
    });
    // A refusal keeps the dialog open and shows only the row's one message.
    QVERIFY(stayedOpen);
    QCOMPARE(dialogs->messages, QStringList{message});
    // All ten frames remain, in their order.
    QCOMPARE(frameOrder(*main), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

QTEST_MAIN(TFDeleteTest)
#include "TFDelete_test.moc"
