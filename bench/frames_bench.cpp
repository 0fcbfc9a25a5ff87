// Frame operations on a document that fills the 256 MB store, each beside a memmove of the
// document's bytes measured in the same run: the ratio is what counts.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "core/document/Document.h"
#include "core/document/FrameOps.h"
#include "core/document/FrameRange.h"
#include "core/document/ThumbStrip.h"
#include "core/wiring/WiringModel.h"

namespace {

using namespace glow;

const Geometry kSign{384, 128, 5};

// One shared full document; every benchmark puts the count back before it measures.
Document& fullDocument() {
    static std::unique_ptr<Document> doc = [] {
        auto d = std::make_unique<Document>();
        d->createBlank(kSign);
        uint32_t frames = 0;
        while (d->canHold(frames + 1)) ++frames;
        d->setFrameCount(frames);
        uint8_t* base = d->frameStore().data();
        for (uint64_t i = 20; i < d->frameStore().usedLength(); ++i) base[i] = static_cast<uint8_t>(i * 7);
        return d;
    }();
    return *doc;
}

uint32_t fullCount() {
    static const uint32_t n = static_cast<uint32_t>(fullDocument().frameCount());
    return n;
}

void restore(Document& doc, uint32_t frames) {
    doc.setFrameCount(frames);
    doc.setCurrentFrame(0);
}

// Times `op` on the full document, its frame count put back (untimed) before each run.
template <typename Op>
void timeOnFullDocument(benchmark::State& state, uint32_t frames, Op op) {
    Document& doc = fullDocument();
    for (auto _ : state) {
        state.PauseTiming();
        restore(doc, frames);
        state.ResumeTiming();
        op(doc);
        benchmark::ClobberMemory();
    }
}

void BM_MemmoveDocument(benchmark::State& state) {
    Document& doc = fullDocument();
    restore(doc, fullCount());
    uint8_t* base = doc.frameStore().data();
    const uint64_t s = doc.frameSize();
    const uint64_t bytes = doc.frameStore().usedLength() - 20 - s;
    for (auto _ : state) {
        std::memmove(base + 20, base + 20 + s, bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MemmoveDocument)->Unit(benchmark::kMillisecond);

void BM_DeleteFrameZero(benchmark::State& state) {
    timeOnFullDocument(state, fullCount(), [](Document& doc) { deleteFrame(doc); });
}
BENCHMARK(BM_DeleteFrameZero)->Unit(benchmark::kMillisecond);

void BM_ApplyMaskFilter(benchmark::State& state) {
    Document& doc = fullDocument();
    restore(doc, fullCount());
    WiringModel wiring;
    wiring.resetForSize(kSign.width, kSign.height);
    for (int x = 0; x < kSign.width; ++x)
        for (int y = 0; y < kSign.height; ++y) wiring.mask(x, y) = (x + y) % 5 ? 1 : 0;
    for (auto _ : state) {
        applyMaskFilter(doc, wiring);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ApplyMaskFilter)->Unit(benchmark::kMillisecond);

void BM_DeleteRangeHalf(benchmark::State& state) {
    timeOnFullDocument(state, fullCount(), [](Document& doc) {
        (void)deleteFrameRange(doc, 0, static_cast<int32_t>(fullCount() / 2));
    });
}
BENCHMARK(BM_DeleteRangeHalf)->Unit(benchmark::kMillisecond);

void BM_DeleteSpacedEveryOther(benchmark::State& state) {
    timeOnFullDocument(state, fullCount(), [](Document& doc) {
        (void)deleteSpacedFrames(doc, 0, static_cast<int32_t>(fullCount() - 1), 1);
    });
}
BENCHMARK(BM_DeleteSpacedEveryOther)->Unit(benchmark::kMillisecond);

// Repeat with one copy of every frame of a half-full document: the store ends up full, and
// every byte of it is written once.
void BM_RepeatEveryFrameOnce(benchmark::State& state) {
    const uint32_t half = fullCount() / 2;
    timeOnFullDocument(state, half, [half](Document& doc) {
        (void)repeatFrames(doc, 0, static_cast<int32_t>(half - 1), 1);
    });
}
BENCHMARK(BM_RepeatEveryFrameOnce)->Unit(benchmark::kMillisecond);

// Three copies of each of the first hundred frames: most of the document moves back.
void BM_RepeatHundredFramesThrice(benchmark::State& state) {
    timeOnFullDocument(state, fullCount() - 300, [](Document& doc) { (void)repeatFrames(doc, 0, 99, 3); });
}
BENCHMARK(BM_RepeatHundredFramesThrice)->Unit(benchmark::kMillisecond);

void BM_CopyTenAfterFirst(benchmark::State& state) {
    timeOnFullDocument(state, fullCount() - 10, [](Document& doc) { (void)copyFramesAfter(doc, 0, 9, 0); });
}
BENCHMARK(BM_CopyTenAfterFirst)->Unit(benchmark::kMillisecond);

// Every plane of every frame changes (no bar at 100, which would leave its plane alone).
void BM_IntensityAll(benchmark::State& state) {
    Document& doc = fullDocument();
    restore(doc, fullCount());
    for (auto _ : state) {
        changeIntensity(doc, 0, doc.frameCount() - 1, {90, 110, 75});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_IntensityAll)->Unit(benchmark::kMillisecond);

// The mapping of an on/off sign: each channel on or off after the scaling.
void BM_IntensityAllOnOff(benchmark::State& state) {
    Document& doc = fullDocument();
    restore(doc, fullCount());
    doc.adoptGeometry({kSign.width, kSign.height, 2});
    for (auto _ : state) {
        changeIntensity(doc, 0, doc.frameCount() - 1, {90, 110, 75});
        benchmark::ClobberMemory();
    }
    doc.adoptGeometry(kSign);
}
BENCHMARK(BM_IntensityAllOnOff)->Unit(benchmark::kMillisecond);

// What one thumbnail refresh decodes: three 384 x 128 frames.
void BM_LoadThumbs(benchmark::State& state) {
    Document& doc = fullDocument();
    restore(doc, fullCount());
    ThumbBuffers thumbs;
    for (auto _ : state) {
        thumbs.load(doc, 100);
        benchmark::DoNotOptimize(thumbs.buffer(0));
    }
}
BENCHMARK(BM_LoadThumbs)->Unit(benchmark::kMicrosecond);

}  // namespace
