// Resident memory of a fresh program state with a new 384 x 128 document: the stores must
// cost only what the document reaches, far under the 2 x 256 MB they reserve.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include "core/app/NewDocument.h"

namespace {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void BM_IdleMemoryWithNewDocument(benchmark::State& state) {
    double before = residentMegabytes();
    double after = before;
    for (auto _ : state) {
        auto project = std::make_unique<glow::Project>();
        glow::createNewDocument(*project, {384, 128, 5, 900, 410});
        after = residentMegabytes();
        benchmark::DoNotOptimize(project.get());
    }
    state.counters["resident_MB"] = after;
    state.counters["added_MB"] = after - before;
    state.counters["target_MB"] = 100;
}
BENCHMARK(BM_IdleMemoryWithNewDocument)->Iterations(1);

}  // namespace
