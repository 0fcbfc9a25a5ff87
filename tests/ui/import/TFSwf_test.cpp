// "Load SWF Files": the player's size, loading (and refusing) a movie, the speed bar and slider,
// zoom, "New Movie" with grey types and progress, "Foreground" with its halo and its range,
// "Background", "Mix", and Demo.
#include "ui/import/TFSwf.h"

#include <QTemporaryDir>
#include <QtTest>

#include "../document/DocumentFixture.h"
#include "ImportUiFixture.h"
#include "core/import/SwfFixture.h"
#include "ui/document/TFDemoAnim.h"

using namespace glow;
using namespace glow::testing;

namespace {

// Builds the colour of cell (x, y) in frame k by reading one byte per plane and shifting plane p's
// byte to bits 8p. For example, bytes FF, 00, 00 in planes 0, 1, 2 give 0x0000FF, so plane 0 is
// the low byte of every expected colour below.
Color cellOf(const Document& doc, uint32_t k, int x, int y) {
    const Geometry& g = doc.geometry();
    Color c = 0;
    for (int p = 0; p < g.planes(); ++p)
        c |= static_cast<Color>(doc.frameStore()[g.cellOffset(k, p, x, y)]) << (8 * p);
    return c;
}

// Inserts frames until the document has `frames`, then fills every plane of every frame with that
// plane's byte of c. For 0x808080 each plane gets 0x80. The fill starts two bytes into each frame
// and takes one planeSize block per plane. The view then goes back to frame 0 and FramesChanged is
// called.
void fillFrames(TMainForm& main, int frames, Color c) {
    Document& doc = main.document();
    for (int k = doc.frameCount(); k < frames; ++k) main.frames().SBInsertClick();
    const Geometry& g = doc.geometry();
    for (int k = 0; k < frames; ++k)
        for (int p = 0; p < g.planes(); ++p)
            std::memset(doc.frame(static_cast<uint32_t>(k)) + 2 + p * g.planeSize(), (c >> (8 * p)) & 0xFF,
                        g.planeSize());
    control<QScrollBar>(main, "ImageScroll")->setValue(0);
    main.FramesChanged();
}

// Hex without padding or prefix: 0x0000FF prints as "ff". It is only used to name the colour
// actually found in failure messages.
QString hex(Color c) { return QString::number(c, 16); }

// One expected colour at cell (x, y) of one document frame, in the plane packing that cellOf uses.
struct Probe {
    uint32_t frame;
    int x, y;
    Color c;
};

// Every probed cell shows its colour; the first that does not is named.
QString failedProbe(const Document& doc, std::initializer_list<Probe> probes) {
    // Probes are checked in the order given and the first mismatch is returned at once. An empty
    // result means every probe matched, which includes an empty list.
    for (const Probe& p : probes) {
        const Color got = cellOf(doc, p.frame, p.x, p.y);
        if (got != p.c)
            return QStringLiteral("frame %1 (%2, %3): %4").arg(p.frame).arg(p.x).arg(p.y).arg(hex(got));
    }
    return QString();
}

}  // namespace

// Qt runs initTestCase once before the other slots, so every test may rely on the three movie
// files it writes.
class TFSwfTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void playerIsSizedFromTheSign_data();
    void playerIsSizedFromTheSign();
    void newMovieAppendsEveryFrameWithProgress();
    void greyTypeRecoloursTheMovie();
    void foregroundDrawsLitCellsWithAHalo();
    void foregroundStopsAtTheLastFrame();
    void backgroundAndMixUseTheRange();
    void demoBuildsAPreviewOnly();
    void speedBarSliderAndZoom();
    void malformedMovieIsRefused();

  private:
    // The temporary directory and its files last as long as the test object. The three paths are
    // filled in by initTestCase.
    QTemporaryDir dir_;
    QString movie_, single_, bad_;
};

// Writes three movies: the full fixture, a one-frame movie built here, and a copy of the fixture
// cut short.
void TFSwfTest::initTestCase() {
    movie_ = dir_.filePath("fixture.swf");
    single_ = dir_.filePath("single.swf");
    bad_ = dir_.filePath("bad.swf");
    // A failed open fails initTestCase through QVERIFY, which returns from the lambda only, not
    // from initTestCase.
    auto write = [](const QString& path, const std::vector<uint8_t>& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    };
    write(movie_, fixtureMovie(true));
    swfw::SwfWriter one(8, 64, 32, 12);
    // The green background is what newMovieAppendsEveryFrameWithProgress later finds as 0x00FF00
    // on the appended frame.
    one.background({0, 255, 0, 255});
    // A single showFrame, so the movie has exactly one frame and the player gives it no slider or
    // speed bar.
    one.main.showFrame();
    write(single_, one.finish(false));
    std::vector<uint8_t> cut = fixtureMovie(false);
    // Dropping the last 40 bytes leaves a file that must be refused with exactly one error.
    cut.resize(cut.size() - 40);
    write(bad_, cut);
}

