// The transition player control: its properties, its three stepping modes, its posted events
// across the timer thread, its painting, and a demonstration of a few styles.
#include "ui/transitions/TTransitionView.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <chrono>
#include <thread>

#include "core/transitions/FakeStepTimer.h"
#include "platform/PictureIO.h"
#include "ui/support/Desktop.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::FakeStepTimer;
using glow::testing::paintedPicture;

namespace {

// Builds a picture of one flat colour. The RGB32 format keeps it opaque, so the tests can compare
// pixels with the alpha byte masked off.
QImage solid(int w, int h, QColor c) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// A picture with a word on it, as a sign would show.
QImage sign(int w, int h, QColor back, QColor ink, const QString& word) {
    // Fills the picture with a diagonal gradient from `back` to a darker `back`, then draws the
    // word in bold, centred, with a pixel size of two thirds of the height. For example, h = 48
    // gives 32-pixel letters.
    QImage image(w, h, QImage::Format_RGB32);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, back);
    g.setColorAt(1, back.darker(250));
    QPainter p(&image);
    p.fillRect(image.rect(), g);
    p.setPen(ink);
    QFont f = p.font();
    f.setPixelSize(h * 2 / 3);
    f.setBold(true);
    p.setFont(f);
    p.drawText(image.rect(), Qt::AlignCenter, word);
    return image;
}

// Builds a tile of four cells, two by two, chosen by the parity of (x / cell + y / cell). With
// cell = 4 the tile is 8 × 8, and its top-left cell is the dark grey because 0 + 0 is even.
QImage checker(int cell) {
    QImage image(2 * cell, 2 * cell, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, ((x / cell + y / cell) % 2) ? qRgb(200, 200, 200) : qRgb(60, 60, 60));
    return image;
}

