// Building the controller image of a document that fills the frame store (384 x 128 RGB,
// four outputs of 4096 pixels each), beside a memcpy of as many bytes as the image holds.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/output/ControllerData.h"

namespace {

struct Setup {
    std::unique_ptr<glow::Document> doc = std::make_unique<glow::Document>();
    glow::WiringModel wiring;
    Setup() {
        doc->createBlank(glow::Geometry{384, 128, 5});
        uint32_t frames = 1;
        while (doc->canHold(frames + 1)) ++frames;
        doc->setFrameCount(frames);
        uint8_t* bytes = doc->frameStore().data();
        for (uint64_t i = 20; i < doc->frameStore().usedLength(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
        wiring.resetForSize(384, 128);
        wiring.setMainboard(7);
        for (int k = 0; k < 4; ++k) {
            auto [s, e] = glow::WiringModel::fromToCorners(1, 1, 384, 128, 384, 128);
            wiring.wireRect(s, e, 5, k, 384, 128);
        }
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_BuildControllerData(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        glow::Status st = glow::BuildControllerData(*s.doc, s.wiring);
        benchmark::DoNotOptimize(st);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * s.doc->outputStore().usedLength());
}
BENCHMARK(BM_BuildControllerData)->Unit(benchmark::kMillisecond);

void BM_MemcpyImageBytes(benchmark::State& state) {
    Setup& s = setup();
    glow::BuildControllerData(*s.doc, s.wiring);
    const size_t n = s.doc->outputStore().usedLength();
    std::vector<uint8_t> from(n, 1), to(n, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), n);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
}
BENCHMARK(BM_MemcpyImageBytes)->Unit(benchmark::kMillisecond);

}  // namespace
