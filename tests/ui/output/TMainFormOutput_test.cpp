// Send and the port menu on the main window, against a simulated controller on a pty.
#include <QCheckBox>
#include <QtTest>

#include "core/output/MemoryCardFile.h"
#include "core/output/UploadProtocol.h"
#include "ui/app/TMainForm.h"
#include "ui/output/OutputProgress.h"
#include "ui/output/PtyController.h"
#include "ui/support/Controls.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::Answer;
using glow::testing::Command;
using glow::testing::control;
using glow::testing::PtyController;
using glow::testing::ScriptedDialogsGuard;

namespace {
// 4 << 20 is 4 194 304, the size handed to ProjectMainBlock for every main window built here.
constexpr uint64_t kStore = 4 << 20;

// Members are built in declaration order, so the dialog guard is in place before the main window.
// The pty controller outlives neither of them.
struct Bench {
    ScriptedDialogsGuard dialogs;
    std::unique_ptr<TMainForm> main = ProjectMainBlock(kStore);
    PtyController pty;

    Bench() {
        // Whatever port number the send code asks for, it gets the pty's device, so every upload
        // reaches the simulated controller.
        main->output().comDeviceFor = [this](int) { return QString::fromStdString(pty.device()); };
        // Send is offered once a document exists.
        control<QAction>(*main, "Sendon56K")->setEnabled(true);
        control<QToolButton>(*main, "SBSEnd")->setEnabled(true);
        control<QToolButton>(*main, "SBClock")->setEnabled(true);
        ByteStore& out = main->document().outputStore();
        // A 38-byte program of the repeating pattern 0x0A + (i % 4) * 3, which is 0A 0D 10 13. Its
        // used length tells outputImage where the image ends.
        for (uint32_t i = 0; i < 38; ++i) out[i] = static_cast<uint8_t>(0x0A + (i % 4) * 3);  // 0A 0D 10 13
        out.setUsedLength(38);
    }
    // Copies the image span into a QByteArray so it can be compared with what the controller got.
    QByteArray image() {
        const auto span = outputImage(main->document());
        return QByteArray(reinterpret_cast<const char*>(span.data()), static_cast<qsizetype>(span.size()));
    }
    // The data bytes of every block the controller got.
    QByteArray received() {
        // Concatenates the blocks in arrival order, reading the controller state through pty.with
        // like every other check here.
        return pty.with([](auto& c) {
            QByteArray all;
            for (const auto& b : c.blocks)
                all.append(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
            return all;
        });
    }
    // True only when all four port commands are enabled. Several tests use it to check that they
    // are back on after a send, whether the send worked or failed.
    bool portCommandsEnabled() const {
        return control<QAction>(*main, "Sendon56K")->isEnabled() &&
               control<QToolButton>(*main, "SBSEnd")->isEnabled() &&
               control<QToolButton>(*main, "SBClock")->isEnabled() &&
               control<QAction>(*main, "ProgramSelect1")->isEnabled();
    }
};

// The expected controller data. The image is followed by zeros up to paddedImageSize of its
// length, then by 1024 more zero bytes.
QByteArray padded(const QByteArray& image) {
    // The padded image and the 1024 bytes after it, all zeros past the image.
    QByteArray all = image;
    all.append(QByteArray(
        static_cast<qsizetype>(paddedImageSize(static_cast<uint64_t>(image.size()))) + 1024 - image.size(),
        '\0'));
    return all;
}
}  // namespace

class TMainFormOutputTest : public QObject {
    Q_OBJECT
  private slots:
    void portMenuChecksOneItem() {
        auto main = ProjectMainBlock(kStore);
        // Triggering the menu item Com5 selects port 5, and the loop checks that exactly that item
        // is ticked.
        control<QAction>(*main, "Com5")->trigger();
        QCOMPARE(main->output().comPort(), 5);
        for (int i = 0; i < 16; ++i)
            QCOMPARE(control<QAction>(*main, QStringLiteral("Com%1").arg(i + 1))->isChecked(), i == 4);
        main->output().ComClick(16);
        QCOMPARE(main->output().comPort(), 16);
        for (int i = 0; i < 16; ++i)
            QCOMPARE(control<QAction>(*main, QStringLiteral("Com%1").arg(i + 1))->isChecked(), i == 15);
        // The popup refreshes each item's tool tip from comDevice, and the default comDeviceFor
        // maps through the same function.
        main->output().SettingComportPopup();
        QCOMPARE(control<QAction>(*main, "Com16")->toolTip(), comDevice(16));
        QCOMPARE(main->output().comDeviceFor(3), comDevice(3));
    }

