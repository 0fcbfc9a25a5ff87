// Loading GIFs into sign cells: the time follows the frames' data, not the screen the file
// declares. The huge-screen case is 300 one-pixel frames on a 4096 x 4096 screen.
#include <benchmark/benchmark.h>

#include "platform/import/GifFrames.h"
#include "ui/support/GifWriter.h"

using namespace glow;
using namespace glow::testing;

namespace {

GifPlan onePixelFrames(int screen) {
    GifPlan s;
    s.width = s.height = screen;
    s.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    for (int k = 0; k < 300; ++k) {
        GifFrame f = solidGifFrame(1, 1, static_cast<uint8_t>(1 + k % 3));
        f.left = f.top = (k * 13) % screen;
        s.frames.push_back(f);
    }
    return s;
}

void loadGif(benchmark::State& state) {
    const QByteArray bytes = gifBytes(onePixelFrames(static_cast<int>(state.range(0))));
    GifFrames gif;
    gif.loadData(bytes, QSize(384, 128), 1000);  // warm
    for (auto _ : state) {
        gif.loadData(bytes, QSize(384, 128), 1000);
        benchmark::DoNotOptimize(gif.frameCount());
    }
}

}  // namespace

BENCHMARK(loadGif)->Arg(64)->Arg(4096)->Unit(benchmark::kMillisecond);
