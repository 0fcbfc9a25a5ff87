// Every transition style through a whole transition (99 steps) on the largest matrix, 384 x 128,
// each step as the player composes it (the old picture copied in, then the style drawn), beside
// plain copies of the same picture timed in the same rounds; `step_vs_copy` is one step's time
// over one picture copy, and is to stay under 10. (The benchmark's own time includes both.)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "core/transitions/TransitionStyles.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 384, kH = 128;

glow::Bitmap32 pattern(uint32_t salt) {
    glow::Bitmap32 b(kW, kH);
    uint32_t v = salt;
    for (size_t i = 0; i < b.pixelCount(); ++i) b.data()[i] = (v = v * 1664525u + 1013904223u) >> 8;
    return b;
}

void BM_Baseline_CopyPicture_99(benchmark::State& state) {
    const glow::Bitmap32 from = pattern(1);
    glow::Bitmap32 to = pattern(2);
    for (auto _ : state)
        for (int p = 1; p <= 99; ++p) {
            std::memcpy(to.data(), from.data(), from.pixelCount() * sizeof(uint32_t));
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        }
    state.SetBytesProcessed(state.iterations() * 99 * int64_t(from.pixelCount() * 4));
}
BENCHMARK(BM_Baseline_CopyPicture_99)->Unit(benchmark::kMicrosecond);

void BM_TransitionStyle_99Steps_384x128(benchmark::State& state) {
    const int style = static_cast<int>(state.range(0));
    const glow::Bitmap32 oldImage = pattern(1), newImage = pattern(2);
    glow::Bitmap32 screen = oldImage, copy = oldImage;
    glow::TransitionRandom rnd = glow::TransitionRandom::forNewImage(12345);
    glow::StyleWorkspace work;
    // Each round times 99 plain copies of the picture, then the 99 steps: both see the same
    // machine, so their ratio holds on a busy one.
    double copies = 0, steps = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int p = 1; p <= 99; ++p) {
            std::memcpy(copy.data(), newImage.data(), newImage.pixelCount() * sizeof(uint32_t));
            benchmark::DoNotOptimize(copy.data());
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        for (int p = 1; p <= 99; ++p) {
            std::memcpy(screen.data(), oldImage.data(), oldImage.pixelCount() * sizeof(uint32_t));
            glow::drawTransitionStep(style, screen, newImage, p, rnd, work);
            benchmark::DoNotOptimize(screen.data());
        }
        const auto t2 = Clock::now();
        copies += std::chrono::duration<double>(t1 - t0).count();
        steps += std::chrono::duration<double>(t2 - t1).count();
    }
    state.SetLabel(std::string(glow::styleName(style)));
    state.counters["step_vs_copy"] = steps / copies;
}
BENCHMARK(BM_TransitionStyle_99Steps_384x128)
    ->DenseRange(1, glow::kStyleCount)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.05);

}  // namespace