    void sendUploadsTheImageWithCommandsLocked() {
        Bench b;
        b.pty.start();
        bool lockedDuringUpload = false;
        QByteArray snapshot;
        // Runs inside the upload's first event pump: the image the upload copied is still in
        // the store; scribbling over it must not reach the controller.
        QTimer::singleShot(0, [&] {
            // Runs while Send is still inside its upload, so all four commands must be disabled at
            // this moment.
            lockedDuringUpload = !control<QAction>(*b.main, "Sendon56K")->isEnabled() &&
                                 !control<QToolButton>(*b.main, "SBSEnd")->isEnabled() &&
                                 !control<QToolButton>(*b.main, "SBClock")->isEnabled() &&
                                 !control<QAction>(*b.main, "ProgramSelect1")->isEnabled();
            snapshot = b.image();
            ByteStore& out = b.main->document().outputStore();
            // Bytes 20 to 8191 are overwritten after the snapshot. The data the controller got is
            // still padded(snapshot), so the upload sends the image as it was when Send began.
            for (uint32_t i = 20; i < 8192; ++i) out[i] = 0xEE;
            b.main->output().Sendon56KClick();  // a second Send while one runs does nothing
        });
        // Returns only once the upload is over, which is why the commands, the closed port and the
        // full gauge can be checked right after it.
        b.main->output().Sendon56KClick();
        QVERIFY(b.dialogs->errors.isEmpty());
        QVERIFY(lockedDuringUpload);
        QVERIFY(b.portCommandsEnabled());
        QVERIFY(!b.main->output().Xcom.isOpen());
        QCOMPARE(control<QProgressBar>(*b.main, "Gauge")->value(), 100);
        // The status bar says where the program went.
        QCOMPARE(b.main->statusText(0),
                 QStringLiteral("Sent to Com1 (%1)").arg(QString::fromStdString(b.pty.device())));
        QCOMPARE(b.main->statusText(3), QString::fromStdString(uploadMemoryLine(paddedImageSize(38))));
        // The controller runs on its own, so the test polls until it records the end of the
        // upload.
        QTRY_VERIFY(b.pty.with([](auto& c) { return c.ended; }));
        QCOMPARE(b.received(), padded(snapshot));
        // CBProg was never checked, so no slot Select was sent, and every block passed its CRC.
        QCOMPARE(b.pty.with([](auto& c) { return c.badCrcBlocks + c.count[int(Command::Select)]; }), 0);
    }

    void slotIsSelectedFirst() {
        Bench b;
        b.pty.start();
        control<QCheckBox>(*b.main, "CBProg")->setChecked(true);
        control<QComboBox>(*b.main, "CBOProg")->setEnabled(true);
        control<QComboBox>(*b.main, "CBOProg")->setCurrentIndex(4);
        b.main->output().Sendon56KClick();
        QVERIFY(b.dialogs->errors.isEmpty());
        QTRY_VERIFY(b.pty.with([](auto& c) { return c.ended; }));
        // With CBProg checked, the combo's index 4 is sent as the slot before the upload, and the
        // combo keeps it.
        QCOMPARE(b.pty.with([](auto& c) { return c.selectedSlot; }), 4);
        QCOMPARE(control<QComboBox>(*b.main, "CBOProg")->currentIndex(), 4);
    }

    void singleModeControllerTurnsSlotsOff() {
        Bench b;
        // Only Select gets a scripted answer, the single byte 0x04; Send treats that as a
        // controller that can hold one program only.
        b.pty.controllerBeforeStart().script = [](Command c, int) -> std::optional<Answer> {
            if (c == Command::Select) return Answer{{{0x04}}};
            return std::nullopt;
        };
        b.pty.start();
        control<QCheckBox>(*b.main, "CBProg")->setChecked(true);
        control<QComboBox>(*b.main, "CBOProg")->setEnabled(true);
        control<QComboBox>(*b.main, "CBOProg")->setCurrentIndex(2);
        b.main->output().Sendon56KClick();
        QCOMPARE(b.dialogs->errors, QStringList{QString::fromLatin1(kSingleModeOnly)});
        // After that refusal Send resets the slot combo to 0, disables it and unticks CBProg.
        QCOMPARE(control<QComboBox>(*b.main, "CBOProg")->currentIndex(), 0);
        QVERIFY(!control<QComboBox>(*b.main, "CBOProg")->isEnabled());
        QVERIFY(!control<QCheckBox>(*b.main, "CBProg")->isChecked());
        QVERIFY(b.portCommandsEnabled());
        QVERIFY(!b.main->output().Xcom.isOpen());
        QTRY_VERIFY(b.pty.with([](auto& c) { return c.ended; }));  // the 0x02 after the refusal
    }

    void silentControllerIsReported() {
        Bench b;
        // Open gets an empty answer, so the controller is never detected. Send reports it, and the
        // status bar ends at "Try:8".
        b.pty.controllerBeforeStart().script = [](Command c, int) -> std::optional<Answer> {
            if (c == Command::Open) return Answer{};
            return std::nullopt;
        };
        b.pty.start();
        b.main->output().Sendon56KClick();
        QCOMPARE(b.dialogs->errors, QStringList{"Device Not Detected"});
        QCOMPARE(b.main->statusText(0), QString("Try:8"));
        QVERIFY(b.portCommandsEnabled());
        QVERIFY(!b.main->output().Xcom.isOpen());
    }

    void portThatCannotOpen() {
        Bench b;
        // The device path does not exist, so opening fails and the error names the path; the
        // commands are enabled again afterwards.
        b.main->output().comDeviceFor = [](int) { return QString("/dev/glowedit-no-port"); };
        b.main->output().Sendon56KClick();
        QCOMPARE(b.dialogs->errors, QStringList{"Cannot open device /dev/glowedit-no-port"});
        QVERIFY(b.portCommandsEnabled());
    }

    void portFoundOpenIsClosedWithAMessage() {
        Bench b;
        b.pty.start();
        b.main->output().Xcom.setDeviceName(QString::fromStdString(b.pty.device()));
        // The port is opened by hand before Send, so Send finds it already open.
        QVERIFY(b.main->output().Xcom.open().ok());
        b.main->output().Sendon56KClick();
        QCOMPARE(b.dialogs->errors.size(), 1);
        QVERIFY(b.dialogs->errors[0].contains("closed"));
        QVERIFY(!b.main->output().Xcom.isOpen());
        // After a short wait the controller has still received nothing, so Send closed the port
        // without writing to it.
        QTest::qWait(50);
        QVERIFY(b.pty.with([](auto& c) { return c.received.empty(); }));
    }
};

QTEST_MAIN(TMainFormOutputTest)
#include "TMainFormOutput_test.moc"
