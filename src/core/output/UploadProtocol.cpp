/*
 * Runs the slot upload to the controller as a state machine that a caller steps through one
 * exchange at a time. The constructor copies the image into a zero-padded buffer and chooses the
 * first state from the slot. Each step() first checks for cancellation, then sends one command or
 * block over the transport, waits for the expected answer bytes and moves state_ on. Any failure,
 * cancellation or the final stop command goes through end(), which records the outcome and makes
 * every later step() return false. run() only loops step() and returns that outcome.
 */
#include "core/output/UploadProtocol.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/output/Crc16.h"
#include "core/output/MemoryCardFile.h"

namespace glow {
namespace {

constexpr uint8_t kSelectSlot = 0x04;  // step A, also step D's address command
constexpr uint8_t kSlotIndex = 0x40;
constexpr uint8_t kOpenFile = 0x01;
constexpr uint8_t kQuery = 0x12;
constexpr uint8_t kBlockStart = 0x0A;
constexpr uint8_t kEnd = 0x02;
constexpr uint8_t kSingleModeAnswer = 0x04;
constexpr size_t kQueryAnswer = 11;

}  // namespace

std::string fileNotOpenedMessage(uint8_t answer) {
    // Example: an answer of 5 reads "File not opened(4)"; an answer of 0 gives -1.
    return "File not opened(" + std::to_string(static_cast<int>(answer) - 1) + ")";
}

Upload::Upload(std::span<const uint8_t> image, int slot) : slot_(std::clamp(slot, 0, kProgramSlots - 1)) {
    padded_ = paddedImageSize(image.size());
    // Blocks go out at offsets 0, 512, up to lastOffset_ inclusive, so the buffer holds one block
    // past it. Example: a 1000-byte image pads to 4096, lastOffset_ is 4608, the buffer is 5120
    // bytes and 10 blocks are sent.
    lastOffset_ = padded_ + kBlockData;
    data_.assign(lastOffset_ + kBlockData, 0);
    std::copy(image.begin(), image.end(), data_.begin());
    // Slot 0 has no slot selection and starts straight at opening the file.
    state_ = slot_ > 0 ? State::SelectSlot : State::Open;
}

void Upload::end(UploadEnd how, std::string message) {
    outcome_ = {how, std::move(message)};
    state_ = State::Ended;
}

bool Upload::send(ByteTransport& link, std::span<const uint8_t> bytes) {
    // A late answer to an earlier try must not be taken for the answer to this command.
    link.discardInput();
    Status sent = link.write(bytes);
    if (!sent) end(UploadEnd::Failed, sent.error().message);
    return sent.ok();
}

bool Upload::handshakeAnswer(ByteTransport& link) {
    // The whole settle window is waited unless a second byte shows the answer is not one byte.
    size_t n = link.waitForInput(2, kSettleMs);
    // Nothing within the settle window gets one short extra wait. Two or more bytes fail the try
    // like no answer.
    if (n == 0) n = link.waitForInput(1, kShortWaitMs);
    return n == 1;
}

uint8_t Upload::readAll(ByteTransport& link) {
    // The buffer is zeroed, so an empty read returns 0.
    std::array<uint8_t, kReplyBuffer> reply{};
    link.read(reply);
    return reply[0];
}

bool Upload::step(ByteTransport& link, OutputDelegate& delegate) {
    if (state_ == State::Ended) return false;
    if (delegate.cancelled()) {
        end(UploadEnd::Cancelled);
        return false;
    }
    switch (state_) {
        case State::SelectSlot:
        case State::Open: {
            const bool selecting = state_ == State::SelectSlot;
            // A failed try returns true so the caller keeps stepping; the upload ends after kTries
            // failures in a row.
            ++try_;
            delegate.status("Try:" + std::to_string(try_));
            delegate.pump();
            const uint8_t select[] = {kSelectSlot, 0x00, 0x00};
            const uint8_t open[] = {kOpenFile};
            if (!send(link, selecting ? std::span<const uint8_t>(select) : std::span<const uint8_t>(open)))
                return false;
            if (!handshakeAnswer(link)) {
                if (try_ >= kTries) end(UploadEnd::Failed, kDeviceNotDetected);
                return state_ != State::Ended;
            }
            const uint8_t answer = readAll(link);
            // Reset after any answer, so opening the file after slot selection gets its own
            // kTries.
            try_ = 0;
            if (selecting) {
                if (answer == kSingleModeAnswer) {
                    const uint8_t stop[] = {kEnd};
                    // If the stop command cannot be written, send() has already ended the upload
                    // as Failed.
                    if (send(link, stop)) end(UploadEnd::SingleModeOnly, kSingleModeOnly);
                    return false;
                }
                const uint8_t slot[] = {kSlotIndex, static_cast<uint8_t>(slot_)};
                if (!send(link, slot)) return false;
                state_ = State::Open;
                return true;
            }
            // Only 1 and answers of 25 or more let the upload go on.
            if (answer != 1 && answer < 25) {
                end(UploadEnd::Failed, fileNotOpenedMessage(answer));
                return false;
            }
            state_ = State::Query;
            return true;
        }
        case State::Query: {
            const uint8_t query[] = {kQuery};
            if (!send(link, query)) return false;
            // All eleven bytes must come within 11 x 50 + 200 = 750 ms; their contents are read
            // and dropped.
            if (link.waitForInput(kQueryAnswer, replyWindowMs(kQueryAnswer)) != kQueryAnswer) {
                end(UploadEnd::Failed, kDeviceNotResponding);
                return false;
            }
            readAll(link);
            state_ = State::Address;
            return true;
        }
        case State::Address: {
            const uint16_t address = 0;
            const uint8_t command[] = {kSelectSlot, static_cast<uint8_t>(address >> 8),
                                       static_cast<uint8_t>(address)};
            if (!send(link, command)) return false;
            if (link.waitForInput(1, replyWindowMs(1)) != 1) {
                end(UploadEnd::Failed, kAddressWriteError);
                return false;
            }
            readAll(link);
            offset_ = 0;
            state_ = State::Blocks;
            return true;
        }
        case State::Blocks: {
            std::array<uint8_t, kBlockSize> block;
            block[0] = kBlockStart;
            const std::span<const uint8_t> payload(data_.data() + offset_, kBlockData);
            std::memcpy(block.data() + 1, payload.data(), kBlockData);
            // The CRC covers only the 512 data bytes and is sent high byte first.
            const uint16_t crc = crc16Xmodem(payload);
            block[kBlockData + 1] = static_cast<uint8_t>(crc >> 8);
            block[kBlockData + 2] = static_cast<uint8_t>(crc);
            if (!send(link, block)) return false;
            if (link.waitForInput(1, replyWindowMs(1)) != 1) {
                end(UploadEnd::Failed, kMemoryWriteError);
                return false;
            }
            readAll(link);
            // lastOffset_ is at least 512, so this never divides by zero, and the last block
            // reports 100.
            delegate.progress(static_cast<int>(offset_ * 100 / lastOffset_));
            delegate.pump();
            offset_ += kBlockData;
            // The block at lastOffset_ itself is still sent before the upload moves to Finish.
            if (offset_ > lastOffset_) state_ = State::Finish;
            return true;
        }
        case State::Finish: {
            const uint8_t stop[] = {kEnd};
            // Done is recorded only when the stop byte is written.
            if (send(link, stop)) end(UploadEnd::Done);
            return false;
        }
        case State::Ended:
            break;
    }
    return false;
}

const UploadOutcome& Upload::run(ByteTransport& link, OutputDelegate& delegate) {
    while (step(link, delegate)) {
    }
    return outcome_;
}

}  // namespace glow
