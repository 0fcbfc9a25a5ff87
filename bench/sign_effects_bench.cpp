// The sign effects recorded (Apply): every roll, wipe, rotate, move, flow, elastic and
// single-step effect of a family played once with each step appended to the document as a
// frame, the 32 family on a 384 x 96 RGB sign and the 16 family on 384 x 16, beside copying
// the same frames into the same store with memcpy, timed in the same rounds (target: ratio
// within 3).
//
// Counters: `ratio` the effects' time over the copies'; `record_ratio` the recorder alone
// writing as many frames of one picture over the copies' (what the effects cannot go below);
// the times of each part in ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

#include "core/signs/EffectList.h"
#include "core/signs/ProgramPacket.h"
#include "core/signs/SignDisplay.h"
#include "core/signs/SignPlayer16.h"
#include "core/signs/SignPlayer32.h"

namespace {

using namespace glow;

constexpr int kWidth = 384;
constexpr int kHeight32 = 96;

// Codes 1..61, 66, 67 and 71..79 that a family plays ("Hold", 41, left out: it is the player's
// own).
std::vector<int> codes16() {
    std::vector<int> c;
    for (int code = 1; code <= 61; ++code)
        if (code != 41) c.push_back(code);
    c.push_back(66);
    c.push_back(67);
    for (int code = 71; code <= 79; ++code) c.push_back(code);
    return c;
}
std::vector<int> codes32() {
    std::vector<int> c;
    for (int code = 1; code <= 55; ++code) {
        const bool played = code <= 23 || (code >= 26 && code <= 28) || (code >= 30 && code <= 40) ||
                            code == 42 || code == 45 || code == 46 || code >= 50;
        if (played) c.push_back(code);
    }
    c.push_back(66);
    c.push_back(67);
    for (int code = 71; code <= 79; ++code) c.push_back(code);
    return c;
}

class FixedClock : public SignClock {
  public:
    SignDateTime now() override { return {}; }
    uint32_t seed() override { return 1; }
};

// Shows nothing, records into the document from frame 1 on.
class RecordingSink : public SignStepSink {
  public:
    explicit RecordingSink(Document& doc) : doc_(doc) { restart(); }
    void show(const SignDisplay&) override {}
    Status record(const SignDisplay& display) override { return recorder_->RecordSignFrame(display); }
    void delay(int) override {}
    bool pollStop() override { return false; }
    void restart() {
        doc_.setFrameCount(1);
        recorder_.emplace(doc_, SignColours{});
    }
    uint32_t recorded() const { return recorder_->framesRecorded(); }

  private:
    Document& doc_;
    std::optional<SignFrameRecorder> recorder_;
};

// A page of 200 text-like columns for the 16 family, narrower than the sign.
std::vector<uint8_t> program16(int code) {
    std::vector<uint8_t> p(20, 0xFF);
    p[1] = 1;
    for (uint8_t b : {0xFE, 0x00, 0x80, 199, 0}) p.push_back(b);
    for (int k = 0; k < 200; ++k) {
        const auto w = static_cast<uint16_t>((0x0FF0 >> (k % 5)) | (k % 7 == 0 ? 0x8001 : 0));
        p.push_back(static_cast<uint8_t>(w));
        p.push_back(static_cast<uint8_t>(w >> 8));
    }
    // The text-and-graphics effects play the gallery's first picture.
    const uint8_t parameter = code >= 71 && code <= 79 ? 0x81 : 0;
    for (uint8_t b : {static_cast<uint8_t>(code), parameter, uint8_t{0xFF}, uint8_t{0xFF}, uint8_t{0xFF},
                      uint8_t{0xFF}, uint8_t{0xFF}, uint8_t{0xFF}, uint8_t{1}, uint8_t{0}})
        p.push_back(b);
    return p;
}

// Ten 24-px glyphs of the built-in fonts over the whole 384 x 96 sign, no pause.
std::vector<uint8_t> program32(int code) {
    std::vector<uint8_t> msg = {0xFE, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00};
    for (uint8_t g : {10, 20, 0, 30, 40, 50, 0, 60, 12, 22}) msg.push_back(g);
    msg.push_back(0xFF);
    EffectList32 list;
    EffectSlot s;
    s.code = static_cast<uint8_t>(code);
    s.parameter = 0;
    s.area = {0, 0, kHeight32, kWidth};
    s.picture = 1;
    list.store(0, s);
    auto packet = BuildProgramPacket32(msg, list, kWidth, kHeight32);
    std::vector<uint8_t> bytes(packet->bytes.begin(),
                               packet->bytes.begin() + static_cast<std::ptrdiff_t>(packet->end));
    bytes[72 + msg.size() + 1] = 0;
    return bytes;
}

template <class Player>
struct Family {
    Document doc;
    Random random{5};
    FixedClock clock;
    Player player{random, clock};
    std::optional<RecordingSink> sink;
    std::vector<std::vector<uint8_t>> programs;
    uint32_t frames = 0;      // recorded by all programs
    uint32_t mostFrames = 0;  // by the longest one