// The width is a string because it is typed into the new-sign dialog. The rows sit on both sides
// of 384, the last width that still gets a doubled player.
void TFSwfTest::playerIsSizedFromTheSign_data() {
    QTest::addColumn<QString>("width");
    QTest::addColumn<int>("scale");
    QTest::newRow("small sign doubled") << "8" << 2;
    QTest::newRow("384 columns doubled") << "384" << 2;
    QTest::newRow("385 columns not") << "385" << 1;  // wider than the sign setup offers: made directly
}

void TFSwfTest::playerIsSizedFromTheSign() {
    QFETCH(QString, width);
    QFETCH(int, scale);
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    // A sign wider than 384 cannot be set up through the dialog, so an 8 x 4 sign is made first
    // and replaced directly on the next line.
    newDocument(*main, *dialogs, width.toInt() > 384 ? "8" : width, "4");
    if (width.toInt() > 384) main->document().createBlank({static_cast<uint16_t>(width.toInt()), 4, 5});
    runDialog<TFSwf>(
        *dialogs, [&] { main->BBLoadSWFClick(); },
        [&](TFSwf& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Load SWF Files"));
            QCOMPARE(f.PlayerScale, scale);
            // The player is the sign scaled, e.g. 8 x 4 doubled is 16 x 8, and 385 x 4 stays 385 x
            // 4.
            QCOMPARE(f.sFP->size(), QSize(width.toInt() * scale, 4 * scale));
            // The frame adds 20 in each direction and the player sits at (10, 10), leaving a
            // margin of 10 on every side.
            QCOMPARE(f.PlayerFrame->size(), f.sFP->size() + QSize(20, 20));
            QCOMPARE(f.findChild<QFrame*>(QStringLiteral("ImagePanel")), f.PlayerFrame);
            QCOMPARE(f.sFP->pos(), QPoint(10, 10));
            QCOMPARE(f.RGLoadType->count(), 4);
            QCOMPARE(f.RGFilter->itemIndex(), 1);
            QCOMPARE(f.RGCOLOR->count(), 8);
            // The zoom bar starts at 100; speedBarSliderAndZoom later shows the player's zoom
            // following it.
            QCOMPARE(f.ScrollBar7->value(), 100);
            QVERIFY(!f.BApply->isEnabled() && !f.BDemo->isEnabled());  // no movie yet
            f.BCancel->click();
        });
}

void TFSwfTest::newMovieAppendsEveryFrameWithProgress() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(8 << 20);
    newDocument(*main, *dialogs, "64", "32");
    // Three painted frames come before the movie; the next line queues the file that the dialog's
    // load button will take.
    paintFrames(*main, 3);
    dialogs->files.push_back(movie_);
    const bool applied = runDialog<TFSwf>(
        *dialogs, [&] { main->BBLoadSWFClick(); },
        [&](TFSwf& f) {
            f.BBLoadSWF->click();
            QCOMPARE(f.player().totalFrames(), 5);
            QCOMPARE(f.Slider->maximum(), 4);
            QVERIFY(f.Slider->isEnabled() && f.SpeedBar->isEnabled());
            QVERIFY(f.BApply->isEnabled());
            f.RGFilter->setItemIndex(0);  // linear: colours as the movie has them
            f.PlayBtn->click();
            saveScreenshot(&f, "load-swf");
            f.BApply->click();
            QVERIFY(!f.player().playing());  // a new movie stops the player first
            QCOMPARE(f.progressPanel->text(), QStringLiteral("Progress=100%"));
        });
    QVERIFY(applied);
    const Document& doc = main->document();
    // 3 existing frames plus the movie's 5 appended frames give 8. The view moves to the last one,
    // index 7.
    QCOMPARE(doc.frameCount(), 8);
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 7);
    // The existing frames keep their places. Movie frame n lands on document frame 3 + n, so the
    // probes at frames 6 and 7 are movie frames 3 and 4.
    QCOMPARE(frameOrder(*main).mid(0, 3), (QList<int>{0, 1, 2}));
    const QString failed = failedProbe(doc, {{3, 8, 8, 0x0000FF},
                                             {3, 56, 8, 0xFF0000},
                                             {4, 56, 8, 0x00FFFF},
                                             {3, 52, 20, 0x00FFFF},
                                             {6, 8, 8, 0x000000},
                                             {7, 8, 8, 0xFF0000}});
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // A one-frame movie reports 100 % at once.
    dialogs->files.push_back(single_);
    runDialog<TFSwf>(
        *dialogs, [&] { main->BBLoadSWFClick(); },
        [&](TFSwf& f) {
            f.BBLoadSWF->click();
            QVERIFY(!f.Slider->isEnabled() && !f.SpeedBar->isEnabled());
            f.BApply->click();
            QCOMPARE(f.progressPanel->text(), QStringLiteral("Progress=100%"));
        });
    // The one-frame movie adds a single frame, index 8, filled with its green background.
    QCOMPARE(doc.frameCount(), 9);
    QCOMPARE(cellOf(doc, 8, 3, 3), Color{0x00FF00});
}

