// New and the work-frame round trip on the largest matrix sign, each beside the plain
// memory operation over the same bytes, so the ratio holds on a noisy machine.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/document/Document.h"

namespace {

glow::Document& bigDocument() {
    static glow::Document doc;
    return doc;
}

// Each round times createBlank on the shared document, and the byte figure counts kClearOnNew
// twice, once for each of the two stores, so it matches the baseline below byte for byte and the
// two throughputs can be compared directly.
void BM_NewDocument_384x128(benchmark::State& state) {
    auto& doc = bigDocument();
    for (auto _ : state) {
        doc.createBlank({384, 128, 5});
        benchmark::DoNotOptimize(doc.frameStore().data());
    }
    state.SetBytesProcessed(state.iterations() * 2 * glow::Document::kClearOnNew);
}
BENCHMARK(BM_NewDocument_384x128);

// Clears the same kClearOnNew bytes at the start of the frame store and then of the output store,
// the plain memory cost that New is set against.
void BM_Baseline_MemsetSameBytes(benchmark::State& state) {
    auto& doc = bigDocument();
    for (auto _ : state) {
        std::memset(doc.frameStore().data(), 0, glow::Document::kClearOnNew);
        std::memset(doc.outputStore().data(), 0, glow::Document::kClearOnNew);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 2 * glow::Document::kClearOnNew);
}
BENCHMARK(BM_Baseline_MemsetSameBytes);

// createBlank runs once before timing; each round reads frame 0 into the work frame and writes it
// back, so it moves 2 * frameSize bytes.
void BM_LoadStoreWorkFrame_384x128(benchmark::State& state) {
    auto& doc = bigDocument();
    doc.createBlank({384, 128, 5});
    for (auto _ : state) {
        doc.loadWorkFrame();
        doc.storeWorkFrame();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 2 * int64_t(doc.frameSize()));
}
BENCHMARK(BM_LoadStoreWorkFrame_384x128);

// Copies frame 0 out to a scratch buffer of frameSize bytes and back in, the same two passes the
// round trip makes.
void BM_Baseline_MemcpyFrameBothWays(benchmark::State& state) {
    auto& doc = bigDocument();
    doc.createBlank({384, 128, 5});
    std::vector<uint8_t> scratch(doc.frameSize());
    for (auto _ : state) {
        std::memcpy(scratch.data(), doc.frame(0), scratch.size());
        std::memcpy(doc.frame(0), scratch.data(), scratch.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 2 * int64_t(doc.frameSize()));
}
BENCHMARK(BM_Baseline_MemcpyFrameBothWays);

}  // namespace
