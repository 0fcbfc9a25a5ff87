// Repainting the visible part of the wiring grid at the largest zoom, with a 384 x 128 sign
// wired over twelve outputs, beside filling the same area. The repaint must fit in one 60 Hz
// frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "core/wiring/WiringModel.h"
#include "ui/app/TMainForm.h"
#include "ui/output/TFWiring.h"
#include "ui/output/WiringCanvas.h"

namespace {

constexpr int kW = 384;
constexpr int kH = 128;
const QRect kVisible(8000, 2000, 1000, 680);  // a window's worth in the middle of the sign

QApplication& app() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
    return a;
}

struct Scene {
    std::unique_ptr<glow::TMainForm> main;
    glow::TFWiring* form = nullptr;
    Scene() {
        app();
        main = glow::ProjectMainBlock(16 << 20);
        glow::WiringModel& m = main->wiring();
        m.resetForSize(kW, kH);
        m.setMainboard(10);
        for (int k = 0; k < 12; ++k) m.wireRect({0, 0}, {kW, kH}, 5, k, kW, kH);
        form = main->forms().FWiring;
        form->setSignSize(kW, kH);
        form->WiringCell = glow::TFWiring::kMaxCell;
        form->RedrawWiring();
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_RepaintVisibleAtZoom42(benchmark::State& state) {
    Scene& s = scene();
    QImage target(kVisible.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        s.form->Image->render(&target, QPoint(), QRegion(kVisible));
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_RepaintVisibleAtZoom42)->Unit(benchmark::kMillisecond);

// Baseline: one fill of the same area through the same painter path.
void BM_FillVisibleArea(benchmark::State& state) {
    scene();
    QImage target(kVisible.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&target);
        p.fillRect(QRect(QPoint(), kVisible.size()), Qt::black);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_FillVisibleArea)->Unit(benchmark::kMillisecond);

}  // namespace
