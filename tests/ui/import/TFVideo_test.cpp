// "Load Video Files": opening a numbered-frame video encoded here, Apply appending frames
// From .. To - 1 with their log lines, the processing and output colour, the range checks,
// files without video or cut short, the store's limit, Close stopping an import, and stepping
// frame by frame through clips with B-frames.
#include "ui/import/TFVideo.h"

#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "../document/DocumentFixture.h"
#include "ImportUiFixture.h"
#include "core/effects/ChannelCurves.h"
#include "platform/PictureIO.h"
#include "ui/support/VideoReference.h"
#include "ui/support/VideoWriter.h"

using namespace glow;
using namespace glow::testing;

namespace {

// Frame n shows one colour: red 20 n, green 250 - 20 n, blue 90.
uint32_t numbered(int n) {
    return static_cast<uint32_t>(20 * n) | static_cast<uint32_t>(250 - 20 * n) << 8 | 90u << 16;
}

// Frame n shows its number in binary: column stripe k (of eight across the picture) white
// when bit k of n is set, else black.
uint32_t binaryNumbered(int n, int x, int width) { return (n >> (x * 8 / width)) & 1 ? 0xFFFFFFu : 0u; }

void runVideo(TMainForm& main, ScriptedDialogs& dialogs, const std::function<void(TFVideo&)>& act) {
    runDialog<TFVideo>(
        dialogs, [&] { main.BBmovieClick(); }, act);
}

// The window with `clip` opened first.
void runWithClip(TMainForm& main, ScriptedDialogs& dialogs, const QString& clip,
                 const std::function<void(TFVideo&)>& act) {
    dialogs.files.push_back(clip);
    runVideo(main, dialogs, [&](TFVideo& f) {
        f.btnPlayerOpenFile->click();
        act(f);
    });
}

}  // namespace

class TFVideoTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void appliesFramesFromToInOrder();
    void playerControlsAndProcessing();
    void greyscaleAndOutputColour();
    void rangeIsCheckedBeforeAnything();
    void audioOnlyAndTruncatedFilesEndCleanly();
    void importStopsAtTheStoresEnd();
    void closeStopsAnImport();
    void smallMpeg4ClipImportsLinear();
    void countsTheFramesOfClipsThatGuess_data();
    void countsTheFramesOfClipsThatGuess();
    void openingShowsItsProgressAndCancelKeepsTheClipBefore();
    void stepsShowTheFrameAskedFor_data();
    void stepsShowTheFrameAskedFor();
    void mostlySoundWithOnePictureOpensAsOneFrame();
    void aClipDeletedWhileOpenSaysSoAndTheWindowGoesOn();

  private:
    QTemporaryDir dir_;
    QString video_, cut_, audio_;
};

void TFVideoTest::initTestCase() {
    video_ = dir_.filePath("numbered.mkv");
    VideoPlan plan;
    plan.width = 32;
    plan.height = 16;
    plan.frames = 10;
    plan.pixel = [](int n, int, int) { return numbered(n); };
    QVERIFY(writeVideo(video_, plan));

    const QString avi = dir_.filePath("numbered.avi");
    plan.encoder = "mpeg4";
    plan.pixelFormat = AV_PIX_FMT_YUV420P;
    plan.width = 64;
    plan.height = 48;
    plan.gop = 4;
    QVERIFY(writeVideo(avi, plan));
    QFile whole(avi);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const qsizetype movie = bytes.indexOf("movi");
    cut_ = dir_.filePath("cut.avi");
    QFile part(cut_);
    QVERIFY(part.open(QIODevice::WriteOnly));
    part.write(bytes.left(movie + (bytes.size() - movie) / 2));
    part.close();

    audio_ = dir_.filePath("tone.wav");
    QVERIFY(writeAudioOnly(audio_));
}

