// Packing generator frames and inserting one, each beside the plain memory work it must
// stay close to: appending 1,000 frames within 3x of copying their bytes, inserting at
// frame 0 of a 200 MB document within 2x of moving its tail.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/effects/FrameRoutines.h"

namespace {

constexpr int kFrames = 1000;
const glow::Geometry kBig{384, 128, 5};

// Each round empties the document and appends the same work frame 1,000 times, so frames 0 to 999
// are rewritten in every round.
void BM_SnapshotAndAppendEffectFrame_1000x384x128(benchmark::State& state) {
    glow::Document doc;
    doc.createBlank(kBig);
    // Fills the work frame with x * 131 + y so that the snapshots are not one flat colour.
    for (int x = 0; x < kBig.width; ++x)
        for (int y = 0; y < kBig.height; ++y)
            doc.workFrame().at(x, y) = static_cast<glow::Color>(x * 131 + y);
    // Touch the pages first, as the baseline's later rounds have.
    std::memset(doc.frame(0), 0, kBig.usedLengthFor(kFrames) - 20);
    glow::GeneratorFrames gen(doc);
    for (auto _ : state) {
        // Resetting the count puts each round's appends back at frame 0; without it the store
        // would keep growing across rounds until appendEffectFrame fails and the case is skipped.
        doc.setFrameCount(0);
        for (int i = 0; i < kFrames; ++i) {
            gen.snapshotWorkFrame(kBig.width, kBig.height);
            if (!gen.appendEffectFrame()) state.SkipWithError("store full");
        }
        benchmark::DoNotOptimize(doc.frameStore().data());
    }
    state.SetBytesProcessed(state.iterations() * kFrames * int64_t(kBig.frameSize()));
}
BENCHMARK(BM_SnapshotAndAppendEffectFrame_1000x384x128)->Unit(benchmark::kMillisecond);

// Copies frameSize - 2 bytes into each of the same 1,000 frames at offset 2; the byte figure still
// counts whole frames, as the append case does.
void BM_Baseline_CopySameBytes(benchmark::State& state) {
    glow::Document doc;
    doc.createBlank(kBig);
    const std::vector<uint8_t> source(kBig.frameSize() - 2, 0x5A);
    std::memset(doc.frame(0), 0, kBig.usedLengthFor(kFrames) - 20);
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i)
            std::memcpy(doc.frame(static_cast<uint32_t>(i)) + 2, source.data(), source.size());
        benchmark::DoNotOptimize(doc.frameStore().data());
    }
    state.SetBytesProcessed(state.iterations() * kFrames * int64_t(kBig.frameSize()));
}
BENCHMARK(BM_Baseline_CopySameBytes)->Unit(benchmark::kMillisecond);

// 1,356 frames of 384 x 128 RGB are 200 MB.
constexpr uint32_t kDocFrames = 1356;

// Each round inserts one frame after frame 0 of a 1,356-frame document. Putting the count back
// first keeps every round the same size, so the store never fills across rounds.
void BM_InsertFrameAfterCurrent_Frame0_200MB(benchmark::State& state) {
    glow::Document doc;
    doc.createBlank(kBig);
    doc.setFrameCount(kDocFrames);
    // Writes every byte of the 1,356 frames before timing, so the timed moves run over memory that
    // is already touched.
    std::memset(doc.frame(0), 1, kBig.usedLengthFor(kDocFrames) - 20);
    glow::GeneratorFrames gen(doc);
    for (auto _ : state) {
        doc.setFrameCount(kDocFrames);
        doc.setCurrentFrame(0);
        if (!gen.insertFrameAfterCurrent()) state.SkipWithError("store full");
        benchmark::DoNotOptimize(doc.frameStore().data());
    }
}
BENCHMARK(BM_InsertFrameAfterCurrent_Frame0_200MB)->Unit(benchmark::kMillisecond);

void BM_Baseline_MemmoveTail_200MB(benchmark::State& state) {
    glow::Document doc;
    doc.createBlank(kBig);
    doc.setFrameCount(kDocFrames);
    std::memset(doc.frame(0), 1, kBig.usedLengthFor(kDocFrames) - 20);
    // from is where frame 1 starts and end is where the 1,356 frames end. Moving that span forward
    // by one frame is the tail shift an insert after frame 0 needs.
    const uint64_t from = kBig.frameOffset(1), end = kBig.usedLengthFor(kDocFrames);
    uint8_t* bytes = doc.frameStore().data();
    for (auto _ : state) {
        std::memmove(bytes + from + kBig.frameSize(), bytes + from, end - from);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_Baseline_MemmoveTail_200MB)->Unit(benchmark::kMillisecond);

}  // namespace
