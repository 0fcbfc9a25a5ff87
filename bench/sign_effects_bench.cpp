// The sign effects recorded: every roll, wipe, rotate, move, flow, elastic and single-step
// effect of both families played once with every step appended as a frame (the 32 family on
// a 384 x 96 RGB sign, the 16 family on 384 x 16), beside copying the same frames into the
// store with memcpy in the same run. Target: within 3x.
#include <benchmark/benchmark.h>

#include <cstring>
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

// Codes 1..61, 66 and 67 that each family plays (Hold and the later Parts' codes left out).
std::vector<int> codes16() {
    std::vector<int> c;
    for (int code = 1; code <= 61; ++code)
        if (code != 41) c.push_back(code);
    c.push_back(66);
    c.push_back(67);
    return c;
}
std::vector<int> codes32() {
    std::vector<int> c;
    for (int code = 1; code <= 55; ++code) {
        const bool played = (code <= 23) || (code >= 26 && code <= 28) || (code >= 30 && code <= 40) ||
                            code == 42 || code == 45 || code == 46 || code >= 50;
        if (played) c.push_back(code);
    }
    c.push_back(66);
    c.push_back(67);
    return c;
}

class Clock : public SignClock {
  public:
    SignDateTime now() override { return {}; }
    uint32_t seed() override { return 1; }
};

// Shows nothing, records into the document.
class RecordingSink : public SignStepSink {
  public:
    RecordingSink(Document& doc) : recorder(doc, SignColours{}) {}
    void show(const SignDisplay&) override {}
    Status record(const SignDisplay& display) override { return recorder.RecordSignFrame(display); }
    void delay(int) override {}
    bool pollStop() override { return false; }
    SignFrameRecorder recorder;
};

// A page of text-like columns for the 16 family: 200 columns, narrower than the sign.
std::vector<uint8_t> program16(int code) {
    std::vector<uint8_t> p(20, 0xFF);
    p[1] = 1;
    const std::vector<uint8_t> head = {0xFE, 0x00, 0x80, 199, 0};
    p.insert(p.end(), head.begin(), head.end());
    for (int k = 0; k < 200; ++k) {
        const auto w = static_cast<uint16_t>(0x0FF0 >> (k % 5) | (k % 7 == 0 ? 0x8001 : 0));
        p.push_back(static_cast<uint8_t>(w));
        p.push_back(static_cast<uint8_t>(w >> 8));
    }
    const std::vector<uint8_t> list = {
        static_cast<uint8_t>(code), 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0};
    p.insert(p.end(), list.begin(), list.end());
    return p;
}

// A message of 24-px glyphs (the built-in fonts) over the whole 384 x 96 sign.
std::vector<uint8_t> program32(int code) {
    std::vector<uint8_t> msg = {0xFE, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00};
    for (uint8_t g : {10, 20, 0, 30, 40, 50, 0, 60, 12, 22}) msg.push_back(g);
    msg.push_back(0xFF);
    EffectList32 list;
    EffectSlot s;
    s.code = static_cast<uint8_t>(code);
    s.parameter = 0;
    s.area = {0, 0, kHeight32, kWidth};
    list.store(0, s);
    auto packet = BuildProgramPacket32(msg, list, kWidth, kHeight32);
    std::vector<uint8_t> bytes(packet->bytes.begin(),
                               packet->bytes.begin() + static_cast<std::ptrdiff_t>(packet->end));
    bytes[72 + msg.size() + 1] = 0;
    return bytes;
}

struct Family {
    Geometry geometry;
    std::vector<std::vector<uint8_t>> programs;
    std::vector<uint32_t> frames;  // what each program records
};

template <class Player>
uint32_t record(Player& player, Document& doc, const std::vector<uint8_t>& program) {
    doc.setFrameCount(1);
    RecordingSink sink(doc);
    player.loadProgram(program);
    player.StopPlay = 0;
    player.GenerateFrames = 1;
    player.RunSignProgram(sink);
    return sink.recorder.framesRecorded();
}

struct Setup {
    Document doc;
    Random random{5};
    Clock clock;
    SignPlayer16 player16{random, clock};
    SignPlayer32 player32{random, clock};
    Family f16, f32;
    uint32_t maxFrames = 0;

    Setup() {
        f16.geometry = {kWidth, 16, 5};
        f32.geometry = {kWidth, kHeight32, 5};
        for (int code : codes16()) f16.programs.push_back(program16(code));
        for (int code : codes32()) f32.programs.push_back(program32(code));
        player16.DisplayWidth = kWidth;
        player32.setSign(kWidth, kHeight32);
        // A dry run counts the frames; the pages of the store are touched by it.
        doc.createBlank(f16.geometry);
        for (const auto& p : f16.programs) f16.frames.push_back(record(player16, doc, p));
        doc.createBlank(f32.geometry);
        for (const auto& p : f32.programs) f32.frames.push_back(record(player32, doc, p));
    }
    int64_t bytes(const Family& f) const {
        int64_t n = 0;
        for (uint32_t k : f.frames) n += int64_t(k) * f.geometry.frameSize();
        return n;
    }
};

void BM_RecordSignEffects16_384x16(benchmark::State& state) {
    Setup s;
    s.doc.createBlank(s.f16.geometry);
    for (auto _ : state)
        for (const auto& p : s.f16.programs) benchmark::DoNotOptimize(record(s.player16, s.doc, p));
    state.SetBytesProcessed(state.iterations() * s.bytes(s.f16));
}
BENCHMARK(BM_RecordSignEffects16_384x16)->Unit(benchmark::kMillisecond);

void BM_RecordSignEffects32_384x96(benchmark::State& state) {
    Setup s;
    s.doc.createBlank(s.f32.geometry);
    for (auto _ : state)
        for (const auto& p : s.f32.programs) benchmark::DoNotOptimize(record(s.player32, s.doc, p));
    state.SetBytesProcessed(state.iterations() * s.bytes(s.f32));
}
BENCHMARK(BM_RecordSignEffects32_384x96)->Unit(benchmark::kMillisecond);

// The same frames written with a plain copy of a prepared frame each.
void copyFrames(Document& doc, const Family& f) {
    const std::vector<uint8_t> frame(f.geometry.frameSize() - 2, 0x5A);
    for (uint32_t count : f.frames)
        for (uint32_t k = 1; k <= count; ++k) std::memcpy(doc.frame(k) + 2, frame.data(), frame.size());
    benchmark::DoNotOptimize(doc.frameStore().data());
}

void BM_Baseline_CopyFrames16_384x16(benchmark::State& state) {
    Setup s;
    s.doc.createBlank(s.f16.geometry);
    for (auto _ : state) copyFrames(s.doc, s.f16);
    state.SetBytesProcessed(state.iterations() * s.bytes(s.f16));
}
BENCHMARK(BM_Baseline_CopyFrames16_384x16)->Unit(benchmark::kMillisecond);

void BM_Baseline_CopyFrames32_384x96(benchmark::State& state) {
    Setup s;
    s.doc.createBlank(s.f32.geometry);
    for (auto _ : state) copyFrames(s.doc, s.f32);
    state.SetBytesProcessed(state.iterations() * s.bytes(s.f32));
}
BENCHMARK(BM_Baseline_CopyFrames32_384x96)->Unit(benchmark::kMillisecond);

}  // namespace
