// The "Program Select" window and the "Sound Activity" tab against a simulated controller
// on a pty: program commands, the program list, the live link and its frame packets, and the
// tab's audio controls over a fake audio component.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "core/document/ProjectFileIo.h"
#include "core/output/LiveLink.h"
#include "platform/DiskSync.h"
#include "ui/app/TMainForm.h"
#include "ui/document/DocumentFixture.h"
#include "ui/output/PtyController.h"
#include "ui/output/SoundActivityArea.h"
#include "ui/output/TFProgSelect.h"
#include "ui/output/VuMeter.h"
#include "ui/support/Controls.h"
#include "ui/support/FakeAudio.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::control;
using glow::testing::FakeAudio;
using glow::testing::FakeAudioGuard;
using glow::testing::PtyController;
using glow::testing::ScriptedDialogsGuard;

namespace {
// 4 << 20 is 4194304, passed to ProjectMainBlock for every bench.
constexpr uint64_t kStore = 4 << 20;

// Each int is cast to char, so values 0 to 255 give single bytes: bytes({0x14, 0x15}) is two bytes
// long.
QByteArray bytes(std::initializer_list<int> list) {
    QByteArray b;
    for (int v : list) b.append(static_cast<char>(v));
    return b;
}

// The guards are declared before main, so they exist before the window is built and are destroyed
// after it. pty and dir are destroyed first, in reverse declaration order.
struct Bench {
    ScriptedDialogsGuard dialogs;
    FakeAudioGuard audio;
    std::unique_ptr<TMainForm> main;
    PtyController pty;
    QTemporaryDir dir;

    // setup configures the FakeAudio before the window is built, so the window's first reading of
    // devices, inputs and level already sees it. comDeviceFor reads pty.device() on each call and
    // ignores the port number. The pty is started here, so every opening the window makes is
    // answered.
    explicit Bench(std::function<void(FakeAudio&)> setup = {}) : audio(std::move(setup)) {
        main = ProjectMainBlock(kStore);
        main->output().comDeviceFor = [this](int) { return QString::fromStdString(pty.device()); };
        pty.start();
    }
    // This is the FakeAudio the guard's last member points to, which the window's audio controls
    // drive.
    FakeAudio& fake() { return *audio.last; }
    SoundActivityArea& area() { return main->soundActivity(); }
    QCheckBox* live() { return control<QCheckBox>(*main, "HardwareEnable"); }
    QToolButton* sbClock() { return control<QToolButton>(*main, "SBClock"); }
    // Every byte the controller got so far.
    QByteArray received() {
        // The copy is taken under the controller's mutex, so the serving thread cannot change
        // received while it is read.
        return pty.with([](auto& c) {
            return QByteArray(reinterpret_cast<const char*>(c.received.data()),
                              static_cast<qsizetype>(c.received.size()));
        });
    }
    bool receivedIs(const QByteArray& expected) {
        // The comparison waits up to 2000 ms for an exact match, so extra bytes fail as well as
        // missing ones. On failure both sides are logged in spaced hex.
        if (QTest::qWaitFor([&] { return received() == expected; }, 2000)) return true;
        qWarning() << "received" << received().toHex(' ') << "expected" << expected.toHex(' ');
        return false;
    }
    void showTab() {
        // The meters and the tab-change behaviour tested below depend on this page being current.
        auto* pages = control<QTabWidget>(*main, "PageControl1");
        pages->setCurrentWidget(control<QWidget>(*main, "TSSoundActivity"));
    }
    // A project of `frames` frames saved as `name`; the window keeps no document afterwards
    // that asks to be saved.
    QString project(const QString& name, int frames) {
        // Each call replaces the window's document. Only the last saved project is the open one
        // afterwards.
        glow::testing::newDocument(*main, *dialogs);
        glow::testing::paintFrames(*main, frames);
        const QString path = dir.filePath(name);
        const Status saved =
            saveProjectFile(main->document(), main->wiring(), path.toStdString(), systemDiskSync());
        // A failed save aborts the whole test run rather than letting later checks fail for an
        // unrelated reason.
        if (!saved) qFatal("cannot save %s", qPrintable(path));
        main->document().docFileName = path.toStdString();
        // Clearing modified and setting docFileName to the saved file means a later program load
        // asks no "Save changes" question.
        main->document().modified = false;
        return path;
    }
    void addPrograms(const QStringList& files) {
        // The pushed list answers the next file dialog, and an empty list stands for a cancelled
        // dialog.
        dialogs->fileLists.push_back(files);
        area().sbAddProgClick();
    }
};
}  // namespace

