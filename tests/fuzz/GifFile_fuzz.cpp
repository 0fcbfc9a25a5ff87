// Feeds arbitrary bytes to the GIF reader and composes what it finds the way the GIF import
// does: at the screen pixels a 37 x 19 sign samples, frame after frame, the cut-short and
// damaged ones included. Every image's rows are also decoded on their own, and must stay
// inside the image.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/common/GifFile.h"
#include "core/import/GifCompose.h"

namespace {

// Screen position of each of `cells` cells, spread evenly over `size` pixels.
std::vector<int> sampled(int size, int cells) {
    std::vector<int> map(static_cast<size_t>(cells));
    for (int i = 0; i < cells; ++i) map[static_cast<size_t>(i)] = static_cast<int>(int64_t{i} * size / cells);
    return map;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kColumns = 37, kRows = 19;
    const glow::GifFile gif = glow::readGifFile(std::span(data, size), 64);
    for (const glow::GifImage& image : gif.images) {
        if (image.data.data() < data || image.data.data() + image.data.size() > data + size) __builtin_trap();
        glow::decodeGifRows(image, [&](int k, std::span<const uint8_t> indexes) {
            if (k < 0 || k >= image.height || indexes.size() > static_cast<size_t>(image.width))
                __builtin_trap();
        });
    }
    const glow::GifScreen screen = glow::gifScreenOf(gif);
    if (gif.images.empty() || screen.width <= 0 || screen.height <= 0) return 0;
    glow::GifComposer composer(gif, sampled(screen.width, kColumns), sampled(screen.height, kRows));
    glow::Picture cells;
    for (int k = 0; k < static_cast<int>(gif.images.size()); ++k) {
        const bool whole = composer.compose(k, cells);
        if (cells.width != kColumns || cells.height != kRows) __builtin_trap();
        if (!whole) break;
    }
    return 0;
}
