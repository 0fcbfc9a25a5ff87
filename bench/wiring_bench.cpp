// Wire All plus a colour change over a 384 x 128 sign, beside a plain pass over the same cells.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/wiring/WiringModel.h"

namespace {

constexpr int kW = 384;
constexpr int kH = 128;

void BM_WireAllAndColour(benchmark::State& state) {
    glow::WiringModel m;
    m.resetForSize(kW, kH);
    for (auto _ : state) {
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
        auto [s, e] = glow::WiringModel::fromToCorners(1, 1, kW, kH, kW, kH);
        benchmark::DoNotOptimize(m.wireRect(s, e, 5, 0, kW, kH));
        benchmark::DoNotOptimize(m.colorRect(s, e, 3, kW, kH));
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_WireAllAndColour);

// Baseline: read every cell's mask and write its colour order once.
void BM_PlainCellPass(benchmark::State& state) {
    std::vector<uint8_t> mask(1024 * 1024, 1), order(1024 * 1024, 0);
    for (auto _ : state) {
        for (int x = 0; x < kW; ++x)
            for (int y = 0; y < kH; ++y) {
                const size_t i = static_cast<size_t>(x) * 1024 + y;
                order[i] = static_cast<uint8_t>(order[i] + mask[i]);
            }
        benchmark::DoNotOptimize(order.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_PlainCellPass);

}  // namespace
