#include "core/common/PictureFile.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/common/GifFile.h"

namespace glow {

namespace {

uint32_t le16(std::span<const uint8_t> b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t le32(std::span<const uint8_t> b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint32_t be16(std::span<const uint8_t> b, size_t at) { return (b[at] << 8) | b[at + 1]; }
uint32_t be32(std::span<const uint8_t> b, size_t at) {
    return (static_cast<uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool startsWith(std::span<const uint8_t> b, std::string_view s) {
    return b.size() >= s.size() && std::memcmp(b.data(), s.data(), s.size()) == 0;
}

PictureFileFacts fault(PictureFileFacts f, PictureFault why) {
    f.fault = why;
    return f;
}

// What a BMP's headers say about where its pixels are and how they are stored.
struct BmpLayout {
    uint32_t offBits = 0, headerSize = 0, bpp = 0, compression = 0;
    int64_t width = 0, height = 0;  // height as written: below 0 for rows stored top down
    bool rle() const { return compression == 1 || compression == 2; }  // RLE8, RLE4
    int64_t stride() const { return (width * bpp + 31) / 32 * 4; }
};

PictureFault readBmpLayout(std::span<const uint8_t> b, BmpLayout& l) {
    if (b.size() < 18) return PictureFault::CutShort;
    l.offBits = le32(b, 10);
    l.headerSize = le32(b, 14);
    if (b.size() < 14 + std::min<uint32_t>(l.headerSize, 40)) return PictureFault::CutShort;
    if (l.headerSize == 12) {
        l.width = le16(b, 18);
        l.height = le16(b, 20);
        l.bpp = le16(b, 24);
    } else if (l.headerSize >= 40) {
        l.width = static_cast<int32_t>(le32(b, 18));
        l.height = static_cast<int32_t>(le32(b, 22));
        l.bpp = le16(b, 28);
        l.compression = le32(b, 30);
    } else {
        return PictureFault::Damaged;
    }
    const int64_t rows = std::abs(l.height);
    if (l.width <= 0 || rows <= 0 || l.width > 0x7FFFFFFF || rows > 0x7FFFFFFF) return PictureFault::Damaged;
    return PictureFault::None;
}

// Walks an RLE8 or RLE4 stream, handing each pixel it gives to put(row, x, index) (rows in
// the order they are stored, pixels past the row's end left out). Pixels the stream skips
// (moves, a row or the picture ended early by its marks) are not handed over. True when the
// stream gives or skips every pixel before the bytes end: the end-of-picture mark, or the end
// of the file right after the last row (some writers leave out the final marks).
template <typename Put>
bool walkBmpRle(std::span<const uint8_t> b, const BmpLayout& l, Put&& put) {
    const int64_t width = l.width, height = std::abs(l.height);
    const bool rle4 = l.compression == 2;
    int64_t row = 0, x = 0;
    auto pixel = [&](uint8_t index) {
        if (x < width) put(row, x, index);
        ++x;
    };
    for (size_t at = l.offBits; row < height;) {
        if (b.size() - at < 2) return row == height - 1 && x >= width;
        const uint8_t count = b[at], code = b[at + 1];
        at += 2;
        if (count > 0) {  // a run of one index, or of two alternating in RLE4
            const int64_t n = std::min<int64_t>(count, std::max<int64_t>(width - x, 0));
            for (int64_t i = 0; i < n; ++i) pixel(rle4 ? (i & 1 ? code & 0xF : code >> 4) : code);
            x += count - n;
        } else if (code == 0) {
            ++row;
            x = 0;
        } else if (code == 1) {
            return true;
        } else if (code == 2) {
            if (b.size() - at < 2) return false;
            x += b[at];
            row += b[at + 1];
            at += 2;
        } else {  // `code` indexes written out, padded to a 16-bit boundary
            const size_t bytes = rle4 ? (code + 1u) / 2 : code;
            if (b.size() - at < bytes) return false;
            for (int i = 0; i < code; ++i)
                pixel(rle4 ? (i & 1 ? b[at + i / 2] & 0xF : b[at + i / 2] >> 4) : b[at + i]);
            at += std::min(b.size() - at, (bytes + 1) & ~size_t{1});
        }
    }
    return true;
}

// The bytes the last row lacks of its padding to 32 bits, when only those are missing.
int64_t bmpPaddingMissing(std::span<const uint8_t> b, const BmpLayout& l) {
    const int64_t stride = l.stride(), rows = std::abs(l.height),
                  there = static_cast<int64_t>(b.size()) - l.offBits;
    // Divided rather than multiplied: a damaged header's stride × height need not fit 64 bits.
    if (stride <= 0 || there / stride != rows - 1) return 0;
    const int64_t lastRow = there - (rows - 1) * stride;
    return lastRow >= (l.width * l.bpp + 7) / 8 ? stride - lastRow : 0;
}

// BMP: the pixel rows (or the RLE stream up to its end) must lie inside the file; only the
// last row's padding may be missing.
PictureFileFacts inspectBmp(std::span<const uint8_t> b) {
    PictureFileFacts f{PictureFormat::Bmp};
    BmpLayout l;
    if (const PictureFault why = readBmpLayout(b, l); why != PictureFault::None) return fault(f, why);
    f.width = static_cast<int>(l.width);
    f.height = static_cast<int>(std::abs(l.height));
    if (l.offBits > b.size()) return fault(f, PictureFault::CutShort);
    if (l.rle())
        return walkBmpRle(b, l, [](int64_t, int64_t, uint8_t) {}) ? f : fault(f, PictureFault::CutShort);
    const int64_t stride = l.stride();
    const int64_t rowsThere = stride > 0 ? (static_cast<int64_t>(b.size()) - l.offBits) / stride : f.height;
    if (rowsThere < f.height && bmpPaddingMissing(b, l) == 0) return fault(f, PictureFault::CutShort);
    return f;
}

// An RLE BMP written out as an uncompressed 8-bit one with the same colours: the pixels the
// stream skips are colour 0, where decoders would leave whatever memory held.
std::vector<uint8_t> expandBmpRle(std::span<const uint8_t> b, const BmpLayout& l) {
    std::vector<uint8_t> out;
    if (l.headerSize < 40 || l.bpp != (l.compression == 1 ? 8u : 4u))
        return out;  // left to the decoder to refuse
    const int64_t rows = std::abs(l.height);
    if (l.width * rows > kMaxPicturePixels) return out;
    const size_t paletteAt = 14 + l.headerSize;
    const uint32_t declared = le32(b, 46);
    const size_t colors = std::min<size_t>(
        {declared ? declared : 1u << l.bpp, 256, l.offBits > paletteAt ? (l.offBits - paletteAt) / 4 : 0});
    const size_t stride = (static_cast<size_t>(l.width) + 3) & ~size_t{3};
    const size_t pixelsAt = 14 + 40 + colors * 4;
    out.assign(pixelsAt + stride * static_cast<size_t>(rows), 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<uint32_t>(out.size()));
    put32(10, static_cast<uint32_t>(pixelsAt));
    std::copy(b.begin() + 14, b.begin() + 14 + 40, out.begin() + 14);
    put32(14, 40);
    out[28] = 8;  // bits per pixel
    out[29] = 0;
    put32(30, 0);  // no compression
    put32(34, static_cast<uint32_t>(out.size() - pixelsAt));
    put32(46, static_cast<uint32_t>(colors));
    put32(50, 0);
    std::copy(b.begin() + static_cast<std::ptrdiff_t>(paletteAt),
              b.begin() + static_cast<std::ptrdiff_t>(paletteAt + colors * 4), out.begin() + 54);
    walkBmpRle(b, l, [&](int64_t row, int64_t x, uint8_t index) {
        out[pixelsAt + static_cast<size_t>(row) * stride + static_cast<size_t>(x)] = index;
    });
    return out;
}

// A BMP with the 52- or 56-byte info header as one with the 40-byte header and the colour
// masks after it; nothing for any other BMP.
std::vector<uint8_t> bmpWithV3Header(std::span<const uint8_t> b) {
    std::vector<uint8_t> out;
    if (b.size() < 14 + 56) return out;
    const uint32_t headerSize = le32(b, 14), offBits = le32(b, 10);
    if ((headerSize != 52 && headerSize != 56) || offBits < 14 + headerSize || offBits > b.size()) return out;
    const bool masks = le32(b, 30) == 3;  // BI_BITFIELDS: red, green, blue masks in the header
    out.reserve(b.size());
    out.insert(out.end(), b.begin(), b.begin() + 14 + 40);
    out[14] = 40;
    if (masks) out.insert(out.end(), b.begin() + 14 + 40, b.begin() + 14 + 52);
    out.insert(out.end(), b.begin() + 14 + headerSize, b.end());  // palette, gap, pixels
    const uint32_t newOff = offBits - (headerSize - 40) + (masks ? 12 : 0);
    for (int i = 0; i < 4; ++i) out[10 + i] = static_cast<uint8_t>(newOff >> (8 * i));
    const uint32_t size = static_cast<uint32_t>(out.size());
    for (int i = 0; i < 4; ++i) out[2 + i] = static_cast<uint8_t>(size >> (8 * i));
    return out;
}

constexpr std::array<uint8_t, 12> kPngEnd = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

// Calls chunk(at, length, type) for each whole chunk after the signature, up to and with IEND;
// returns where the whole chunks end.
template <typename Chunk>
size_t walkPngChunks(std::span<const uint8_t> b, Chunk&& chunk) {
    if (b.size() < kPngSignature.size()) return b.size();
    size_t at = kPngSignature.size();
    while (b.size() - at >= 12) {
        const size_t length = be32(b, at);
        if (b.size() - at - 12 < length) break;
        const auto type = b.subspan(at + 4, 4);
        if (!chunk(at, length, type) || startsWith(type, "IEND")) return at + 12 + length;
        at += 12 + length;
    }
    return at;
}

// PNG: chunks one after another up to IEND, none running past the end. A file that ends after
// its image data, without IEND or its checksum, is whole when that data is.
PictureFileFacts inspectPng(std::span<const uint8_t> b) {
    PictureFileFacts f{PictureFormat::Png};
    bool first = true, imageData = false, ended = false, damaged = false;
    const size_t end = walkPngChunks(b, [&](size_t at, size_t length, std::span<const uint8_t> type) {
        if (first) {
            first = false;
            const uint32_t w = length >= 13 ? be32(b, at + 8) : 0, h = length >= 13 ? be32(b, at + 12) : 0;
            damaged = !startsWith(type, "IHDR") || w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF;
            if (damaged) return false;
            f.width = static_cast<int>(w);
            f.height = static_cast<int>(h);
        }
        imageData |= startsWith(type, "IDAT");
        ended = startsWith(type, "IEND");
        return true;
    });
    if (damaged) return fault(f, PictureFault::Damaged);
    if (ended) return f;
    if (b.size() - end >= 12 && be32(b, end) > 0x7FFFFFFF) return fault(f, PictureFault::Damaged);
    // The bytes that follow the whole chunks: the start of IEND, or of no image data.
    const auto rest = b.subspan(end);
    const bool endMark =
        rest.size() <= kPngEnd.size() && std::equal(rest.begin(), rest.end(), kPngEnd.begin());
    if (imageData && (endMark || (rest.size() >= 8 && !startsWith(rest.subspan(4), "IDAT"))))
        return fault(f, PictureFault::EndMissing);
    return fault(f, PictureFault::CutShort);
}

// JPEG: segments up to the end-of-picture marker, the entropy-coded data scanned for markers.
// A file that ends in or after the scans whose headers cover every component (every
// coefficient, in a progressive file) is whole when their data is.
PictureFileFacts inspectJpeg(std::span<const uint8_t> b) {
    PictureFileFacts f{PictureFormat::Jpeg};
    bool huffman = false, progressive = false;
    std::vector<std::pair<uint8_t, uint64_t>> covered;  // per component: the coefficients sent
    auto ends = [&]() {
        const bool all = !covered.empty() && std::all_of(covered.begin(), covered.end(), [](const auto& c) {
            return c.second == ~uint64_t{0};
        });
        return fault(f, huffman && all ? PictureFault::EndMissing : PictureFault::CutShort);
    };
    size_t at = 2;
    for (;;) {
        while (at < b.size() && b[at] != 0xFF) ++at;  // stray bytes between segments
        while (at < b.size() && b[at] == 0xFF) ++at;  // fill bytes
        if (at >= b.size()) return ends();
        const uint8_t marker = b[at++];
        if (marker == 0xD9) return f;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
        if (b.size() - at < 2) return fault(f, PictureFault::CutShort);
        const size_t length = be16(b, at);
        if (length < 2) return fault(f, PictureFault::Damaged);
        if (b.size() - at < length) return fault(f, PictureFault::CutShort);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && f.width == 0 && length >= 7) {
            f.height = static_cast<int>(be16(b, at + 3));
            f.width = static_cast<int>(be16(b, at + 5));
            // Only Huffman-coded data tells its decoder when bytes are missing.
            huffman = marker <= 0xC2;
            progressive = marker == 0xC2;
            for (size_t c = 0; length >= 8 && c < b[at + 7] && 8 + 3 * c < length; ++c)
                covered.emplace_back(b[at + 8 + 3 * c], 0);
        }
        if (marker == 0xDA && length >= 3 && length >= 6 + 2 * size_t{b[at + 2]}) {
            const size_t spectrum = at + 3 + 2 * size_t{b[at + 2]};
            const int from = b[spectrum], to = std::min<int>(b[spectrum + 1], 63),
                      low = b[spectrum + 2] & 0xF;
            uint64_t sent = 0;  // the coefficients this scan leaves final
            if (!progressive)
                sent = ~uint64_t{0};
            else if (low == 0)
                for (int k = from; k <= to; ++k) sent |= uint64_t{1} << k;
            for (size_t s = 0; s < b[at + 2]; ++s)
                for (auto& [id, bits] : covered)
                    if (id == b[at + 3 + 2 * s]) bits |= sent;
        }
        at += length;
        if (marker == 0xDA) {  // scan data runs to the next marker that is no restart or stuffing
            for (;;) {
                if (b.size() - at < 2) return ends();
                if (b[at] == 0xFF && b[at + 1] != 0 && !(b[at + 1] >= 0xD0 && b[at + 1] <= 0xD7) &&
                    b[at + 1] != 0xFF)
                    break;
                ++at;
            }
        }
    }
}

// GIF (read for its first image): the structure up to that image's last data block.
PictureFileFacts inspectGif(std::span<const uint8_t> b) {
    PictureFileFacts f{PictureFormat::Gif};
    const GifFile gif = readGifFile(b, 1);
    if (gif.images.empty()) return fault(f, gif.cutShort ? PictureFault::CutShort : PictureFault::Damaged);
    const GifImage& image = gif.images.front();
    f.width = std::max(gif.screenWidth, image.left + image.width);
    f.height = std::max(gif.screenHeight, image.top + image.height);
    // Reading stops after the first image, so the bytes ending early means inside it.
    return gif.cutShort ? fault(f, PictureFault::CutShort) : f;
}

}  // namespace

PictureFileFacts inspectPictureFile(std::span<const uint8_t> b) {
    if (startsWith(b, "BM")) return inspectBmp(b);
    if (b.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), b.begin()))
        return inspectPng(b);
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return inspectJpeg(b);
    if (startsWith(b, "GIF87a") || startsWith(b, "GIF89a")) return inspectGif(b);
    return {};
}

std::vector<uint8_t> bytesForDecoder(std::span<const uint8_t> b, PictureFormat format) {
    std::vector<uint8_t> out;
    BmpLayout bmp;
    if (format == PictureFormat::Bmp && readBmpLayout(b, bmp) == PictureFault::None &&
        bmp.offBits <= b.size()) {
        if (bmp.rle()) return expandBmpRle(b, bmp);
        out = bmpWithV3Header(b);
        // The last row's missing padding, as zeros.
        if (const int64_t missing = bmpPaddingMissing(b, bmp); missing > 0) {
            if (out.empty()) out.assign(b.begin(), b.end());
            out.resize(out.size() + static_cast<size_t>(missing), 0);
        }
        return out;
    }
    if (format == PictureFormat::Png && b.size() >= kPngSignature.size()) {
        // Chunks that change what the pixels are; everything else is left behind.
        static constexpr std::array<std::string_view, 9> kKept = {"IHDR", "PLTE", "tRNS", "IDAT", "gAMA",
                                                                  "cHRM", "sRGB", "sBIT", "bKGD"};
        out.reserve(b.size());
        out.insert(out.end(), b.begin(), b.begin() + kPngSignature.size());
        walkPngChunks(b, [&](size_t at, size_t length, std::span<const uint8_t> type) {
            if (std::any_of(kKept.begin(), kKept.end(),
                            [&](std::string_view k) { return startsWith(type, k); }))
                out.insert(out.end(), b.begin() + static_cast<std::ptrdiff_t>(at),
                           b.begin() + static_cast<std::ptrdiff_t>(at + 12 + length));
            return true;
        });
        out.insert(out.end(), kPngEnd.begin(), kPngEnd.end());  // whole, where the file's may not be
    }
    if (format == PictureFormat::Jpeg && inspectJpeg(b).fault == PictureFault::EndMissing) {
        // The end of the file stands for the end-of-picture marker it lacks.
        out.assign(b.begin(), b.end());
        out.push_back(0xFF);
        out.push_back(0xD9);
    }
    return out;
}

std::vector<uint8_t> pngImageData(std::span<const uint8_t> b) {
    std::vector<uint8_t> data;
    walkPngChunks(b, [&](size_t at, size_t length, std::span<const uint8_t> type) {
        if (startsWith(type, "IDAT"))
            data.insert(data.end(), b.begin() + static_cast<std::ptrdiff_t>(at + 8),
                        b.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        return true;
    });
    return data;
}

}  // namespace glow
