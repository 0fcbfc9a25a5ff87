// One run-view frame with a full layout of 49,152 markers (a 256 x 192 sign) of 10 x 10 on a
// 4000 x 3000 picture, beside a plain copy and a plain fill of the same picture as the
// physical baselines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "core/output/RunView.h"

namespace {

constexpr int kPicW = 4000, kPicH = 3000;
constexpr uint16_t kSignW = 256, kSignH = 192;

void BM_PlainFill(benchmark::State& state) {
    glow::Picture pic(kPicW, kPicH, 0);
    uint32_t c = 0;
    for (auto _ : state) {
        std::fill(pic.pixels.begin(), pic.pixels.end(), ++c);
        benchmark::DoNotOptimize(pic.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPicW * kPicH * 4);
}
BENCHMARK(BM_PlainFill)->Unit(benchmark::kMillisecond);

void BM_PlainCopy(benchmark::State& state) {
    glow::Picture from(kPicW, kPicH, 0x123456), to(kPicW, kPicH, 0);
    for (auto _ : state) {
        std::copy(from.pixels.begin(), from.pixels.end(), to.pixels.begin());
        benchmark::DoNotOptimize(to.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPicW * kPicH * 4);
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

// The layout of every run-view benchmark: markers 10 x 10, 15 pixels apart, ellipses and
// rectangles in turn.
const glow::PixelPositions& layout() {
    static const glow::PixelPositions positions = [] {
        glow::PixelPositions p;
        p.resize(kSignW, kSignH);
        for (int x = 0; x < kSignW; ++x)
            for (int y = 0; y < kSignH; ++y)
                p.at(x, y) =
                    glow::PixelPlace{1, static_cast<uint8_t>((x + y) & 1), 5, 5, 8 + y * 15, 8 + x * 15};
        return p;
    }();
    return positions;
}

// What the run view draws for each frame: the layout made ready once when Run is pressed.
void BM_RunViewFrame(benchmark::State& state) {
    const glow::Geometry g{kSignW, kSignH, 5};
    std::vector<uint8_t> planes(static_cast<size_t>(g.planes()) * g.planeSize());
    for (size_t i = 0; i < planes.size(); ++i) planes[i] = static_cast<uint8_t>(i * 7);
    glow::Picture pic(kPicW, kPicH, 0);
    const glow::RunFramePainter painter(g, layout(), pic.width, pic.height);
    for (auto _ : state) {
        painter.draw(planes.data(), pic);
        benchmark::DoNotOptimize(pic.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPicW * kPicH * 4);
}
BENCHMARK(BM_RunViewFrame)->Unit(benchmark::kMillisecond);

// The frame routine on its own, the layout read as it stands.
void BM_DrawRunFrame(benchmark::State& state) {
    const glow::Geometry g{kSignW, kSignH, 5};
    const glow::PixelPositions& positions = layout();
    std::vector<uint8_t> planes(static_cast<size_t>(g.planes()) * g.planeSize());
    for (size_t i = 0; i < planes.size(); ++i) planes[i] = static_cast<uint8_t>(i * 7);
    glow::Picture pic(kPicW, kPicH, 0);
    for (auto _ : state) {
        glow::drawRunFrame(planes.data(), g, positions, pic);
        benchmark::DoNotOptimize(pic.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPicW * kPicH * 4);
}
BENCHMARK(BM_DrawRunFrame)->Unit(benchmark::kMillisecond);

}  // namespace
