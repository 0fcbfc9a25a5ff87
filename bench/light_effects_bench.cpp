// The light effects beside the plain memory work they must stay close to, on a 384 x 128 RGB
// sign: one press with 1,500 later frames within 2x of moving those frames one frame back,
// and an Auto Effect fade of step 1 (256 frames) before a 200 MB tail within 2x of moving the
// tail back by the run.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/effects/AutoEffect.h"
#include "core/effects/FrameRoutines.h"
#include "core/effects/LightEffects.h"

namespace {

const glow::Geometry kBig{384, 128, 5};
constexpr uint32_t kLaterFrames = 1500;
// 1,356 frames of 384 x 128 RGB are 200 MB.
constexpr uint32_t kTailFrames = 1356;
constexpr uint32_t kFadeFrames = 256;

// A document of `frames` frames with the pages up to `room` frames touched, as the baseline's
// later rounds have them.
void prepare(glow::Document& doc, uint32_t frames, uint32_t room) {
    doc.createBlank(kBig);
    std::memset(doc.frame(0), 1, kBig.usedLengthFor(room) - 20);
    doc.setFrameCount(frames);
    for (int x = 0; x < kBig.width; ++x)
        for (int y = 0; y < kBig.height; ++y)
            doc.workFrame().at(x, y) = static_cast<glow::Color>(x * 131 + y);
}

void BM_PressMoveA_1500LaterFrames(benchmark::State& state) {
    glow::Document doc;
    prepare(doc, kLaterFrames + 1, kLaterFrames + 2);
    glow::GeneratorFrames frames(doc);
    glow::EffectColorRow colors;
    glow::PressSettings settings;
    for (auto _ : state) {
        doc.setFrameCount(kLaterFrames + 1);
        doc.setCurrentFrame(0);
        if (!glow::pressLightEffect(doc, frames, colors, 0, settings)) state.SkipWithError("store full");
        benchmark::DoNotOptimize(doc.frameStore().data());
    }
}
BENCHMARK(BM_PressMoveA_1500LaterFrames)->Unit(benchmark::kMillisecond);

void BM_Baseline_MemmoveTail_1500Frames(benchmark::State& state) {
    glow::Document doc;
    prepare(doc, kLaterFrames + 1, kLaterFrames + 2);
    const uint64_t from = kBig.frameOffset(1), end = kBig.usedLengthFor(kLaterFrames + 1);
    uint8_t* bytes = doc.frameStore().data();
    for (auto _ : state) {
        std::memmove(bytes + from + kBig.frameSize(), bytes + from, end - from);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_Baseline_MemmoveTail_1500Frames)->Unit(benchmark::kMillisecond);

void BM_AutoFadeStep1_Before200MBTail(benchmark::State& state) {
    glow::Document doc;
    prepare(doc, kTailFrames + 1, kTailFrames + 1 + kFadeFrames);
    glow::AutoEffectSettings fade;
    fade.function = 1;
    fade.step = 1;
    fade.fore = 0xFFFFFF;
    fade.back = 0x102030;
    for (auto _ : state) {
        doc.setFrameCount(kTailFrames + 1);
        doc.setCurrentFrame(0);
        glow::AutoEffectRun run(doc, fade);
        while (run.next()) {
        }
        if (run.made() != kFadeFrames) state.SkipWithError("store full");
        benchmark::DoNotOptimize(doc.frameStore().data());
    }
}
BENCHMARK(BM_AutoFadeStep1_Before200MBTail)->Unit(benchmark::kMillisecond);

void BM_Baseline_MemmoveTail_200MB_ByTheRun(benchmark::State& state) {
    glow::Document doc;
    prepare(doc, kTailFrames + 1, kTailFrames + 1 + kFadeFrames);
    const uint64_t from = kBig.frameOffset(1), end = kBig.usedLengthFor(kTailFrames + 1);
    uint8_t* bytes = doc.frameStore().data();
    for (auto _ : state) {
        std::memmove(bytes + from + uint64_t(kFadeFrames) * kBig.frameSize(), bytes + from, end - from);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_Baseline_MemmoveTail_200MB_ByTheRun)->Unit(benchmark::kMillisecond);

}  // namespace
