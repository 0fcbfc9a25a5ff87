// Rendering the canvas of a 384 x 128 sign at zoom 15 (about 11 M pixels) beside a plain fill
// of a QImage of the same size: the render should stay within 3x of the fill.
#include <benchmark/benchmark.h>

#include <QImage>

#include "core/editor/RenderWorkFrame.h"

namespace {

constexpr int kWidth = 384, kHeight = 128, kZoom = 15;

void BM_QImageFill(benchmark::State& state) {
    QImage image(kWidth * kZoom, kHeight * kZoom, QImage::Format_RGB32);
    image.fill(0);  // its pages touched before the timing, as the render's are
    uint32_t v = 0;
    for (auto _ : state) {
        image.fill(++v);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetBytesProcessed(state.iterations() * image.sizeInBytes());
}
BENCHMARK(BM_QImageFill)->Unit(benchmark::kMillisecond);

void BM_RenderWorkFrame(benchmark::State& state) {
    glow::CellGrid grid;
    uint32_t seed = 12345;
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y) grid.at(x, y) = (seed = seed * 134775813u + 1) >> 8;
    QImage image(kWidth * kZoom, kHeight * kZoom, QImage::Format_RGB32);
    image.fill(0);  // its pages touched before the timing, as the fill's are
    for (auto _ : state) {
        glow::PixelBuffer out{reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(),
                              image.bytesPerLine() / 4};
        glow::renderWorkFrame(grid, kWidth, kHeight, kZoom, out);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetBytesProcessed(state.iterations() * image.sizeInBytes());
}
BENCHMARK(BM_RenderWorkFrame)->Unit(benchmark::kMillisecond);

}  // namespace
