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

// BMP: the pixel rows (or the RLE stream up to its end mark) must lie inside the file.
PictureFileFacts inspectBmp(std::span<const uint8_t> b) {
    PictureFileFacts f{PictureFormat::Bmp};
    if (b.size() < 18) return fault(f, PictureFault::CutShort);
    const uint32_t offBits = le32(b, 10), headerSize = le32(b, 14);
    if (b.size() < 14 + std::min<uint32_t>(headerSize, 40)) return fault(f, PictureFault::CutShort);
    int64_t width, height;
    uint32_t bpp, compression = 0;
    if (headerSize == 12) {
        width = le16(b, 18);
        height = le16(b, 20);
        bpp = le16(b, 24);
    } else if (headerSize >= 40) {
        width = static_cast<int32_t>(le32(b, 18));
        height = static_cast<int32_t>(le32(b, 22));
        bpp = le16(b, 28);
        compression = le32(b, 30);
    } else {
        return fault(f, PictureFault::Damaged);
    }
    height = std::abs(height);
    if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return fault(f, PictureFault::Damaged);
    f.width = static_cast<int>(width);
    f.height = static_cast<int>(height);
    if (offBits > b.size()) return fault(f, PictureFault::CutShort);
    if (compression == 1 || compression == 2) {  // RLE8, RLE4: runs up to the end-of-picture mark
        int64_t row = 0;
        for (size_t at = offBits;;) {
            if (at + 2 > b.size()) return row >= height ? f : fault(f, PictureFault::CutShort);
            const uint8_t count = b[at], code = b[at + 1];
            at += 2;
            if (count > 0) continue;
            if (code == 0) {
                ++row;
            } else if (code == 1) {
                return f;
            } else if (code == 2) {
                if (at + 2 > b.size()) return fault(f, PictureFault::CutShort);
                row += b[at + 1];
                at += 2;
            } else {
                const size_t bytes = compression == 1 ? code : (code + 1u) / 2;
                at += (bytes + 1) & ~size_t{1};
            }
        }
    }
    const int64_t stride = (width * bpp + 31) / 32 * 4;
    // Divided rather than multiplied: a damaged header's stride × height need not fit 64 bits.
    const int64_t rowsThere = stride > 0 ? (static_cast<int64_t>(b.size()) - offBits) / stride : height;
    if (rowsThere < height) return fault(f, PictureFault::CutShort);
    return f;
}

// PNG: chunks one after another up to IEND, none running past the end.
PictureFileFacts inspectPng(std::span<const uint8_t> b) {
    PictureFileFacts f{PictureFormat::Png};
    size_t at = kPngSignature.size();
    bool first = true;
    for (;;) {
        if (b.size() - at < 12) return fault(f, PictureFault::CutShort);
        const uint32_t length = be32(b, at);
        if (length > 0x7FFFFFFF) return fault(f, PictureFault::Damaged);
        if (b.size() - at - 12 < length) return fault(f, PictureFault::CutShort);
        const auto type = b.subspan(at + 4, 4);
        if (first) {
            if (!startsWith(type, "IHDR") || length < 13) return fault(f, PictureFault::Damaged);
            const uint32_t w = be32(b, at + 8), h = be32(b, at + 12);
            if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return fault(f, PictureFault::Damaged);
            f.width = static_cast<int>(w);
            f.height = static_cast<int>(h);
            first = false;
        }
        if (startsWith(type, "IEND")) return f;
        at += 12 + length;
    }
}

// JPEG: segments up to the end-of-picture marker, the entropy-coded data scanned for markers.
PictureFileFacts inspectJpeg(std::span<const uint8_t> b) {
    PictureFileFacts f{PictureFormat::Jpeg};
    size_t at = 2;
    for (;;) {
        while (at < b.size() && b[at] != 0xFF) ++at;  // stray bytes between segments
        while (at < b.size() && b[at] == 0xFF) ++at;  // fill bytes
        if (at >= b.size()) return fault(f, PictureFault::CutShort);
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
        }
        at += length;
        if (marker == 0xDA) {  // scan data runs to the next marker that is no restart or stuffing
            for (;;) {
                if (b.size() - at < 2) return fault(f, PictureFault::CutShort);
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
    if (format == PictureFormat::Bmp && b.size() >= 14 + 56) {
        const uint32_t headerSize = le32(b, 14), offBits = le32(b, 10);
        if ((headerSize != 52 && headerSize != 56) || offBits < 14 + headerSize || offBits > b.size())
            return out;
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
    if (format == PictureFormat::Png) {
        // Chunks that change what the pixels are; everything else is left behind.
        static constexpr std::array<std::string_view, 10> kKept = {"IHDR", "PLTE", "tRNS", "IDAT", "IEND",
                                                                   "gAMA", "cHRM", "sRGB", "sBIT", "bKGD"};
        out.reserve(b.size());
        out.insert(out.end(), b.begin(), b.begin() + kPngSignature.size());
        for (size_t at = kPngSignature.size(); b.size() - at >= 12;) {
            const size_t length = be32(b, at);
            if (b.size() - at - 12 < length) break;
            const auto type = b.subspan(at + 4, 4);
            if (std::any_of(kKept.begin(), kKept.end(),
                            [&](std::string_view k) { return startsWith(type, k); }))
                out.insert(out.end(), b.begin() + static_cast<std::ptrdiff_t>(at),
                           b.begin() + static_cast<std::ptrdiff_t>(at + 12 + length));
            if (startsWith(type, "IEND")) break;
            at += 12 + length;
        }
    }
    return out;
}

}  // namespace glow
