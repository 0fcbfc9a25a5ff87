// Send and the port menu on the main window, against a simulated controller on a pty.
#include <QCheckBox>
#include <QtTest>

#include "core/output/MemoryCardFile.h"
#include "core/output/UploadProtocol.h"
#include "ui/app/TMainForm.h"
#include "ui/output/OutputProgress.h"
#include "ui/output/PtyController.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::Answer;
using glow::testing::Command;
using glow::testing::PtyController;
using glow::testing::ScriptedDialogsGuard;

namespace {
constexpr uint64_t kStore = 4 << 20;

struct Bench {
    ScriptedDialogsGuard dialogs;
    std::unique_ptr<TMainForm> main = ProjectMainBlock(kStore);
    PtyController pty;

    Bench() {
        main->comDeviceFor = [this](int) { return QString::fromStdString(pty.device()); };
        // Send is offered once a document exists.
        main->Sendon56K->setEnabled(true);
        main->SBSEnd->setEnabled(true);
        main->SBClock->setEnabled(true);
        ByteStore& out = main->document().outputStore();
        for (uint32_t i = 0; i < 38; ++i) out[i] = static_cast<uint8_t>(0x0A + (i % 4) * 3);  // 0A 0D 10 13
        out.setUsedLength(38);
    }
    QByteArray image() {
        const auto span = outputImage(*main);
        return QByteArray(reinterpret_cast<const char*>(span.data()), static_cast<qsizetype>(span.size()));
    }
    // The data bytes of every block the controller got.
    QByteArray received() {
        return pty.with([](auto& c) {
            QByteArray all;
            for (const auto& b : c.blocks)
                all.append(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
            return all;
        });
    }
    bool portCommandsEnabled() const {
        return main->Sendon56K->isEnabled() && main->SBSEnd->isEnabled() && main->SBClock->isEnabled() &&
               main->ProgramSelect1->isEnabled();
    }
};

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
        main->Com[4]->trigger();
        QCOMPARE(main->comPort(), 5);
        for (int i = 0; i < 16; ++i) QCOMPARE(main->Com[i]->isChecked(), i == 4);
        main->ComClick(16);
        QCOMPARE(main->comPort(), 16);
        for (int i = 0; i < 16; ++i) QCOMPARE(main->Com[i]->isChecked(), i == 15);
        main->SettingComportPopup();
        QCOMPARE(main->Com[15]->toolTip(), comDevice(16));
        QCOMPARE(main->comDeviceFor(3), comDevice(3));
    }

    void sendUploadsTheImageWithCommandsLocked() {
        Bench b;
        b.pty.start();
        bool lockedDuringUpload = false;
        QByteArray snapshot;
        // Runs inside the upload's first event pump: the image the upload copied is still in
        // the store; scribbling over it must not reach the controller.
        QTimer::singleShot(0, [&] {
            lockedDuringUpload = !b.main->Sendon56K->isEnabled() && !b.main->SBSEnd->isEnabled() &&
                                 !b.main->SBClock->isEnabled() && !b.main->ProgramSelect1->isEnabled();
            snapshot = b.image();
            ByteStore& out = b.main->document().outputStore();
            for (uint32_t i = 20; i < 8192; ++i) out[i] = 0xEE;
            b.main->Sendon56KClick();  // a second Send while one runs does nothing
        });
        b.main->Sendon56KClick();
        QVERIFY(b.dialogs->errors.isEmpty());
        QVERIFY(lockedDuringUpload);
        QVERIFY(b.portCommandsEnabled());
        QVERIFY(!b.main->Xcom.isOpen());
        QCOMPARE(b.main->Gauge->value(), 100);
        QCOMPARE(b.main->statusText(0), QString("Try:1"));
        QCOMPARE(b.main->statusText(3), QString::fromStdString(uploadMemoryLine(paddedImageSize(38))));
        QTRY_VERIFY(b.pty.with([](auto& c) { return c.ended; }));
        QCOMPARE(b.received(), padded(snapshot));
        QCOMPARE(b.pty.with([](auto& c) { return c.badCrcBlocks + c.count[int(Command::Select)]; }), 0);
    }

    void slotIsSelectedFirst() {
        Bench b;
        b.pty.start();
        b.main->CBProg->setChecked(true);
        b.main->CBOProg->setEnabled(true);
        b.main->CBOProg->setCurrentIndex(4);
        b.main->Sendon56KClick();
        QVERIFY(b.dialogs->errors.isEmpty());
        QTRY_VERIFY(b.pty.with([](auto& c) { return c.ended; }));
        QCOMPARE(b.pty.with([](auto& c) { return c.selectedSlot; }), 4);
        QCOMPARE(b.main->CBOProg->currentIndex(), 4);
    }

    void singleModeControllerTurnsSlotsOff() {
        Bench b;
        b.pty.controllerBeforeStart().script = [](Command c, int) -> std::optional<Answer> {
            if (c == Command::Select) return Answer{{{0x04}}};
            return std::nullopt;
        };
        b.pty.start();
        b.main->CBProg->setChecked(true);
        b.main->CBOProg->setEnabled(true);
        b.main->CBOProg->setCurrentIndex(2);
        b.main->Sendon56KClick();
        QCOMPARE(b.dialogs->errors, QStringList{QString::fromLatin1(kSingleModeOnly)});
        QCOMPARE(b.main->CBOProg->currentIndex(), 0);
        QVERIFY(!b.main->CBOProg->isEnabled());
        QVERIFY(!b.main->CBProg->isChecked());
        QVERIFY(b.portCommandsEnabled());
        QVERIFY(!b.main->Xcom.isOpen());
        QTRY_VERIFY(b.pty.with([](auto& c) { return c.ended; }));  // the 0x02 after the refusal
    }

    void silentControllerIsReported() {
        Bench b;
        b.pty.controllerBeforeStart().script = [](Command c, int) -> std::optional<Answer> {
            if (c == Command::Open) return Answer{};
            return std::nullopt;
        };
        b.pty.start();
        b.main->Sendon56KClick();
        QCOMPARE(b.dialogs->errors, QStringList{"Device Not Detected"});
        QCOMPARE(b.main->statusText(0), QString("Try:8"));
        QVERIFY(b.portCommandsEnabled());
        QVERIFY(!b.main->Xcom.isOpen());
    }

    void portThatCannotOpen() {
        Bench b;
        b.main->comDeviceFor = [](int) { return QString("/dev/glowedit-no-port"); };
        b.main->Sendon56KClick();
        QCOMPARE(b.dialogs->errors, QStringList{"Cannot open device /dev/glowedit-no-port"});
        QVERIFY(b.portCommandsEnabled());
    }

    void portFoundOpenIsClosedWithAMessage() {
        Bench b;
        b.pty.start();
        b.main->Xcom.setDeviceName(QString::fromStdString(b.pty.device()));
        QVERIFY(b.main->Xcom.open().ok());
        b.main->Sendon56KClick();
        QCOMPARE(b.dialogs->errors.size(), 1);
        QVERIFY(b.dialogs->errors[0].contains("closed"));
        QVERIFY(!b.main->Xcom.isOpen());
        QTest::qWait(50);
        QVERIFY(b.pty.with([](auto& c) { return c.received.empty(); }));
    }
};

QTEST_MAIN(TMainFormOutputTest)
#include "TMainFormOutput_test.moc"
