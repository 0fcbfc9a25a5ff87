/*
 * Composes GIF images in order onto a canvas holding one value per sign cell, following each
 * image's disposal and transparency. The constructor inverts the cell-to-screen maps so that a
 * screen rectangle becomes a block of cells. compose then disposes the image before, draws the new
 * one row by row at the cells that sample each row, and writes the picture. Disposal, the
 * transparent index, the saved canvas and the corner pixel carry over between calls, so images
 * must be composed 0, 1, 2, ... in turn.
 */
#include "core/import/GifCompose.h"

#include <algorithm>

namespace glow {

namespace {
// The top byte is alpha: a value with 0 there is see-through, and one with kOpaque there is drawn.
constexpr uint32_t kClear = 0x00FFFFFF;  // see-through, as the reader writes it
constexpr uint32_t kOpaque = 0xFF000000;

// For each of `size` screen positions, the range of cells whose map points at it.
void invert(const std::vector<int>& map, int size, std::vector<int>& first, std::vector<int>& end) {
    // One forward pass is enough because map does not decrease, and a position that no cell
    // samples gets first == end. Example: map {0, 0, 2} with size 3 gives position 0 cells 0..1,
    // position 1 none (2, 2), and position 2 cell 2.
    first.assign(static_cast<size_t>(size), 0);
    end.assign(static_cast<size_t>(size), 0);
    int cell = 0;
    for (int s = 0; s < size; ++s) {
        while (cell < static_cast<int>(map.size()) && map[static_cast<size_t>(cell)] < s) ++cell;
        first[static_cast<size_t>(s)] = cell;
        int last = cell;
        while (last < static_cast<int>(map.size()) && map[static_cast<size_t>(last)] == s) ++last;
        end[static_cast<size_t>(s)] = last;
    }
}
}  // namespace

GifScreen gifScreenOf(const GifFile& gif) {
    GifScreen s{gif.screenWidth, gif.screenHeight};
    if (!gif.images.empty()) {
        const GifImage& first = gif.images.front();
        if (s.width <= 0) s.width = first.left + first.width;
        if (s.height <= 0) s.height = first.top + first.height;
    }
    return s;
}

GifComposer::GifComposer(const GifFile& gif, std::vector<int> columnOf, std::vector<int> rowOf)
    : gif_(gif), screen_(gifScreenOf(gif)), columnOf_(std::move(columnOf)), rowOf_(std::move(rowOf)) {
    invert(columnOf_, screen_.width, firstColumn_, endColumn_);
    invert(rowOf_, screen_.height, firstRow_, endRow_);
    canvas_.assign(columnOf_.size() * rowOf_.size(), 0);
}

uint32_t GifComposer::color(int index) const {
    const bool local = image_ && image_->localTableSize > 0;
    const int count = local ? image_->localTableSize : gif_.globalTableSize;
    // Indexes above the declared size, or past the colours read, are see-through. If no colours
    // were read, an index within the declared size gives 0.
    if (index > count) return kClear;
    const std::vector<uint32_t>& map = local ? image_->localColors : gif_.globalColors;
    uint32_t c = 0;
    if (index < static_cast<int>(map.size()))
        c = kOpaque | map[static_cast<size_t>(index)];
    else if (!map.empty())
        c = kClear;  // one past the table reads as see-through
    return index == transparent_ ? c & kClear : c;
}

template <typename F>
void GifComposer::forCellsIn(const Rect& rect, F&& f) {
    // Coordinates are inclusive screen coordinates, and r < l or b < t (an image of width or
    // height 0) touches no cells.
    if (rect.r < rect.l || rect.b < rect.t) return;
    const int c0 = firstColumn_[static_cast<size_t>(rect.l)], c1 = endColumn_[static_cast<size_t>(rect.r)];
    const int r0 = firstRow_[static_cast<size_t>(rect.t)], r1 = endRow_[static_cast<size_t>(rect.b)];
    const size_t w = columnOf_.size();
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) f(static_cast<size_t>(r) * w + static_cast<size_t>(c));
}

void GifComposer::fill(const Rect& rect, uint32_t value) {
    forCellsIn(rect, [&](size_t i) { canvas_[i] = value; });
    // corner_ follows screen pixel (0, 0) even when no cell samples it, because disposal 2 can
    // fall back to it.
    if (rect.l == 0 && rect.t == 0 && rect.r >= 0 && rect.b >= 0) corner_ = value;
}

