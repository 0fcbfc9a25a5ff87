/*
 * Sizes bitmaps and converts whole pictures to and from them, pixel by pixel in screen rows,
 * swapping the red and blue bytes on the way.
 */
#include "core/transitions/Bitmap32.h"

namespace glow {

Bitmap32::Bitmap32(int width, int height, uint32_t fill) { resize(width, height, fill); }

void Bitmap32::resize(int width, int height, uint32_t fill) {
    // A non-positive size on either axis empties both, so a 0 × 5 request becomes 0 × 0.
    if (width <= 0 || height <= 0) width = height = 0;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

Bitmap32 bitmapFromPicture(const Picture& picture) {
    Bitmap32 b(picture.width, picture.height);
    for (int y = 0; y < b.height(); ++y) {
        uint32_t* out = b.row(y);
        for (int x = 0; x < b.width(); ++x) out[x] = pixelFromColor(picture.at(x, y));
    }
    return b;
}

Picture pictureFromBitmap(const Bitmap32& bitmap) {
    Picture p(bitmap.width(), bitmap.height());
    for (int y = 0; y < bitmap.height(); ++y) {
        const uint32_t* in = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x) p.at(x, y) = colorFromPixel(in[x]);
    }
    return p;
}

}  // namespace glow
