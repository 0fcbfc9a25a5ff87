#pragma once
// The serial port the upload, program select and the live link share: a device name and a
// baud value set before each open, raw 8N1 without flow control. "Com1".."Com16" of the
// port menu name the system's serial devices in the order of their paths.
#include <QSerialPort>
#include <QString>
#include <QStringList>

#include "core/output/ByteTransport.h"

namespace glow {

inline constexpr int kSerialBaud = 460800;
inline constexpr int kComPorts = 16;

// The serial devices the system lists, sorted by their path.
QStringList systemSerialDevices();
// The device behind "ComN" (1..16): the N-th listed device, else /dev/ttyS<N-1>.
QString comDevice(int n, const QStringList& devices = systemSerialDevices());

class SerialLink : public ByteTransport {
  public:
    SerialLink();
    ~SerialLink() override;

    void setDeviceName(const QString& device) { device_ = device; }
    const QString& deviceName() const { return device_; }
    void setBaud(int baud) { baud_ = baud; }
    int baud() const { return baud_; }

    // Opens the device in raw mode; fails with "Cannot open device <name>".
    Status open();
    void close();
    bool isOpen() const;

    Status write(std::span<const uint8_t> bytes) override;
    size_t queued() override;
    size_t waitForInput(size_t count, int timeoutMs) override;
    size_t read(std::span<uint8_t> buffer) override;
    void discardInput() override;

  private:
    // Moves whatever the device holds into the port's buffer without waiting.
    void drainDevice();

    QSerialPort port_;
    QString device_;
    int baud_ = kSerialBaud;
};

}  // namespace glow
