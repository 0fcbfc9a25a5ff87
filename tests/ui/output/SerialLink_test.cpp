// The serial layer against a simulated controller on a pseudo-terminal.
#include "platform/output/SerialLink.h"

#include <QtTest>
#include <vector>

#include "core/output/Crc16.h"
#include "core/output/UploadProtocol.h"
#include "ui/output/PtyController.h"

using namespace glow;
using glow::testing::Answer;
using glow::testing::Command;
using glow::testing::PtyController;

namespace {

// The upload test copies this image into ten zero-filled 512-byte blocks, so it must be at most
// 5120 bytes long.
std::vector<uint8_t> image38() { return testing::rawModeImage38(); }

}  // namespace

class SerialLinkTest : public QObject {
    Q_OBJECT
  private slots:
    // The first numbers follow the given list in order. Any number past the list falls back to
    // /dev/ttyS with the number minus one: 3 with two listed devices gives ttyS2, and 16 with an
    // empty list gives ttyS15. The system list itself must come back already sorted.
    void comPortsFollowTheSystemList() {
        const QStringList two = {"/dev/ttyACM0", "/dev/ttyUSB0"};
        QCOMPARE(comDevice(1, two), QString("/dev/ttyACM0"));
        QCOMPARE(comDevice(2, two), QString("/dev/ttyUSB0"));
        QCOMPARE(comDevice(3, two), QString("/dev/ttyS2"));
        QCOMPARE(comDevice(16, {}), QString("/dev/ttyS15"));
        const QStringList listed = systemSerialDevices();
        QStringList sorted = listed;
        sorted.sort();
        QCOMPARE(listed, sorted);
    }

    // A path that cannot be opened gives an error status with exactly this message, and the link
    // stays closed.
    void missingDeviceGivesTheComponentError() {
        SerialLink link;
        link.setDeviceName("/dev/glowedit-no-such-port");
        const Status s = link.open();
        QVERIFY(!s.ok());
        QCOMPARE(QString::fromStdString(s.error().message),
                 QString("Cannot open device /dev/glowedit-no-such-port"));
        QVERIFY(!link.isOpen());
    }

    void bytesArriveUntranslated() {
        // Line-editing, flow-control and signal characters must reach the program as sent.
        const std::vector<uint8_t> tricky = {0x0D, 0x0A, 0x11, 0x13, 0x03, 0x04,
                                             0x1A, 0x1C, 0x7F, 0x16, 0x00, 0xFF};
        PtyController peer;
        QVERIFY(peer.ok());
        // The script is set through controllerBeforeStart before start(), while no serving thread
        // exists to race with. Only Query gets an answer, as one reply holding all twelve bytes.
        peer.controllerBeforeStart().script = [tricky](Command c, int) -> std::optional<Answer> {
            if (c == Command::Query) return Answer{{tricky}};
            return std::nullopt;
        };
        SerialLink link;
        link.setDeviceName(QString::fromStdString(peer.device()));
        QVERIFY(link.open().ok());
        peer.start();
        // The single byte must be recognised by the simulated controller as Query, since only that
        // command triggers the scripted reply waited for below.
        const uint8_t query[] = {0x12};
        QVERIFY(link.write(query).ok());
        // waitForInput gives back how many bytes are queued, after waiting up to 1000 ms, so it
        // must reach all 12.
        QCOMPARE(link.waitForInput(tricky.size(), 1000), tricky.size());
        // The 64-byte buffer is larger than the reply, and read returns the count it filled, so
        // the resize trims it to the 12 bytes received.
        std::vector<uint8_t> got(64);
        got.resize(link.read(got));
        QCOMPARE(got, tricky);
        link.discardInput();
        QCOMPARE(link.queued(), size_t(0));
    }

    void uploadReachesTheControllerIntact() {
        PtyController pty;
        QVERIFY(pty.ok());
        SerialLink link;
        link.setDeviceName(QString::fromStdString(pty.device()));
        QVERIFY(link.open().ok());
        pty.start();
        const auto image = image38();
        Upload upload(image, 1);
        OutputDelegate quiet;
        const UploadOutcome out = upload.run(link, quiet);
        QCOMPARE(int(out.end), int(UploadEnd::Done));
        // Closing the link before polling lets the controller see the end of the session.
        link.close();
        // The last byte may still be on its way.
        QTRY_VERIFY(pty.with([](auto& c) { return c.ended; }));
        // After stop() joins the thread, the controller is read without the lock because nothing
        // else touches it.
        pty.stop();
        auto& c = pty.controllerBeforeStart();
        QCOMPARE(c.selectedSlot, 1);
        QCOMPARE(c.blocks.size(), size_t(10));
        QCOMPARE(c.badCrcBlocks, 0);
        std::vector<uint8_t> padded(512 * 10, 0);
        std::copy(image.begin(), image.end(), padded.begin());
        std::vector<uint8_t> got;
        for (const auto& b : c.blocks) got.insert(got.end(), b.begin(), b.end());
        QCOMPARE(got, padded);
        const std::vector<uint8_t> start = {0x04, 0x00, 0x00, 0x40, 0x01, 0x01, 0x12, 0x04, 0x00, 0x00, 0x0A};
        QVERIFY(std::equal(start.begin(), start.end(), c.received.begin()));
        // The expected size is the first ten bytes of start, then 515 bytes for each of the ten
        // blocks, then one final byte: 10 + 5150 + 1 = 5161. So the eleventh byte of start counts
        // among the block bytes.
        QCOMPARE(c.received.size(), start.size() - 1 + 10 * 515 + 1);
        QCOMPARE(c.received.back(), uint8_t(0x02));
    }

    // The Query answer arrives as six bytes, then five more after a 30 ms pause. A Done result
    // shows the reader collects an answer split across reads.
    void queryAnswerInTwoPiecesPasses() {
        PtyController pty;
        QVERIFY(pty.ok());
        pty.controllerBeforeStart().script = [](Command c, int) -> std::optional<Answer> {
            if (c == Command::Query)
                return Answer{{std::vector<uint8_t>(6, 0x11)}, {std::vector<uint8_t>(5, 0x13), 30}};
            return std::nullopt;
        };
        SerialLink link;
        link.setDeviceName(QString::fromStdString(pty.device()));
        QVERIFY(link.open().ok());
        pty.start();
        Upload upload(image38(), 0);
        OutputDelegate quiet;
        QCOMPARE(int(upload.run(link, quiet).end), int(UploadEnd::Done));
    }

    // Open gets an empty answer, so it is counted but nothing is written back. The upload gives up
    // after eight Open attempts, each worth at least 120 ms, so the run lasts 960 ms or more.
    void silentControllerIsNotDetected() {
        PtyController pty;
        QVERIFY(pty.ok());
        pty.controllerBeforeStart().script = [](Command c, int) -> std::optional<Answer> {
            if (c == Command::Open) return Answer{};
            return std::nullopt;
        };
        SerialLink link;
        link.setDeviceName(QString::fromStdString(pty.device()));
        QVERIFY(link.open().ok());
        pty.start();
        QElapsedTimer timer;
        timer.start();
        Upload upload(image38(), 0);
        OutputDelegate quiet;
        const UploadOutcome out = upload.run(link, quiet);
        QCOMPARE(int(out.end), int(UploadEnd::Failed));
        QCOMPARE(QString::fromStdString(out.message), QString("Device Not Detected"));
        QVERIFY(timer.elapsed() >= 8 * 120);
        pty.stop();
        QCOMPARE(pty.controllerBeforeStart().count[int(Command::Open)], 8);
    }
};

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(SerialLinkTest)
#include "SerialLink_test.moc"
