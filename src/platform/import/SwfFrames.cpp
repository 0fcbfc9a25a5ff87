/*
 * Renders a movie frame through the player at scale times the cell size, then samples one pixel
 * per cell, taking the top-left pixel of each scale x scale block.
 */
#include "platform/import/SwfFrames.h"

namespace glow {

void sampleCells(const QImage& snapshot, int scale, int width, int height, Picture& out) {
    const QImage img = snapshot.convertToFormat(QImage::Format_RGB32);
    out = Picture(width, height);
    for (int y = 0; y < height; ++y) {
        const int sy = y * scale;
        // A snapshot smaller than expected leaves the remaining cells as Picture's constructor
        // made them.
        if (sy >= img.height()) break;
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(sy));
        for (int x = 0; x < width; ++x) {
            const int sx = x * scale;
            if (sx >= img.width()) break;
            const QRgb c = row[sx];
            out.at(x, y) = makeColor(static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)),
                                     static_cast<uint8_t>(qBlue(c)));
        }
    }
}

Status SwfFrames::frame(int k, int width, int height, Picture& out) {
    if (k < 0 || k >= frameCount()) return makeError(ErrorCode::InvalidInput, "No such movie frame.");
    // The player is moved to frame k before each snapshot, so its position changes with every
    // call.
    player_.gotoFrame(k);
    sampleCells(player_.snapshot(QSize(width * scale_, height * scale_)), scale_, width, height, out);
    return {};
}

}  // namespace glow
