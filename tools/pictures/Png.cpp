/*
 * Turns an Image into PNG bytes and writes them to disk. encodePng picks a filter for each row,
 * zlibCompress deflates the filtered rows into one final block with fixed Huffman codes, and chunk
 * wraps each part with its length and CRC. The only state is within each call: BitWriter packs
 * bits into bytes, and head/prev form the hash chains of the match finder.
 */
#include "Png.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace glow::pictures {

namespace {

// Packs bits into bytes starting at each byte's lowest bit, as deflate requires; finish flushes a
// part-filled byte with its upper bits left zero.
class BitWriter {
  public:
    void bits(uint32_t value, int count) {  // least significant bit first
        for (int i = 0; i < count; ++i) bit((value >> i) & 1U);
    }
    void code(uint32_t value, int length) {  // Huffman codes go most significant bit first
        for (int i = length - 1; i >= 0; --i) bit((value >> i) & 1U);
    }
    std::vector<uint8_t> finish() {
        if (used_ > 0) out_.push_back(current_);
        return std::move(out_);
    }

  private:
    void bit(uint32_t b) {
        current_ = static_cast<uint8_t>(current_ | (b << used_));
        if (++used_ == 8) {
            out_.push_back(current_);
            current_ = 0;
            used_ = 0;
        }
    }
    std::vector<uint8_t> out_;
    uint8_t current_ = 0;
    int used_ = 0;
};

// The deflate length codes 257..285 as bases and extra-bit counts, and below them the distance
// codes 0..29.
constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void literalCode(BitWriter& w, int symbol) {
    if (symbol < 144)
        w.code(0x30 + symbol, 8);
    else if (symbol < 256)
        w.code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        w.code(symbol - 256, 7);
    else
        w.code(0xC0 + symbol - 280, 8);
}

// Takes the largest base that does not exceed the value. Length 20 picks base 19 (index 12):
// symbol 269 plus 2 extra bits holding 1. Distance 100 picks base 97: the 5-bit code 13 plus 5
// extra bits holding 3.
void matchCodes(BitWriter& w, int length, int distance) {
    int li = 28;
    while (kLengthBase[li] > length) --li;
    literalCode(w, 257 + li);
    w.bits(length - kLengthBase[li], kLengthExtra[li]);
    int di = 29;
    while (kDistBase[di] > distance) --di;
    w.code(di, 5);
    w.bits(distance - kDistBase[di], kDistExtra[di]);
}

// Both sums run modulo 65521 with a starting at 1, so empty data gives 1.
uint32_t adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t v : data) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Reflected CRC-32 worked one bit at a time; the mask is all ones exactly when the low bit is set.
// The inversions at both ends let a previous result be passed in to continue over more data.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

// Big-endian, as PNG lengths, sizes and checksums are stored.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts only the data, while the CRC covers the type and the data, which is why start
// is taken before the type is appended.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

// Returns whichever of a, b and c is closest to a + b - c, with ties going to a, then b: with a =
// 10, b = 20 and c = 15, p is 15 and c wins.
uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    if (pb <= pc) return static_cast<uint8_t>(b);
    return static_cast<uint8_t>(c);
}

}  // namespace