class SoundActivityTest : public QObject {
    Q_OBJECT
  private slots:
    void programSelectButtonsSendTheirCommands() {
        Bench b;
        QStringList seen;
        // Every button listed in kProgramSelectButtons is clicked in order, then Button17 closes
        // the dialog, so the expected bytes follow the list's order.
        b.dialogs->modal.push_back([&](QDialog* d) {
            for (const ProgramSelectButton& button : kProgramSelectButtons) {
                auto* pb = d->findChild<QPushButton*>(QString::fromLatin1(button.component));
                seen << pb->text();
                pb->click();
            }
            glow::testing::saveScreenshot(d, QStringLiteral("FProgSelect"));
            d->findChild<QPushButton*>("Button17")->click();
            return d->result();
        });
        control<QAction>(*b.main, "ProgramSelect1")->trigger();
        QCOMPARE(b.dialogs->modalShown, QStringList{"FProgSelect"});
        QVERIFY(b.dialogs->errors.isEmpty());
        // The expected bytes are nineteen two-character commands, P0 to PF then PO, PL and PS, one
        // for each button clicked.
        QVERIFY(b.receivedIs("P0P1P2P3P4P5P6P7P8P9PAPBPCPDPEPFPOPLPS"));
        QCOMPARE(seen.first(), QString("Program 1"));
        QCOMPARE(seen.last(), QString("Speed"));
        // The port is opened only for the dialog's commands and closed again afterwards.
        QVERIFY(!b.main->output().Xcom.isOpen());
    }

    void programSelectFailsWhileTheLiveLinkHoldsThePort() {
        Bench b;
        // The live link opens the port first and sends 0x14, so the dialog's own opening fails.
        b.live()->click();
        QVERIFY(b.area().liveLinkOn());
        b.dialogs->modal.push_back([&](QDialog* d) {
            static_cast<TFProgSelect*>(d)->sendButtonCommand(10);
            return int(QDialog::Rejected);
        });
        b.main->ProgramSelect1Click();
        QCOMPARE(
            b.dialogs->errors,
            QStringList{QStringLiteral("Cannot open device %1").arg(QString::fromStdString(b.pty.device()))});
        // Only the link's 0x14 arrives, because the button command never reaches the port.
        QVERIFY(b.receivedIs(bytes({0x14})));
        QVERIFY(b.main->output().Xcom.isOpen());  // still the link's
    }

    void liveLinkOnSendsPacketsAndOffGivesThePortBack() {
        Bench b;
        // The expected frames fit peak × (frames − 1) / 100. With 31 frames, peak 50 gives frame
        // 15 and peak 100 gives frame 30.
        b.project("a.lvx", 31);
        b.showTab();
        QVERIFY(b.sbClock()->isEnabled());
        b.live()->click();
        QVERIFY(b.main->output().Xcom.isOpen());
        QVERIFY(!b.sbClock()->isEnabled());
        // Opening a document while live does not give "PG" back.
        b.main->EnableEditing();
        QVERIFY(!b.sbClock()->isEnabled());
        b.fake().peak(50, 50);
        QCOMPARE(b.main->document().currentFrame(), 15);
        QCOMPARE(control<QScrollBar>(*b.main, "ImageScroll")->value(), 15);
        b.fake().peak(100, 100);
        b.live()->click();
        QVERIFY(!b.main->output().Xcom.isOpen());
        QVERIFY(b.sbClock()->isEnabled());
        // The expected 22 bytes are 0x14 when the link goes on, then two 10-byte packets (0x4C,
        // the frame, eight zeros), then 0x15 when it goes off.
        QVERIFY(b.receivedIs(
            bytes({0x14, 0x4C, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0x4C, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0x15})));
        // Off, peaks still move the frame but send nothing.
        b.fake().peak(0, 0);
        // QTRY is needed because the redraw may be deferred by the redraw throttle.
        QTRY_COMPARE(b.main->document().currentFrame(), 0);
        // The 30 ms wait gives any late byte time to arrive, so the count of 22 proves nothing was
        // sent while off.
        QTest::qWait(30);
        QCOMPARE(b.received().size(), 22);
        QVERIFY(b.dialogs->errors.isEmpty());
    }

