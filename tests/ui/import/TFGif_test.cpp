// "Load GIF Files": loading, the animator and speed bar, "New Movie", "Background" over a
// range, Demo, a failed load, the store's limit and stopping a run.
#include "ui/import/TFGif.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "../document/DocumentFixture.h"
#include "ImportUiFixture.h"
#include "ui/document/TFDemoAnim.h"
#include "ui/support/GifWriter.h"

using namespace glow;
using namespace glow::testing;

namespace {

// Palette index k + 1 in GIF frame k: red, green, blue, white (as cells 0xBBGGRR).
const std::vector<uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
// Expected cell colour of GIF frame k is kCells[k % 4], since gifOf gives frame k the palette
// index k % 4 + 1.
const uint32_t kCells[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};

// Builds a 4 x 2 GIF plan whose frames are each one solid palette index, cycling through the four
// colours; `looping` decides whether the file carries a looping block, which
// speedBarFollowsTheAnimator checks through Image->loop().
GifPlan gifOf(int frames, bool looping) {
    GifPlan s;
    s.width = 4;
    s.height = 2;
    s.palette = kPalette;
    s.looping = looping;
    for (int k = 0; k < frames; ++k)
        s.frames.push_back(solidGifFrame(4, 2, static_cast<uint8_t>(k % 4 + 1), 5));
    return s;
}

// The dialog with `file` loaded first.
// The dialog with `file` loaded first; true when it closed with Apply.
bool runWithGif(TMainForm& main, ScriptedDialogs& dialogs, const QString& file,
                const std::function<void(TFGif&)>& act) {
    // The scripted file dialog hands out queued names in order, so this name is the one the click
    // on BBLoadgif below receives.
    dialogs.files.push_back(file);
    // Opens the dialog through the main window's own handler and runs the body on the shown
    // dialog.
    return runDialog<TFGif>(
        dialogs, [&] { main.BBLoadgifClick(); },
        [&](TFGif& f) {
            f.BBLoadgif->click();
            act(f);
        });
}

}  // namespace

// Each slot drives the real dialog through ScriptedDialogs, which answers file, error and message
// boxes from queued values instead of showing them.
class TFGifTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void newMovieAppendsEveryFrame();
    void backgroundMixesTheGifOverTheRange();
    void demoPreviewsAndCancelKeepsTheDocument();
    void speedBarFollowsTheAnimator();
    void failedLoadClearsTheAnimator();
    void importStopsAtTheStoresEnd();
    void cancelStopsARun();
    void cancelStopsALoad();
    void demoOverTheModalDialogBelongsToIt();

  private:
    // Holds the GIF files written once in initTestCase and shared by every test; the files go away
    // with the object.
    QTemporaryDir dir_;
    QString four_, ten_, once_;
};

// Three GIFs are written here: four and ten frames that loop, and three frames without a looping
// block.
void TFGifTest::initTestCase() {
    four_ = dir_.filePath("four.gif");
    ten_ = dir_.filePath("ten.gif");
    once_ = dir_.filePath("once.gif");
    QVERIFY(writeGif(four_, gifOf(4, true)));
    QVERIFY(writeGif(ten_, gifOf(10, true)));
    QVERIFY(writeGif(once_, gifOf(3, false)));
}

void TFGifTest::newMovieAppendsEveryFrame() {
    ScriptedDialogsGuard dialogs;
    // 4 << 20 is 4,194,304, far above what these tests fill; compare the exact limit passed in
    // importStopsAtTheStoresEnd.
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    paintFrames(*main, 3);
    dialogs->files.push_back(ten_);
    const bool applied = runDialog<TFGif>(
        *dialogs, [&] { main->BBLoadgifClick(); },
        [&](TFGif& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Load GIF Files"));
            // Option 0 adds the GIF as new frames; with it, the range scrolls and the mix bar stay
            // disabled.
            QCOMPARE(f.RGLoadType->itemIndex(), 0);
            QVERIFY(!f.FirstImageScroll->isEnabled());
            QVERIFY(!f.TBMix->isEnabled());
            QVERIFY(!f.BApply->isEnabled());  // nothing loaded yet
            f.BBLoadgif->click();
            QCOMPARE(f.gif().frameCount(), 10);
            QCOMPARE(f.gifFileName(), ten_);
            QVERIFY(f.Image->animate());  // a loaded GIF starts playing
            QVERIFY(f.StopBtn->isEnabled());
            QVERIFY(!f.PlayBtn->isEnabled());
            // The slider's range is 0 to frameCount - 1, here 0..9.
            QCOMPARE(f.Slider->maximum(), 9);
            QVERIFY(f.BApply->isEnabled());
            QVERIFY(f.BDemo->isEnabled());
            saveScreenshot(&f, "load-gif");
            f.BApply->click();
            QVERIFY(f.progressPanel->text().isEmpty());  // no progress text for a new movie
        });
    QVERIFY(applied);
    const Document& doc = main->document();
    // Three painted frames plus ten GIF frames give 13.
    QCOMPARE(doc.frameCount(), 13);
    // The store's byte at offset 1 reads the new frame count.
    QCOMPARE(int(doc.frameStore()[1]), 13);
    QCOMPARE(int(doc.frameStore()[3] | doc.frameStore()[4]), 0);
    // The used length must match what the geometry gives for 13 frames, so no bytes are left over
    // or missing.
    QCOMPARE(doc.frameStore().usedLength(), doc.geometry().usedLengthFor(13));
    // After appending, the main window shows the last frame, index 12, which is also the scroll
    // maximum.
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 12);
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->maximum(), 12);
    // GIF frame k lands at document frame 3 + k, after the three that were there.
    for (uint32_t k = 0; k < 10; ++k)
        QVERIFY2(frameShows(*main, 3 + k, kCells[k % 4]), qPrintable(QString::number(k)));
    QCOMPARE(frameOrder(*main).mid(0, 3), (QList<int>{0, 1, 2}));
    // The work frame holds the last GIF frame, 9 % 4 = 1, so it shows kCells[1].
    QCOMPARE(doc.workFrame().at(0, 0), kCells[9 % 4]);
}