void TFVideoTest::appliesFramesFromToInOrder() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    paintFrames(*main, 2);
    dialogs->files.push_back(video_);
    runVideo(*main, *dialogs, [&](TFVideo& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Load Video Files"));
        QVERIFY(!f.BApply->isEnabled());  // no clip yet
        QCOMPARE(f.VideoG->size(), QSize(16, 8));
        f.btnPlayerOpenFile->click();
        QCOMPARE(f.edtPlayerClip->text(), video_);
        QCOMPARE(f.MemoLog->toPlainText(), QStringLiteral("Total frame #10"));
        QCOMPARE(f.edtReachFrameNumber->text(), QStringLiteral("1"));
        QCOMPARE(f.edtLastFrameNumber->text(), QStringLiteral("10"));
        QCOMPARE(f.tbrZoomX->minimum(), -16);
        QCOMPARE(f.tbrZoomY->maximum(), 8);
        QVERIFY(f.BApply->isEnabled());
        QCOMPARE(f.RGFilter->itemIndex(), 1);
        QCOMPARE(f.VideoG->frame().pixel(3, 3), qRgb(20, 230, 90));
        saveScreenshot(&f, "load-video");
        f.RGFilter->item(0)->click();
        f.edtLastFrameNumber->setText(QStringLiteral("11"));
        f.BApply->click();
        QVERIFY(!f.BApply->isEnabled());  // until the window is shown again
        QVERIFY(f.BClose->isEnabled());
        QVERIFY(f.isVisible());
        const QStringList log = f.MemoLog->toPlainText().split('\n');
        QCOMPARE(log.size(), 11);
        QCOMPARE(log[1], QStringLiteral("frame #1of 10"));
        QCOMPARE(log[10], QStringLiteral("frame #10of 10"));
        QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 11);
        // the default "NonLinear" filter on a second run, frames 3 and 4
        f.RGFilter->item(1)->click();
        f.edtReachFrameNumber->setText(QStringLiteral("3"));
        f.edtLastFrameNumber->setText(QStringLiteral("5"));
        f.BApply->setEnabled(true);
        f.BApply->click();
        f.BClose->click();
    });
    QCOMPARE(main->document().frameCount(), 14);
    QCOMPARE(main->document().frameStore().headerCount(), 14u);
    QCOMPARE(frameOrder(*main).mid(0, 2), (QList<int>{0, 1}));
    for (int n = 1; n <= 10; ++n)
        QVERIFY2(frameShows(*main, 1 + n, numbered(n)), qPrintable(QString::number(n)));
    auto curve = [](uint32_t c) {
        return uint32_t(nonLinearLevel(c & 0xFF)) | uint32_t(nonLinearLevel((c >> 8) & 0xFF)) << 8 |
               uint32_t(nonLinearLevel(c >> 16)) << 16;
    };
    QVERIFY(frameShows(*main, 12, curve(numbered(3))));
    QVERIFY(frameShows(*main, 13, curve(numbered(4))));
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), 13);
}

void TFVideoTest::playerControlsAndProcessing() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    runWithClip(*main, *dialogs, video_, [&](TFVideo& f) {
        f.edtReachFrameNumber->setText(QStringLiteral("7"));
        f.btnReachFrame->click();
        QCOMPARE(f.decoder().position(), 7);
        QCOMPARE(f.TBPlay->value(), 7);
        QCOMPARE(f.VideoG->frame().pixel(0, 0), qRgb(140, 110, 90));
        f.edtReachFrameNumber->setText(QStringLiteral("x"));
        f.btnReachFrame->click();  // not a number: frame 1
        QCOMPARE(f.decoder().position(), 1);
        f.TBPlay->setValue(4);
        QCOMPARE(f.decoder().position(), 4);
        f.btnPlay->click();
        QVERIFY(f.playing());
        QTRY_VERIFY_WITH_TIMEOUT(!f.playing(), 3000);  // played to the end
        QCOMPARE(f.decoder().position(), 10);
        QCOMPARE(f.TBPlay->value(), 10);
        f.btnStop->click();
        QCOMPARE(f.decoder().position(), 1);

        // The vertical bars: pushed up is negative and means more.
        f.tbrBrightness->setValue(-50);
        f.tbrConstrast->setValue(20);
        f.tbrSaturation->setValue(-10);
        f.tbrHue->setValue(30);
        QCOMPARE(f.processing(), (VideoProcessing{50, -20, 10, 30, false, false}));
        QCOMPARE(f.VideoG->frame().pixel(0, 0),
                 toQColor(VideoProcessor(f.processing()).apply(numbered(1))).rgb());
        f.chkInvertColors->click();
        QVERIFY(f.processing().invertColors);
        f.RGFilter->item(0)->click();
        f.btnResetAll->click();
        QCOMPARE(f.processing(), VideoProcessing{});
        QVERIFY(!f.chkInvertColors->isChecked());
        QCOMPARE(f.RGFilter->itemIndex(), 1);

        f.tbrZoom->setValue(4000);
        f.tbrZoomX->setValue(-16);
        QCOMPARE(f.view(), (VideoView{4000, -16, 0}));
        f.BClose->click();
    });
}