    // With 11 frames, peak k × 10 maps to frame k.
    void peaksRedrawAtMostEvery50msButEveryPacketGoesOut() {
        Bench b;
        b.project("a.lvx", 11);
        b.showTab();
        b.live()->click();
        int redraws = 0;
        connect(control<QScrollBar>(*b.main, "ImageScroll"), &QScrollBar::valueChanged, [&] { ++redraws; });
        // The ten peaks arrive back to back. The first redraws at once and the rest collapse into
        // one deferred redraw of the last, so valueChanged fires twice, yet all ten packets are
        // sent.
        for (int k = 1; k <= 10; ++k) b.fake().peak(k * 10, k * 10);
        QCOMPARE(b.main->document().currentFrame(), 1);  // the first at once
        QCOMPARE(redraws, 1);
        QTRY_COMPARE(b.main->document().currentFrame(), 10);  // the last after the pause
        QCOMPARE(redraws, 2);
        QByteArray expected = bytes({0x14});
        for (int k = 1; k <= 10; ++k) expected += bytes({0x4C, k, 0, 0, 0, 0, 0, 0, 0, 0});
        QVERIFY(b.receivedIs(expected));
    }

    void programListButtonChoosesTheProgramWhileLive() {
        Bench b;
        // The three saves leave three.lvx, unmodified, as the open document, so the later load
        // asks nothing.
        const QString p1 = b.project("one.lvx", 2), p2 = b.project("two.lvx", 3),
                      p3 = b.project("three.lvx", 7);
        b.addPrograms({p1, p2, p3});
        QVERIFY(control<QPushButton>(*b.main, "BPr3")->isEnabled());
        QVERIFY(!control<QPushButton>(*b.main, "BPr4")->isEnabled());
        b.showTab();
        b.live()->click();
        control<QPushButton>(*b.main, "BPr3")->click();
        // Live off, "P2", live on again.
        QVERIFY(b.receivedIs(bytes({0x14, 0x15, 'P', '2', 0x14})));
        QVERIFY(b.live()->isChecked());
        QVERIFY(b.area().liveLinkOn());
        QVERIFY(!b.sbClock()->isEnabled());
        QCOMPARE(b.main->document().frameCount(), 7);
        QCOMPARE(QString::fromStdString(b.main->document().docFileName), p3);
        QVERIFY(control<QCheckBox>(*b.main, "CBProg")->isChecked());
        QCOMPARE(control<QComboBox>(*b.main, "CBOProg")->currentIndex(), 2);
        QCOMPARE(control<QComboBox>(*b.main, "CBOProg")->currentText(), QString("P3"));
        QVERIFY(b.dialogs->questions.isEmpty());
        QVERIFY(b.dialogs->errors.isEmpty());
    }

    void programListAsksBeforeReplacingChanges() {
        Bench b;
        const QString p1 = b.project("one.lvx", 2);
        // kept.lvx, with 5 frames, is the open document when p1 is chosen.
        b.project("kept.lvx", 5);
        b.addPrograms({p1});
        b.main->document().modified = true;
        // Cancel keeps the 5-frame document and leaves the program box unchecked.
        b.dialogs->answers.push_back(Dialogs::Cancel);
        control<QPushButton>(*b.main, "BPr1")->click();
        QCOMPARE(b.dialogs->questions.size(), 1);
        QVERIFY(b.dialogs->questions[0].startsWith("Save changes to "));
        QCOMPARE(b.main->document().frameCount(), 5);
        QVERIFY(!control<QCheckBox>(*b.main, "CBProg")->isChecked());
        // "No": the entry replaces the document.
        b.dialogs->answers.push_back(Dialogs::No);
        control<QPushButton>(*b.main, "BPr1")->click();
        QCOMPARE(b.main->document().frameCount(), 2);
        QVERIFY(!b.main->document().modified);
    }

