/*
 * Runs whole Uploads through a ScriptedLink to a SimulatedController and checks the bytes sent,
 * their timing, what the controller received and the outcome. Each case builds a fresh Fixture of
 * controller, link and Recorder. Tests reach each failure path by changing single answers through
 * the controller's script, often built with answering: silence, wrong lengths, late bytes, silent
 * blocks, single mode, link errors and cancellation.
 */
#include "core/output/UploadProtocol.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/output/Crc16.h"
#include "core/output/ScriptedLink.h"

namespace glow {
namespace {

using testing::Answer;
using testing::Command;
using testing::ScriptedLink;
using testing::SimulatedController;

std::vector<uint8_t> image38() { return testing::rawModeImage38(); }

// Records what the upload reports and lets a test cancel it: once cancelAfterPumps is 0 or more,
// cancelled turns true as soon as pump has been called that many times.
struct Recorder : OutputDelegate {
    std::vector<std::string> statuses;
    std::vector<int> gauge;
    int pumps = 0;
    int cancelAfterPumps = -1;
    void status(const std::string& text) override { statuses.push_back(text); }
    void progress(int percent) override { gauge.push_back(percent); }
    void pump() override { ++pumps; }
    bool cancelled() override { return cancelAfterPumps >= 0 && pumps >= cancelAfterPumps; }
};

struct Fixture {
    SimulatedController controller;
    ScriptedLink link{controller};
    Recorder delegate;
    UploadOutcome run(const std::vector<uint8_t>& image, int slot) {
        Upload upload(image, slot);
        return upload.run(link, delegate);
    }
    // The first bytes of each write, as a list of commands.
    std::vector<std::vector<uint8_t>> commands() const {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& w : link.writes)
            out.push_back(w.bytes.size() > 4 ? std::vector<uint8_t>{w.bytes[0]} : w.bytes);
        return out;
    }
};

// The script that answers one kind of command differently.
auto answering(Command which, Answer answer) {
    // The answer is captured by value and given to every command of that kind; all others keep the
    // controller's default.
    return [which, answer](Command c, int) -> std::optional<Answer> {
        if (c == which) return answer;
        return std::nullopt;
    };
}

TEST(Upload, Image38IsTenBlocksOfPaddedDataThenEndByte) {
    Fixture f;
    const auto image = image38();
    const UploadOutcome out = f.run(image, 0);
    ASSERT_EQ(out.end, UploadEnd::Done) << out.message;

    // Slot 0 skips selection: open, query, then 0x04 0x00 0x00, which the controller counts as
    // Address because a query came first.
    std::vector<uint8_t> expected = {0x01, 0x12, 0x04, 0x00, 0x00};
    std::vector<uint8_t> padded(4608 + 512, 0);
    std::copy(image.begin(), image.end(), padded.begin());
    // Offsets 0 to 4608 give ten 512-byte blocks of the zero-padded image, each followed by its
    // CRC high byte first, then the end byte.
    for (size_t offset = 0; offset <= 4608; offset += 512) {
        expected.push_back(0x0A);
        const std::span<const uint8_t> data(padded.data() + offset, 512);
        expected.insert(expected.end(), data.begin(), data.end());
        const uint16_t crc = crc16Xmodem(data);
        expected.push_back(static_cast<uint8_t>(crc >> 8));
        expected.push_back(static_cast<uint8_t>(crc & 0xFF));
    }
    expected.push_back(0x02);
    EXPECT_EQ(f.link.sent(), expected);
    EXPECT_EQ(f.controller.blocks.size(), 10u);
    EXPECT_EQ(f.controller.badCrcBlocks, 0);
    EXPECT_TRUE(f.controller.ended);
    // Gauge: offset x 100 div 4608 after each block.
    ASSERT_EQ(f.delegate.gauge.size(), 10u);
    EXPECT_EQ(f.delegate.gauge.front(), 0);
    // 512 × 100 / 4608 is 11.1, truncated to 11; offset 4608 gives 100.
    EXPECT_EQ(f.delegate.gauge[1], 11);
    EXPECT_EQ(f.delegate.gauge.back(), 100);
}

TEST(Upload, BlockCountFollowsPaddedSize) {
    struct Row {
        size_t length;
        uint64_t padded;
        uint64_t blocks;
    };
    // In each row the block count is padded / 512 plus 2, and going from 2047 to 2048 bytes adds
    // 2048 to the padded size.
    for (const Row& r : {Row{38, 4096, 10}, Row{2047, 4096, 10}, Row{2048, 6144, 14}, Row{20, 4096, 10}}) {
        Upload upload(std::vector<uint8_t>(r.length, 1), 0);
        EXPECT_EQ(upload.paddedSize(), r.padded) << r.length;
        EXPECT_EQ(upload.blockCount(), r.blocks) << r.length;
    }
}

TEST(Upload, SlotSelectionPrecedesOpen) {
    struct Row {
        int slot;
        std::vector<std::vector<uint8_t>> start;
    };
    // Any slot above 0 first sends select 0x04 0x00 0x00, then 0x40 with the slot number, before
    // open and query.
    const Row rows[] = {
        {0, {{0x01}, {0x12}}},
        {1, {{0x04, 0x00, 0x00}, {0x40, 0x01}, {0x01}, {0x12}}},
        {15, {{0x04, 0x00, 0x00}, {0x40, 0x0F}, {0x01}, {0x12}}},
    };
    for (const Row& r : rows) {
        Fixture f;
        ASSERT_EQ(f.run(image38(), r.slot).end, UploadEnd::Done);
        const auto commands = f.commands();
        ASSERT_GE(commands.size(), r.start.size());
        for (size_t i = 0; i < r.start.size(); ++i)
            EXPECT_EQ(commands[i], r.start[i]) << "slot " << r.slot << " #" << i;
        if (r.slot > 0) {
            EXPECT_EQ(f.controller.selectedSlot, r.slot);
        }
    }
}

TEST(Upload, OpenAnswerTable) {
    struct Row {
        uint8_t answer;
        const char* message;  // nullptr: the upload goes on
    };
    // In the failing rows the number in the message is the answer byte minus one, and only the
    // open byte has been sent.
    const Row rows[] = {{0x00, "File not opened(-1)"},
                        {0x02, "File not opened(1)"},
                        {0x18, "File not opened(23)"},
                        {0x19, nullptr},
                        {0x01, nullptr},
                        {0xFF, nullptr}};
    for (const Row& r : rows) {
        Fixture f;
        f.controller.script = answering(Command::Open, {{{r.answer}}});
        const UploadOutcome out = f.run(image38(), 0);
        if (r.message) {
            EXPECT_EQ(out.end, UploadEnd::Failed) << int(r.answer);
            EXPECT_EQ(out.message, r.message);
            EXPECT_EQ(f.link.sent(), std::vector<uint8_t>{0x01});
        } else {
            EXPECT_EQ(out.end, UploadEnd::Done) << int(r.answer);
        }
    }
}

TEST(Upload, SilenceGivesEightTriesThenDeviceNotDetected) {
    for (const int slot : {0, 3}) {
        Fixture f;
        f.controller.script = [](Command c, int) -> std::optional<Answer> {
            // Select and open get no answer, so every try runs out; with slot 3 each try starts
            // with select instead of open.
            if (c == Command::Select || c == Command::Open) return Answer{};
            return std::nullopt;
        };
        const UploadOutcome out = f.run(image38(), slot);
        EXPECT_EQ(out.end, UploadEnd::Failed);
        EXPECT_EQ(out.message, kDeviceNotDetected);
        ASSERT_EQ(f.link.writes.size(), 8u);
        EXPECT_EQ(f.link.writes[0].bytes, (slot ? std::vector<uint8_t>{4, 0, 0} : std::vector<uint8_t>{1}));
        // Each try waits its whole window: 100 ms, then 20 ms for the answer.
        for (size_t i = 1; i < 8; ++i) EXPECT_EQ(f.link.writes[i].at - f.link.writes[i - 1].at, 120);
        EXPECT_EQ(f.delegate.statuses, (std::vector<std::string>{"Try:1", "Try:2", "Try:3", "Try:4", "Try:5",
                                                                 "Try:6", "Try:7", "Try:8"}));
    }
}

TEST(Upload, AnswerOnTheLastTryStillCounts) {
    Fixture f;
    f.controller.script = [](Command c, int nth) -> std::optional<Answer> {
        // Seven silent opens, then an answer to the eighth: the last try is still read before the
        // upload gives up.
        if (c == Command::Open && nth < 8) return Answer{};
        return std::nullopt;
    };
    EXPECT_EQ(f.run(image38(), 0).end, UploadEnd::Done);
    EXPECT_EQ(f.controller.count[int(Command::Open)], 8);
}

TEST(Upload, TwoByteAnswerCountsAsNoAnswer) {
    Fixture f;
    f.controller.script = [](Command c, int nth) -> std::optional<Answer> {
        if (c == Command::Open && nth == 1) return Answer{{{0x01, 0x01}}};
        return std::nullopt;
    };
    EXPECT_EQ(f.run(image38(), 0).end, UploadEnd::Done);
    EXPECT_EQ(f.controller.count[int(Command::Open)], 2);
}

TEST(Upload, LateAnswerOfAFailedTryDoesNotSpoilTheNext) {
    // The first answer comes after its window closed and lands in the second try's window,
    // which so sees two bytes. Without dropping queued input before each command, every
    // later try would find stale bytes too and the upload would end "Device Not Detected".
    Fixture f;
    f.controller.script = [](Command c, int nth) -> std::optional<Answer> {
        // Try 1 is written at 0 ms and its reply lands at 130 ms. Try 2 is written at 120 ms and
        // answered at once, so it sees both bytes. Try 3 succeeds.
        if (c == Command::Open && nth == 1) return Answer{{{0x01}, 130}};
        return std::nullopt;
    };
    EXPECT_EQ(f.run(image38(), 0).end, UploadEnd::Done);
    EXPECT_EQ(f.controller.count[int(Command::Open)], 3);
}

TEST(Upload, QueryWantsExactlyElevenBytes) {
    struct Row {
        Answer answer;
        bool passes;
    };
    const std::vector<uint8_t> six(6, 0x33), five(5, 0x33);
    // Six bytes and then five 40 ms later still make eleven. The 700 and 800 ms rows put the end
    // of the query's wait between those two times.
    const Row rows[] = {
        {{{std::vector<uint8_t>(10, 0x33)}}, false},
        {{{std::vector<uint8_t>(12, 0x33)}}, false},
        {{}, false},
        {{{six}, {five, 40}}, true},
        {{{std::vector<uint8_t>(11, 0x33), 700}}, true},
        {{{std::vector<uint8_t>(11, 0x33), 800}}, false},
    };
    for (const Row& r : rows) {
        Fixture f;
        f.controller.script = answering(Command::Query, r.answer);
        const UploadOutcome out = f.run(image38(), 0);
        if (r.passes) {
            EXPECT_EQ(out.end, UploadEnd::Done);
        } else {
            EXPECT_EQ(out.end, UploadEnd::Failed);
            EXPECT_EQ(out.message, kDeviceNotResponding);
            EXPECT_FALSE(f.controller.ended);
        }
    }
}

TEST(Upload, SilentAddressOrBlockEndsWithoutEndByte) {
    struct Row {
        Command silent;
        int nth;
        const char* message;
        size_t blocks;
    };
    // A silent block has still been received, so the block count equals its number; a silent
    // address comes before any block.
    for (const Row& r :
         {Row{Command::Address, 1, kAddressWriteError, 0}, Row{Command::Block, 1, kMemoryWriteError, 1},
          Row{Command::Block, 6, kMemoryWriteError, 6}}) {
        Fixture f;
        f.controller.script = [r](Command c, int nth) -> std::optional<Answer> {
            if (c == r.silent && nth == r.nth) return Answer{};
            return std::nullopt;
        };
        const UploadOutcome out = f.run(image38(), 0);
        EXPECT_EQ(out.end, UploadEnd::Failed);
        EXPECT_EQ(out.message, r.message);
        EXPECT_EQ(f.controller.blocks.size(), r.blocks);
        EXPECT_FALSE(f.controller.ended);
        EXPECT_NE(f.link.writes.back().bytes, std::vector<uint8_t>{0x02});
    }
}

TEST(Upload, SingleModeControllerGetsEndByteAndMessage) {
    Fixture f;
    // Answering select with 0x04 makes the upload send only the end byte after it, with no slot,
    // open or query.
    f.controller.script = answering(Command::Select, {{{0x04}}});
    const UploadOutcome out = f.run(image38(), 2);
    EXPECT_EQ(out.end, UploadEnd::SingleModeOnly);
    EXPECT_EQ(out.message,
              "Your Mainboard in not support Multiple files mode.\r\nThe Software changed to single "
              "mode.\r\nPlease Try Again.");
    EXPECT_EQ(f.link.sent(), (std::vector<uint8_t>{0x04, 0x00, 0x00, 0x02}));
}

TEST(Upload, SendsTheImageAsItWasWhenMade) {
    Fixture f;
    auto image = image38();
    Upload upload(image, 0);
    // The caller's vector is overwritten after construction, yet the controller still receives
    // header byte 38 and first data byte 0x0A, so what is sent does not follow later changes to
    // that vector.
    std::fill(image.begin(), image.end(), 0xEE);
    ASSERT_EQ(upload.run(f.link, f.delegate).end, UploadEnd::Done);
    EXPECT_EQ(f.controller.blocks[0][20], 0x0A);
    EXPECT_EQ(f.controller.blocks[0][5], 38);
}

TEST(Upload, LinkFailureAndCancelEndTheUpload) {
    Fixture f;
    f.link.failWritesWith = "Cannot open device /dev/ttyS0";
    // The link's error text becomes the outcome message unchanged.
    UploadOutcome out = f.run(image38(), 0);
    EXPECT_EQ(out.end, UploadEnd::Failed);
    EXPECT_EQ(out.message, "Cannot open device /dev/ttyS0");

    Fixture g;
    // Cancelling after the third pump stops the upload before the end byte is sent.
    g.delegate.cancelAfterPumps = 3;
    out = g.run(image38(), 0);
    EXPECT_EQ(out.end, UploadEnd::Cancelled);
    EXPECT_FALSE(g.controller.ended);
}

}  // namespace
}  // namespace glow
