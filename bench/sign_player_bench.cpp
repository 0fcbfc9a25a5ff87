// The sign player's step while recording (Apply) on the largest sign, 384 x 96 RGB: ShowStep
// draws the LEDs into the window's bitmap and appends the frame to the document (target under
// 1 ms a step), and 1,500 recorded steps beside copying the same 1,500 frames into the same
// store with memcpy, timed in the same rounds (target: ratio within 3).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

#include "core/signs/SignDisplay.h"
#include "core/signs/SignPlayer32.h"

namespace {

using namespace glow;

constexpr int kWidth = 384;
constexpr int kHeight = 96;
constexpr uint32_t kSteps = 1500;
const Geometry kSign{kWidth, kHeight, 5};

// The window's part of a step without the window: the bitmap drawn, the frame recorded.
class BenchSink : public SignStepSink {
  public:
    BenchSink(Document& doc, const SignColours& colours)
        : bitmap_(static_cast<size_t>(kWidth) * 3 * kHeight), doc_(doc), colours_(colours) {
        restart();
    }
    void show(const SignDisplay& display) override {
        painter_.draw(display, colours_, bitmap_.data(), static_cast<size_t>(kWidth) * 3);
    }
    Status record(const SignDisplay& display) override { return recorder_->RecordSignFrame(display); }
    void delay(int) override {}
    bool pollStop() override { return false; }
    // Back to a one-frame document, the store's pages already touched.
    void restart() {
        doc_.setFrameCount(1);
        recorder_.emplace(doc_, colours_);
    }
    const uint8_t* bitmap() const { return bitmap_.data(); }

  private:
    std::vector<uint8_t> bitmap_;
    SignBitmapPainter painter_;
    Document& doc_;
    SignColours colours_;
    std::optional<SignFrameRecorder> recorder_;
};

struct Bench {
    Document doc;
    Random random{1};
    SystemSignClock clock;
    SignPlayer32 player{random, clock};
    std::optional<BenchSink> sink;

    Bench() {
        doc.createBlank(kSign);
        // Every page of the frames the rounds write touched once, as later rounds find them.
        std::memset(doc.frame(0), 0x33, kSign.usedLengthFor(kSteps + 1) - 20);
        player.setSign(kWidth, kHeight);
        player.GenerateFrames = 1;
        player.colours = {0x0000FF, 0x00FF00, 0x00FFFF};
        // A busy picture: every band a different pattern in both planes.
        for (int band = 0; band < kHeight / 8; ++band)
            for (int c = 0; c < kWidth; ++c) {
                player.ScreenPlanes.a.at(band, c) = static_cast<uint8_t>(c * 7 + band);
                player.ScreenPlanes.b.at(band, c) = static_cast<uint8_t>(c ^ (band * 31));
            }
        sink.emplace(doc, player.colours);
        // A run of the player hands it the sink; its program is empty, so it returns at once.
        player.RunSignProgram(*sink);
    }
    // One step of an effect: the picture changes a little, then ShowStep.
    void step(uint32_t k) {
        player.ScreenPlanes.a.at(static_cast<int>(k % 12), static_cast<int>(k % kWidth)) ^= 0x5A;
        player.ShowStep();
    }
};

void BM_ShowStepAndRecord_384x96(benchmark::State& state) {
    Bench b;
    uint32_t k = 0;
    for (auto _ : state) {
        if (++k == kSteps) {
            state.PauseTiming();
            b.sink->restart();
            k = 0;
            state.ResumeTiming();
        }
        b.step(k);
        benchmark::DoNotOptimize(b.sink->bitmap());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kSign.frameSize()));
}
BENCHMARK(BM_ShowStepAndRecord_384x96)->Unit(benchmark::kMicrosecond);

// Each round copies a frame's bytes into frames 1..1,500 with memcpy, records 1,500 steps into
// the same frames, and records the last step's picture 1,500 times more with the recorder
// alone. Counters: `ratio` the steps' time over the copies', `record_ratio` the recorder's.
void BM_Record1500Steps_384x96(benchmark::State& state) {
    Bench b;
    std::vector<uint8_t> frame(kSign.frameSize(), 0x44);
    double copies = 0, steps = 0, records = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (uint32_t k = 1; k <= kSteps; ++k) std::memcpy(b.doc.frame(k), frame.data(), frame.size());
        benchmark::DoNotOptimize(b.doc.frameStore().data());
        const auto t1 = std::chrono::steady_clock::now();
        b.sink->restart();
        for (uint32_t k = 0; k < kSteps; ++k) b.step(k);
        benchmark::DoNotOptimize(b.doc.frameStore().data());
        const auto t2 = std::chrono::steady_clock::now();
        if (b.doc.frameCount() != static_cast<int32_t>(kSteps + 1)) state.SkipWithError("frames refused");
        b.sink->restart();
        const SignDisplay shown = b.player.shown();
        for (uint32_t k = 0; k < kSteps; ++k)
            if (!b.sink->record(shown)) state.SkipWithError("frame refused");
        benchmark::DoNotOptimize(b.doc.frameStore().data());
        const auto t3 = std::chrono::steady_clock::now();
        copies += std::chrono::duration<double>(t1 - t0).count();
        steps += std::chrono::duration<double>(t2 - t1).count();
        records += std::chrono::duration<double>(t3 - t2).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ratio"] = copies > 0 ? steps / copies : 0;
    state.counters["record_ratio"] = copies > 0 ? records / copies : 0;
    state.counters["copy_ms"] = copies * 1000 / n;
    state.counters["steps_ms"] = steps * 1000 / n;
    state.counters["record_ms"] = records * 1000 / n;
    state.SetBytesProcessed(state.iterations() * 3 * kSteps * int64_t(kSign.frameSize()));
}
BENCHMARK(BM_Record1500Steps_384x96)->Unit(benchmark::kMillisecond);

}  // namespace