void GifComposer::disposePrevious() {
    // compose can call this twice for one image, and the flag makes the second call do nothing.
    if (disposed_) return;
    // Disposal 2 clears the last image's area to see-through when there is a transparent index,
    // else to the background colour, else to the corner pixel. Disposal 3 puts back the saved
    // cells.
    if (disposal_ == 2) {
        if (transparent_ >= 0)
            fill(previous_, kClear);
        else if (gif_.background >= 0)
            fill(previous_, color(gif_.background));
        else
            fill(previous_, corner_);
    } else if (disposal_ == 3) {
        forCellsIn(previous_, [&](size_t i) { canvas_[i] = saved_[i]; });
        if (previous_.l == 0 && previous_.t == 0) corner_ = savedCorner_;
    }
    disposal_ = 0;
    disposed_ = true;
}

bool GifComposer::compose(int k, Picture& cells) {
    // Each image draws over what the earlier ones left, so a skipped, repeated or out-of-range k
    // returns false and changes nothing.
    if (k != next_ || k < 0 || k >= static_cast<int>(gif_.images.size())) return false;
    ++next_;
    const GifImage& image = gif_.images[static_cast<size_t>(k)];
    const int sw = screen_.width, sh = screen_.height;
    if (image.delayCs >= 0) {  // a control extension came before this image
        // The image before is first disposed with its own disposal. Without an extension, the
        // transparent index carries over and the disposal stays 0.
        disposePrevious();
        disposal_ = image.disposal <= 3 ? image.disposal : 0;
        transparent_ = image.transparent;
        // A delayCs of 0 or 1 counts as 10, so 0 gives 100 ms and 7 gives 70 ms.
        delayMs_ = (image.delayCs < 2 ? 10 : image.delayCs) * 10;
    }
    if (k == 0) opaque_ = transparent_ < 0;
    disposePrevious();
    disposed_ = false;
    image_ = &image;
    // The area is clipped to the screen: with sw 10, left 8 and width 5, right is min(13, 10) - 1
    // = 9, so previous_ spans columns 8..9.
    const int right = std::max(0, std::min(image.left + image.width, sw) - 1);
    const int bottom = std::max(0, std::min(image.top + image.height, sh) - 1);
    previous_ = {std::min(sw - 1, image.left), std::min(sh - 1, image.top), std::min(sw - 1, right),
                 std::min(sh - 1, bottom)};
    if (k == 0 && (image.left || image.top || image.width < sw || image.height < sh)) {
        const Rect all{0, 0, sw - 1, sh - 1};
        if (transparent_ >= 0)
            fill(all, color(transparent_));
        else if (gif_.background >= 0)
            fill(all, color(gif_.background));
    }
    // The canvas is saved before drawing so that disposal 3 can put it back when the next image
    // comes.
    if (disposal_ == 3) {
        saved_ = canvas_;
        savedCorner_ = corner_;
    }
    // The rows as the data holds them, each written at the cells that show its screen row.
    const size_t w = columnOf_.size();
    const int c0 = image.left < sw ? firstColumn_[static_cast<size_t>(image.left)] : static_cast<int>(w);
    const int lastX = std::min(image.left + image.width, sw) - 1;
    const int c1 = lastX >= image.left ? endColumn_[static_cast<size_t>(lastX)] : c0;
    const bool keepAll = k == 0;  // the first image writes its see-through pixels too
    const bool ok = decodeGifRows(image, [&](int n, std::span<const uint8_t> indexes) {
        const int y = image.top + gifRowOf(n, image.height, image.interlaced);
        if (y >= sh) return;
        const int count = static_cast<int>(indexes.size());
        if (y == 0 && image.left == 0 && count > 0 && (keepAll || indexes[0] != transparent_))
            corner_ = color(indexes[0]);
        for (int r = firstRow_[static_cast<size_t>(y)]; r < endRow_[static_cast<size_t>(y)]; ++r) {
            uint32_t* line = &canvas_[static_cast<size_t>(r) * w];
            for (int c = c0; c < c1; ++c) {
                const int i = columnOf_[static_cast<size_t>(c)] - image.left;
                // A row cut short stops here, and cells further right keep the canvas's value.
                if (i >= count) break;
                const uint8_t index = indexes[static_cast<size_t>(i)];
                if (keepAll || index != transparent_) line[c] = color(index);
            }
        }
    });
    cells = Picture(static_cast<int>(w), static_cast<int>(rowOf_.size()));
    for (size_t i = 0; i < canvas_.size(); ++i) {
        const uint32_t v = canvas_[i];
        // See-through pixels only show as black on a screen made with see-through.
        const bool clear = !opaque_ && (v >> 24) == 0;
        // If the first image had no transparent index, alpha is ignored and every cell keeps its
        // colour bits.
        const uint32_t rgb = clear ? 0 : v & 0xFFFFFF;
        // 0xAARRGGBB becomes 0x00BBGGRR, so 0x112233 becomes 0x332211.
        cells.pixels[i] = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    }
    return ok;
}

}  // namespace glow
