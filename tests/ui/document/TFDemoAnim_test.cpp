// The preview player driven through the main window's Demo and its own handlers.
#include "ui/document/TFDemoAnim.h"

#include <QLabel>
#include <QtTest>
#include <cstring>

#include "ui/app/TMainForm.h"
#include "ui/document/TFSign.h"
#include "ui/support/Controls.h"
#include "ui/support/Desktop.h"
#include "ui/support/OffscreenScreen.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::control;
using glow::testing::paintedPicture;
using glow::testing::ScriptedDialogsGuard;

namespace {
// Four megabytes of store, ample room for these short movies.
constexpr uint64_t kStore = 4 << 20;

// A document of `frames` frames whose frame k is filled with red 10 * (k + 1) and green 5.
void makeMovie(TMainForm& main, const Geometry& g, uint32_t frames, uint8_t speed) {
    Document& doc = main.document();
    doc.createBlank(g);
    doc.setFrameCount(frames);
    doc.frameStore().setSpeed(speed);
    for (uint32_t k = 0; k < frames; ++k) {
        // The planes start two bytes into each frame. The first plane gets the red value, and the
        // second, when the geometry has one, gets 5.
        std::memset(doc.frame(k) + 2, 10 * (k + 1), g.planeSize());
        if (g.planes() >= 2) std::memset(doc.frame(k) + 2 + g.planeSize(), 5, g.planeSize());
    }
}

// Records the indices emitted after the connect, waits up to five seconds for n of them, and drops
// any extras that came during the last wait.
QList<int> framesShown(TFDemoAnim* player, int n) {
    QList<int> shown;
    auto c = QObject::connect(player, &TFDemoAnim::frameShown, [&](int i) { shown.append(i); });
    // On failure QTRY_VERIFY does a plain return. The lambda gives it a void function to leave, so
    // this still compiles and the disconnect below still runs.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= n, 5000); }();
    QObject::disconnect(c);
    return shown.mid(0, n);
}
}  // namespace

class DemoAnimTest : public QObject {
    Q_OBJECT
  private slots:
    void demoCopiesTheDocumentAndShowsThePlayer();
    void playsEveryFrameThenStartsAgain();
    void refusesToCloseWhilePlaying();
    void escapeStopsBlanksAndCloses();
    void losingTheFocusStopsAndBlanks();
    void windowSizeFollowsTheSign_data();
    void windowSizeFollowsTheSign();
    void emptyMovieShowsBlack();
    void paintedPictureShowsWholeCells();
    void screenshot();
};

void DemoAnimTest::demoCopiesTheDocumentAndShowsThePlayer() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    makeMovie(*main, {8, 8, 5}, 2, 10);
    // Marks byte 0 of the frame store, so the comparison below can show that Demo does not carry
    // that byte over.
    main->document().frameStore()[0] = 0x55;
    control<QTimer>(*main, "Timer1")->start();
    main->SBDemoClick();
    TFDemoAnim* player = main->forms().FDemoAnim;
    QCOMPARE(main->statusText(3), QStringLiteral("0% memory used (0)KBytse"));
    const Document& doc = main->document();
    // Demo fills the output store from the frame store: byte 0 reads 0 there instead of 0x55, and
    // every other used byte matches.
    QCOMPARE(int(doc.outputStore()[0]), 0);
    QVERIFY(std::memcmp(doc.outputStore().data() + 1, doc.frameStore().data() + 1,
                        doc.frameStore().usedLength() - 1) == 0);
    QVERIFY(player->isVisible());
    QVERIFY(!player->isModal());
    QVERIFY(player->windowFlags() & Qt::FramelessWindowHint);
    // The main window's timer keeps running alongside the player.
    QVERIFY(control<QTimer>(*main, "Timer1")->isActive());
    // No modal dialog was opened; the player is shown modeless.
    QVERIFY(dialogs->modalShown.isEmpty());
    // One second after the show the movie starts.
    QVERIFY(player->Timer1->isActive());
    // The player waits 1000 ms before it starts, and QTRY allows up to three seconds for that.
    QCOMPARE(player->Timer1->interval(), 1000);
    QVERIFY(!player->isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 3000);
    // FormDeactivate stops and hides the player, so it does not keep playing into the next test.
    player->FormDeactivate();
}

