#pragma once
// The graphics pickers of the sign editors (`TGraphic`, `TGraphic32`) without their window:
// which items the four previews show, the selection and how the window of previews follows it,
// and the 10 ms preview tick that runs animations across their previews and cycles frames.
#include <array>
#include <cstdint>
#include <vector>

#include "core/common/Picture.h"
#include "core/signs/graphics/GraphicGallery.h"

namespace glow {

inline constexpr int kPickerPreviews = 4;
inline constexpr int kPickerPreviewColumns = 160;
inline constexpr int kPickerStartPosition = 79;

// One of the four previews: the item's words and where it runs.
struct PickerPreview {
    int16_t position = kPickerStartPosition;  // p: preview column of the item's word 0
    uint16_t frameOffset = 0;
    uint16_t width = 0;
    int frames = 0;
    bool twoPlanes = false;
    // Word 0 the frame header, then the frames: at most 1501 words.
    std::vector<uint16_t> buffer;
    std::array<uint16_t, kPickerPreviewColumns> a{};
    std::array<uint16_t, kPickerPreviewColumns> b{};

    uint16_t word(size_t k) const { return k < buffer.size() ? buffer[k] : 0; }
};

class GraphicPicker {
  public:
    // Set by the caller before the picker opens.
    int32_t GraphicCount = 0;
    int32_t GraphicStartIndex = 0;
    // The chosen item (from 0), -1 for none, and the item of the top preview.
    int32_t SelectedGraphic = -1;
    int32_t FirstVisibleGraphic = 0;
    std::array<PickerPreview, kPickerPreviews> previews;

    // FormShow: the gallery the items come from; in effect mode animations run across their
    // previews, otherwise they stand; the colour tick (Timer2) shows plane B too. Frame
    // offsets 0, positions 79, the count and the first visible item clamped to the gallery, the
    // visible items loaded. The caller then selects GraphicStartIndex.
    void open(Gallery gallery, bool effectMode, bool colourTick);
    Gallery gallery() const { return gallery_; }
    bool effectMode() const { return effectMode_; }
    bool colourTick() const { return colourTick_; }

    // The items FirstVisibleGraphic .. + 3 into the previews (positions kept); an item past
    // the count leaves its preview empty.
    void loadVisibleGraphics();
    // SelectGraphic: i clamped to -1 .. GraphicCount - 1 and made visible, moving the window of
    // previews as little as it can. False when nothing changed (not forced and already chosen).
    bool selectGraphic(int i, bool force);
    // ImageScrollChange: the position selected, planes cleared, frame offsets 0, the visible
    // items loaded again.
    void scrollChanged(int position);
    // One tick of the preview timer: planes cleared and drawn, positions and frames moved on.
    void tick();
    // Preview k as its 160 x 16 bitmap: preview column c at bitmap column 159 - c.
    Picture previewPicture(int k) const;
    // The item a preview shows, or -1.
    int itemOf(int k) const;

  private:
    Gallery gallery_ = Gallery::Symbols;
    bool effectMode_ = true;
    bool colourTick_ = false;
};

}  // namespace glow
