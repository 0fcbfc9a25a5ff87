// Rendering 1,000 frames of a Flash movie at 768 x 256 (a 384 x 128 sign at the Flash dialog's
// doubled scale), beside filling the same picture 1,000 times in the same run. Users need at
// least 50 frames a second; the counters give the frames a second and the ratio to the fill.
// Two movies: the test fixture (every kind of fill, a sprite, a morph, a mask, text) and the
// busiest shipped effect (thirty tinted, turning stars a frame). Then one frame of two nested
// clip masks of n edges each, for n from 2,500 to 40,000: the time should grow as n does.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <chrono>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/import/SwfFixture.h"
#include "platform/import/SwfRenderer.h"
#include "platform/zlib/ZlibInflate.h"

namespace {

constexpr int kFrames = 1000;
const QSize kPicture(768, 256);

std::shared_ptr<const glow::swf::Movie> movieOf(const std::vector<uint8_t>& bytes) {
    auto m = glow::swf::Movie::parse(bytes.data(), bytes.size(), glow::inflateZlib);
    return m ? *m : nullptr;
}

std::shared_ptr<const glow::swf::Movie> fixture() {
    static auto m = movieOf(glow::testing::fixtureMovie(true));
    return m;
}

std::shared_ptr<const glow::swf::Movie> sparkles() {
    static auto m = [] {
        QFile f(QStringLiteral(GLOWEDIT_SOURCE_DIR "/data/swf/Sparkles Rainbow.swf"));
        if (!f.open(QIODevice::ReadOnly)) return std::shared_ptr<const glow::swf::Movie>();
        const QByteArray b = f.readAll();
        return movieOf(std::vector<uint8_t>(b.begin(), b.end()));
    }();
    return m;
}

void fillAll(QImage& img) {
    for (int k = 0; k < kFrames; ++k) img.fill(static_cast<uint>(k * 0x010203));
}

void renderAll(glow::SwfRenderer& r, QImage& img) {
    for (int k = 0; k < kFrames; ++k) r.render(k % r.frameCount(), img, 100);
}

void BM_Baseline_Fill_1000x768x256(benchmark::State& state) {
    QImage img(kPicture, QImage::Format_RGB32);
    for (auto _ : state) {
        fillAll(img);
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_Baseline_Fill_1000x768x256)->Unit(benchmark::kMillisecond);

// The movie's frames in turns with the fill, the ratio and the frame rate as counters.
void renderBeside(benchmark::State& state, const std::shared_ptr<const glow::swf::Movie>& movie) {
    using Clock = std::chrono::steady_clock;
    if (!movie) {
        state.SkipWithError("movie not read");
        return;
    }
    glow::SwfRenderer renderer(movie);
    QImage img(kPicture, QImage::Format_RGB32);
    double fillSeconds = 0, renderSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        fillAll(img);
        const auto t1 = Clock::now();
        renderAll(renderer, img);
        const auto t2 = Clock::now();
        fillSeconds += std::chrono::duration<double>(t1 - t0).count();
        renderSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["fill_ms"] = 1000 * fillSeconds / n;
    state.counters["render_ms"] = 1000 * renderSeconds / n;
    state.counters["ratio"] = renderSeconds / fillSeconds;
    state.counters["fps"] = kFrames * n / renderSeconds;
}

void BM_RenderFixture_1000x768x256(benchmark::State& state) { renderBeside(state, fixture()); }
BENCHMARK(BM_RenderFixture_1000x768x256)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RenderSparkles_1000x768x256(benchmark::State& state) { renderBeside(state, sparkles()); }
BENCHMARK(BM_RenderSparkles_1000x768x256)->Unit(benchmark::kMillisecond)->Iterations(3);

// A star of n points around (cx, cy) pixels on a 384 x 128 stage, filled white.
glow::swfw::ShapeBuilder star(int n, double cx, double cy) {
    glow::swfw::ShapeBuilder s;
    std::vector<std::pair<int32_t, int32_t>> points;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * M_PI * i / n, radius = (i % 2 ? 60.0 : 50.0) * 20;
        points.emplace_back(static_cast<int32_t>(std::lround(cx * 20 + radius * std::cos(angle))),
                            static_cast<int32_t>(std::lround(cy * 20 + radius * std::sin(angle))));
    }
    s.polygon(points, s.solid({255, 255, 255, 255}));
    return s;
}

std::shared_ptr<const glow::swf::Movie> nestedMasks(int edges) {
    glow::swfw::SwfWriter w(8, 384, 128, 12);
    w.main.place(1, {.character = w.defineShape(star(edges, 170, 64)), .clipDepth = uint16_t{4}});
    w.main.place(2, {.character = w.defineShape(star(edges, 214, 64)), .clipDepth = uint16_t{3}});
    glow::swfw::ShapeBuilder under;
    under.rect(0, 0, 384 * 20, 128 * 20, under.solid({255, 0, 0, 255}));
    w.main.place(3, {.character = w.defineShape(under)});
    w.main.showFrame();
    return movieOf(w.finish(false));
}

void BM_RenderNestedMasks_768x256(benchmark::State& state) {
    const auto movie = nestedMasks(static_cast<int>(state.range(0)));
    if (!movie) {
        state.SkipWithError("movie not read");
        return;
    }
    glow::SwfRenderer renderer(movie);
    QImage img(kPicture, QImage::Format_RGB32);
    renderer.render(0, img, 100);  // warm: the shapes' geometry is built once
    for (auto _ : state) {
        renderer.render(0, img, 100);
        benchmark::DoNotOptimize(img.bits());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RenderNestedMasks_768x256)
    ->RangeMultiplier(2)
    ->Range(2500, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
