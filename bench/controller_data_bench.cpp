// Building the controller image of a document that fills the frame store (384 x 128 RGB, its
// outputs wired row by row, serpentine, 4096 pixels each), beside a memcpy of as many bytes as
// the image holds: four outputs (12-byte records) and eight (24-byte records, bit-transposed).
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "core/output/ControllerData.h"
#include "core/wiring/WiringBoards.h"

namespace {

constexpr int kFourOutputs = 7;   // KAV-7(4 Port)
constexpr int kEightOutputs = 9;  // KAV-8

struct Setup {
    std::unique_ptr<glow::Document> doc = std::make_unique<glow::Document>();
    glow::WiringModel wiring;
    explicit Setup(int board) {
        doc->createBlank(glow::Geometry{384, 128, 5});
        uint32_t frames = 1;
        while (doc->canHold(frames + 1)) ++frames;
        doc->setFrameCount(frames);
        uint8_t* bytes = doc->frameStore().data();
        for (uint64_t i = 20; i < doc->frameStore().usedLength(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
        wiring.resetForSize(384, 128);
        wiring.setMainboard(board);
        for (int k = 0; k < glow::mainboardOutputs(board); ++k) {
            auto [s, e] = glow::WiringModel::fromToCorners(1, 1, 384, 128, 384, 128);
            wiring.wireRect(s, e, 5, k, 384, 128);
        }
        glow::BuildControllerData(*doc, wiring);  // the output store's pages are touched before timing
    }
};

Setup& setup(int board) {
    static std::map<int, std::unique_ptr<Setup>> setups;
    auto& s = setups[board];
    if (!s) s = std::make_unique<Setup>(board);
    return *s;
}

// As the program builds it: on as many threads as the machine runs (the figure that counts).
void BM_BuildControllerData(benchmark::State& state) {
    Setup& s = setup(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        glow::Status st = glow::BuildControllerData(*s.doc, s.wiring);
        benchmark::DoNotOptimize(st);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * s.doc->outputStore().usedLength());
}
BENCHMARK(BM_BuildControllerData)
    ->Arg(kFourOutputs)
    ->Arg(kEightOutputs)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same on one thread: what each frame costs.
void BM_BuildControllerDataOneThread(benchmark::State& state) {
    Setup& s = setup(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        glow::Status st = glow::BuildControllerData(*s.doc, s.wiring, 1);
        benchmark::DoNotOptimize(st);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * s.doc->outputStore().usedLength());
}
BENCHMARK(BM_BuildControllerDataOneThread)
    ->Arg(kFourOutputs)
    ->Arg(kEightOutputs)
    ->Unit(benchmark::kMillisecond);

void BM_MemcpyImageBytes(benchmark::State& state) {
    Setup& s = setup(static_cast<int>(state.range(0)));
    const size_t n = s.doc->outputStore().usedLength();
    std::vector<uint8_t> from(n, 1), to(n, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), n);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
}
BENCHMARK(BM_MemcpyImageBytes)
    ->Arg(kFourOutputs)
    ->Arg(kEightOutputs)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
