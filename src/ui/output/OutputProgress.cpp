#include "ui/output/OutputProgress.h"

#include <QCoreApplication>
#include <algorithm>

#include "ui/app/TMainForm.h"

namespace glow {

void MainFormProgress::status(const std::string& text) {
    main_.setStatusText(0, QString::fromStdString(text));
}

void MainFormProgress::progress(int percent) { main_.Gauge->setValue(percent); }

void MainFormProgress::pump() { QCoreApplication::processEvents(); }

std::span<const uint8_t> outputImage(TMainForm& main) {
    const ByteStore& store = main.document().outputStore();
    const uint64_t length = std::min<uint64_t>(store.usedLength(), store.capacity());
    return {store.data(), static_cast<size_t>(length)};
}

}  // namespace glow
