#pragma once
// Composes a GIF's frames the way the platform's GIF reader does (disposal, transparency, the
// first frame's background), but only at the screen pixels the sign's cells sample: a frame
// costs what its own data holds, whatever size the file declares for its screen.
#include <cstdint>
#include <vector>

#include "core/common/GifFile.h"
#include "core/common/Picture.h"

namespace glow {

// The width and height of the screen the frames are composed on: the declared screen, or the
// first image's extent where the screen declares no size.
struct GifScreen {
    int width = 0, height = 0;
};
GifScreen gifScreenOf(const GifFile& gif);

class GifComposer {
  public:
    // `columnOf[c]` and `rowOf[r]` are the screen column and row cell (c, r) shows (each
    // inside the screen, neither decreasing).
    GifComposer(const GifFile& gif, std::vector<int> columnOf, std::vector<int> rowOf);

    // Composes image k (0, 1, 2, ... in turn) and writes the cells (0x00BBGGRR; see-through
    // is black). False when the image's data is damaged or cut short; what it drew is kept.
    bool compose(int k, Picture& cells);
    // How long image k is shown, in milliseconds (valid once it was composed).
    int delayMs() const { return delayMs_; }

  private:
    struct Rect {
        int l = 0, t = 0, r = 0, b = 0;  // inclusive, clipped to the screen
    };
    uint32_t color(int index) const;
    void fill(const Rect& rect, uint32_t value);
    void disposePrevious();
    template <typename F>
    void forCellsIn(const Rect& rect, F&& f);

    const GifFile& gif_;
    GifScreen screen_;
    std::vector<int> columnOf_, rowOf_;
    // For each screen column and row, the first cell that shows it and one past the last.
    std::vector<int> firstColumn_, endColumn_, firstRow_, endRow_;
    std::vector<uint32_t> canvas_;           // 0xAARRGGBB per cell
    std::vector<uint32_t> saved_;            // the canvas before an image that is to be undone
    uint32_t corner_ = 0, savedCorner_ = 0;  // screen pixel (0, 0), sampled or not
    bool opaque_ = true;                     // the screen was made without see-through
    int transparent_ = -1;
    int disposal_ = 0;
    bool disposed_ = true;
    Rect previous_;
    const GifImage* image_ = nullptr;  // the image drawn last
    int delayMs_ = 100;
    int next_ = 0;
};

}  // namespace glow
