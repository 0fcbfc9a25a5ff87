// The run view: the movie in the output store played on the design picture with a timer.
#include "ui/output/TFRunView.h"

#include <sys/resource.h>

#include <QFile>
#include <QPainter>
#include <QtTest>

#include "platform/PictureIO.h"
#include "ui/app/TMainForm.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::ScriptedDialogsGuard;

namespace {
// Store size handed to ProjectMainBlock: 4 << 20 is 4,194,304 bytes.
constexpr uint64_t kStore = 4 << 20;

// A 2 x 1 RGB document of three frames: frame k paints cell x with (10k + x + 1, 100 + k, 200 + k);
// both cells are placed as 10 x 10 markers.
std::unique_ptr<TMainForm> threeFrameMovie() {
    auto main = ProjectMainBlock(kStore);
    Document& doc = main->document();
    doc.createBlank(Geometry{2, 1, 5});
    doc.setFrameCount(3);
    for (uint32_t k = 0; k < 3; ++k)
        for (int x = 0; x < 2; ++x) {
            // Channels 0, 1 and 2 of each cell per frame; for example frame 2, x 1 gets (22, 102,
            // 202).
            doc.frameStore()[doc.geometry().cellOffset(k, 0, x, 0)] = static_cast<uint8_t>(10 * k + x + 1);
            doc.frameStore()[doc.geometry().cellOffset(k, 1, x, 0)] = static_cast<uint8_t>(100 + k);
            doc.frameStore()[doc.geometry().cellOffset(k, 2, x, 0)] = static_cast<uint8_t>(200 + k);
        }
    PixelPositions& positions = main->project().design.positions;
    positions.resize(2, 1);
    // Both markers have half size 5 and top 20; cell 0's left is 20 and cell 1's is 50, so run
    // bitmap point (50, 20) lies inside cell 1's marker.
    positions.at(0, 0) = PixelPlace{1, 0, 5, 5, 20, 20};
    positions.at(1, 0) = PixelPlace{1, 1, 5, 5, 20, 50};
    return main;
}

// Builds the colour expected on the canvas from the same three values the movie writes.
Color cellColour(uint32_t k, int x) {
    return makeColor(static_cast<uint8_t>(10 * k + x + 1), static_cast<uint8_t>(100 + k),
                     static_cast<uint8_t>(200 + k));
}
}  // namespace

class TFRunViewTest : public QObject {
    Q_OBJECT
  private slots:
    void framesPlayInOrderAndWrap();
    void timerPlaysWithTheSpeedDelay();
    void closeStopsTheLoop();
    void showSizesTheTableToTheDocument();
    void runWithoutPictureIsBlack();
    void runOutOfMemorySaysSoAndGoesOn();
    void screenshot();
};

void TFRunViewTest::framesPlayInOrderAndWrap() {
    ScriptedDialogsGuard dialogs;
    auto main = threeFrameMovie();
    QList<uint32_t> frames;
    QList<Color> colours;
    dialogs->modal.push_back([&](QDialog* d) {
        auto* run = static_cast<TFRunView*>(d);
        run->BRun->click();
        // With the timer stopped, DrawRunFrame is the only thing advancing frames, so the five
        // samples do not depend on timing.
        run->RunTimer->stop();  // step by hand
        for (int i = 0; i < 5; ++i) {
            // Frame and pixel are read before each DrawRunFrame, so the first sample is the frame
            // drawn by BRun.
            frames << run->lastFrame();
            colours << run->runBitmap().at(50, 20);
            run->DrawRunFrame();
        }
        return int(QDialog::Accepted);
    });
    main->RunView1Click();
    // Three frames wrap back to 0 after frame 2.
    QCOMPARE(frames, (QList<uint32_t>{0, 1, 2, 0, 1}));
    QCOMPARE(colours, (QList<Color>{cellColour(0, 1), cellColour(1, 1), cellColour(2, 1), cellColour(0, 1),
                                    cellColour(1, 1)}));
}