    void missingProgramFileLeavesTheDocument() {
        Bench b;
        b.project("kept.lvx", 4);
        const QString gone = b.dir.filePath("gone.lvx");
        QFile junk(b.dir.filePath("junk.lvx"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a project");
        junk.close();
        // gone.lvx does not exist and junk.lvx is not a project, so each of the two clicks below
        // produces one error.
        b.addPrograms({gone, junk.fileName()});
        control<QPushButton>(*b.main, "BPr2")->click();
        control<QPushButton>(*b.main, "BPr1")->click();
        QCOMPARE(b.dialogs->errors.size(), 2);
        // The second error comes from BPr1, the missing file.
        QVERIFY(b.dialogs->errors[1].startsWith("Cannot open " + gone));
        QCOMPARE(b.main->document().frameCount(), 4);
        QVERIFY(QString::fromStdString(b.main->document().docFileName).endsWith("kept.lvx"));
        // The program is still chosen, as the button says.
        QCOMPARE(control<QComboBox>(*b.main, "CBOProg")->currentIndex(), 0);
        QVERIFY(control<QCheckBox>(*b.main, "CBProg")->isChecked());
    }

    void twentyFilesEnableSixteenButtonsAndClearDisablesThem() {
        Bench b;
        QStringList files;
        for (int i = 0; i < 20; ++i) files << QStringLiteral("/nowhere/p%1.lvx").arg(i);
        // Three entries enable exactly BPr1 to BPr3.
        b.addPrograms(files.mid(0, 3));
        for (int k = 1; k <= 16; ++k)
            QCOMPARE(control<QPushButton>(*b.main, QStringLiteral("BPr%1").arg(k))->isEnabled(), k <= 3);
        // The list grows to 20 entries, but there are only 16 buttons, so all of them are enabled
        // and no more exist.
        b.addPrograms(files.mid(3));
        QCOMPARE(control<QListWidget>(*b.main, "LsProglist")->count(), 20);
        for (int k = 1; k <= 16; ++k)
            QVERIFY(control<QPushButton>(*b.main, QStringLiteral("BPr%1").arg(k))->isEnabled());
        QCOMPARE(b.area().programList().buttonCount(), 16);
        // An empty file list stands for a cancelled dialog and leaves the list unchanged.
        b.addPrograms({});  // cancelled
        QCOMPARE(control<QListWidget>(*b.main, "LsProglist")->count(), 20);
        // Clearing the list disables every program button and BSendAll.
        control<QPushButton>(*b.main, "BClearProglist")->click();
        QCOMPARE(control<QListWidget>(*b.main, "LsProglist")->count(), 0);
        for (int k = 1; k <= 16; ++k)
            QVERIFY(!control<QPushButton>(*b.main, QStringLiteral("BPr%1").arg(k))->isEnabled());
        QVERIFY(!control<QPushButton>(*b.main, "BSendAll")->isEnabled());
    }

    void tabChangeTurnsTheLinkOffAndStopsTheAudio() {
        Bench b;
        b.showTab();
        QVERIFY(control<VuMeter>(*b.main, "pnLeftVUMeter")->isOn());
        control<QCheckBox>(*b.main, "chkRenderAudioDevice")->click();
        QVERIFY(b.fake().renderingStarted);
        b.live()->click();
        // Leaving the tab sends 0x15 after the link's 0x14, closes the port, stops rendering,
        // unchecks the render box and switches the meters off.
        control<QTabWidget>(*b.main, "PageControl1")->setCurrentIndex(0);
        QVERIFY(b.receivedIs(bytes({0x14, 0x15})));
        QVERIFY(!b.live()->isChecked());
        QVERIFY(!b.main->output().Xcom.isOpen());
        QVERIFY(!b.fake().renderingStarted);
        QVERIFY(b.fake().stops > 0);
        QVERIFY(!control<QCheckBox>(*b.main, "chkRenderAudioDevice")->isChecked());
        QVERIFY(!control<VuMeter>(*b.main, "pnLeftVUMeter")->isOn());
    }

    void theLinkGoesOffWhenTheProgramEnds() {
        Bench b;
        b.live()->click();
        // Destroying the window while live still sends 0x15, because pty outlives the reset of
        // main.
        b.main.reset();
        QVERIFY(b.receivedIs(bytes({0x14, 0x15})));
    }

    void failedLiveOpenUnchecksWithOneMessage() {
        Bench b;
        // Every port number now maps to a path that cannot be opened.
        b.main->output().comDeviceFor = [](int) { return QString("/dev/glowedit-no-port"); };
        b.live()->click();
        QVERIFY(!b.live()->isChecked());
        QVERIFY(!b.area().liveLinkOn());
        QCOMPARE(b.dialogs->errors, QStringList{"Cannot open device /dev/glowedit-no-port"});
        // Peaks after the failed open raise no further error messages.
        for (int i = 0; i < 5; ++i) b.fake().peak(40, 40);
        QCOMPARE(b.dialogs->errors.size(), 1);
    }

    void uploadTurnsTheLinkOffAndHoldsItOff() {
        Bench b;
        b.project("a.lvx", 2);
        b.live()->click();
        bool liveDisabled = false;
        // The zero-delay timer can only record a disabled live box if it fires while
        // Sendon56KClick is still running the upload.
        QTimer::singleShot(0, [&] { liveDisabled = !b.live()->isEnabled(); });
        b.main->output().Sendon56KClick();
        QVERIFY(b.dialogs->errors.isEmpty());
        QVERIFY(liveDisabled);
        QVERIFY(b.live()->isEnabled());
        QVERIFY(!b.live()->isChecked());
        QTRY_VERIFY(b.pty.with([](auto& c) { return c.ended; }));
        const QByteArray got = b.received();
        // The link goes off (0x14 then 0x15) before the upload's first bytes.
        QVERIFY(got.startsWith(bytes({0x14, 0x15, 0x01, 0x12})));
    }

    void audioControlsFollowTheComponent() {
        // The initial control values must come from this setup, read when the window is built.
        Bench b([](FakeAudio& f) {
            f.devices = {"Mic A", "Line B"};
            f.device = 1;
            f.inputs = {"Microphone", "Line in"};
            f.input = 1;
            f.level = 1234;
        });
        auto* devices = control<QComboBox>(*b.main, "cboAudioDevices");
        auto* inputs = control<QComboBox>(*b.main, "cboAudioInputs");
        QCOMPARE(devices->count(), 2);
        QCOMPARE(devices->currentIndex(), 1);
        QCOMPARE(inputs->currentText(), QString("Line in"));
        QCOMPARE(control<QSlider>(*b.main, "tbrAudioInputLevel")->value(), 1234);
        QVERIFY(control<QLabel>(*b.main, "LAudioNote")->isHidden());
        // A device chosen: the component says which, and its inputs come with it.
        b.fake().inputs = {"Only"};
        b.fake().input = 0;
        devices->setCurrentIndex(0);
        b.area().cboAudioDevicesChange();
        QCOMPARE(b.fake().device, 0);
        QCOMPARE(inputs->count(), 1);
        inputs->setCurrentIndex(0);
        b.area().cboAudioInputsChange();
        QCOMPARE(b.fake().input, 0);
        control<QSlider>(*b.main, "tbrAudioInputLevel")->setValue(40000);
        QCOMPARE(b.fake().level, 40000);
        // Volume is already 32256 here, before its own slider is moved.
        QCOMPARE(b.fake().volume, 32256);
        control<QSlider>(*b.main, "tbrAudioVolume")->setValue(65535);
        control<QSlider>(*b.main, "tbrAudioBalance")->setValue(-32256);
        QCOMPARE(b.fake().volume, 65535);
        QCOMPARE(b.fake().balance, -32256);

        // The playlist: Play takes rendering off, the list follows the playing entry.
        b.showTab();
        control<QCheckBox>(*b.main, "chkRenderAudioDevice")->click();
        QVERIFY(b.fake().rendering && b.fake().renderingStarted);
        b.dialogs->fileLists.push_back({"/music/a.mp3", "/music/b.wav", "/music/c.mp3"});
        control<QPushButton>(*b.main, "btnAddToPlaylist")->click();
        auto* list = control<QListWidget>(*b.main, "lstPlaylist");
        QCOMPARE(list->count(), 3);
        QCOMPARE(b.fake().playlist.size(), 3);
        // Play turns rendering off and unchecks its box.
        control<QPushButton>(*b.main, "btnPlaylistPlay")->click();
        QVERIFY(b.fake().isPlaying);
        QVERIFY(!b.fake().rendering);
        QVERIFY(!control<QCheckBox>(*b.main, "chkRenderAudioDevice")->isChecked());
        QCOMPARE(list->currentRow(), 0);
        control<QPushButton>(*b.main, "btnPlaylistNext")->click();
        control<QPushButton>(*b.main, "btnPlaylistNext")->click();
        // A third Next stays on row 2, the last of the three entries.
        control<QPushButton>(*b.main, "btnPlaylistNext")->click();  // stays on the last
        QCOMPARE(list->currentRow(), 2);
        control<QPushButton>(*b.main, "btnPlaylistPrevious")->click();
        QCOMPARE(list->currentRow(), 1);
        // The progress signal sets the slider's maximum to 4000 and its value to 1500.
        emit b.fake().playerProgress(1500, 4000);
        QCOMPARE(control<QSlider>(*b.main, "tbrPlayerProgress")->maximum(), 4000);
        QCOMPARE(control<QSlider>(*b.main, "tbrPlayerProgress")->value(), 1500);
        control<QPushButton>(*b.main, "btnClosePlaylist")->click();
        QVERIFY(!b.fake().isPlaying);
        control<QPushButton>(*b.main, "btnClearPlaylist")->click();
        QCOMPARE(list->count(), 0);
        QVERIFY(b.fake().playlist.isEmpty());
        // The meters show the peaks on this tab.
        b.fake().peak(100, 1);
        QCOMPARE(control<VuMeter>(*b.main, "pnLeftVUMeter")->needle(), 1.0);
        QCOMPARE(control<VuMeter>(*b.main, "pnRightVUMeter")->needle(), 0.0);
        // An audio error reaches the user as exactly one error dialog holding its text.
        emit b.fake().audioError("Cannot open file /music/a.mp3.");
        QCOMPARE(b.dialogs->errors, QStringList{"Cannot open file /music/a.mp3."});
    }

    void withoutSoundTheTabSaysWhyAndStaysUsable() {
        Bench b([](FakeAudio& f) {
            // The capture, playback and input-control reasons are all set, so every audio control
            // should be off.
            f.noCapture = "No audio capture device was found.";
            f.noPlayback = "No audio output device was found.";
            f.noInputControl = "No sound server (PulseAudio or PipeWire) answers.";
        });
        // The fixed size gives the screenshot saved at the end of this test a set layout.
        b.main->resize(1180, 800);
        b.showTab();
        // The input choice and level controls are disabled, but the program list, playlist-add and
        // live controls stay usable.
        for (const char* name : {"cboAudioDevices", "cboAudioInputs", "tbrAudioInputLevel"})
            QVERIFY2(!control<QWidget>(*b.main, name)->isEnabled(), name);
        QVERIFY(!control<QCheckBox>(*b.main, "chkRenderAudioDevice")->isEnabled());
        QVERIFY(!control<QPushButton>(*b.main, "btnPlaylistPlay")->isEnabled());
        const QString note = control<QLabel>(*b.main, "LAudioNote")->text();
        QVERIFY(note.contains("No audio capture device was found."));
        QVERIFY(note.contains("No audio output device was found."));
        QVERIFY(!control<QLabel>(*b.main, "LAudioNote")->isHidden());
        for (const char* name : {"sbAddProg", "BClearProglist", "btnAddToPlaylist"})
            QVERIFY2(control<QPushButton>(*b.main, name)->isEnabled(), name);
        QVERIFY(b.live()->isEnabled());
        // Without a sound server alone, only the input choice and level are off.
        Bench c([](FakeAudio& f) {
            f.devices = {"Mic"};
            f.device = 0;
            f.noInputControl = "No sound server (PulseAudio or PipeWire) answers.";
        });
        QVERIFY(control<QComboBox>(*c.main, "cboAudioDevices")->isEnabled());
        QVERIFY(!control<QSlider>(*c.main, "tbrAudioInputLevel")->isEnabled());
        QVERIFY(control<QLabel>(*c.main, "LAudioNote")->text().contains("input level are off"));
        b.main->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.main.get()));
        glow::testing::saveScreenshot(b.main.get(), QStringLiteral("SoundActivity"));
    }
};

// The widgets under test need a full GUI application.
QTEST_MAIN(SoundActivityTest)
#include "SoundActivity_test.moc"