    template <class Configure>
    Family(const Geometry& g, const std::vector<std::vector<uint8_t>>& p, Configure configure) : programs(p) {
        configure(player);
        doc.createBlank(g);
        sink.emplace(doc);
        // A first round counts the frames and touches the store's pages, as later rounds find
        // them.
        for (const auto& program : programs) {
            const uint32_t n = play(program);
            frames += n;
            mostFrames = std::max(mostFrames, n);
        }
    }
    uint32_t play(const std::vector<uint8_t>& program) {
        sink->restart();
        player.loadProgram(program);
        player.StopPlay = 0;
        player.GenerateFrames = 1;
        player.RunSignProgram(*sink);
        return sink->recorded();
    }
};

template <class Player>
void measure(benchmark::State& state, Family<Player>& f) {
    const Geometry g = f.doc.geometry();
    const std::vector<uint8_t> frame(g.frameSize(), 0x44);
    double copies = 0, effects = 0, records = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The same frames, each program's from frame 1 on.
        uint32_t left = f.frames;
        while (left > 0) {
            const uint32_t n = std::min(left, f.mostFrames);
            for (uint32_t k = 1; k <= n; ++k) std::memcpy(f.doc.frame(k), frame.data(), frame.size());
            left -= n;
        }
        benchmark::DoNotOptimize(f.doc.frameStore().data());
        const auto t1 = std::chrono::steady_clock::now();
        uint32_t recorded = 0;
        for (const auto& program : f.programs) recorded += f.play(program);
        if (recorded != f.frames) state.SkipWithError("frames refused");
        const auto t2 = std::chrono::steady_clock::now();
        left = f.frames;
        const SignDisplay shown = f.player.shown();
        while (left > 0) {
            const uint32_t n = std::min(left, f.mostFrames);
            f.sink->restart();
            for (uint32_t k = 0; k < n; ++k)
                if (!f.sink->record(shown)) state.SkipWithError("frame refused");
            left -= n;
        }
        const auto t3 = std::chrono::steady_clock::now();
        copies += std::chrono::duration<double>(t1 - t0).count();
        effects += std::chrono::duration<double>(t2 - t1).count();
        records += std::chrono::duration<double>(t3 - t2).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ratio"] = copies > 0 ? effects / copies : 0;
    state.counters["record_ratio"] = copies > 0 ? records / copies : 0;
    state.counters["copy_ms"] = copies * 1000 / n;
    state.counters["effects_ms"] = effects * 1000 / n;
    state.counters["record_ms"] = records * 1000 / n;
    state.counters["frames"] = f.frames;
    state.SetBytesProcessed(state.iterations() * 3 * int64_t(f.frames) * int64_t(g.frameSize()));
}

void BM_RecordSignEffects16_384x16(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> programs;
    for (int code : codes16()) programs.push_back(program16(code));
    Family<SignPlayer16> f({kWidth, 16, 5}, programs, [](SignPlayer16& p) { p.DisplayWidth = kWidth; });
    measure(state, f);
}
BENCHMARK(BM_RecordSignEffects16_384x16)->Unit(benchmark::kMillisecond);

void BM_RecordSignEffects32_384x96(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> programs;
    for (int code : codes32()) programs.push_back(program32(code));
    Family<SignPlayer32> f({kWidth, kHeight32, 5}, programs,
                           [](SignPlayer32& p) { p.setSign(kWidth, kHeight32); });
    measure(state, f);
}
BENCHMARK(BM_RecordSignEffects32_384x96)->Unit(benchmark::kMillisecond);

}  // namespace