// Polls every millisecond for up to five seconds and never runs the event loop, so events posted
// from the timer thread stay queued. A timeout returns quietly, so the caller must check the
// condition itself afterwards.
void waitWithoutEvents(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

class TransitionViewTest : public QObject {
    Q_OBJECT
  private slots:
    void propertiesAreClampedAndPublished();
    void threadedRunReportsOnTheWindowThread();
    void aLateCompletionOfAStoppedTransitionIsDropped();
    void aLateCompletionAcrossTheTimerThreadIsDropped();
    void windowThreadLoopKeepsEventsFlowing();
    void manualStepsArePaintedAsComposed();
    void frameAndFitAroundThePicture();
    void oldImageComesFromTheBackgroundUnderThePicture_data();
    void oldImageComesFromTheBackgroundUnderThePicture();
    void drawingHooksAndOwnerDrawnStyle();
    void demonstration();
};

// Checks the defaults, then the clamping: a step below 1 becomes 1, and a step above 99 becomes
// 99. An out-of-range style number or an unknown style name leaves the style unchanged. "fade"
// still matches "Fade", as the test relies on.
void TransitionViewTest::propertiesAreClampedAndPublished() {
    TTransitionView view;
    QCOMPARE(view.size(), QSize(100, 100));
    QCOMPARE(view.property("Style").toInt(), 51);
    QCOMPARE(view.property("Step").toInt(), 4);
    QCOMPARE(view.property("Delay").toInt(), 40);
    QVERIFY(view.property("Threaded").toBool());
    QVERIFY(view.property("OverDraw").toBool());
    QCOMPARE(view.Color(), view.palette().color(QPalette::Window));
    view.setProperty("Step", 0);
    QCOMPARE(view.Step(), 1);
    view.setProperty("Step", 150);
    QCOMPARE(view.Step(), 99);
    view.setProperty("StyleName", QStringLiteral("fade"));
    QCOMPARE(view.Style(), 119);
    view.setProperty("Style", 177);
    QCOMPARE(view.Style(), 119);
    view.setStyleName(QStringLiteral("nothing of the kind"));
    QCOMPARE(view.StyleName(), QStringLiteral("Fade"));
    view.setStyleName(QStringLiteral("Expand in from top"));
    QCOMPARE(view.Style(), 25);
    QStringList names;
    view.GetStyleNames(names);
    QCOMPARE(names.size(), 176);
    QCOMPARE(names.first(), QStringLiteral("Expand from right"));
    QCOMPARE(names.last(), QStringLiteral("Slide out from top"));

    // Auto-size, frame width and picture together must raise OnChange only once. The control then
    // grows to the picture plus the frame on both sides: 30 + 2 × 2 = 34 wide and 10 + 2 × 2 = 14
    // high.
    QSignalSpy changed(&view, &TCustomTransitionView::OnChange);
    view.setAutoSize(true);
    view.setFrameWidth(2);
    view.setPicture(solid(30, 10, Qt::red));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(view.size(), QSize(34, 14));
    view.ExecuteTransition();
    QVERIFY(view.Busy());
    view.StopTransition();
    // With an empty picture, ExecuteTransition must not start a run.
    view.setPicture(QImage());
    view.ExecuteTransition();
    QVERIFY2(!view.Busy(), "no picture, no transition");
}

// A step of 20 gives five progress events (20, 40, …, 100), then OnComplete, then OnStop, so seven
// entries in all.
void TransitionViewTest::threadedRunReportsOnTheWindowThread() {
    TTransitionView view;
    view.setStyle(5);
    view.setStep(20);
    view.setDelay(10);
    view.setPicture(solid(40, 20, Qt::red));
    QStringList seen;
    QList<QThread*> threads;
    connect(&view, &TCustomTransitionView::OnProgress, [&] {
        seen << QStringLiteral("progress %1").arg(view.Progress());
        threads << QThread::currentThread();
    });
    connect(&view, &TCustomTransitionView::OnComplete, [&] { seen << "complete"; });
    connect(&view, &TCustomTransitionView::OnStop, [&] {
        seen << "stop";
        threads << QThread::currentThread();
    });
    view.show();
    view.ExecuteTransition();
    QTRY_VERIFY_WITH_TIMEOUT(!view.Busy(), 5000);
    // One OnProgress a step; the timer thread may be a step ahead when the window reads Progress.
    QCOMPARE(seen.size(), 7);
    QCOMPARE(seen.mid(4), (QStringList{"progress 100", "complete", "stop"}));
    // mid(9) skips "progress " to read the number. Progress may repeat when the timer thread runs
    // ahead, but it never goes down.
    for (int i = 1; i < 5; ++i) QVERIFY(seen[i - 1].mid(9).toInt() <= seen[i].mid(9).toInt());
    // Every handler must run on the view's thread, even though the timer thread drives the steps.
    for (QThread* t : threads) QCOMPARE(t, view.thread());
    // After a full run, the screen holds exactly the new picture.
    QCOMPARE(view.ScreenPicture().pixels, pictureFromImage(solid(40, 20, Qt::red)).pixels);
}

// Each fire of the fake timer advances one step, so with a step of 50 two fires reach the end.
// That completion stays posted until processEvents delivers it, and by then a second run has
// begun.
void TransitionViewTest::aLateCompletionOfAStoppedTransitionIsDropped() {
    auto timer = std::make_unique<FakeStepTimer>();
    FakeStepTimer& fake = *timer;
    TTransitionView view(nullptr, std::move(timer));
    QSignalSpy completed(&view, &TCustomTransitionView::OnComplete);
    QSignalSpy stopped(&view, &TCustomTransitionView::OnStop);
    view.setStep(50);
    view.setPicture(solid(8, 8, Qt::red));
    view.ExecuteTransition();
    fake.fire();
    fake.fire();  // the end: its completion waits in the event queue
    view.StopTransition();
    view.setPicture(solid(8, 8, Qt::blue));
    view.ExecuteTransition();
    // The stale completion is delivered here. It must not end the second run, and the one OnStop
    // so far comes from StopTransition.
    QCoreApplication::processEvents();
    QVERIFY(view.Busy());
    QCOMPARE(completed.count(), 0);
    QCOMPARE(stopped.count(), 1);
    // Two more fires finish the second run, which brings exactly one completion and a second stop.
    fake.fire();
    fake.fire();
    QCoreApplication::processEvents();
    QVERIFY(!view.Busy());
    QCOMPARE(completed.count(), 1);
    QCOMPARE(stopped.count(), 2);
}

// This is the same race as above, but on the real timer thread. A step of 100 reaches the end in
// one tick, and the completion stays queued because waitWithoutEvents never runs the event loop.
void TransitionViewTest::aLateCompletionAcrossTheTimerThreadIsDropped() {
    TTransitionView view;
    QSignalSpy completed(&view, &TCustomTransitionView::OnComplete);
    view.setStep(100);
    view.setDelay(1);
    view.setPicture(solid(8, 8, Qt::red));
    view.ExecuteTransition();
    // The timer thread reaches the end and posts it; the window thread is busy meanwhile.
    waitWithoutEvents([&] { return view.Progress() == 100; });
    QCOMPARE(view.Progress(), 100);
    view.StopTransition();
    view.setStep(4);
    view.setDelay(20);
    view.setPicture(solid(8, 8, Qt::blue));
    view.ExecuteTransition();
    QCoreApplication::processEvents();
    QVERIFY2(view.Busy(), "the first transition's completion ended the second");
    QTRY_VERIFY_WITH_TIMEOUT(!view.Busy(), 5000);
    QCOMPARE(completed.count(), 1);
}

// When not threaded, ExecuteTransition runs its own loop on the window thread and returns only at
// the end. The zero-delay single shot can only have run inside that loop.
void TransitionViewTest::windowThreadLoopKeepsEventsFlowing() {
    TTransitionView view;
    view.setThreaded(false);
    view.setStep(25);
    view.setDelay(15);
    view.setPicture(solid(8, 8, Qt::red));
    bool handled = false;
    QTimer::singleShot(0, [&] { handled = true; });
    QSignalSpy completed(&view, &TCustomTransitionView::OnComplete);
    QSignalSpy progress(&view, &TCustomTransitionView::OnProgress);
    view.ExecuteTransition();  // returns when the loop has ended
    QVERIFY(handled);
    // A step of 25 gives four steps, hence four progress events.
    QCOMPARE(progress.count(), 4);
    QCOMPARE(completed.count(), 1);
    QVERIFY(!view.Busy());

    // A stop from a handler run inside the loop ends it at once.
    view.setPicture(solid(8, 8, Qt::blue));
    // With a step of 1 the run needs 100 ticks of 15 ms, so a stop at 20 ms comes early. The loop
    // must return with progress under 100 and no new completion.
    QTimer::singleShot(20, [&] { view.StopTransition(); });
    view.setStep(1);
    view.ExecuteTransition();
    QVERIFY(!view.Busy());
    QVERIFY(view.Progress() < 100);
    QCOMPARE(completed.count(), 1);
}

// In manual mode only setProgress moves the transition. The first run is driven to 100 so that the
// old picture is on screen; the second then starts from it.
void TransitionViewTest::manualStepsArePaintedAsComposed() {
    TTransitionView view;
    view.resize(120, 60);
    view.setManual(true);
    view.setStyle(144);  // Sweep clockwise
    const QImage oldPicture = sign(96, 48, QColor(30, 40, 160), Qt::yellow, QStringLiteral("OLD"));
    const QImage newPicture = sign(96, 48, QColor(200, 40, 40), Qt::white, QStringLiteral("NEW"));
    view.setPicture(oldPicture);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.ExecuteTransition();
    view.setProgress(100);
    view.StopTransition();
    view.setPicture(newPicture);
    view.ExecuteTransition();  // from the shown picture: same size
    QSignalSpy progress(&view, &TCustomTransitionView::OnProgress);
    view.setProgress(50);
    QCOMPARE(progress.count(), 1);

    // Composes the expected frame on its own through the same composition function, from the two
    // pictures, style 144 and progress 50. The view's screen must match it exactly.
    TransitionRandom rnd = TransitionRandom::forNewImage(0);
    StyleWorkspace work;
    Bitmap32 expected;
    composeTransitionFrame(expected, bitmapFromImage(oldPicture), bitmapFromImage(newPicture), 144, 50, rnd,
                           work);
    QCOMPARE(view.ScreenPicture().pixels, pictureFromBitmap(expected).pixels);
    // The painted widget is sampled every third pixel, with alpha masked off. (110, 50) lies right
    // of the 96-pixel-wide picture, where only the background colour is painted.
    const QImage shown = paintedPicture(view);
    const QImage composed = imageFromBitmap(expected);
    for (int y = 0; y < 48; y += 3)
        for (int x = 0; x < 96; x += 3)
            QCOMPARE(shown.pixel(x, y) & 0xFFFFFF, composed.pixel(x, y) & 0xFFFFFF);
    // No background picture: the colour.
    QCOMPARE(shown.pixel(110, 50) & 0xFFFFFF, view.Color().rgb() & 0xFFFFFF);
}

// The inner area is 200 × 60 once the 1-pixel frame is removed. A proportional stretch of 50 × 20
// takes the smaller factor, min(4, 3) = 3, giving 150 × 60. Centring puts it at x = 1 + (200 −
// 150) / 2 = 26.
void TransitionViewTest::frameAndFitAroundThePicture() {
    TTransitionView view;
    view.resize(202, 62);
    view.setFrameWidth(1);
    view.setFrameColor(Qt::green);
    view.setColor(Qt::black);
    view.setStretch(true);
    view.setProportional(true);
    view.setCenter(true);
    view.setManual(true);
    view.setPicture(solid(50, 20, Qt::red));
    view.ExecuteTransition();
    view.setProgress(100);
    QCOMPARE(view.PictureRect(), QRect(26, 1, 150, 60));  // 3 × 50 wide, 60 high, centred
    const QImage shown = paintedPicture(view);
    QCOMPARE(QColor(shown.pixel(100, 30)), QColor(Qt::red));
    // The frame hugs the picture rather than the control: column 25 and row 0 are green, while
    // column 10 outside it shows the black background.
    QCOMPARE(QColor(shown.pixel(25, 30)), QColor(Qt::green));
    QCOMPARE(QColor(shown.pixel(100, 0)), QColor(Qt::green));
    QCOMPARE(QColor(shown.pixel(10, 30)), QColor(Qt::black));
    // ClearDisplay does nothing while a transition is running; only after StopTransition does it
    // empty the screen picture.
    view.ClearDisplay();
    QVERIFY2(view.Busy(), "ClearDisplay waits for the end");
    view.StopTransition();
    view.ClearDisplay();
    QVERIFY(view.ScreenPicture().empty());
}

// Each row pairs a background mode with centring; only one row centres the picture.
void TransitionViewTest::oldImageComesFromTheBackgroundUnderThePicture_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("center");
    QTest::newRow("tiled") << int(TBackgroundMode::bmTiled) << false;
    QTest::newRow("tiled, centred picture") << int(TBackgroundMode::bmTiled) << true;
    QTest::newRow("stretched") << int(TBackgroundMode::bmStretched) << false;
    QTest::newRow("centred") << int(TBackgroundMode::bmCentered) << false;
    QTest::newRow("none") << int(TBackgroundMode::bmNone) << false;
}