// Greedy matching: at each position the longest match found among up to 128 earlier positions
// sharing a 3-byte hash is sent; otherwise a literal is sent.
std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>& data) {
    constexpr int kWindow = 32768, kHashSize = 1 << 15, kMaxChain = 128, kMaxMatch = 258;
    BitWriter w;
    // BFINAL, then BTYPE 01 sent low bit first.
    w.bits(1, 1);  // the last block
    w.bits(1, 2);  // fixed Huffman codes
    const int n = static_cast<int>(data.size());
    // head holds the newest position for each hash, and prev links each position to the previous
    // one with the same hash; -1 ends a chain.
    std::vector<int> head(kHashSize, -1), prev(static_cast<size_t>(n), -1);
    auto hashAt = [&](int i) {
        const uint32_t k = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        // A multiplicative hash of the next three bytes that keeps the product's top 15 bits.
        return static_cast<int>((k * 2654435761U) >> 17) & (kHashSize - 1);
    };
    auto insert = [&](int i) {
        // Positions with fewer than three bytes left are not hashed, because hashAt reads three
        // bytes.
        if (i + 2 >= n) return;
        const int h = hashAt(i);
        prev[i] = head[h];
        head[h] = i;
    };
    int i = 0;
    while (i < n) {
        int bestLength = 0, bestDistance = 0;
        if (i + 2 < n) {
            int candidate = head[hashAt(i)];
            // Only candidates within the 32768-byte window are tried; hash collisions do no harm,
            // because the true match length is counted byte by byte.
            for (int chain = 0; candidate >= 0 && i - candidate <= kWindow && chain < kMaxChain; ++chain) {
                int length = 0;
                // A match may run past i into the bytes it is copying, which deflate allows.
                while (length < kMaxMatch && i + length < n && data[candidate + length] == data[i + length])
                    ++length;
                // The chain runs from newest to oldest, so a strict comparison keeps the nearest
                // of equally long matches.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = i - candidate;
                }
                candidate = prev[candidate];
            }
        }
        // Deflate has no codes for matches shorter than 3.
        if (bestLength >= 3) {
            matchCodes(w, bestLength, bestDistance);
            // Every position inside the match is hashed so that later matches can start from it.
            for (int k = 0; k < bestLength; ++k) insert(i + k);
            i += bestLength;
        } else {
            literalCode(w, data[i]);
            insert(i);
            ++i;
        }
    }
    // End-of-block symbol.
    literalCode(w, 256);
    // The zlib header for deflate with a 32K window; 0x7801 is a multiple of 31, as the header
    // check requires.
    std::vector<uint8_t> out{0x78, 0x01};
    const std::vector<uint8_t> body = w.finish();
    out.insert(out.end(), body.begin(), body.end());
    // The Adler-32 of the uncompressed data closes the stream.
    put32(out, adler32(data));
    return out;
}

std::vector<uint8_t> encodePng(const Image& image) {
    bool opaque = true;
    // An image with no pixels counts as opaque.
    for (const Rgba& p : image.pixels) opaque = opaque && p.a == 255;
    const int channels = opaque ? 3 : 4;
    const size_t stride = static_cast<size_t>(image.width) * channels;
    // previous starts as zeros, so the first row predicts from an all-zero row above.
    std::vector<uint8_t> raw, previous(stride, 0), row(stride);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba& p = image.at(x, y);
            uint8_t* d = &row[static_cast<size_t>(x) * channels];
            d[0] = p.r;
            d[1] = p.g;
            d[2] = p.b;
            if (channels == 4) d[3] = p.a;
        }
        // The filter with the smallest sum of absolute differences, the lower type on a tie.
        std::vector<uint8_t> best;
        long bestScore = -1;
        for (int type = 0; type < 5; ++type) {
            std::vector<uint8_t> f(stride + 1);
            f[0] = static_cast<uint8_t>(type);
            long score = 0;
            for (size_t k = 0; k < stride; ++k) {
                // a and c are the bytes of the same channel one pixel back, or 0 in the first
                // pixel.
                const int a = k >= static_cast<size_t>(channels) ? row[k - channels] : 0;
                const int b = previous[k];
                const int c = k >= static_cast<size_t>(channels) ? previous[k - channels] : 0;
                int predictor = 0;
                switch (type) {
                    case 1:
                        predictor = a;
                        break;
                    case 2:
                        predictor = b;
                        break;
                    case 3:
                        predictor = (a + b) / 2;
                        break;
                    case 4:
                        predictor = paeth(a, b, c);
                        break;
                    default:
                        break;
                }
                // The difference wraps modulo 256, as the PNG filters define it.
                const auto v = static_cast<uint8_t>(row[k] - predictor);
                f[k + 1] = v;
                // Each byte counts as a signed value, so 255 adds 1 to the score rather than 255.
                score += v < 128 ? v : 256 - v;
            }
            // The strict comparison keeps the lower filter type on a tie.
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                best = std::move(f);
            }
        }
        raw.insert(raw.end(), best.begin(), best.end());
        // Predictors use the unfiltered row above, not its filtered bytes.
        previous = row;
    }
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(image.width));
    put32(header, static_cast<uint32_t>(image.height));
    // Bit depth 8, colour type 2 or 6, then compression method 0, filter method 0 and no
    // interlace.
    header.insert(header.end(), {8, static_cast<uint8_t>(opaque ? 2 : 6), 0, 0, 0});
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", zlibCompress(raw));
    chunk(out, "IEND", {});
    return out;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    const std::filesystem::path p(path);
    // Folder creation errors land in ec and are not checked; a failure shows up only when the file
    // cannot be opened.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream's state after the write gives the result.
    return static_cast<bool>(f);
}

}  // namespace glow::pictures