void TFVideoTest::greyscaleAndOutputColour() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    dialogs->files.push_back(video_);
    runVideo(*main, *dialogs, [&](TFVideo& f) {
        QVERIFY(!f.RGColor->isEnabled());
        f.btnPlayerOpenFile->click();
        f.chkGreyScale->click();
        QVERIFY(f.RGColor->isEnabled());
        QCOMPARE(f.RGColor->itemIndex(), 6);
        f.RGColor->item(5)->click();  // "Aqua"
        QCOMPARE(f.RGColor->itemIndex(), 5);
        f.RGFilter->item(0)->click();
        f.edtLastFrameNumber->setText(QStringLiteral("2"));
        f.BApply->click();
        f.chkGreyScale->click();
        QVERIFY(!f.RGColor->isEnabled());
        QCOMPARE(f.RGColor->itemIndex(), 6);
        f.BClose->click();
    });
    const uint8_t grey = lumaOf(numbered(1));
    QVERIFY(frameShows(*main, 1, uint32_t(grey) << 8 | uint32_t(grey) << 16));

    // One plane: only "Red" or "White".
    dialogs->modal.push_back([](QDialog* d) {
        auto* sign = static_cast<TFSign*>(d);
        sign->LiWidth->setText("8");
        sign->LiHeight->setText("4");
        sign->CBLColor->setCurrentIndex(0);
        sign->BBOKClick();
        return sign->result();
    });
    dialogs->answers.push_back(Dialogs::No);
    main->New1Click();
    QCOMPARE(main->document().colorType(), 3);
    runVideo(*main, *dialogs, [&](TFVideo& f) {
        f.chkGreyScale->click();
        f.RGColor->item(1)->click();
        QCOMPARE(f.RGColor->itemIndex(), 6);
        f.RGColor->item(0)->click();
        QCOMPARE(f.RGColor->itemIndex(), 0);
        f.chkGreyScale->click();
        f.BClose->click();
    });
}

void TFVideoTest::rangeIsCheckedBeforeAnything() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    runWithClip(*main, *dialogs, video_, [&](TFVideo& f) {
        const std::pair<QString, QString> cases[] = {
            {"abc", "5"}, {"1", ""}, {"0", "5"}, {"5", "5"}, {"1", "12"}};
        for (const auto& [from, to] : cases) {
            f.edtReachFrameNumber->setText(from);
            f.edtLastFrameNumber->setText(to);
            f.BApply->click();
            QVERIFY(f.BApply->isEnabled());
        }
        f.BClose->click();
    });
    QCOMPARE(dialogs->errors,
             (QStringList{"'abc' is not a valid integer value", "'' is not a valid integer value"}));
    QCOMPARE(dialogs->messages.mid(2), QStringList(3, "Choose frames with 1 <= From < To <= 11."));
    QCOMPARE(main->document().frameCount(), 1);
}

