#pragma once
// The block structure of a GIF file: where each image lies, its colours, and the graphic
// control that goes with it. Reading the structure touches only the headers, so it costs the
// same whatever the declared screen; the pixels are decoded frame by frame by decodeGifIndexes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace glow {

struct GifImage {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    // The control extension that came before this image since the previous one.
    int disposal = 0;                   // 0..3 as written; 4..7 are treated as 0
    int transparent = -1;               // palette index, or -1
    int delayCs = -1;                   // hundredths of a second, -1 without a control extension
    std::vector<uint32_t> localColors;  // 0x00RRGGBB; empty: the global table applies
    int localTableSize = 0;             // 2 << n as declared, 0 without a local table
    int lzwMinimumCodeSize = 0;
    // The image data's sub-blocks, lengths included, up to and without the terminator; for an
    // image the bytes cut short, up to their end.
    std::span<const uint8_t> data;
};

struct GifFile {
    int screenWidth = 0, screenHeight = 0;
    std::vector<uint32_t> globalColors;  // 0x00RRGGBB; empty without a global table
    int globalTableSize = 0;             // 2 << n as declared, even without a table
    int background = -1;                 // index, -1 without a global table
    int loopCount = -1;                  // from the looping extension, -1 when absent
    std::vector<GifImage> images;
    // The bytes ended before the trailer; the last image listed may be one they cut short.
    bool cutShort = false;
    // Something that is no GIF block came where a block should start.
    bool damaged = false;
};

// Reads the structure of `bytes`, listing at most `maxImages` images (further ones are not
// looked at). A file that does not start with a GIF signature gives damaged.
GifFile readGifFile(std::span<const uint8_t> bytes, size_t maxImages = SIZE_MAX);

// Decodes one image's palette indexes and hands them over a row at a time, in the order the
// data holds the rows (interlaced images are not reordered here): `row(k, indexes)` for the
// k-th row written, at most height rows of width indexes. A row the data leaves unfinished is
// handed over as far as it goes. Returns false when the data is damaged or ends early.
using GifRowSink = std::function<void(int k, std::span<const uint8_t> indexes)>;
bool decodeGifRows(const GifImage& image, const GifRowSink& row);

// The screen row of the k-th row in the data: interlaced images hold every eighth row from 0,
// every eighth from 4, every fourth from 2, then every second from 1.
int gifRowOf(int k, int height, bool interlaced);

}  // namespace glow
