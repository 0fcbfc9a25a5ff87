#pragma once
// The emulated sign as LEDs: the picture a player shows, how it is drawn into the player's
// bitmap (DrawSignDisplay) and how it becomes a frame of the document (RecordSignFrame).
//
// Both players keep a picture as two bit planes. The 16 player's shown planes hold one 16-bit
// word per column, bit 0 the top row, column 0 the rightmost LED; the 32 player's display
// planes hold one byte per band of 8 rows and column, columns from the left. A SignDisplay
// reads either the same way: LED (x, y) with x from the sign's left edge.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/common/Result.h"
#include "core/document/Document.h"
#include "core/signs/SignMessage.h"
#include "core/signs/SignPlanes.h"
#include "core/signs/SignPlayer.h"

namespace glow {

class SignDisplay {
  public:
    // The 16 player's `ShownPlanes`: `displayWidth` words per plane, 16 rows.
    static SignDisplay words16(const uint16_t* a, const uint16_t* b, int displayWidth);
    // The 32 player's `DisplayPlanes` A and B: bit r of band k is row 8k + r.
    static SignDisplay bands(const BandPlane& a, const BandPlane& b);

    SignFamily family() const { return family_; }
    int width() const { return width_; }
    int height() const { return family_ == SignFamily::Rows16 ? 16 : 8 * bandCount_; }
    int bandCount() const { return bandCount_; }

    // Rows 8 band .. 8 band + 7 of column x (from the left) in plane A or B, bit r = row
    // 8 band + r; 0 outside the picture.
    uint8_t bandA(int band, int x) const { return bandOf(a16_, a32_, strideA_, band, x); }
    uint8_t bandB(int band, int x) const { return bandOf(b16_, b32_, strideB_, band, x); }
    // The planes of LED (x, y): bit 0 plane A, bit 1 plane B.
    unsigned led(int x, int y) const {
        if (y < 0) return 0;
        const int bit = y & 7;
        return ((bandA(y >> 3, x) >> bit) & 1u) | (((bandB(y >> 3, x) >> bit) & 1u) << 1);
    }

    // Band `band` of planes A and B for columns 0..width() - 1 (from the left) into `a` and `b`,
    // width() bytes each; dark outside the picture.
    void bandRows(int band, uint8_t* __restrict a, uint8_t* __restrict b) const;
    // Bands 0..bands - 1 as bandRows gives them, band k at a + k x stride and b + k x stride
    // (stride at least width()).
    void allBandRows(int bands, uint8_t* a, uint8_t* b, size_t stride) const;

    // The planes as the player holds them: the 16 player's words (column 0 the rightmost LED),
    // or null; the 32 player's band `band` from the left edge, width() bytes, or null.
    const uint16_t* wordsA() const { return a16_; }
    const uint16_t* wordsB() const { return b16_; }
    const uint8_t* bandRowA(int band) const { return rowOf(a32_, strideA_, band); }
    const uint8_t* bandRowB(int band) const { return rowOf(b32_, strideB_, band); }

    // DisplayBitmap: 16, 2 x 2 pixels per LED (2 x width by 32); 32, one pixel per LED.
    int bitmapWidth() const { return family_ == SignFamily::Rows16 ? 2 * width_ : width_; }
    int bitmapHeight() const { return family_ == SignFamily::Rows16 ? 32 : height(); }

  private:
    uint8_t bandOf(const uint16_t* p16, const uint8_t* p32, int stride, int band, int x) const {
        if (x < 0 || x >= width_ || band < 0 || band >= bandCount_) return 0;
        if (family_ == SignFamily::Rows16) return static_cast<uint8_t>(p16[width_ - 1 - x] >> (8 * band));
        return p32[static_cast<size_t>(band) * static_cast<size_t>(stride) + static_cast<size_t>(x)];
    }

    const uint8_t* rowOf(const uint8_t* p32, int stride, int band) const {
        if (family_ != SignFamily::Rows32 || p32 == nullptr || band < 0 || band >= bandCount_) return nullptr;
        return p32 + static_cast<size_t>(band) * static_cast<size_t>(stride);
    }