// The old image a transition starts from must equal the background that the control paints under
// the picture rectangle.
void TransitionViewTest::oldImageComesFromTheBackgroundUnderThePicture() {
    QFETCH(int, mode);
    QFETCH(bool, center);
    TTransitionView view;
    view.resize(100, 100);
    view.setColor(QColor(0, 0, 255));
    view.setBgPicture(checker(4));
    view.setBgMode(static_cast<TBackgroundMode>(mode));
    view.setCenter(center);
    view.setManual(true);
    view.setPicture(solid(10, 10, Qt::red));
    view.ExecuteTransition();
    // What the control would paint under the picture, cut out of a full paint of the background.
    QImage whole(100, 100, QImage::Format_RGB32);
    whole.fill(Qt::magenta);
    {
        TTransitionView bare;
        bare.resize(100, 100);
        bare.setColor(QColor(0, 0, 255));
        bare.setBgPicture(checker(4));
        bare.setBgMode(static_cast<TBackgroundMode>(mode));
        bare.render(&whole);
    }
    const QRect at = view.PictureRect();
    // A 10 × 10 picture centred in 100 × 100 sits at (45, 45).
    QCOMPARE(at.topLeft(), center ? QPoint(45, 45) : QPoint(0, 0));
    const Picture old = view.ScreenPicture();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) QCOMPARE(old.at(x, y), pictureFromImage(whole.copy(at)).at(x, y));
}

