#pragma once
// A controller as the upload meets it: it reads the byte stream (whole commands or any
// pieces of them), records what it got and answers each command. Tests change its answers.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/output/Crc16.h"

namespace glow::testing {

// A 38-byte image (one output, 3 pixels, 2 frames) whose data hold the bytes a terminal
// line would eat or translate if it were not raw.
inline std::vector<uint8_t> rawModeImage38() {
    std::vector<uint8_t> image(38, 0);
    image[1] = 2;
    image[5] = 38;
    image[9] = 9;
    image[10] = 3;
    image[13] = 5;
    image[14] = 1;
    const uint8_t data[] = {0x0A, 0x0D, 0x11, 0x13, 0x03, 0x04, 0x0D, 0x0A, 0x1A,
                            0x1C, 0x7F, 0x16, 0x15, 0x00, 0xFF, 0x12, 0x0A, 0x0D};
    std::copy(std::begin(data), std::end(data), image.begin() + 20);
    return image;
}

enum class Command { Select, Slot, Open, Query, Address, Block, End };

struct Reply {
    std::vector<uint8_t> bytes;
    int delayMs = 0;  // after the command (scripted link) or after the previous reply (pty)
};
using Answer = std::vector<Reply>;  // empty: silence

class SimulatedController {
  public:
    // Replaces the answer to the nth (1-based) command of a kind; nullopt keeps the default.
    std::function<std::optional<Answer>(Command, int nth)> script;

    // What came in.
    std::vector<uint8_t> received;
    std::vector<std::vector<uint8_t>> blocks;  // the 512 data bytes of each block
    int badCrcBlocks = 0;
    int selectedSlot = -1;
    int count[7] = {};
    bool ended = false;

    // Takes bytes from the line; returns the answers to the commands they completed.
    Answer feed(std::span<const uint8_t> bytes) {
        Answer out;
        for (uint8_t b : bytes) {
            received.push_back(b);
            command_.push_back(b);
            if (auto done = complete()) {
                ++count[static_cast<int>(*done)];
                Answer a = answerTo(*done);
                out.insert(out.end(), a.begin(), a.end());
                command_.clear();
            }
        }
        return out;
    }

  private:
    std::optional<Command> complete() {
        const size_t n = command_.size();
        switch (command_[0]) {
            case 0x04:
                if (n < 3) return std::nullopt;
                if (queried_) return Command::Address;
                return Command::Select;
            case 0x40:
                if (n < 2) return std::nullopt;
                selectedSlot = command_[1];
                return Command::Slot;
            case 0x01:
                return Command::Open;
            case 0x12:
                queried_ = true;
                return Command::Query;
            case 0x0A:
                if (n < 515) return std::nullopt;
                blocks.emplace_back(command_.begin() + 1, command_.begin() + 513);
                if (crc16Xmodem(blocks.back()) != (command_[513] << 8 | command_[514])) ++badCrcBlocks;
                return Command::Block;
            case 0x02:
                ended = true;
                return Command::End;
            default:
                command_.clear();
                return std::nullopt;  // noise between commands is ignored
        }
    }

    Answer answerTo(Command c) {
        if (script)
            if (auto a = script(c, count[static_cast<int>(c)])) return *a;
        switch (c) {
            case Command::Select:
                return {{{0x01}}};
            case Command::Open:
                return {{{0x01}}};
            case Command::Query:
                return {{std::vector<uint8_t>(11, 0x55)}};
            case Command::Address:
                return {{{0x06}}};
            case Command::Block:
                return {{{0x06}}};
            default:
                return {};
        }
    }

    std::vector<uint8_t> command_;
    bool queried_ = false;
};

}  // namespace glow::testing