    SignFamily family_ = SignFamily::Rows16;
    int width_ = 0;
    int bandCount_ = 0;
    const uint16_t* a16_ = nullptr;
    const uint16_t* b16_ = nullptr;
    // The band planes' bytes, band after band, `stride` columns a band.
    const uint8_t* a32_ = nullptr;
    const uint8_t* b32_ = nullptr;
    int strideA_ = 0;
    int strideB_ = 0;
};

// DrawSignDisplay's picture: the LEDs into a 24-bit bitmap of bitmapWidth() x bitmapHeight()
// pixels, each pixel blue, green, red (the colour value's bytes in reverse); row y starts at
// bgr + y * bytesPerLine.
void DrawSignDisplay(const SignDisplay& display, const SignColours& colours, uint8_t* bgr,
                     size_t bytesPerLine);

// DrawSignDisplay for a window that draws step after step: its pixel table is kept and made
// again only when the colours or the family change.
class SignBitmapPainter {
  public:
    void draw(const SignDisplay& display, const SignColours& colours, uint8_t* bgr, size_t bytesPerLine);

  private:
    static constexpr size_t kQuadStride = 32;  // an entry: four LEDs of up to two pixels, padded
    void makeTable(const SignColours& colours, int scale);

    std::array<uint8_t, 256 * kQuadStride> quads_{};
    SignColours colours_;
    int scale_ = 0;
    std::vector<uint8_t> rowA_, rowB_;
};

// RecordSignFrame: appends what a player shows as new frames of the document, one per call.
// Cell (x, y) of a frame is LED (x, y); cells beyond the display are black. Frames are appended
// through the document's frame routines (appendFrameWritten): each asks the store for room
// first, and a frame that does not fit is refused with the store's message, leaving the
// document as the last recorded frame left it.
class SignFrameRecorder {
  public:
    SignFrameRecorder(Document& doc, const SignColours& colours);

    Status RecordSignFrame(const SignDisplay& display);
    uint32_t framesRecorded() const { return recorded_; }
    // The last recorded frame becomes current.
    void finish();

  private:
    // The display's bands for the frame's columns into rowsA_ and rowsB_; which columns differ
    // from the last frame's into changed_ (all of them when the display is not the last one's).
    void readBands(const SignDisplay& display);
    void readWords(const SignDisplay& display, int columns);
    void readBandRows(const SignDisplay& display, int columns);
    void composeChanged();
    // The 16 player on a 16-row frame: columns made straight from the words.
    bool wordColumns(const SignDisplay& display) const;
    void recordWords(const SignDisplay& display, uint8_t* to);
    template <int Planes>
    void recordWordsIn(const SignDisplay& display, uint8_t* to);

    Document& doc_;
    SignColours colours_;
    Geometry geometry_;
    int32_t expectedCount_;
    uint32_t recorded_ = 0;
    // An effect step changes a few columns of the picture at most: the last frame's cells are
    // kept with the band rows they were made from, only the columns that changed are made
    // again, and the frame goes to the store in one copy.
    std::vector<uint8_t> frame_;
    std::vector<uint8_t> rowsA_, rowsB_;     // band after band, rowStride_ bytes each
    std::vector<uint16_t> wordsA_, wordsB_;  // the 16 player's words as last recorded
    std::vector<uint32_t> changedGroups_;    // scanChangedWords' list, a group of eight words an entry
    std::vector<uint64_t> changed_;  // per group of eight columns: byte k nonzero when column k changed
    size_t rowStride_ = 0;
    SignFamily displayFamily_ = SignFamily::Rows16;
    int displayWidth_ = -1;
    int displayBands_ = -1;
    bool composed_ = false;
    // frame_ no longer holds the last frame: it went to the store made in one pass.
    bool frameStale_ = false;
    size_t lastChanged_ = 0;  // how many of the 16 player's words the last step changed
    // Columns made from the 16 player's words, by their pair of words: a text picture holds
    // few different columns, and the shifting effects show the same ones step after step.
    struct MadeColumn {
        uint32_t words = 0;               // plane A's word, plane B's above it
        std::array<uint8_t, 48> cells{};  // 16 cells a plane
    };
    std::vector<MadeColumn> madeColumns_;                     // the words that changed this step
    std::array<uint64_t, 3> color1_{}, color2_{}, color3_{};  // each plane's byte in all 8 lanes
};

}  // namespace glow
