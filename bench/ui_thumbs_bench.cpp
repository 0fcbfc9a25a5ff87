// One tick of the thumbnail strip on the largest matrix sign (384 x 128 RGB): the three
// boxes painted from their buffers, and the reload that follows a frame change. Must stay
// well under a tenth of the 50 ms timer period; beside it, a memcpy of the same pixels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstring>
#include <memory>
#include <vector>

#include "core/app/NewDocument.h"
#include "ui/app/TMainForm.h"
#include "ui/document/FramesArea.h"

namespace {

using namespace glow;

// The window lives until main ends it, before the application: Qt's own globals are gone by
// the time function-local statics are destroyed.
std::unique_ptr<TMainForm>& mainSlot() {
    static std::unique_ptr<TMainForm> main;
    return main;
}

TMainForm& mainWindow() {
    std::unique_ptr<TMainForm>& main = mainSlot();
    if (main) return *main;
    main = ProjectMainBlock(16 << 20);
    NewDocumentRequest request;
    request.width = 384;
    request.height = 128;
    request.colorType = 5;
    const ColorTypePresets presets = createNewDocument(main->project(), request);
    main->DocumentReplaced(&presets);
    main->EnableEditing();
    for (int i = 0; i < 4; ++i) main->frames().SBInsertClick();
    Document& doc = main->document();
    uint8_t* base = doc.frameStore().data();
    for (uint64_t i = 20; i < doc.frameStore().usedLength(); ++i) base[i] = static_cast<uint8_t>(i * 13);
    main->setCurrentFrame(2);
    main->pauseFrameTimer();
    main->show();
    QApplication::processEvents();
    return *main;
}

void BM_DrawThumbs_384x128(benchmark::State& state) {
    TMainForm& main = mainWindow();
    for (auto _ : state) main.frames().DrawThumbs();
}
BENCHMARK(BM_DrawThumbs_384x128)->Unit(benchmark::kMicrosecond);

void BM_ReloadThumbs_384x128(benchmark::State& state) {
    TMainForm& main = mainWindow();
    for (auto _ : state) {
        main.frames().ClearThumbs();
        main.LoadThumbs();
    }
}
BENCHMARK(BM_ReloadThumbs_384x128)->Unit(benchmark::kMicrosecond);

void BM_Baseline_MemcpyThreeThumbs(benchmark::State& state) {
    std::vector<uint32_t> from(3 * 384 * 128, 0x123456), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Baseline_MemcpyThreeThumbs)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mainSlot().reset();
    return 0;
}
