/*
 * SerialLink wraps a QSerialPort that is opened with the set name and baud and then forced into
 * raw termios mode. Writes block until flushed or until one 500 ms deadline runs out. Each
 * read-side call first drains the device without waiting into Qt's buffer, then answers from it.
 * comDevice maps menu numbers onto the sorted device list.
 */
#include "platform/output/SerialLink.h"

#include <termios.h>

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QSerialPortInfo>
#include <algorithm>

// Off unless switched on: QT_LOGGING_RULES="glowedit.serial.debug=true" traces the port.
Q_LOGGING_CATEGORY(lcSerial, "glowedit.serial", QtWarningMsg)

namespace glow {
namespace {

constexpr int kWriteTimeoutMs = 500;

// QSerialPort leaves a few line settings to the driver's defaults; the controller wants a
// line that passes every byte untouched (no CR/LF translation, no XON/XOFF, no echo).
bool makeRaw(int fd) {
    // The termios settings are applied after QSerialPort's own setters, so they have the last
    // word. VMIN and VTIME at 0 make reads return at once with whatever is there.
    termios t{};
    if (::tcgetattr(fd, &t) != 0) return false;
    ::cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(CRTSCTS | CSTOPB | PARENB);
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

}  // namespace

QStringList systemSerialDevices() {
    QStringList devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) devices << info.systemLocation();
    // Sorting fixes the ComN numbering; for example, ComN is the N-th path in sorted order.
    std::sort(devices.begin(), devices.end());
    return devices;
}

QString comDevice(int n, const QStringList& devices) {
    if (n >= 1 && n <= devices.size()) return devices[n - 1];
    // A number past the listed devices falls back to a fixed path. For example, Com3 with two
    // devices gives /dev/ttyS2.
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
}

SerialLink::SerialLink() = default;
SerialLink::~SerialLink() { close(); }

Status SerialLink::open() {
    const auto refuse = [this] {
        qCDebug(lcSerial) << "open failed" << device_ << port_.errorString();
        return makeError(ErrorCode::Device,
                         QStringLiteral("Cannot open device %1").arg(device_).toStdString());
    };
    // Opening a port that is already open counts as a failure.
    if (port_.isOpen()) return refuse();
    port_.setPortName(device_);
    if (!port_.open(QIODevice::ReadWrite)) return refuse();
    port_.setBaudRate(baud_);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    // handle() is the port's file descriptor on this platform. If raw mode fails, the port is
    // closed again.
    if (!makeRaw(static_cast<int>(port_.handle()))) {
        port_.close();
        return refuse();
    }
    port_.clearError();
    qCDebug(lcSerial) << "opened" << device_ << baud_;
    return {};
}

void SerialLink::close() {
    if (port_.isOpen()) {
        port_.close();
        qCDebug(lcSerial) << "closed" << device_;
    }
}

bool SerialLink::isOpen() const { return port_.isOpen(); }

Status SerialLink::write(std::span<const uint8_t> bytes) {
    const auto failed = [this] {
        return makeError(ErrorCode::Device,
                         QStringLiteral("Cannot write to device %1").arg(device_).toStdString());
    };
    if (!port_.isOpen()) return failed();
    if (port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size()))
        return failed();
    // One deadline covers the whole flush, so several waits together never exceed kWriteTimeoutMs.
    const QDeadlineTimer deadline(kWriteTimeoutMs);
    port_.flush();
    while (port_.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !port_.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            return failed();
    }
    return {};
}

void SerialLink::drainDevice() {
    // A zero wait reads what the device already holds into the port's buffer.
    while (port_.waitForReadyRead(0)) {
    }
}

size_t SerialLink::queued() {
    if (!port_.isOpen()) return 0;
    drainDevice();
    return static_cast<size_t>(port_.bytesAvailable());
}

size_t SerialLink::waitForInput(size_t count, int timeoutMs) {
    if (!port_.isOpen()) return 0;
    const QDeadlineTimer deadline(timeoutMs);
    drainDevice();
    while (static_cast<size_t>(port_.bytesAvailable()) < count) {
        const qint64 left = deadline.remainingTime();
        // Stops at the deadline or when no more data comes. The count returned may then be below
        // what was asked, and callers must check it.
        if (left <= 0 || !port_.waitForReadyRead(static_cast<int>(left))) break;
    }
    return static_cast<size_t>(port_.bytesAvailable());
}

size_t SerialLink::read(std::span<uint8_t> buffer) {
    if (!port_.isOpen()) return 0;
    drainDevice();
    const qint64 n = port_.read(reinterpret_cast<char*>(buffer.data()), static_cast<qint64>(buffer.size()));
    return n > 0 ? static_cast<size_t>(n) : 0;
}

void SerialLink::discardInput() {
    if (!port_.isOpen()) return;
    // The driver's queue is cleared and Qt's own buffer is emptied, so no old bytes remain.
    port_.clear(QSerialPort::Input);
    port_.readAll();
}

}  // namespace glow
