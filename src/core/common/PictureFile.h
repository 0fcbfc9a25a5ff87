#pragma once
// What a picture file says about itself before a decoder sees it: its format, its size, and
// whether the bytes its own headers promise are all there. Decoders read a cut-short file as
// far as it goes and make up the rest, and some allocate whatever a header asks for, so
// pictures are checked here first and handed on only in a form whose sizes are known.
#include <cstdint>
#include <span>
#include <vector>

namespace glow {

// The most pixels a picture may have (8192 x 4096): its decoded copies stay within a few
// hundred megabytes.
inline constexpr int64_t kMaxPicturePixels = int64_t{8192} * 4096;

enum class PictureFormat { Unknown, Bmp, Png, Jpeg, Gif };
// EndMissing: the file stops where only its end marks should follow (a PNG after its image
// data, a JPEG in or after scans that cover every component): its pixels are all there
// exactly when their compressed data is whole, which only decoding that data tells.
enum class PictureFault { None, CutShort, Damaged, EndMissing };

struct PictureFileFacts {
    PictureFormat format = PictureFormat::Unknown;
    int width = 0, height = 0;  // as the headers declare (0 when they cannot be read)
    PictureFault fault = PictureFault::None;
};

PictureFileFacts inspectPictureFile(std::span<const uint8_t> bytes);

// The bytes to give a standard decoder in place of a checked file, or nothing when it can
// take the file as it is. BMPs with the 52- and 56-byte info headers some paint programs
// write get the common 40-byte header with the colour masks after it; PNGs keep only the
// chunks that describe pixels (text and profiles are decompressed whole by the decoder, so
// a crafted one could ask for gigabytes).
// Also: RLE BMPs come as uncompressed 8-bit ones whose pixels the runs skip are colour 0 (a
// decoder would leave them unwritten), a BMP's last row gets the padding it lacks, a PNG its
// end chunk and a JPEG its end-of-picture marker.
std::vector<uint8_t> bytesForDecoder(std::span<const uint8_t> bytes, PictureFormat format);

// A PNG's image data: the IDAT chunks' contents one after another (a zlib stream).
std::vector<uint8_t> pngImageData(std::span<const uint8_t> bytes);

}  // namespace glow