void DemoAnimTest::playsEveryFrameThenStartsAgain() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    makeMovie(*main, {6, 4, 4}, 2, 10);
    main->SBDemoClick();
    TFDemoAnim* player = main->forms().FDemoAnim;
    player->Timer1Timer();  // no need to wait the second
    // Frame 0 shows red 10 * (0 + 1) = 10 and green 5; blue reads 0.
    QCOMPARE(player->displayedFrame().pixel(5, 3), qRgb(10, 5, 0));
    // Frame 0 came with the start, before framesShown connected; after that the two frames
    // alternate.
    QCOMPARE(framesShown(player, 4), (QList<int>{1, 0, 1, 0}));

    // A header that claims five frames where UsedLength holds three: the round ends at three.
    player->FormDeactivate();
    makeMovie(*main, {6, 4, 4}, 3, 10);
    main->SBDemoClick();
    // The header is changed on the output store after Demo, which is the copy the player reads.
    main->document().outputStore().setHeaderCount(5);
    // At speed 10 more frames follow at once: the picture of the last frame counted below
    // (the fifth shown, frame 0 coming with the start) is taken as it shows.
    QRgb lastCounted = 0;
    int seen = 0;
    auto take = QObject::connect(player, &TFDemoAnim::frameShown, [&] {
        // Counting frame 0 from the start, the frames shown are 0, 1, 2, 0, 1. The fifth is frame
        // 1, whose red is 10 * (1 + 1) = 20.
        if (++seen == 5) lastCounted = player->displayedFrame().pixel(0, 0);
    });
    player->Timer1Timer();
    // framesShown connects after the start, so it misses frame 0. The round restarts at 0 after
    // frame 2, not after the five frames the header claims.
    QCOMPARE(framesShown(player, 4), (QList<int>{1, 2, 0, 1}));
    QObject::disconnect(take);
    QCOMPARE(lastCounted, qRgb(20, 5, 0));
    player->FormDeactivate();
}

void DemoAnimTest::refusesToCloseWhilePlaying() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    makeMovie(*main, {8, 8, 5}, 2, 8);
    main->SBDemoClick();
    TFDemoAnim* player = main->forms().FDemoAnim;
    // Close is refused both before play begins and while it plays; FormDeactivate is what hides
    // the player.
    QVERIFY(!player->close());  // waiting for the second to pass
    player->Timer1Timer();
    QVERIFY(!player->close());
    QVERIFY(player->isVisible());
    QVERIFY(player->isPlaying());
    player->FormDeactivate();
    QVERIFY(!player->isVisible());
    QVERIFY(player->previewEnded());
}

void DemoAnimTest::escapeStopsBlanksAndCloses() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    makeMovie(*main, {8, 8, 5}, 2, 8);
    TFDemoAnim* player = main->forms().FDemoAnim;
    // While playing, and while waiting for the play to start.
    for (bool started : {true, false}) {
        main->SBDemoClick();
        // Without this direct call, the player is still in its one-second wait.
        if (started) player->Timer1Timer();
        QCOMPARE(player->isPlaying(), started);
        QTest::keyClick(player, Qt::Key_Escape);
        QVERIFY(!player->isVisible());
        QVERIFY(!player->isPlaying());
        QVERIFY(player->previewEnded());
        // Escape leaves a black picture, whether the movie had started or not.
        QCOMPARE(player->displayedFrame().pixel(0, 0), qRgb(0, 0, 0));
    }
}

void DemoAnimTest::losingTheFocusStopsAndBlanks() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    main->show();
    // The main window is shown and exposed, so there is another window that can take the
    // activation.
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    makeMovie(*main, {8, 8, 5}, 3, 10);
    main->SBDemoClick();
    TFDemoAnim* player = main->forms().FDemoAnim;
    // The player must be the active window first, so that activating the main window below is a
    // real change of focus.
    QVERIFY(QTest::qWaitForWindowActive(player));
    player->Timer1Timer();
    QVERIFY(player->isPlaying());
    QVERIFY(player->displayedFrame().pixel(0, 0) != qRgb(0, 0, 0));
    // The user activates another window.
    main->activateWindow();
    // The hide follows the change of focus rather than happening at once, so QTRY polls for it.
    QTRY_VERIFY(!player->isVisible());
    QVERIFY(!player->isPlaying());
    QCOMPARE(player->displayedFrame().pixel(0, 0), qRgb(0, 0, 0));
    // It plays again on the next Demo.
    main->SBDemoClick();
    QVERIFY(player->isVisible());
    // A new Demo clears the ended state and shows the player again.
    QVERIFY(!player->previewEnded());
    player->FormDeactivate();
}

void DemoAnimTest::windowSizeFollowsTheSign_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("picture");
    // In every row the window is the picture plus 42 in each direction: 72 x 48 becomes 114 x 90,
    // and 1000 x 10 becomes 1042 x 52.
    QTest::newRow("6 x 4") << 6 << 4 << QSize(114, 90) << QSize(72, 48);
    QTest::newRow("1000 x 1") << 1000 << 1 << QSize(1042, 52) << QSize(1000, 10);
    QTest::newRow("8 x 8") << 8 << 8 << QSize(66, 66) << QSize(24, 24);
    QTest::newRow("384 x 128") << 384 << 128 << QSize(1194, 426) << QSize(1152, 384);
}