void TFGifTest::backgroundMixesTheGifOverTheRange() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    paintFrames(*main, 11);
    // Frame 2 becomes current, which fixes where the range can start and end.
    control<QScrollBar>(*main, "ImageScroll")->setValue(2);
    dialogs->files.push_back(four_);
    runDialog<TFGif>(
        *dialogs, [&] { main->BBLoadgifClick(); },
        [&](TFGif& f) {
            // The first frame runs up to the current one, the last from it on.
            QCOMPARE(f.FirstImageScroll->maximum(), 2);
            QCOMPARE(f.FirstImageScroll->value(), 2);
            QCOMPARE(f.lastImageScroll->minimum(), 2);
            QCOMPARE(f.lastImageScroll->maximum(), 10);
            f.BBLoadgif->click();
            // Option 1 is "Background", which enables the range scrolls, the mix bar and its
            // label.
            f.RGLoadType->item(1)->click();
            QVERIFY(f.FirstImageScroll->isEnabled() && f.TBMix->isEnabled() && f.Label1->isEnabled());
            QCOMPARE(f.TBMix->value(), 10);
            f.lastImageScroll->setValue(9);
            // LUDScroll shows the last frame of the range as the number typed on the scroll.
            QCOMPARE(f.LUDScroll->text(), QStringLiteral("9"));
            f.TBMix->setValue(20);
            f.BApply->click();
            QCOMPARE(f.progressPanel->text(), QStringLiteral("Progress=100%"));
        });
    QCOMPARE(main->document().frameCount(), 11);
    QCOMPARE(frameOrder(*main).mid(0, 2), (QList<int>{0, 1}));
    QCOMPARE(frameOrder(*main).last(), 10);
    // The range 2..9 holds eight frames, so the four GIF frames play twice: frame i shows GIF
    // frame (i - 2) % 4.
    for (uint32_t i = 2; i <= 9; ++i)
        QVERIFY2(frameShows(*main, i, kCells[(i - 2) % 4]), qPrintable(QString::number(i)));
    // Frame 5 takes GIF frame 3 at mix 20; this pins its first stored byte to an exact value.
    QCOMPARE(int(main->document().frame(5)[0]), 0xA5);
}

void TFGifTest::demoPreviewsAndCancelKeepsTheDocument() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    paintFrames(*main, 9);
    control<QScrollBar>(*main, "ImageScroll")->setValue(3);
    // Snapshot of every used byte of the frame store, compared at the end.
    const QByteArray before(reinterpret_cast<const char*>(main->document().frameStore().data()),
                            main->document().frameStore().usedLength());
    runWithGif(*main, *dialogs, four_, [&](TFGif& f) {
        f.RGLoadType->item(1)->click();
        f.lastImageScroll->setValue(7);
        f.TBMix->setValue(20);
        f.BDemo->click();
        QVERIFY(f.isVisible());  // Demo leaves the dialog open
        const ByteStore& out = main->document().outputStore();
        // The range 3..7 gives five frames, each written to the output store rather than the frame
        // store.
        QCOMPARE(out.headerCount(), 5u);
        QCOMPARE(out.usedLength(), main->document().geometry().usedLengthFor(5));
        // The preview keeps the document's playback speed.
        QCOMPARE(int(out.speed()), int(main->document().frameStore().speed()));
        QVERIFY(main->forms().FDemoAnim->isVisible());
        QCOMPARE(f.progressPanel->text(), QStringLiteral("Progress=100%"));
        // Closes the player so Cancel can close the dialog.
        main->forms().FDemoAnim->FormDeactivate();
        f.BCancel->click();
    });
    const QByteArray after(reinterpret_cast<const char*>(main->document().frameStore().data()),
                           main->document().frameStore().usedLength());
    // Demo and Cancel together must leave the frame store byte for byte as it was.
    QCOMPARE(after, before);
}