void TFSwfTest::greyTypeRecoloursTheMovie() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(8 << 20);
    newDocument(*main, *dialogs, "64", "32");
    dialogs->files.push_back(movie_);
    const struct {
        int item;
        // 255 / 3 = 85 = 0x55. Item 0 keeps the colour, and the other items put the grey into
        // different plane sets: all three, plane 2, planes 1 and 2, or planes 0 and 1.
        Color red;  // the movie's red (255, 0, 0): grey 85
    } cases[] = {{0, 0x0000FF}, {1, 0x555555}, {2, 0x000055}, {5, 0x005555}, {7, 0x555500}};
    // The new document has one frame and each apply appends five, so movie frame 0 of the
    // successive runs lands on frames 1, 6, 11, 16 and 21.
    uint32_t frame = 1;
    for (const auto& c : cases) {
        runDialog<TFSwf>(
            *dialogs, [&] { main->BBLoadSWFClick(); },
            [&](TFSwf& f) {
                // The dialog keeps the movie between openings, so it is loaded on the first run
                // only.
                if (f.player().totalFrames() == 0) f.BBLoadSWF->click();
                f.RGFilter->setItemIndex(0);
                f.RGCOLOR->setItemIndex(c.item);
                f.BApply->click();
            });
        QVERIFY2(cellOf(main->document(), frame, 8, 8) == c.red,
                 qPrintable(hex(cellOf(main->document(), frame, 8, 8))));
        frame += 5;
    }
}

void TFSwfTest::foregroundDrawsLitCellsWithAHalo() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(8 << 20);
    newDocument(*main, *dialogs, "64", "32");
    // Twelve grey frames give every probe a document colour that differs from anything the movie
    // draws.
    fillFrames(*main, 12, 0x808080);
    control<QScrollBar>(*main, "ImageScroll")->setValue(2);
    dialogs->files.push_back(movie_);
    runDialog<TFSwf>(
        *dialogs, [&] { main->BBLoadSWFClick(); },
        [&](TFSwf& f) {
            f.BBLoadSWF->click();
            f.RGLoadType->item(1)->click();
            QVERIFY(f.FirstImageScroll->isEnabled() && f.TBMix->isEnabled());
            QCOMPARE(f.FirstImageScroll->value(), 2);
            // Foreground writes the movie's five frames onto document frames 2 to 6 whatever Last
            // says.
            f.lastImageScroll->setValue(3);  // not used: the movie's five frames are
            f.BApply->click();
            QCOMPARE(f.progressPanel->text(), QStringLiteral("Progress=100%"));
        });
    const Document& doc = main->document();
    // Foreground draws over existing frames and never appends.
    QCOMPARE(doc.frameCount(), 12);
    const QString failed =
        failedProbe(doc, {
                             {2, 8, 8, 0x0000FF},    // the movie's lit cell over the document
                             {2, 20, 24, 0xFFFFFF},  // inside the mask
                             {2, 24, 24, 0x000000},  // next to it: the halo
                             {2, 26, 24, 0x808080},  // dark movie cells leave the document
                             {6, 8, 8, 0xFF0000},    // movie frame 4 on document frame 6
                             {5, 8, 8, 0x808080},    // movie frame 3 has no red square: the document shows
                             {7, 8, 8, 0x808080},    // after the movie's frames
                             {1, 8, 8, 0x808080},    // before First
                         });
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