void DemoAnimTest::windowSizeFollowsTheSign() {
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QSize, window);
    QFETCH(QSize, picture);
    ScriptedDialogsGuard dialogs;
    // 64 MB, enough for the largest sign in these rows.
    auto main = ProjectMainBlock(64 << 20);
    main->document().createBlank({static_cast<uint16_t>(w), static_cast<uint16_t>(h), 5});
    main->SBDemoClick();
    TFDemoAnim* player = main->forms().FDemoAnim;
    QCOMPARE(player->size(), window);
    QCOMPARE(player->Image->size(), picture);
    // The displayed frame holds one pixel per cell, whatever the scaled picture's size.
    QCOMPARE(player->displayedFrame().size(), QSize(w, h));
    player->FormDeactivate();
}

void DemoAnimTest::emptyMovieShowsBlack() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    makeMovie(*main, {8, 8, 5}, 1, 10);
    main->SBDemoClick();
    // A header claiming no frames, set on the player's copy of the store.
    main->document().outputStore().setHeaderCount(0);
    TFDemoAnim* player = main->forms().FDemoAnim;
    int shown = 0;
    connect(player, &TFDemoAnim::frameShown, [&] { ++shown; });
    player->Timer1Timer();
    // A short wait, so that any pending frame would have been emitted.
    QTest::qWait(30);
    QCOMPARE(shown, 0);
    // The player still counts as playing while it shows black.
    QVERIFY(player->isPlaying());
    QCOMPARE(player->displayedFrame().pixel(3, 3), qRgb(0, 0, 0));
    player->FormDeactivate();
}

// What the window paints, not only the buffer: a lit LED is one crisp block of full red.
void DemoAnimTest::paintedPictureShowsWholeCells() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    Document& doc = main->document();
    const Geometry g{6, 4, 5};
    doc.createBlank(g);
    // Frame 0's first plane gets full value at cell (2, 1); every other cell stays 0.
    doc.frameStore()[g.cellOffset(0, 0, 2, 1)] = 255;
    main->SBDemoClick();
    TFDemoAnim* player = main->forms().FDemoAnim;
    player->Timer1Timer();
    const QImage painted = paintedPicture(*player->Image);
    // 6 x 4 cells at 12 pixels each make 72 x 48.
    QCOMPARE(painted.size(), QSize(72, 48));
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x) {
            // Cell (2, 1) covers x from 2 * 12 = 24 to 35 and y from 12 to 23.
            const bool lit = x >= 24 && x < 36 && y >= 12 && y < 24;
            QCOMPARE(painted.pixel(x, y), lit ? qRgb(255, 0, 0) : qRgb(0, 0, 0));
        }
    player->FormDeactivate();
}

void DemoAnimTest::screenshot() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(kStore);
    Document& doc = main->document();
    const Geometry g{48, 16, 5};
    doc.createBlank(g);
    doc.setFrameCount(16);
    doc.frameStore().setSpeed(10);
    // a diagonal rainbow band that moves one column per frame
    for (uint32_t k = 0; k < 16; ++k)
        for (int x = 0; x < g.width; ++x)
            for (int y = 0; y < g.height; ++y) {
                // The band index from 0 to 15 grows with x, y and the frame number, so each frame
                // moves the pattern one cell along the diagonal.
                const int band = (x + y + static_cast<int>(k)) % 16;
                // The hue steps 22 degrees per band. The first eight bands are bright, and the
                // other eight are dim at value 60.
                const QColor c = QColor::fromHsv(band * 22, 255, band < 8 ? 255 : 60);
                doc.frameStore()[g.cellOffset(k, 0, x, y)] = static_cast<uint8_t>(c.red());
                doc.frameStore()[g.cellOffset(k, 1, x, y)] = static_cast<uint8_t>(c.green());
                doc.frameStore()[g.cellOffset(k, 2, x, y)] = static_cast<uint8_t>(c.blue());
            }
    main->SBDemoClick();
    TFDemoAnim* player = main->forms().FDemoAnim;
    player->Timer1Timer();
    // Five frames are allowed to play, so the capture shows the movie under way.
    framesShown(player, 5);
    glow::testing::saveScreenshot(player, "preview-player");
    player->FormDeactivate();
}

// Room for the largest sign's players at their full size.
GLOWEDIT_TEST_MAIN_ON_SCREEN(DemoAnimTest, 1280, 1024)
#include "TFDemoAnim_test.moc"
