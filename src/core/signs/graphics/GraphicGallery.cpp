/*
 * Finds the built-in graphics and reads animation and stock-picture headers. view pairs each
 * gallery with a boundary list and a word table: the three 16-row galleries share
 * GraphicLibraryIndex from their own starts. galleryItem checks k against galleryItemCount, then
 * cuts item k out of the words between two neighbouring boundaries; readGraphicRecord decodes such
 * a span.
 */
#include "core/signs/graphics/GraphicGallery.h"

#include "core/signs/graphics/GraphicTables.h"

namespace glow {

namespace {

struct GalleryView {
    std::span<const std::uint16_t> index;  // count + 1 boundaries
    std::span<const std::uint16_t> words;
};

// Each subspan holds one boundary more than galleryItemCount gives, so item k always has its end
// at index[k + 1].
GalleryView view(Gallery gallery) {
    const std::span<const std::uint16_t> library(GraphicLibraryIndex);
    switch (gallery) {
        case Gallery::Symbols:
            return {library.subspan(kSymbolIndexStart, 209), GraphicSymbolWords};
        case Gallery::ColourAnimations:
            return {library.subspan(kColourAnimationIndexStart, 103), GraphicColourWords};
        case Gallery::MonoAnimations:
            return {library.subspan(kMonoAnimationIndexStart, 100), GraphicMonoWords};
        case Gallery::Colour32:
            return {GalleryColourIndex, GalleryColourWords};
        case Gallery::Mono32:
            return {GalleryMonoIndex, GalleryMonoWords};
    }
    return {};
}

}  // namespace

int galleryItemCount(Gallery gallery) {
    switch (gallery) {
        case Gallery::Symbols:
            return 208;
        case Gallery::ColourAnimations:
            return 102;
        case Gallery::MonoAnimations:
            return 99;
        case Gallery::Colour32:
            return 38;
        case Gallery::Mono32:
            return 70;
    }
    return 0;
}

std::span<const std::uint16_t> galleryItem(Gallery gallery, int k) {
    if (k < 0 || k >= galleryItemCount(gallery)) return {};
    const GalleryView v = view(gallery);
    const std::size_t begin = v.index[k];
    const std::size_t end = v.index[k + 1];
    // A boundary pair that runs backwards or past the word table yields no item instead of a bad
    // span.
    if (begin > end || end > v.words.size()) return {};
    return v.words.subspan(begin, end - begin);
}

std::optional<GraphicRecord> readGraphicRecord(std::span<const std::uint16_t> words) {
    if (words.size() < 2) return std::nullopt;
    GraphicRecord r;
    // Example: low byte 0x30 reversed is 0x0C, 12, halved to a width of 6.
    r.width = reverseBits(static_cast<std::uint8_t>(words[0] & 0xFF)) >> 1;
    r.frames = reverseBits(static_cast<std::uint8_t>(words[1] & 0xFF));
    r.planes = (words[1] >> 8) == kTwoPlaneMarker ? 2 : 1;
    const std::size_t need = static_cast<std::size_t>(r.width) * r.frames * r.planes;
    // With width 6, 2 frames and two planes, 24 column words must follow the two header words.
    if (need == 0 || words.size() - 2 < need) return std::nullopt;
    r.frameWords = words.subspan(2, need);
    return r;
}

}  // namespace glow