void TFVideoTest::audioOnlyAndTruncatedFilesEndCleanly() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    dialogs->files.push_back(audio_);
    int present = 0;
    runWithClip(*main, *dialogs, cut_, [&](TFVideo& f) {
        QCOMPARE(dialogs->errors.size(), 1);
        QVERIFY(dialogs->errors[0].endsWith("holds no video."));
        QVERIFY(!f.BApply->isEnabled());
        f.btnPlayerOpenFile->click();
        // The frames that are there, not the 10 the header claims: every one of them imports.
        const QString total = f.MemoLog->toPlainText().split('\n').last();
        QVERIFY2(total.startsWith("Total frame #"), qPrintable(total));
        present = total.mid(13).toInt();
        QVERIFY2(present >= 2 && present < 10, qPrintable(total));
        QCOMPARE(f.edtLastFrameNumber->text(), QString::number(present));
        f.edtLastFrameNumber->setText(QString::number(present + 1));
        f.BApply->click();
        QCOMPARE(dialogs->errors.size(), 1);
        QVERIFY(f.BClose->isEnabled());
        f.BClose->click();
    });
    const int appended = main->document().frameCount() - 1;
    QCOMPARE(appended, present);
    QCOMPARE(control<QScrollBar>(*main, "ImageScroll")->value(), appended);
}

void TFVideoTest::importStopsAtTheStoresEnd() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(20 + 4 * 98);  // four frames of 8 x 4 RGB
    newDocument(*main, *dialogs, "8", "4");
    paintFrames(*main, 2);
    runWithClip(*main, *dialogs, video_, [&](TFVideo& f) {
        f.RGFilter->item(0)->click();
        f.edtLastFrameNumber->setText(QStringLiteral("11"));
        f.BApply->click();
        QCOMPARE(f.MemoLog->toPlainText().split('\n').size(), 3);
        f.BClose->click();
    });
    QCOMPARE(dialogs->messages,
             QStringList{QStringLiteral("Not enough memory for more frames. 2 frames were added.")});
    QCOMPARE(main->document().frameCount(), 4);
    QVERIFY(frameShows(*main, 3, numbered(2)));
}

void TFVideoTest::closeStopsAnImport() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    runWithClip(*main, *dialogs, video_, [&](TFVideo& f) {
        f.edtLastFrameNumber->setText(QStringLiteral("11"));
        QTimer::singleShot(0, &f, [&f] {
            QVERIFY(f.running());
            QVERIFY(!f.btnPlayerOpenFile->isEnabled() && !f.ProcessingBox->isEnabled() &&
                    f.BClose->isEnabled());
            f.BClose->click();
        });
        f.BApply->click();
        QVERIFY(!f.isVisible());
    });
    QCOMPARE(main->document().frameCount(), 2);  // the frame in hand when Close came
}

// A six-frame 8 x 4 MPEG-4 (4:2:0) clip on an 8 x 4 sign, "Linear", frames 1 to 3: the frames
// arrive and the program lives on after the import's worker threads have ended.
void TFVideoTest::smallMpeg4ClipImportsLinear() {
    VideoPlan plan;
    plan.encoder = "mpeg4";
    plan.pixelFormat = AV_PIX_FMT_YUV420P;
    plan.width = 8;
    plan.height = 4;
    plan.frames = 6;
    plan.fps = 5;
    plan.pixel = [](int n, int, int) { return numbered(n); };
    const QString clip = dir_.filePath("small.avi");
    QVERIFY(writeVideo(clip, plan));
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    runWithClip(*main, *dialogs, clip, [&](TFVideo& f) {
        QCOMPARE(f.edtLastFrameNumber->text(), QStringLiteral("6"));
        f.RGFilter->item(0)->click();
        f.edtReachFrameNumber->setText(QStringLiteral("1"));
        f.edtLastFrameNumber->setText(QStringLiteral("4"));
        f.BApply->click();
        QCOMPARE(f.MemoLog->toPlainText().split('\n').size(), 4);
        f.BClose->click();
    });
    QVERIFY(dialogs->errors.isEmpty());
    QCOMPARE(main->document().frameCount(), 4);
    const Document& doc = main->document();
    const Geometry& g = doc.geometry();
    for (uint32_t k = 1; k <= 3; ++k)
        for (int p = 0; p < g.planes(); ++p) {
            const int want = int((numbered(int(k)) >> (8 * p)) & 0xFF);
            for (int x = 0; x < g.width; ++x)
                for (int y = 0; y < g.height; ++y)
                    QVERIFY2(std::abs(doc.frameStore()[g.cellOffset(k, p, x, y)] - want) <= 12,
                             qPrintable(QString("frame %1 plane %2 cell %3,%4").arg(k).arg(p).arg(x).arg(y)));
        }
}

