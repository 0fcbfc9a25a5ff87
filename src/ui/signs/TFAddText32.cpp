/*
 * Builds the image-mode text dialog and keeps the sign size, each side at least 1, for its
 * preview.
 */
#include "ui/signs/TFAddText32.h"

#include <algorithm>

namespace glow {

TFAddText32::TFAddText32(MainWindow& main) : TextStampForm(main, QStringLiteral("FAddText32")) {
    FormCreate();
}

void TFAddText32::setSignSize(int width, int height) {
    size_ = QSize(std::max(width, 1), std::max(height, 1));
}

}  // namespace glow
