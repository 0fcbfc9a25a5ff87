// Save and open of a document that fills the frame store, each beside its physical baseline
// measured in the same run: the same bytes substituted through a table and written to (or
// read from) a file raw, in the same chunk size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/app/Project.h"
#include "core/document/ByteSubstitution.h"
#include "core/document/ProjectFile.h"
#include "core/document/ProjectFileIo.h"

namespace {

namespace fs = std::filesystem;
constexpr size_t kChunk = 64 * 1024;

fs::path benchFolder() {
    fs::path d = fs::temp_directory_path() / ("glowedit-bench-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
}

// 384 x 128 RGB levels, as many frames as the store holds.
glow::Project& fullProject() {
    static std::unique_ptr<glow::Project> p = [] {
        auto project = std::make_unique<glow::Project>();
        glow::Document& doc = project->document;
        doc.createBlank({384, 128, 5});
        uint64_t frames = 1;
        while (doc.canHold(frames + 1)) ++frames;
        doc.setFrameCount(static_cast<uint32_t>(frames));
        uint8_t* s = doc.frameStore().data();
        const uint32_t used = doc.frameStore().usedLength();
        for (uint32_t i = 20; i < used; ++i) s[i] = static_cast<uint8_t>(i * 131 + (i >> 9));
        project->wiring.resetForSize(384, 128);
        return project;
    }();
    return *p;
}

uint64_t fileBytes() { return glow::projectFileSize(fullProject().document); }

// The flush to disk costs the same with or without the codec, so neither side pays it here.
struct NoDiskSync : glow::DiskSync {
    glow::Status syncFile(const fs::path&) override { return {}; }
    glow::Status syncFolder(const fs::path&) override { return {}; }
};

glow::DiskSync& noSync() {
    static NoDiskSync sync;
    return sync;
}

void BM_SaveBaseline(benchmark::State& state) {
    // The same number of bytes as the project file: the frames, then zeros for the rest.
    const glow::Project& p = fullProject();
    const uint64_t total = fileBytes();
    std::vector<uint8_t> source(total);
    std::copy_n(p.document.frameStore().data(), p.document.frameStore().usedLength(), source.begin());
    std::vector<uint8_t> buffer(kChunk);
    const fs::path path = benchFolder() / "raw.bin";
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        for (uint64_t done = 0; done < total; done += kChunk) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(kChunk, total - done));
            for (size_t i = 0; i < n; ++i) buffer[i] = glow::lvx::kSubstitute[source[done + i]];
            std::fwrite(buffer.data(), 1, n, f);
        }
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}

void BM_SaveProjectFile(benchmark::State& state) {
    const glow::Project& p = fullProject();
    const fs::path path = benchFolder() / "full.lvx";
    for (auto _ : state) {
        glow::Status s = glow::saveProjectFile(p.document, p.wiring, path, noSync());
        if (!s) state.SkipWithError(s.error().message.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fileBytes()));
}

void BM_OpenBaseline(benchmark::State& state) {
    const fs::path path = benchFolder() / "full.lvx";
    if (!fs::exists(path))
        glow::saveProjectFile(fullProject().document, fullProject().wiring, path, noSync());
    const uint64_t total = fs::file_size(path);
    std::vector<uint8_t> buffer(total);
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        for (uint64_t done = 0; done < total; done += 16 * kChunk) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(16 * kChunk, total - done));
            std::fread(buffer.data() + done, 1, n, f);
            glow::lvx::restore(buffer.data() + done, n);
        }
        std::fclose(f);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}

void BM_OpenProjectFile(benchmark::State& state) {
    const fs::path path = benchFolder() / "full.lvx";
    if (!fs::exists(path))
        glow::saveProjectFile(fullProject().document, fullProject().wiring, path, noSync());
    // Both stores touched once, as the baseline's buffer is: the figure is the steady state.
    static glow::Project target;
    for (int warm = 0; warm < 2; ++warm) glow::openProjectFile(path, target.document, target.wiring);
    for (auto _ : state) {
        glow::Status s = glow::openProjectFile(path, target.document, target.wiring);
        if (!s) state.SkipWithError(s.error().message.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
}

BENCHMARK(BM_SaveBaseline)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_SaveProjectFile)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_OpenBaseline)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenProjectFile)->Unit(benchmark::kMillisecond)->Iterations(10);

struct Cleanup {
    ~Cleanup() {
        std::error_code ec;
        fs::remove_all(fs::temp_directory_path() / ("glowedit-bench-" + std::to_string(::getpid())), ec);
    }
} cleanup;

}  // namespace