// Containers that keep no frame count or a wrong one (a guess from the duration, none at
// all, a duration that misses the last frame's): the count shown and allowed for To is the
// frames the file holds, and the last of them can be imported.
void TFVideoTest::countsTheFramesOfClipsThatGuess_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<int>("pixelFormat");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("bFrames");
    QTest::addColumn<bool>("varyingRate");
    QTest::newRow("MPEG-2 program stream")
        << "clip.vob"
        << "mpeg2video" << int(AV_PIX_FMT_YUV420P) << 100 << 25 << 2 << false;
    QTest::newRow("MPEG-1 program stream")
        << "clip.mpg"
        << "mpeg1video" << int(AV_PIX_FMT_YUV420P) << 100 << 25 << 0 << false;
    QTest::newRow("APNG") << "clip.apng"
                          << "apng" << int(AV_PIX_FMT_RGB24) << 12 << 10 << 0 << false;
    QTest::newRow("H.264 in Matroska at a varying rate")
        << "clip.mkv"
        << "libx264" << int(AV_PIX_FMT_YUV420P) << 44 << 1000 << 0 << true;
    QTest::newRow("H.264 with B-frames in a transport stream")
        << "clip.ts"
        << "libx264" << int(AV_PIX_FMT_YUV420P) << 50 << 25 << 2 << false;
    QTest::newRow("bare MPEG-2 video stream")
        << "clip.m2v"
        << "mpeg2video" << int(AV_PIX_FMT_YUV420P) << 50 << 25 << 2 << false;
    QTest::newRow("raw video in NUT") << "clip.nut"
                                      << "rawvideo" << int(AV_PIX_FMT_BGR0) << 12 << 10 << 0 << false;
}

void TFVideoTest::countsTheFramesOfClipsThatGuess() {
    QFETCH(QString, name);
    QFETCH(QString, encoder);
    QFETCH(int, pixelFormat);
    QFETCH(int, frames);
    QFETCH(int, fps);
    QFETCH(int, bFrames);
    QFETCH(bool, varyingRate);
    const QByteArray encoderName = encoder.toLatin1();
    if (!avcodec_find_encoder_by_name(encoderName.constData())) QSKIP("this FFmpeg lacks the encoder");
    VideoPlan plan;
    plan.encoder = encoderName.constData();
    plan.pixelFormat = static_cast<AVPixelFormat>(pixelFormat);
    plan.width = 64;
    plan.height = 48;
    plan.frames = frames;
    plan.fps = fps;
    plan.bFrames = bFrames;
    plan.pixel = [](int n, int x, int) { return binaryNumbered(n, x, 64); };
    // Ten frames 20 ms apart, then a frame each 400 ms.
    if (varyingRate)
        plan.time = [](int n) -> int64_t { return n <= 10 ? 20 * (n - 1) : 180 + 400 * (n - 10); };
    const QString clip = dir_.filePath(name);
    QVERIFY(writeVideo(clip, plan));

    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    const QString count = QString::number(frames);
    runWithClip(*main, *dialogs, clip, [&](TFVideo& f) {
        QCOMPARE(f.MemoLog->toPlainText(), "Total frame #" + count);
        QCOMPARE(f.edtLastFrameNumber->text(), count);
        f.edtReachFrameNumber->setText(count);
        f.edtLastFrameNumber->setText(QString::number(frames + 1));
        f.BApply->click();
        QCOMPARE(f.MemoLog->toPlainText().split('\n').last(), "frame #" + count + "of " + count);
        f.BClose->click();
    });
    QCOMPARE(dialogs->errors, QStringList());
    QCOMPARE(dialogs->messages, QStringList());
    const Document& doc = main->document();
    QCOMPARE(doc.frameCount(), 2);
    // The frame imported is the last: of all the clip's frames, its stripes are nearest to it.
    int shown = 0, nearest = INT_MAX;
    for (int n = 1; n <= frames; ++n) {
        int distance = 0;
        for (int x = 0; x < 8; ++x)
            distance += std::abs(doc.frameStore()[doc.geometry().cellOffset(1, 0, x, 1)] -
                                 int(binaryNumbered(n, x, 8) & 0xFF));
        if (distance < nearest) {
            nearest = distance;
            shown = n;
        }
    }
    QCOMPARE(shown, frames);
}