// Shows the run view as the Run View command does, without the modal loop.
TFRunView* showRunView(TMainForm& main) {
    // Copies the document into the output store first, because the run view plays from there.
    main.document().copyToOutputStore();
    TFRunView* run = main.forms().FRunView;
    // show() instead of the modal loop keeps control in the test; the timer then runs while the
    // QTRY macros process events.
    run->show();
    return run;
}

void TFRunViewTest::timerPlaysWithTheSpeedDelay() {
    ScriptedDialogsGuard dialogs;
    auto main = threeFrameMovie();
    main->document().frameStore().setSpeed(0);  // out of range: taken as 1
    TFRunView* run = showRunView(*main);
    run->BRun->click();
    QVERIFY(run->playing());
    // The delay is 186 ms at speed 1 and 6 ms at speed 10; the timer is single-shot, so frames
    // advancing 1, 2 and back to 0 show that each tick starts it again.
    QCOMPARE(run->RunTimer->interval(), 186);
    QVERIFY(run->RunTimer->isSingleShot());
    // Each QTRY waits, processing events, until the frame matches or 2000 ms pass.
    QTRY_COMPARE_WITH_TIMEOUT(run->lastFrame(), 1u, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(run->lastFrame(), 2u, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(run->lastFrame(), 0u, 2000);
    run->close();

    main->document().frameStore().setSpeed(10);
    run = showRunView(*main);
    run->BRun->click();
    QCOMPARE(run->RunTimer->interval(), 6);
    run->close();
    QVERIFY(!run->playing());
}

void TFRunViewTest::closeStopsTheLoop() {
    ScriptedDialogsGuard dialogs;
    auto main = threeFrameMovie();
    TFRunView* run = showRunView(*main);
    run->BRun->click();
    // Close hides the window, sets RunViewStop, stops playing and frees the canvas.
    run->BClose->click();
    QVERIFY(!run->isVisible());
    QVERIFY(run->RunViewStop);
    QVERIFY(!run->playing());
    QVERIFY(run->runBitmap().empty());
    // A stop request from elsewhere ends the loop at its next tick.
    run = showRunView(*main);
    run->BRun->click();
    // The flag is set without closing the window, so only the loop's own check can end playing.
    run->RunViewStop = true;
    // The next tick comes within a few milliseconds, later on a busy machine.
    QTRY_VERIFY_WITH_TIMEOUT(!run->playing(), 2000);
    run->close();
}

void TFRunViewTest::showSizesTheTableToTheDocument() {
    ScriptedDialogsGuard dialogs;
    auto main = threeFrameMovie();
    // A 1 x 5 table that does not match the 2 x 1 document; Run View resizes it back to 2 x 1,
    // keeping (0, 0)'s marker and leaving (1, 0) unplaced.
    main->project().design.positions.resize(1, 5);
    main->RunView1Click();
    QCOMPARE(dialogs->modalShown.last(), QStringLiteral("FRunView"));
    QCOMPARE(main->project().design.positions.width(), 2);
    QCOMPARE(main->project().design.positions.height(), 1);
    QVERIFY(main->project().design.positions.at(0, 0).isPlaced());
    QVERIFY(!main->project().design.positions.at(1, 0).isPlaced());
}

void TFRunViewTest::runWithoutPictureIsBlack() {
    ScriptedDialogsGuard dialogs;
    auto main = threeFrameMovie();
    TFRunView* run = showRunView(*main);
    run->BRun->click();
    // With no design picture the canvas is 57 x 27, against farthest marker edges at 50 + 5 and 20
    // + 5, and unpainted points are 0.
    QCOMPARE(run->runBitmap().width, 57);
    QCOMPARE(run->runBitmap().height, 27);
    // (35, 20) lies between the markers and stays black; (20, 20) is cell 0's centre and gets
    // frame 0's colour.
    QCOMPARE(run->runBitmap().at(35, 20), 0u);
    QCOMPARE(run->runBitmap().at(20, 20), cellColour(0, 0));
    // The displayed image takes the canvas size.
    QCOMPARE(run->RImage->size(), QSize(57, 27));
    run->close();
}

// The process's address space, in bytes, as the system counts it against RLIMIT_AS.
rlim_t addressSpaceInUse() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:")) return line.mid(7).trimmed().split(' ').first().toULongLong() * 1024;
    return 0;
}

// A layout reaching the far corner of the largest design picture needs a canvas of about
// 275 MB; with less memory than that the run reports it and the program goes on.
void TFRunViewTest::runOutOfMemorySaysSoAndGoesOn() {
    ScriptedDialogsGuard dialogs;
    auto main = threeFrameMovie();
    // Moving cell 1 to the far corner of the largest design picture makes the canvas kMaxRunCanvas
    // wide.
    main->project().design.positions.at(1, 0) =
        PixelPlace{1, 0, kMaxMarkerHalf, kMaxMarkerHalf, kMaxDesignPicture, kMaxDesignPicture};
    TFRunView* run = showRunView(*main);
    const rlim_t inUse = addressSpaceInUse();
    QVERIFY(inUse > 0);
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_AS, &saved), 0);
    rlimit tight = saved;
    // The soft limit leaves 64 << 20 bytes (64 MiB) above what is in use, far short of the canvas,
    // so the allocation BRun makes fails.
    tight.rlim_cur = inUse + (64 << 20);
    QCOMPARE(::setrlimit(RLIMIT_AS, &tight), 0);
    // The limit is restored straight after the click so the checks and the second run can
    // allocate.
    run->BRun->click();
    ::setrlimit(RLIMIT_AS, &saved);
    QCOMPARE(dialogs->errors.size(), 1);
    QVERIFY2(dialogs->errors[0].contains("not enough memory"), qPrintable(dialogs->errors[0]));
    QVERIFY(!run->playing());
    QVERIFY(run->runBitmap().empty());
    // The failed run leaves the document's three frames as they were.
    QCOMPARE(main->document().frameCount(), 3);
    // With the memory there, the same layout plays.
    run->BRun->click();
    QVERIFY(run->playing());
    QCOMPARE(run->runBitmap().width, kMaxRunCanvas);
    run->close();
}