void TFSwfTest::foregroundStopsAtTheLastFrame() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(8 << 20);
    newDocument(*main, *dialogs, "64", "32");
    fillFrames(*main, 12, 0x808080);
    // Starting at frame 10 leaves room for movie frames 0 and 1 only. Neither the frame count nor
    // the store's used length may grow.
    control<QScrollBar>(*main, "ImageScroll")->setValue(10);
    dialogs->files.push_back(movie_);
    runDialog<TFSwf>(
        *dialogs, [&] { main->BBLoadSWFClick(); },
        [&](TFSwf& f) {
            f.BBLoadSWF->click();
            f.RGLoadType->item(1)->click();
            f.BApply->click();
        });
    QCOMPARE(main->document().frameCount(), 12);
    QCOMPARE(main->document().frameStore().usedLength(), main->document().geometry().usedLengthFor(12));
    QCOMPARE(cellOf(main->document(), 11, 56, 8), Color{0x00FFFF});  // movie frame 1: the yellow sprite
}

void TFSwfTest::backgroundAndMixUseTheRange() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(8 << 20);
    newDocument(*main, *dialogs, "64", "32");
    // All-black frames, so any non-black cell comes from the movie or from the cell lit on the
    // next lines.
    fillFrames(*main, 10, 0x000000);
    // A lit document cell at (30, 24), where the movie is dark.
    Document& doc = main->document();
    // 0xC0 in each of the three planes gives the 0xC0C0C0 expected later.
    for (int p = 0; p < 3; ++p) doc.frameStore()[doc.geometry().cellOffset(1, p, 30, 24)] = 0xC0;
    control<QScrollBar>(*main, "ImageScroll")->setValue(1);
    dialogs->files.push_back(movie_);
    runDialog<TFSwf>(
        *dialogs, [&] { main->BBLoadSWFClick(); },
        [&](TFSwf& f) {
            f.BBLoadSWF->click();
            f.RGLoadType->item(2)->click();
            // With First at 1, the range is frames 1 to 7: seven frames for a five-frame movie, so
            // it starts over. Frame 6 is range frame 5, which is movie frame 0.
            f.lastImageScroll->setValue(7);
            f.BApply->click();
        });
    QCOMPARE(cellOf(doc, 1, 30, 24), Color{0xC0C0C0});  // the document's lit cell on top
    QCOMPARE(cellOf(doc, 1, 8, 8), Color{0x0000FF});    // the movie behind
    QCOMPARE(cellOf(doc, 6, 56, 8), Color{0xFF0000});   // range frame 5: movie frame 0 again
    QCOMPARE(cellOf(doc, 8, 8, 8), Color{0x000000});    // past Last
    // First becomes 0. With Last also set to 0 in both runs below, Mix touches frame 0 only, and
    // that frame is black.
    control<QScrollBar>(*main, "ImageScroll")->setValue(0);
    runDialog<TFSwf>(
        *dialogs, [&] { main->BBLoadSWFClick(); },
        [&](TFSwf& f) {
            // No load click here, because the movie from the previous run is still in the dialog.
            f.RGLoadType->item(3)->click();
            f.RGFilter->setItemIndex(0);
            f.lastImageScroll->setValue(0);
            f.TBMix->setValue(0);  // all document
            f.BApply->click();
        });
    QCOMPARE(cellOf(doc, 0, 8, 8), Color{0x000000});
    runDialog<TFSwf>(
        *dialogs, [&] { main->BBLoadSWFClick(); },
        [&](TFSwf& f) {
            f.RGLoadType->item(3)->click();
            f.lastImageScroll->setValue(0);
            f.TBMix->setValue(20);  // all movie
            f.BApply->click();
        });
    QCOMPARE(cellOf(doc, 0, 8, 8), Color{0x0000FF});
}

void TFSwfTest::demoBuildsAPreviewOnly() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(8 << 20);
    newDocument(*main, *dialogs, "64", "32");
    paintFrames(*main, 2);
    // A byte copy of the used part of the frame store, compared at the end to show Demo changed
    // none of it.
    const QByteArray before(reinterpret_cast<const char*>(main->document().frameStore().data()),
                            main->document().frameStore().usedLength());
    dialogs->files.push_back(movie_);
    runDialog<TFSwf>(
        *dialogs, [&] { main->BBLoadSWFClick(); },
        [&](TFSwf& f) {
            f.BBLoadSWF->click();
            f.BDemo->click();
            QVERIFY(f.isVisible());
            // The preview has one output header per movie frame, five in all, while the dialog
            // stays open.
            QCOMPARE(main->document().outputStore().headerCount(), 5u);
            QCOMPARE(f.progressPanel->text(), QStringLiteral("Progress=100%"));
            QVERIFY(main->forms().FDemoAnim->isVisible());
            main->forms().FDemoAnim->FormDeactivate();
            f.BCancel->click();
        });
    const QByteArray after(reinterpret_cast<const char*>(main->document().frameStore().data()),
                           main->document().frameStore().usedLength());
    QCOMPARE(after, before);
}