// Opening a long file: a busy cursor at once, after the window's delay (here none) the
// progress with a Cancel; Cancel leaves the new file unopened and the clip before open, as it
// was; without Cancel the file opens and the progress window goes.
void TFVideoTest::openingShowsItsProgressAndCancelKeepsTheClipBefore() {
    VideoPlan plan = yuvPlan("mpeg4", 16, 16, 200, 12);
    plan.pixel = [](int n, int x, int) { return binaryNumbered(n, x, 16); };
    const QString longer = dir_.filePath("longer.avi");
    QVERIFY(writeVideo(longer, plan));

    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    runWithClip(*main, *dialogs, video_, [&](TFVideo& f) {
        QCOMPARE(f.MemoLog->toPlainText(), QStringLiteral("Total frame #10"));
        f.openProgressDelayMs = 0;
        // Watches for the progress window while the file opens; cancels it when asked to.
        struct Seen {
            bool window = false, busy = false, modal = false;
        } seen;
        bool cancel = true;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* progress = f.findChild<QProgressDialog*>(QStringLiteral("OpenProgress"));
            if (!progress || !progress->isVisible()) return;
            seen.window = true;
            seen.modal = progress->windowModality() == Qt::WindowModal;
            seen.busy =
                QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            if (cancel) progress->cancel();
        });
        watch.start();
        dialogs->files.push_back(longer);
        f.btnPlayerOpenFile->click();
        QVERIFY(seen.window && seen.busy && seen.modal);
        QCOMPARE(f.edtPlayerClip->text(), video_);
        QCOMPARE(f.decoder().fileName(), video_);
        QCOMPARE(f.decoder().frameCount(), 10);
        QCOMPARE(f.MemoLog->toPlainText(), QStringLiteral("Total frame #10"));
        QVERIFY(f.BApply->isEnabled());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(!f.findChild<QProgressDialog*>());

        seen = {};
        cancel = false;
        dialogs->files.push_back(longer);
        f.btnPlayerOpenFile->click();
        watch.stop();
        QVERIFY(seen.window);
        QCOMPARE(f.edtPlayerClip->text(), longer);
        QCOMPARE(f.MemoLog->toPlainText().split('\n').last(), QStringLiteral("Total frame #200"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(!f.findChild<QProgressDialog*>());
        f.BClose->click();
    });
    QCOMPARE(dialogs->errors, QStringList());
}

// Clips whose pictures are decoded in another order than they are shown, 90 frames of binary
// stripes, on a 32 x 16 sign so that the screen (64 x 32) shows them unscaled.
void TFVideoTest::stepsShowTheFrameAskedFor_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<int>("gop");
    QTest::addColumn<int>("bFrames");
    QTest::newRow("H.264 with 3 B-frames in MP4") << "stepping.mp4"
                                                  << "libx264" << 50 << 3;
    QTest::newRow("MPEG-2 with 2 B-frames in a program stream") << "stepping.vob"
                                                                << "mpeg2video" << 15 << 2;
}

