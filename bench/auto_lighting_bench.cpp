// The automatic-lighting shapes and the equalizer beside writing the same number of frames with
// a plain fill, on a 384 x 128 RGB sign, F = 1000 appended to FrameStore: Circle Diffuse with
// step 10 and CW Circumrotate within 5x, the equalizer within 3x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "core/effects/AutoLighting.h"
#include "core/effects/Equalizer.h"
#include "core/effects/FrameRoutines.h"

namespace {

const glow::Geometry kBig{384, 128, 5};
constexpr int kFrames = 1000;

std::vector<glow::Color> palette() {
    std::vector<glow::Color> p;
    for (int i = 0; i < 192; ++i) p.push_back(static_cast<glow::Color>(i * 0x010203));
    return p;
}

// The pages of the frames every case writes touched first, as the timed rounds after the
// first have them: otherwise both sides of each ratio mostly time the system's page faults.
void prepare(glow::Document& doc) {
    doc.createBlank(kBig);
    std::memset(doc.frame(0), 0x33, kBig.usedLengthFor(kFrames + 1) - 20);
    doc.loadWorkFrame();
}

void runPattern(benchmark::State& state, int code, int step) {
    glow::Document doc;
    prepare(doc);
    glow::GeneratorFrames frames(doc);
    glow::PaletteCursor cursor;
    const glow::AutoLightingParams params{kBig.width, kBig.height, kFrames, step, palette(), 0};
    for (auto _ : state) {
        doc.setFrameCount(1);
        doc.setCurrentFrame(0);
        doc.loadWorkFrame();
        auto out = glow::applyAutoLighting(doc, frames, code, params, cursor);
        if (!out.status) state.SkipWithError("store full");
    }
}

void BM_CircleDiffuse_F1000_S10(benchmark::State& state) { runPattern(state, 30, 10); }
BENCHMARK(BM_CircleDiffuse_F1000_S10)->Unit(benchmark::kMillisecond);

void BM_CWCircumrotate_F1000(benchmark::State& state) { runPattern(state, 41, 1); }
BENCHMARK(BM_CWCircumrotate_F1000)->Unit(benchmark::kMillisecond);

void BM_Equalizer_F1000(benchmark::State& state) {
    glow::Document doc;
    prepare(doc);
    glow::GeneratorFrames frames(doc);
    glow::Random random(1);
    const glow::EqualizerParams params{kBig.width, kBig.height, kFrames - 1, 1, 4, 1, 0, palette()};
    for (auto _ : state) {
        doc.setFrameCount(1);
        doc.setCurrentFrame(0);
        doc.loadWorkFrame();
        auto out = glow::applyEqualizer(doc, frames, 0, params, random);
        if (!out.status) state.SkipWithError("store full");
    }
}
BENCHMARK(BM_Equalizer_F1000)->Unit(benchmark::kMillisecond);

// The baseline: the same 1000 frames, each a plain fill of the work frame appended.
void BM_Baseline_FillAndAppend_F1000(benchmark::State& state) {
    glow::Document doc;
    prepare(doc);
    glow::GeneratorFrames frames(doc);
    for (auto _ : state) {
        doc.setFrameCount(1);
        for (int f = 0; f < kFrames; ++f) {
            for (int x = 0; x < kBig.width; ++x)
                std::fill_n(doc.workFrame().column(x), kBig.height, static_cast<glow::Color>(f));
            frames.snapshotWorkFrame(kBig.width, kBig.height);
            if (!frames.appendEffectFrame()) state.SkipWithError("store full");
        }
    }
}
BENCHMARK(BM_Baseline_FillAndAppend_F1000)->Unit(benchmark::kMillisecond);

}  // namespace