// With style 0 the custom-draw hook does the drawing. Between the ends the hooks run in the order
// before, custom, after.
void TransitionViewTest::drawingHooksAndOwnerDrawnStyle() {
    TTransitionView view;
    view.setManual(true);
    view.setStyle(0);
    QStringList calls;
    view.OnBeforeNewFrame = [&](TCustomTransitionView*, Bitmap32&, Bitmap32&) { calls << "before"; };
    view.OnCustomDraw = [&](TCustomTransitionView*, Bitmap32& picture, Bitmap32& screen) {
        calls << "custom";
        // Copies only the top-left pixel of the new picture into the frame, so (0, 0) is the only
        // changed pixel.
        screen.pixel(0, 0) = picture.pixel(0, 0);
    };
    view.OnAfterNewFrame = [&](TCustomTransitionView*, Bitmap32&, Bitmap32&) { calls << "after"; };
    view.setPicture(solid(4, 4, Qt::red));
    view.ExecuteTransition();
    calls.clear();
    view.setProgress(30);
    QCOMPARE(calls, (QStringList{"before", "custom", "after"}));
    QCOMPARE(view.ScreenPicture().at(0, 0), 0x0000FFu);
    calls.clear();
    view.setProgress(100);
    // At progress 100 the frame is simply the new picture, so the custom hook is skipped.
    QCOMPARE(calls, (QStringList{"before", "after"}));  // the ends need no drawing
    view.OnCustomDraw = nullptr;
    view.setProgress(40);
    // With no hook, style 0 draws nothing, so corner and opposite corner both keep the old image.
    QCOMPARE(view.ScreenPicture().at(0, 0), view.ScreenPicture().at(3, 3));  // nobody draws: the old image
}