// One frame at a time forward through the whole clip and back, by "Go to frame" and by the
// slider's arrow keys, then to and fro, then by the slider's pages: after every move the
// slider and the picture are the frame asked for. The picture is told by comparing it with
// every frame FFmpeg alone decodes from the file: the nearest must be the frame asked for,
// and near enough to be no other.
void TFVideoTest::stepsShowTheFrameAskedFor() {
    QFETCH(QString, name);
    QFETCH(QString, encoder);
    QFETCH(int, gop);
    QFETCH(int, bFrames);
    const QByteArray encoderName = encoder.toLatin1();
    if (!avcodec_find_encoder_by_name(encoderName.constData())) QSKIP("this FFmpeg lacks the encoder");
    constexpr int kFrames = 90, kWidth = 64, kHeight = 32;
    VideoPlan plan = yuvPlan(encoderName.constData(), kWidth, kHeight, kFrames, gop, bFrames);
    // B-frames always, and key frames only where the plan puts them.
    if (encoder == "libx264") plan.encoderOptions = {{"x264-params", "b-adapt=0:scenecut=0"}};
    plan.pixel = [](int n, int x, int) { return binaryNumbered(n, x, kWidth); };
    const QString clip = dir_.filePath(name);
    QVERIFY(writeVideo(clip, plan));
    std::vector<Picture> expected;
    QCOMPARE(
        decodeWithFfmpeg(
            clip, [&](const AVFrame* frame) { expected.push_back(framePicture(frame, kWidth, kHeight)); }),
        kFrames);

    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "32", "16");
    runWithClip(*main, *dialogs, clip, [&](TFVideo& f) {
        QCOMPARE(f.VideoG->size(), QSize(kWidth, kHeight));
        QCOMPARE(f.decoder().frameCount(), kFrames);
        // The frame the screen shows: the nearest of the clip's, and how near.
        auto shown = [&](double& difference) {
            const Picture picture = pictureFromImage(f.VideoG->frame());
            int nearest = 0;
            difference = 255;
            for (int n = 1; n <= kFrames; ++n)
                if (const double d = meanDifference(picture, expected[size_t(n - 1)]); d < difference) {
                    difference = d;
                    nearest = n;
                }
            return nearest;
        };
        auto check = [&](const QString& move, int want) {
            const QString where = QStringLiteral("%1, to frame %2").arg(move).arg(want);
            QVERIFY2(f.TBPlay->value() == want,
                     qPrintable(where + QStringLiteral(": the slider is at %1").arg(f.TBPlay->value())));
            double difference = 0;
            const int nearest = shown(difference);
            QVERIFY2(nearest == want, qPrintable(where + QStringLiteral(": frame %1 shown").arg(nearest)));
            // Neighbouring frames differ by at least one stripe of eight: 255 / 8 on average.
            QVERIFY2(difference < 8, qPrintable(where + QStringLiteral(": off by %1").arg(difference)));
        };
        // The walk, each move with the frame it should show.
        struct Move {
            QString name;
            std::function<void()> take;
            int want;
        };
        std::vector<Move> moves;
        auto goTo = [&](int n) {
            moves.push_back({QStringLiteral("Go to frame"),
                             [&f, n] {
                                 f.edtReachFrameNumber->setText(QString::number(n));
                                 f.btnReachFrame->click();
                             },
                             n});
        };
        auto key = [&](Qt::Key k, const char* name, int want) {
            moves.push_back({QString::fromLatin1(name), [&f, k] { QTest::keyClick(f.TBPlay, k); }, want});
        };
        for (int n = 2; n <= kFrames; ++n) goTo(n);
        for (int n = kFrames - 1; n >= 1; --n) goTo(n);
        for (int n = 2; n <= kFrames; ++n) key(Qt::Key_Right, "Right", n);
        key(Qt::Key_Right, "Right at the end", kFrames);
        for (int n = kFrames - 1; n >= 1; --n) key(Qt::Key_Left, "Left", n);
        key(Qt::Key_Left, "Left at the start", 1);
        // To and fro: forward after a step back and back after a step forward, at places
        // before, on and after key frames.
        for (int n = 2; n <= kFrames; n += 7) {
            goTo(n);
            key(Qt::Key_Left, "Left", n - 1);
            key(Qt::Key_Right, "Right after Left", n);
            key(Qt::Key_Right, "Right", std::min(n + 1, kFrames));
            key(Qt::Key_Left, "Left after Right", n);
        }
        const int page = f.TBPlay->pageStep();
        QVERIFY(page > 1 && page < kFrames);
        goTo(1);
        for (int n = 1; n < kFrames;) {
            n = std::min(n + page, kFrames);
            key(Qt::Key_PageUp, "Page up", n);
        }
        for (int n = kFrames; n > 1;) {
            n = std::max(n - page, 1);
            key(Qt::Key_PageDown, "Page down", n);
        }

        check(QStringLiteral("Opening"), 1);
        for (const Move& move : moves) {
            if (QTest::currentTestFailed()) break;
            move.take();
            check(move.name, move.want);
        }
        f.BClose->click();
    });
    QCOMPARE(dialogs->errors, QStringList());
}

