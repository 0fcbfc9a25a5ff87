// The 16 family's animation pages: the three frame codings, how a page's frames, repeats and
// speed become steps (the wait before each picture), recording, stops, and pages whose counts
// do not fit the page, the play buffer or the sign.
#include "core/signs/SignAnimationPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/signs/SignEffectFixture.h"
#include "core/signs/SignPlayer16.h"

using namespace glow;
using namespace glow::testing;

namespace {

using Bytes = std::vector<uint8_t>;
using Rows = std::vector<std::string>;
using Words = std::vector<uint16_t>;
using Decoder = bool (*)(std::span<const uint8_t>, size_t&, std::span<uint16_t>);

// An animation page: FD, mode, frame count, L, repeat and speed, four bytes not read, the data.
Bytes animationPage(uint8_t mode, uint16_t frames, uint8_t repeat, uint8_t speed, const Bytes& data) {
    const auto length = static_cast<uint16_t>(11 + data.size());
    Bytes page = {0xFD,
                  mode,
                  static_cast<uint8_t>(frames & 0xFF),
                  static_cast<uint8_t>(frames >> 8),
                  static_cast<uint8_t>(length & 0xFF),
                  static_cast<uint8_t>(length >> 8),
                  static_cast<uint8_t>(speed << 4 | repeat),
                  0,
                  0,
                  0,
                  0};
    page.insert(page.end(), data.begin(), data.end());
    return page;
}

// A 16 program of these pages, one after another.
Bytes program(const std::vector<Bytes>& pages) {
    Bytes p(20, 0xFF);
    p[1] = static_cast<uint8_t>(pages.size());
    for (const Bytes& page : pages) p.insert(p.end(), page.begin(), page.end());
    return p;
}

struct Anim16 {
    Random random{1};
    FixedClock clock;
    SignPlayer16 player{random, clock};
    explicit Anim16(int width) { player.DisplayWidth = width; }
    void play(const Bytes& packet, LoggingSink& sink, bool recording = false) {
        player.loadProgram(packet);
        player.StopPlay = 0;
        player.GenerateFrames = recording ? 1 : 0;
        player.RunSignProgram(sink);
    }
};

Rows uniform(int width, char c) { return Rows(16, std::string(static_cast<size_t>(width), c)); }

}  // namespace

TEST(AnimationPage, FrameDecoders) {
    // Columns are given as the sign shows them, the leftmost first.
    struct Case {
        const char* what;
        Decoder decode;
        Words before;  // the frame shown before, leftmost column first
        Bytes data;
        bool whole;
        size_t position;
        Words after;
    };
    const std::vector<Case> cases = {
        {"raw",
         DecodeRawFrame,
         {0, 0, 0},
         {0x01, 0x00, 0x02, 0x80, 0xFF, 0xFF},
         true,
         6,
         {0x0001, 0x8002, 0xFFFF}},
        {"raw cut short",
         DecodeRawFrame,
         {0, 0, 7},
         {0x01, 0x00, 0x02, 0x80, 0xFF},
         false,
         4,
         {0x0001, 0x8002, 7}},
        // Pixel 0 lit, pixel 1 dark, then 30 lit: the run goes on over fifteen rows.
        {"runs", DecodeRunFrame, {0x1234, 0x5678}, {0x81, 0x01, 0x9E}, true, 3, {0xFFFF, 0xFFFE}},
        {"runs of nothing", DecodeRunFrame, {0, 0}, {0x00, 0x80, 0xA0}, true, 3, {0xFFFF, 0xFFFF}},
        {"run past the sign", DecodeRunFrame, {0}, {0xFF, 0x00}, true, 1, {0xFFFF}},
        {"FE and FF are runs", DecodeRunFrame, {0}, {0x05, 0xFE}, true, 2, {0xFFE0}},
        {"runs cut short", DecodeRunFrame, {0, 0}, {0x85}, false, 1, {0x0007, 0x0003}},
        // FF skipped; two lit; sixteen kept; fourteen lit.
        {"delta",
         DecodeDeltaFrame,
         {0x00FF, 0x00FF},
         {0xFF, 0x82, 0xFE, 0x10, 0x00, 0x8E},
         true,
         6,
         {0xFEFF, 0xFEFF}},
        {"delta dark run", DecodeDeltaFrame, {0xFFFF}, {0xFE, 0x0F, 0x00, 0x01}, true, 4, {0x7FFF}},
        {"skip past the sign", DecodeDeltaFrame, {0x1111}, {0xFE, 0xFF, 0xFF}, true, 3, {0x1111}},
        {"skip count cut short", DecodeDeltaFrame, {0x1111}, {0xFE, 0x05}, false, 1, {0x1111}},
        {"nothing but padding", DecodeDeltaFrame, {0x1111}, {0xFF, 0xFF}, false, 2, {0x1111}},
    };
    for (const Case& c : cases) {
        Words columns(c.before.rbegin(), c.before.rend());  // column 0 is the rightmost
        size_t position = 0;
        EXPECT_EQ(c.decode(c.data, position, columns), c.whole) << c.what;
        EXPECT_EQ(position, c.position) << c.what;
        EXPECT_EQ(Words(columns.rbegin(), columns.rend()), c.after) << c.what;
    }
}

