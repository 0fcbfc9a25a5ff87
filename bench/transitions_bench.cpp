// Every transition style through a whole transition (99 steps) on the largest matrix, 384 x 128,
// each step as the player composes it (the old picture copied in, then the style drawn). Beside
// it, a plain copy of the same picture measured in the same run; `step_vs_copy` is one step's
// time over one picture copy, and must stay under 10.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// One copy of a 384 x 128 picture, in nanoseconds: the best of a few rounds, measured once.
double pictureCopyNanos() {
    static const double nanos = [] {
        const glow::Bitmap32 from = pattern(1);
        glow::Bitmap32 to = pattern(2);
        double best = 1e18;
        for (int round = 0; round < 7; ++round) {
            const auto t0 = Clock::now();
            for (int i = 0; i < 500; ++i) {
                std::memcpy(to.data(), from.data(), from.pixelCount() * sizeof(uint32_t));
                benchmark::DoNotOptimize(to.data());
                benchmark::ClobberMemory();
            }
            best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / 500);
        }
        return best;
    }();
    return nanos;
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
    glow::Bitmap32 screen = oldImage;
    glow::TransitionRandom rnd = glow::TransitionRandom::forNewImage(12345);
    glow::StyleWorkspace work;
    const double copy = pictureCopyNanos();
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int p = 1; p <= 99; ++p) {
            std::memcpy(screen.data(), oldImage.data(), oldImage.pixelCount() * sizeof(uint32_t));
            glow::drawTransitionStep(style, screen, newImage, p, rnd, work);
            benchmark::DoNotOptimize(screen.data());
        }
        total += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    }
    state.SetLabel(std::string(glow::styleName(style)));
    state.counters["step_vs_copy"] = total / (static_cast<double>(state.iterations()) * 99) / copy;
}
BENCHMARK(BM_TransitionStyle_99Steps_384x128)
    ->DenseRange(1, glow::kStyleCount)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.05);

}  // namespace
