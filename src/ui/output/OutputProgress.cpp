/*
 * Forwards output progress to the main window (status text to panel 0, percentages to its progress
 * display), turns the event loop on each pump, and exposes the output store's image as a byte
 * span.
 */
#include "ui/output/OutputProgress.h"

#include <QCoreApplication>
#include <algorithm>

#include "ui/common/MainWindow.h"

namespace glow {

void MainFormProgress::status(const std::string& text) {
    main_.setStatusText(0, QString::fromStdString(text));
}

void MainFormProgress::progress(int percent) { main_.showProgress(percent); }

void MainFormProgress::pump() { QCoreApplication::processEvents(); }

std::span<const uint8_t> outputImage(const Document& doc) {
    const ByteStore& store = doc.outputStore();
    // The header's used length is clamped to the store's capacity, so the span never reaches past
    // the store's data.
    const uint64_t length = std::min<uint64_t>(store.usedLength(), store.capacity());
    return {store.data(), static_cast<size_t>(length)};
}

}  // namespace glow