TEST(AnimationPage, FramesRepeatsAndSpeed) {
    // Two frames (all lit, all dark) on a 4-column sign, twice, at speed 1: StepDelay(30) before
    // each picture; the next page follows the animation page's L bytes.
    Anim16 t(4);
    LoggingSink sink;
    std::vector<size_t> delaysBefore;
    sink.onShow = [&] { delaysBefore.push_back(sink.delays.size()); };
    t.play(program({animationPage(1, 2, 2, 1, {0xC0, 0x40}), animationPage(1, 1, 1, 0, {0xC0})}), sink);
    ASSERT_EQ(sink.pictures.size(), 5u);
    EXPECT_EQ(sink.pictures[0], uniform(4, '1'));
    EXPECT_EQ(sink.pictures[1], uniform(4, '.'));
    EXPECT_EQ(sink.pictures[2], uniform(4, '1'));
    EXPECT_EQ(sink.pictures[3], uniform(4, '.'));
    EXPECT_EQ(sink.pictures[4], uniform(4, '1'));
    EXPECT_EQ(sink.delays, (std::vector<int>{61, 61, 61, 61, 11}));
    EXPECT_EQ(delaysBefore, (std::vector<size_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(t.player.PlayDone, 1);
}

TEST(AnimationPage, RawAndDeltaFramesOnTheSign) {
    // Raw: the leftmost column first, plane A only. Delta: only what the frame names changes.
    Anim16 raw(3);
    LoggingSink rawSink;
    raw.play(program({animationPage(0, 1, 1, 0, {0x01, 0x00, 0x00, 0x00, 0x00, 0x80})}), rawSink);
    ASSERT_EQ(rawSink.pictures.size(), 1u);
    Rows expected = uniform(3, '.');
    expected[0] = "1..";
    expected[15] = "..1";
    EXPECT_EQ(rawSink.pictures[0], expected);

    Anim16 delta(4);
    LoggingSink deltaSink;
    delta.play(program({animationPage(2, 2, 1, 0, {0xC0, 0xFE, 0x3C, 0x00, 0x04})}), deltaSink);
    ASSERT_EQ(deltaSink.pictures.size(), 2u);
    Rows second = uniform(4, '1');
    second[15] = "....";
    EXPECT_EQ(deltaSink.pictures[1], second);
}

TEST(AnimationPage, FramesEndWithThePageOrTheCount) {
    struct Case {
        const char* what;
        Bytes page;
        size_t pictures;
    };
    const std::vector<Case> cases = {
        {"count above the frames held", animationPage(1, 5, 1, 0, {0xC0, 0x40}), 2},
        {"count below the frames held", animationPage(1, 1, 1, 0, {0xC0, 0x40}), 1},
        {"no frames", animationPage(1, 0, 1, 0, {0xC0}), 0},
        {"no repeats", animationPage(1, 1, 0, 0, {0xC0}), 0},
        {"fifteen repeats", animationPage(1, 1, 15, 0, {0xC0}), 15},
    };
    for (const Case& c : cases) {
        Anim16 t(4);
        LoggingSink sink;
        t.play(program({c.page}), sink);
        EXPECT_EQ(sink.pictures.size(), c.pictures) << c.what;
    }
}

TEST(AnimationPage, PagesThatDoNotHoldTogetherEndCleanly) {
    // Each runs to its end under the sanitizers: nothing is read past the page or the buffer,
    // nothing written past the sign.
    const auto withLength = [](Bytes page, uint16_t length) {
        page[4] = static_cast<uint8_t>(length & 0xFF);
        page[5] = static_cast<uint8_t>(length >> 8);
        return page;
    };
    struct Case {
        const char* what;
        Bytes packet;
        int width;
        size_t pictures;
    };
    const std::vector<Case> cases = {
        {"L below the header", program({withLength(animationPage(1, 1, 1, 0, {0xC0}), 10)}), 4, 0},
        {"L of nothing", program({withLength(animationPage(1, 1, 1, 0, {0xC0}), 0)}), 4, 0},
        {"L past the buffer", program({withLength(animationPage(1, 1, 1, 0, {0xC0}), 0xFFFF)}), 4, 0},
        {"header cut short",
         Bytes{0xFF, 1,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
               0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFD, 1,    1,    0,    11},
         4, 0},
        {"unknown mode", program({animationPage(3, 1, 1, 0, {0xC0})}), 4, 0},
        {"frame count past the data", program({animationPage(1, 0xFFFF, 15, 0, {0xC0, 0x40})}), 4, 30},
        {"raw frame cut short", program({animationPage(0, 2, 1, 0, {1, 0, 2, 0, 3, 0, 4})}), 4, 0},
        {"raw frames wider than the page", program({animationPage(0, 3, 1, 0, Bytes(20, 0xAA))}), 4, 2},
        {"runs past the sign", program({animationPage(1, 2, 1, 0, Bytes(8, 0xFF))}), 4, 2},
        {"skip past the sign", program({animationPage(2, 2, 1, 0, {0xFE, 0xFF, 0xFF, 0xFE, 0xFF})}), 4, 1},
        {"page at the end of the buffer", program({animationPage(2, 9, 9, 0, {0xFE})}), 4, 0},
        {"no sign", program({animationPage(1, 1, 1, 0, {0xC0})}), 0, 0},
        {"sign wider than the planes", program({animationPage(0, 1, 1, 0, Bytes(2000, 0x55))}), 900, 1},
    };
    for (const Case& c : cases) {
        Anim16 t(c.width);
        LoggingSink sink;
        t.play(c.packet, sink);
        EXPECT_EQ(sink.pictures.size(), c.pictures) << c.what;
        EXPECT_EQ(t.player.PlayDone, 1) << c.what;
    }
}

TEST(AnimationPage, RecordingRecordsEveryFrame) {
    Document doc(4 << 20);
    doc.createBlank({48, 16, 3});
    Anim16 t(48);
    LoggingSink sink(&doc);
    t.play(program({animationPage(1, 3, 2, 4,
                                  {0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x0A, 0x00, 0x7F, 0x7F, 0x7F, 0x7F,
                                   0x7F, 0x7F, 0x0A, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x8A})}),
           sink, true);
    // Three frames twice, without waits.
    EXPECT_EQ(sink.records, 6);
    EXPECT_EQ(doc.frameCount(), 7);
    EXPECT_TRUE(sink.delays.empty());
}

TEST(AnimationPage, AStopEndsThePage) {
    Anim16 t(4);
    LoggingSink sink;
    sink.stopAfterShows = 2;
    t.play(program({animationPage(1, 2, 15, 0, {0xC0, 0x40}), animationPage(1, 1, 1, 0, {0xC0})}), sink);
    EXPECT_EQ(sink.pictures.size(), 2u);
    EXPECT_EQ(t.player.PlayDone, 1);
}
