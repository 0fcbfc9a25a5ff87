#pragma once
// Sends a controller data image into one of the controller's 16 program slots:
//   A  (slots 2..16 only) 0x04 0x00 0x00, one answer byte; 0x04 means one program only
//   A' 0x40, slot index
//   B  0x01, one answer byte; 0 or 2..24 means the controller could not open the file
//   C  0x12, eleven answer bytes
//   D  0x04, start address high, low (always 0), one answer byte
//   E  per 512 bytes: 0x0A, data, CRC-16/XMODEM high, low; one answer byte each
//   F  0x02
// The image is copied when the upload is made, so later changes to the document cannot
// reach the controller. Each step() does one try or one block, so a caller can drive it
// from its own loop; run() drives it to the end.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/output/ByteTransport.h"
#include "core/output/OutputDelegate.h"

namespace glow {

inline constexpr const char* kDeviceNotDetected = "Device Not Detected";
inline constexpr const char* kSingleModeOnly =
    "Your Mainboard in not support Multiple files mode.\r\nThe Software changed to single mode.\r\n"
    "Please Try Again.";
inline constexpr const char* kDeviceNotResponding = "Device Not Responce Properly";
inline constexpr const char* kAddressWriteError = "Error At Writing Address Register";
inline constexpr const char* kMemoryWriteError = "Error At Writing Memory";
// "File not opened(" answer - 1 ")".
std::string fileNotOpenedMessage(uint8_t answer);

enum class UploadEnd { Running, Done, Failed, SingleModeOnly, Cancelled };

struct UploadOutcome {
    UploadEnd end = UploadEnd::Running;
    std::string message;  // the error text for Failed and SingleModeOnly
};

class Upload {
  public:
    static constexpr int kTries = 8;
    static constexpr int kSettleMs = 100;    // pause after a handshake byte before looking
    static constexpr int kShortWaitMs = 20;  // then how long a handshake answer may take
    static constexpr size_t kBlockData = 512;
    static constexpr size_t kBlockSize = kBlockData + 3;
    static constexpr size_t kReplyBuffer = 256;
    // How long an answer of n bytes may take (WaitReply).
    static constexpr int replyWindowMs(size_t n) { return static_cast<int>(n) * 50 + 200; }

    enum class State { SelectSlot, Open, Query, Address, Blocks, Finish, Ended };

    // slot: 0..15 (P1..P16). The image is the span of its length; it is sent padded with zeros.
    Upload(std::span<const uint8_t> image, int slot);

    // (L div 2048 + 2) x 2048.
    uint64_t paddedSize() const { return padded_; }
    // Blocks sent: the padded image and 1024 bytes after it.
    uint64_t blockCount() const { return lastOffset_ / kBlockData + 1; }

    State state() const { return state_; }
    const UploadOutcome& outcome() const { return outcome_; }

    // One try of a handshake step, one command or one block. False once the upload has ended.
    bool step(ByteTransport& link, OutputDelegate& delegate);
    const UploadOutcome& run(ByteTransport& link, OutputDelegate& delegate);

  private:
    bool send(ByteTransport& link, std::span<const uint8_t> bytes);
    // WaitReplyShort: waits the handshake window; true when exactly one answer byte came.
    bool handshakeAnswer(ByteTransport& link);
    // The first byte of everything queued (the rest is dropped).
    uint8_t readAll(ByteTransport& link);
    void end(UploadEnd how, std::string message = {});

    std::vector<uint8_t> data_;
    uint64_t padded_ = 0;
    uint64_t lastOffset_ = 0;
    uint64_t offset_ = 0;
    int slot_ = 0;
    int try_ = 0;
    State state_ = State::SelectSlot;
    UploadOutcome outcome_;
};

}  // namespace glow