void TFRunViewTest::screenshot() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    Document& doc = main->document();
    doc.createBlank(Geometry{16, 8, 5});
    doc.setFrameCount(8);
    for (uint32_t k = 0; k < 8; ++k)
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 8; ++y) {
                // A cell is lit when (x + y + k) mod 8 is below 4, giving diagonal bands four
                // cells wide that move by one cell each frame.
                const bool lit = (x + y + static_cast<int>(k)) % 8 < 4;
                doc.frameStore()[doc.geometry().cellOffset(k, 0, x, y)] = lit ? 255 : 40;
                doc.frameStore()[doc.geometry().cellOffset(k, 1, x, y)] = static_cast<uint8_t>(x * 16);
                doc.frameStore()[doc.geometry().cellOffset(k, 2, x, y)] = static_cast<uint8_t>(y * 32);
            }
    QImage wall(900, 520, QImage::Format_RGB32);
    wall.fill(QColor(70, 60, 55));
    QPainter p(&wall);
    p.fillRect(QRect(40, 40, 820, 420), QColor(30, 30, 36));
    p.end();
    // The painted wall becomes the design picture, so the markers are drawn over it instead of
    // black.
    main->project().design.picture = pictureFromImage(wall);
    PixelPositions& positions = main->project().design.positions;
    positions.resize(16, 8);
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 8; ++y)
            positions.at(x, y) = PixelPlace{1, static_cast<uint8_t>(y % 2), 12, 12, 80 + y * 50, 80 + x * 50};
    TFRunView* run = showRunView(*main);
    run->BRun->click();
    // Waits until frame 3 is showing before the picture is saved.
    QTRY_VERIFY_WITH_TIMEOUT(run->lastFrame() == 3, 3000);
    glow::testing::saveScreenshot(run, "run-view");
    run->close();
}

QTEST_MAIN(TFRunViewTest)
#include "TFRunView_test.moc"
