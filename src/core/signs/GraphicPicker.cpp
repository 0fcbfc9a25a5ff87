/*
 * Drives the four picker previews. open clamps the caller's count and window to the gallery and
 * loads the visible items, selectGraphic and scrollChanged move the window, and each tick redraws
 * planes a and b from the loaded words and advances positions and frames. previewPicture turns the
 * planes into a mirrored bitmap. loadItem gives every item one layout: buffer word 0 is the frame
 * header, then come frames of width words per plane, so tick treats symbols and animations alike.
 */
#include "core/signs/GraphicPicker.h"

#include <algorithm>

#include "core/common/Color.h"

namespace glow {

namespace {

constexpr size_t kBufferWords = kGraphicRecordWordLimit;
constexpr Color kLitRed = 0x0000FF;
constexpr Color kUnlitGrey = 0xBFBFBF;
constexpr Color kBothPlanes = 0x00CDFF;  // (255, 205, 0)
constexpr Color kPlaneBGreen = 0x00FF00;

bool isAnimationGallery(Gallery g) { return g != Gallery::Symbols; }
bool isMonoGallery(Gallery g) { return g == Gallery::MonoAnimations || g == Gallery::Mono32; }

void loadItem(PickerPreview& v, Gallery gallery, int item) {
    // Clearing first means that when galleryItem returns no words, the preview is left with width
    // 0, no frames and nothing to draw.
    v.buffer.clear();
    v.width = 0;
    v.frames = 0;
    v.twoPlanes = false;
    const auto words = galleryItem(gallery, item);
    if (words.empty()) return;
    if (!isAnimationGallery(gallery)) {
        // A symbol is one frame of one plane: its words are its columns.
        const size_t n = std::min(words.size(), kBufferWords - 1);
        // A header word of 1 (one frame) goes in front, and the columns are capped so that header
        // plus columns fit the buffer limit.
        v.buffer.push_back(1);
        v.buffer.insert(v.buffer.end(), words.begin(), words.begin() + static_cast<std::ptrdiff_t>(n));
        v.width = static_cast<uint16_t>(n);
        v.frames = 1;
        return;
    }
    if (words.size() < 2) return;
    // Word 0 gives the width; from word 1 on (the frame header) the record is the buffer.
    const size_t n = std::min(words.size() - 1, kBufferWords);
    v.buffer.assign(words.begin() + 1, words.begin() + 1 + static_cast<std::ptrdiff_t>(n));
    // The width is the bit-reversed low byte of word 0 shifted right by one. The frame count is
    // the bit-reversed low byte of the header.
    v.width = static_cast<uint16_t>(reverseBits(static_cast<uint8_t>(words[0] & 0xFF)) >> 1);
    const uint16_t header = v.buffer[0];
    v.frames = reverseBits(static_cast<uint8_t>(header & 0xFF));
    // Mono galleries replace the header with the decoded frame count. The other animation
    // galleries keep it and use two planes when its high byte equals kTwoPlaneMarker.
    if (isMonoGallery(gallery))
        v.buffer[0] = static_cast<uint16_t>(v.frames);
    else
        v.twoPlanes = (header >> 8) == kTwoPlaneMarker;
}

}  // namespace

void GraphicPicker::open(Gallery gallery, bool effectMode, bool colourTick) {
    gallery_ = gallery;
    effectMode_ = effectMode;
    colourTick_ = colourTick;
    // The previews never read past the gallery, whatever the caller offers or the last
    // opening left.
    GraphicCount = std::clamp(GraphicCount, 0, galleryItemCount(gallery));
    // Example: with 10 items the first visible item stays within 0..6. With 3 items the window is
    // pinned at 0.
    FirstVisibleGraphic = std::clamp(FirstVisibleGraphic, 0, std::max(GraphicCount - kPickerPreviews, 0));
    for (PickerPreview& v : previews) {
        v.frameOffset = 0;
        v.position = kPickerStartPosition;
        v.a.fill(0);
        v.b.fill(0);
    }
    loadVisibleGraphics();
}

int GraphicPicker::itemOf(int k) const {
    const int item = FirstVisibleGraphic + k;
    return item >= 0 && item < GraphicCount ? item : -1;
}

void GraphicPicker::loadVisibleGraphics() {
    for (int k = 0; k < kPickerPreviews; ++k) {
        loadItem(previews[static_cast<size_t>(k)], gallery_, itemOf(k));
    }
}

bool GraphicPicker::selectGraphic(int i, bool force) {
    if (!force && i == SelectedGraphic) return false;
    i = std::min(GraphicCount - 1, std::max(i, -1));
    if (GraphicCount > 0) {
        FirstVisibleGraphic = std::max(FirstVisibleGraphic, 0);
        // Example with 10 items and the window at 0: selecting 7 moves it to 4 so items 4..7 show,
        // and then selecting 2 moves it back to 2. Selecting -1 moves the window to 0.
        if (FirstVisibleGraphic < i - (kPickerPreviews - 1)) FirstVisibleGraphic = i - (kPickerPreviews - 1);
        if (i < FirstVisibleGraphic) FirstVisibleGraphic = std::max(i, 0);
    }
    SelectedGraphic = i;
    return true;
}

void GraphicPicker::scrollChanged(int position) {
    selectGraphic(position, false);
    for (PickerPreview& v : previews) {
        v.a.fill(0);
        v.b.fill(0);
        v.frameOffset = 0;
    }
    loadVisibleGraphics();
}

void GraphicPicker::tick() {
    for (PickerPreview& v : previews) {
        v.a.fill(0);
        v.b.fill(0);
    }
    for (PickerPreview& v : previews) {
        const int w = v.width;
        for (int i = 0; i < w; ++i) {
            const int c = v.position + i;
            // Column 0 is never written.
            if (c <= 0 || c >= kPickerPreviewColumns) continue;
            const auto at = static_cast<size_t>(c);
            // The + 1 skips buffer word 0, the header. Plane B of a two-plane item starts w words
            // later in the same frame, and a one-plane item copies plane A into plane B.
            v.a[at] = v.word(static_cast<size_t>(v.frameOffset) + i + 1);
            if (colourTick_)
                v.b[at] = v.twoPlanes ? v.word(static_cast<size_t>(v.frameOffset) + w + i + 1) : v.a[at];
        }
        if (effectMode_) {
            v.position = static_cast<int16_t>(v.position - 2);
            // In effect mode the item moves two columns left per tick. Once it is more than its
            // width past column 0 it restarts at 159: a 20-column item restarts when its position
            // reaches -22.
            if (w < -v.position) v.position = kPickerPreviewColumns - 1;
        }
        const int frameWords = w * (v.twoPlanes ? 2 : 1);
        const int next = v.frameOffset + frameWords;
        // Example: w = 20 with two planes and 3 frames steps through offsets 0, 40, 80 and then
        // back to 0 at 120. An item with 0 frames always stays at 0.
        v.frameOffset = static_cast<uint16_t>(next >= frameWords * v.frames ? 0 : next);
    }
}

Picture GraphicPicker::previewPicture(int k) const {
    Picture pic(kPickerPreviewColumns, 16, 0);
    if (k < 0 || k >= kPickerPreviews) return pic;
    const PickerPreview& v = previews[static_cast<size_t>(k)];
    for (int c = 0; c < kPickerPreviewColumns; ++c)
        for (int r = 0; r < 16; ++r) {
            const bool a = (v.a[static_cast<size_t>(c)] >> r) & 1u;
            const bool b = (v.b[static_cast<size_t>(c)] >> r) & 1u;
            Color colour;
            if (!colourTick_)
                colour = a ? kLitRed : kUnlitGrey;
            else
                colour = a && b ? kBothPlanes : a ? kLitRed : b ? kPlaneBGreen : 0;
            // Columns are mirrored: preview column 0 is drawn at bitmap column 159.
            pic.at(kPickerPreviewColumns - 1 - c, r) = colour;
        }
    return pic;
}

}  // namespace glow