void TFGifTest::speedBarFollowsTheAnimator() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    runWithGif(*main, *dialogs, once_, [&](TFGif& f) {
        QVERIFY(!f.Image->loop());  // the GIF has no looping block
        f.StopBtn->click();
        QVERIFY(!f.Image->animate());
        // Where Stop lands depends on timing, so Rewind is only clicked when it is not already on
        // frame 0.
        QCOMPARE(f.RewindBtn->isEnabled(), f.Image->frameIndex() > 0);
        if (f.Image->frameIndex() > 0) f.RewindBtn->click();
        // FrameNo is one-based: index 0 shows "1".
        QCOMPARE(f.FrameNo->text(), QStringLiteral("1"));
        // Without looping, nothing lies before the first frame.
        QVERIFY(!f.BackBtn->isEnabled() && !f.RewindBtn->isEnabled());
        f.NextBtn->click();
        f.NextBtn->click();
        QCOMPARE(f.Image->frameIndex(), 2);
        QCOMPARE(f.Slider->value(), 2);
        QCOMPARE(f.FrameNo->text(), QStringLiteral("3"));
        // On the last frame of a non-looping GIF, Next and Forward are both disabled.
        QVERIFY(!f.NextBtn->isEnabled() && !f.ForwardBtn->isEnabled());
        f.BackBtn->click();
        QCOMPARE(f.Image->frameIndex(), 1);
        f.Slider->setValue(0);
        QCOMPARE(f.Image->frameIndex(), 0);
        // Forward jumps straight to the last frame, index 2.
        f.ForwardBtn->click();
        QCOMPARE(f.FrameNo->text(), QStringLiteral("3"));
        // Played without looping, the animation stops on the last frame.
        f.RewindBtn->click();
        f.PlayBtn->click();
        // Waits up to three seconds for the timer-driven playback to end on its own.
        QTRY_VERIFY_WITH_TIMEOUT(!f.Image->animate(), 3000);
        QCOMPARE(f.Image->frameIndex(), 2);
        QVERIFY(f.PlayBtn->isEnabled());
        f.BCancel->click();
    });
    runWithGif(*main, *dialogs, four_, [&](TFGif& f) {
        QVERIFY(f.Image->loop());
        f.StopBtn->click();
        f.RewindBtn->click();
        // With looping on, Back from frame 0 wraps to frame 3 and Next from 3 wraps to 0.
        QVERIFY(f.BackBtn->isEnabled());  // a looping GIF steps back from the first to the last
        f.BackBtn->click();
        QCOMPARE(f.Image->frameIndex(), 3);
        f.NextBtn->click();
        QCOMPARE(f.Image->frameIndex(), 0);
        f.BCancel->click();
    });
}

void TFGifTest::failedLoadClearsTheAnimator() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    const QString bad = dir_.filePath("bad.gif");
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A GIF header followed by two bytes, too short to decode.
    f.write("GIF89a\x04\x00");
    f.close();
    // Three answers for three clicks: a good file, the bad one, then an empty name, which stands
    // for a cancelled file dialog.
    dialogs->files.push_back(four_);
    dialogs->files.push_back(bad);
    dialogs->files.push_back(QString());  // cancelled
    runDialog<TFGif>(
        *dialogs, [&] { main->BBLoadgifClick(); },
        [&](TFGif& f) {
            f.BBLoadgif->click();
            QCOMPARE(f.Image->frameCount(), 4);
            f.BBLoadgif->click();
            QCOMPARE(dialogs->errors.size(), 1);
            // The error text begins with the path of the file that failed.
            QVERIFY(dialogs->errors[0].startsWith(bad));
            // The failed load also drops the four frames loaded before it.
            QCOMPARE(f.Image->frameCount(), 0);
            QVERIFY(f.gifFileName().isEmpty());
            QVERIFY(!f.BApply->isEnabled() && !f.BDemo->isEnabled());
            QVERIFY(!f.Slider->isEnabled());
            f.BBLoadgif->click();  // cancelling keeps the empty animator
            QCOMPARE(f.Image->frameCount(), 0);
            f.BCancel->click();
        });
}

