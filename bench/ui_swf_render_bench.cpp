// Rendering 1,000 frames of a Flash movie at 768 x 256 (a 384 x 128 sign at the Flash dialog's
// doubled scale), beside filling the same picture 1,000 times in the same run. Users need at
// least 50 frames a second; the counters give the frames a second and the ratio to the fill.
// Two movies: the test fixture (every kind of fill, a sprite, a morph, a mask, text) and the
// busiest shipped effect (thirty tinted, turning stars a frame).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <chrono>
#include <memory>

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

}  // namespace
