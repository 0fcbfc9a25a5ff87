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

TMainForm& mainWindow() {
    static std::unique_ptr<QApplication> app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "ui_thumbs_bench";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QApplication>(argc, argv);
    }();
    static std::unique_ptr<TMainForm> main = [] {
        auto m = ProjectMainBlock(16 << 20);
        NewDocumentRequest request;
        request.width = 384;
        request.height = 128;
        request.colorType = 5;
        const ColorTypePresets presets = createNewDocument(m->project(), request);
        m->DocumentReplaced(&presets);
        m->EnableEditing();
        for (int i = 0; i < 4; ++i) m->frames().SBInsertClick();
        Document& doc = m->document();
        uint8_t* base = doc.frameStore().data();
        for (uint64_t i = 20; i < doc.frameStore().usedLength(); ++i) base[i] = static_cast<uint8_t>(i * 13);
        m->setCurrentFrame(2);
        m->pauseFrameTimer();
        m->show();
        QApplication::processEvents();
        return m;
    }();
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