// Plays a few styles in one window and keeps pictures of each at 25, 50 and 75 per cent.
void TransitionViewTest::demonstration() {
    // Both signs are 192 × 64, and each view is 194 × 66, which leaves room for its 1-pixel frame.
    const QImage oldPicture = sign(192, 64, QColor(20, 40, 170), Qt::yellow, QStringLiteral("OLD"));
    const QImage newPicture = sign(192, 64, QColor(190, 30, 30), Qt::white, QStringLiteral("NEW"));
    const int styles[] = {14, 60, 84, 110, 119, 129, 144, 153, 162, 168, 169};
    QWidget window;
    window.setWindowTitle(QStringLiteral("Transition styles"));
    auto* grid = new QGridLayout(&window);
    std::vector<TTransitionView*> views;
    int row = 0;
    for (int style : styles) {
        auto* name =
            new QLabel(QStringLiteral("%1  %2").arg(style).arg(QString::fromLatin1(styleName(style).data())));
        grid->addWidget(name, row, 0);
        for (int column = 0; column < 3; ++column) {
            auto* view = new TTransitionView(&window);
            view->setFixedSize(194, 66);
            view->setFrameWidth(1);
            view->setFrameColor(Qt::gray);
            view->setColor(Qt::black);
            view->setCenter(true);
            view->setManual(true);
            view->setStyle(style);
            view->setPicture(oldPicture);
            // As in the manual test, each view first plays the old sign to 100 so that the new run
            // starts from it. Columns 0, 1 and 2 then stop at 25, 50 and 75 per cent.
            view->ExecuteTransition();
            view->setProgress(100);
            view->StopTransition();
            view->setPicture(newPicture);
            view->ExecuteTransition();
            view->setProgress(25 * (column + 1));
            grid->addWidget(view, row, column + 1);
            views.push_back(view);
        }
        ++row;
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    glow::testing::saveScreenshot(&window, QStringLiteral("transition-styles"));
    // Under a real display a person can hold the window up to look at it.
    if (const int hold = qEnvironmentVariableIntValue("GLOWEDIT_DEMO_HOLD_MS"); hold > 0) QTest::qWait(hold);
    // Manual views parked below 100 are still busy. Each one is saved under its style and
    // progress, then stopped.
    for (TTransitionView* view : views) {
        QVERIFY(view->Busy());
        const QString file = QStringLiteral("transition-%1-%2").arg(view->Style()).arg(view->Progress());
        glow::testing::saveScreenshot(view, file);
        view->StopTransition();
    }
    // And one played by its timer, start to end.
    TTransitionView played;
    // This view is not manual, so its timer drives it with the default step; at a step of 4 that
    // is 25 ticks of 10 ms.
    played.setStyle(51);
    played.setDelay(10);
    played.setPicture(newPicture);
    played.show();
    QSignalSpy stopped(&played, &TCustomTransitionView::OnStop);
    played.ExecuteTransition();
    // wait() runs the event loop, which delivers the posted steps until OnStop arrives, or fails
    // after five seconds.
    QVERIFY(stopped.wait(5000));
    QCOMPARE(played.ScreenPicture().pixels, pictureFromImage(newPicture).pixels);
}

// Creates the application object that the widgets and the event loop need, then runs every private
// slot as a test.
QTEST_MAIN(TransitionViewTest)
#include "TTransitionView_test.moc"
