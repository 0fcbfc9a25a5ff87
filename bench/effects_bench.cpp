// Border and scrolling-text generators beside the plain work they must stay close to: a
// turning coloured border over 1,000 frames of 384 x 128 and 1,000 frames of scrolling text,
// each within 3x of filling the same frames' bytes with memset.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/effects/Border.h"
#include "core/effects/ScrollText.h"

namespace {

constexpr int kFrames = 1000;
const glow::Geometry kBig{384, 128, 5};

// The pages of the first 1,000 frames touched, as the baseline's later rounds have them.
void prepare(glow::Document& doc, uint32_t frames) {
    doc.createBlank(kBig);
    std::memset(doc.frame(0), 0x33, kBig.usedLengthFor(kFrames) - 20);
    doc.setFrameCount(frames);
}

void BM_TurningColoredBorder_1000x384x128(benchmark::State& state) {
    glow::Document doc;
    prepare(doc, kFrames);
    // A Colored strip of thickness 8: runs of the four keys.
    glow::Picture strip(glow::kStripWidth, glow::kStripHeight, glow::kStripWhite);
    const glow::Color keys[] = {glow::kStripRed, glow::kStripGreen, glow::kStripYellow, glow::kStripBlack};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < glow::kStripWidth; ++x)
            strip.at(x, glow::borderStripBandTop(8) + y) = keys[(x / 5 + y) % 4];
    glow::Picture ring(kBig.width, kBig.height, 0);
    glow::drawPatternBorder(ring, glow::borderPattern(strip, 8, glow::BorderMode::Colored,
                                                      {0x0000FF, 0x00FF00, 0x00FFFF, 0xFE0000}));
    for (auto _ : state) {
        glow::BorderMotion motion{glow::BorderType::Clock, 1};
        motion.restart();
        if (!glow::stampBorderFrames(doc, 0, kFrames - 1, ring, 8, motion)) state.SkipWithError("refused");
        benchmark::DoNotOptimize(doc.frameStore().data());
    }
    state.SetBytesProcessed(state.iterations() * kFrames * int64_t(kBig.frameSize()));
}
BENCHMARK(BM_TurningColoredBorder_1000x384x128)->Unit(benchmark::kMillisecond);

void BM_ScrollingText_1000x384x128(benchmark::State& state) {
    glow::Document doc;
    prepare(doc, 0);
    // Speed "1": a + W + 1 frames, so a text 615 columns wide makes 1,000.
    const int a = kFrames - 1 - kBig.width;
    glow::Picture strip(glow::kMoveStripWidth, kBig.height, 0);
    for (int y = 0; y < kBig.height; ++y)
        for (int x = 0; x < a; ++x) strip.at(x, y) = glow::makeColor(uint8_t(x), uint8_t(y), uint8_t(x ^ y));
    glow::MoveTextPlanes planes;
    planes.render(strip, a, kBig.height);
    for (auto _ : state) {
        doc.setFrameCount(0);
        if (!glow::appendScrollText(doc, planes, glow::scrollSpeed(3), glow::ScrollDirection::Left))
            state.SkipWithError("refused");
        if (doc.frameCount() != kFrames) state.SkipWithError("wrong frame count");
        benchmark::DoNotOptimize(doc.frameStore().data());
    }
    state.SetBytesProcessed(state.iterations() * kFrames * int64_t(kBig.frameSize()));
}
BENCHMARK(BM_ScrollingText_1000x384x128)->Unit(benchmark::kMillisecond);

void BM_Baseline_FillSameFrames(benchmark::State& state) {
    glow::Document doc;
    prepare(doc, kFrames);
    for (auto _ : state) {
        for (uint32_t k = 0; k < kFrames; ++k)
            std::memset(doc.frame(k) + 2, int(k & 0xFF), kBig.frameSize() - 2);
        benchmark::DoNotOptimize(doc.frameStore().data());
    }
    state.SetBytesProcessed(state.iterations() * kFrames * int64_t(kBig.frameSize()));
}
BENCHMARK(BM_Baseline_FillSameFrames)->Unit(benchmark::kMillisecond);

}  // namespace