void TFSwfTest::speedBarSliderAndZoom() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(8 << 20);
    newDocument(*main, *dialogs, "64", "32");
    dialogs->files.push_back(movie_);
    runDialog<TFSwf>(
        *dialogs, [&] { main->BBLoadSWFClick(); },
        [&](TFSwf& f) {
            f.BBLoadSWF->click();
            SwfPlayer& p = f.player();
            // A freshly loaded movie stands at frame 0, so Rewind has nowhere to go and Stop has
            // nothing to stop.
            QVERIFY(f.PlayBtn->isEnabled() && !f.StopBtn->isEnabled());
            QVERIFY(!f.RewindBtn->isEnabled());
            QVERIFY(f.BackBtn->isEnabled());  // the movie loops: back from the first goes to the last
            f.BackBtn->click();
            QCOMPARE(p.currentFrame(), 4);
            // FrameNo counts from one: frame index 4 shows as "5".
            QCOMPARE(f.FrameNo->text(), QStringLiteral("5"));
            QCOMPARE(f.Slider->value(), 4);
            // At the last frame Forward is off while Rewind is on. Next still wraps to frame 0, as
            // the following check shows.
            QVERIFY(!f.ForwardBtn->isEnabled() && f.RewindBtn->isEnabled());
            f.NextBtn->click();
            QCOMPARE(p.currentFrame(), 0);
            f.ForwardBtn->click();
            QCOMPARE(p.currentFrame(), 4);
            f.RewindBtn->click();
            QCOMPARE(p.currentFrame(), 0);
            // The slider moves the movie only while dragged.
            f.Slider->setValue(3);
            QCOMPARE(p.currentFrame(), 0);
            f.SliderMouseDown();
            f.Slider->setValue(2);
            QCOMPARE(p.currentFrame(), 2);
            f.SliderMouseUp();
            // SliderMouseUp clears the drag flag, so later setValue calls stop moving the movie
            // again.
            QCOMPARE(f.SliderDragging, uint8_t{0});
            f.PlayBtn->click();
            QVERIFY(p.playing() && f.StopBtn->isEnabled() && !f.PlayBtn->isEnabled());
            f.StopBtn->click();
            QVERIFY(!p.playing());
            // ScrollBar7 drives the player's zoom; its value is kept for the next opening.
            f.ScrollBar7->setValue(50);
            QCOMPARE(p.zoom(), 50);
            f.BCancel->click();
        });
    // Movie and zoom are kept for the next opening.
    runDialog<TFSwf>(
        *dialogs, [&] { main->BBLoadSWFClick(); },
        [&](TFSwf& f) {
            QCOMPARE(f.player().totalFrames(), 5);
            QCOMPARE(f.player().zoom(), 50);
            QVERIFY(f.BApply->isEnabled());
            f.BCancel->click();
        });
}

// The file queue is the good movie, then the cut one, then a name that does not exist.
void TFSwfTest::malformedMovieIsRefused() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(8 << 20);
    newDocument(*main, *dialogs, "64", "32");
    dialogs->files.push_back(movie_);
    dialogs->files.push_back(bad_);
    dialogs->files.push_back(dir_.filePath("missing.swf"));
    runDialog<TFSwf>(
        *dialogs, [&] { main->BBLoadSWFClick(); },
        [&](TFSwf& f) {
            f.BBLoadSWF->click();
            f.BBLoadSWF->click();
            QCOMPARE(dialogs->errors.size(), 1);
            // The refused file also leaves the player empty: the good movie loaded by the first
            // click is gone.
            QCOMPARE(f.player().totalFrames(), 0);
            QVERIFY(!f.BApply->isEnabled() && !f.BDemo->isEnabled() && !f.Slider->isEnabled());
            f.BBLoadSWF->click();  // a name whose file does not exist is ignored
            QCOMPARE(dialogs->errors.size(), 1);
            f.BCancel->click();
        });
    // Nothing was applied, so the new document keeps its single frame.
    QCOMPARE(main->document().frameCount(), 1);
}

// QTEST_MAIN supplies main() and runs the private slots in the order they are declared.
QTEST_MAIN(TFSwfTest)
#include "TFSwf_test.moc"