void TFGifTest::importStopsAtTheStoresEnd() {
    ScriptedDialogsGuard dialogs;
    // The store fits six frames; the document starts with two, so four GIF frames fit.
    auto main = ProjectMainBlock(20 + 6 * 98);  // six frames of 8 x 4 RGB
    newDocument(*main, *dialogs, "8", "4");
    paintFrames(*main, 2);
    runWithGif(*main, *dialogs, ten_, [&](TFGif& f) {
        // The dialog keeps no more GIF frames than the store could hold: six of the ten.
        QCOMPARE(f.gif().frameCount(), 6);  // no more could ever fit
        f.BApply->click();
    });
    // Two old frames plus four added give six, and the message reports the four.
    QCOMPARE(main->document().frameCount(), 6);
    QCOMPARE(dialogs->messages,
             QStringList{QStringLiteral("Not enough memory for more frames. 4 frames were added.")});
    // The last frame is GIF frame 3, so it shows kCells[3].
    QVERIFY(frameShows(*main, 5, kCells[3]));
}

void TFGifTest::cancelStopsARun() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    const bool applied = runWithGif(*main, *dialogs, ten_, [&](TFGif& f) {
        // Queued before Apply, so it fires from the event processing inside the run, where
        // running() is already true and the buttons are locked except Cancel.
        QTimer::singleShot(0, &f, [&f] {
            QVERIFY(f.running());
            QVERIFY(!f.BDemo->isEnabled() && !f.RGLoadType->isEnabled() && f.BCancel->isEnabled());
            f.BCancel->click();
        });
        f.BApply->click();
        // Cancel during a run closes the dialog, and runDialog reports it as not applied.
        QVERIFY(!f.isVisible());
    });
    QVERIFY(!applied);
    // The new document's single frame plus the one frame written before the stop.
    QCOMPARE(main->document().frameCount(), 2);  // the one frame written before the stop stays
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 1);
}

void TFGifTest::cancelStopsALoad() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    const QString many = dir_.filePath("many.gif");
    QVERIFY(writeGif(many, gifOf(300, true)));
    dialogs->files.push_back(many);
    runDialog<TFGif>(
        *dialogs, [&] { main->BBLoadgifClick(); },
        [&](TFGif& f) {
            // Cancel as soon as the decoding runs (pending events are handled once before it starts).
            int seen = 0;
            // Requeues itself until decoding has started, then records how many frames were
            // decoded so far and cancels.
            std::function<void()> cancelWhenBusy = [&] {
                if (!f.running()) {
                    QTimer::singleShot(0, &f, cancelWhenBusy);
                    return;
                }
                seen = f.gif().frameCount();
                QVERIFY(!f.BBLoadgif->isEnabled() && !f.BApply->isEnabled());
                f.BCancel->click();
                // The dialog stays open until the decoding loop sees the cancel and returns.
                QVERIFY(f.isVisible());  // closes once the decoding has stopped
            };
            QTimer::singleShot(0, &f, cancelWhenBusy);
            f.BBLoadgif->click();
            // Fewer than 300 frames proves the decode stopped early; afterwards the partial GIF is
            // thrown away and no error is reported.
            QVERIFY(seen < 300);
            QVERIFY(!f.isVisible());
            QVERIFY(f.gif().empty());
            QCOMPARE(f.Image->frameCount(), 0);
            QVERIFY(f.gifFileName().isEmpty());
        });
    QVERIFY(dialogs->errors.isEmpty());
    // Cancelling the load leaves the new document at one frame.
    QCOMPARE(main->document().frameCount(), 1);
}

void TFGifTest::demoOverTheModalDialogBelongsToIt() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    dialogs->files.push_back(four_);
    TFDemoAnim* player = main->forms().FDemoAnim;
    runDialog<TFGif>(
        *dialogs, [&] { main->BBLoadgifClick(); },
        [&](TFGif& f) {
            // Shown modally, as the program shows it, the dialog would block a player of the main window.
            f.hide();
            // Rebuilds the dialog as application-modal before any GIF is loaded.
            f.setWindowModality(Qt::ApplicationModal);
            f.show();
            f.BBLoadgif->click();
            f.BDemo->click();
            // While the dialog shows the demo, the player is reparented to the dialog, and
            // FormDeactivate hands it back to the main window.
            QCOMPARE(player->parentWidget(), &f);
            QVERIFY(player->isVisible());
            player->FormDeactivate();
            QCOMPARE(player->parentWidget(), main.get());
            QVERIFY(!player->isVisible());
            f.BCancel->click();
        });
    // Opened from the main window itself, the player stays a child of the main window.
    main->SBDemoClick();
    QCOMPARE(player->parentWidget(), main.get());
    player->FormDeactivate();
}

// Creates the application and runs every private slot in order, initTestCase first.
QTEST_MAIN(TFGifTest)
#include "TFGif_test.moc"