// A file that is nearly all sound (several seconds of PCM) with a single picture a second in:
// it opens as a clip of that one frame and shows it.
void TFVideoTest::mostlySoundWithOnePictureOpensAsOneFrame() {
    VideoPlan plan;
    plan.width = 64;
    plan.height = 32;
    plan.frames = 1;
    plan.time = [](int) -> int64_t { return 25; };
    plan.pixel = [](int, int x, int) { return binaryNumbered(165, x, 64); };
    const QString clip = dir_.filePath("sound.mkv");
    QVERIFY(writeSoundWithPictures(clip, plan, 8));
    QVERIFY(QFileInfo(clip).size() > 8 * 192000);

    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "32", "16");
    runWithClip(*main, *dialogs, clip, [&](TFVideo& f) {
        QCOMPARE(f.MemoLog->toPlainText(), QStringLiteral("Total frame #1"));
        QCOMPARE(f.edtLastFrameNumber->text(), QStringLiteral("1"));
        const QImage shown = f.VideoG->frame();
        for (int k = 0; k < 8; ++k)
            QCOMPARE(shown.pixel(8 * k + 4, 16),
                     binaryNumbered(165, 8 * k, 64) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        f.BClose->click();
    });
    QCOMPARE(dialogs->errors, QStringList());
}

// The clip is deleted (or its drive goes) while the window shows it: every move says so in a
// message, nothing is imported, and another clip opens and imports as usual.
void TFVideoTest::aClipDeletedWhileOpenSaysSoAndTheWindowGoesOn() {
    const QString gone = dir_.filePath("going.mkv");
    QVERIFY(QFile::copy(video_, gone));
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "8", "4");
    runWithClip(*main, *dialogs, gone, [&](TFVideo& f) {
        f.edtReachFrameNumber->setText(QStringLiteral("5"));
        f.btnReachFrame->click();
        QCOMPARE(f.TBPlay->value(), 5);
        QVERIFY(QFile::remove(gone));

        f.edtReachFrameNumber->setText(QStringLiteral("6"));
        f.btnReachFrame->click();
        f.TBPlay->setFocus();
        QTest::keyClick(f.TBPlay, Qt::Key_Left);
        f.edtReachFrameNumber->setText(QStringLiteral("1"));
        f.edtLastFrameNumber->setText(QStringLiteral("4"));
        f.BApply->click();
        QCOMPARE(dialogs->errors.size(), 3);
        for (const QString& error : dialogs->errors) QVERIFY2(error.contains(gone), qPrintable(error));
        QCOMPARE(main->document().frameCount(), 1);
        QCOMPARE(f.VideoG->frame().pixel(3, 3), qRgb(100, 150, 90));  // frame 5 stays shown

        dialogs->errors.clear();
        dialogs->files.push_back(video_);
        f.btnPlayerOpenFile->click();
        QCOMPARE(f.edtPlayerClip->text(), video_);
        f.RGFilter->item(0)->click();  // linear: the cells keep the clip's colours
        f.edtReachFrameNumber->setText(QStringLiteral("2"));
        f.edtLastFrameNumber->setText(QStringLiteral("4"));
        f.BApply->setEnabled(true);
        f.BApply->click();
        f.BClose->click();
    });
    QCOMPARE(dialogs->errors, QStringList());
    QCOMPARE(main->document().frameCount(), 3);
    QVERIFY(frameShows(*main, 1, numbered(2)));
    QVERIFY(frameShows(*main, 2, numbered(3)));
}

QTEST_MAIN(TFVideoTest)
#include "TFVideo_test.moc"
