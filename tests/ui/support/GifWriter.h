#pragma once
// Writes small GIF files byte by byte for the importer tests (Qt reads GIFs but cannot write
// them): a global colour table, an optional looping block, and frames of palette indexes
// compressed with a real variable-width LZW coder.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace glow::testing {

struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> indexes;        // row by row
    int delayCs = 10;                    // hundredths of a second
    int disposal = 1;                    // 1 keep, 2 back to background
    int transparent = -1;                // palette index shown see-through, -1 none
    bool interlaced = false;             // rows stored 0, 8, ...; 4, 12, ...; 2, 6, ...; 1, 3, ...
    std::vector<uint32_t> localPalette;  // 0xRRGGBB, a power of two long; empty: the global one
};

struct GifPlan {
    int width = 0, height = 0;
    std::vector<uint32_t> palette;  // 0xRRGGBB, padded to a power of two
    int background = 0;             // palette index
    bool looping = true;
    // Every index written as a code of its own (see gifLiteralCodes), so which pixels a cut
    // file still holds follows from its length alone.
    bool literalCodes = false;
    std::vector<GifFrame> frames;
};

// Codes packed into bytes lowest bit first, as GIF stores them.
struct GifCodeStream {
    QByteArray out;
    uint32_t bits = 0;
    int count = 0;
    void put(int code, int width) {
        bits |= static_cast<uint32_t>(code) << count;
        count += width;
        while (count >= 8) {
            out.append(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    QByteArray finish() {
        if (count > 0) out.append(static_cast<char>(bits & 0xFF));
        return out;
    }
};

// LZW as GIF uses it: codes written lowest bit first, the width growing when the table fills.
inline QByteArray gifLzw(const std::vector<uint8_t>& indexes, int minCodeSize) {
    GifCodeStream codes;
    int width = minCodeSize + 1;
    const int clear = 1 << minCodeSize, end = clear + 1;
    int next = clear + 2;
    auto put = [&](int code) { codes.put(code, width); };
    std::map<std::pair<int, int>, int> table;
    put(clear);
    if (!indexes.empty()) {
        int prefix = indexes[0];
        for (size_t i = 1; i < indexes.size(); ++i) {
            const int c = indexes[i];
            const auto found = table.find({prefix, c});
            if (found != table.end()) {
                prefix = found->second;
                continue;
            }
            put(prefix);
            if (next < 4096) {
                table[{prefix, c}] = next++;
                // The reader learns each code one step later, so it widens one code later too.
                if (next - 1 == (1 << width) && width < 12) ++width;
            } else {
                put(clear);  // the table is full: start a new one
                table.clear();
                width = minCodeSize + 1;
                next = clear + 2;
            }
            prefix = c;
        }
        put(prefix);
        if (next == (1 << width) && width < 12) ++width;
    }
    put(end);
    return codes.finish();
}

// Codes of minCodeSize + 1 bits, each one index: a clear code starts the table again before
// it grows enough to widen them. With minCodeSize 8, pixel n is code n + n / 254 + 1.
inline QByteArray gifLiteralCodes(const std::vector<uint8_t>& indexes, int minCodeSize) {
    GifCodeStream codes;
    const int width = minCodeSize + 1, clear = 1 << minCodeSize;
    const size_t run = static_cast<size_t>((1 << width) - clear - 2);  // codes the table takes unwidened
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (i % run == 0) codes.put(clear, width);
        codes.put(indexes[i], width);
    }
    codes.put(clear + 1, width);
    return codes.finish();
}

inline void putWord(QByteArray& b, int v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}

inline int gifTableBits(const std::vector<uint32_t>& palette) {
    int bits = 1;
    while ((1 << bits) < static_cast<int>(palette.size())) ++bits;
    return bits;
}

inline void putColors(QByteArray& b, const std::vector<uint32_t>& palette, int bits) {
    for (int i = 0; i < (1 << bits); ++i) {
        const uint32_t c = i < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(i)] : 0;
        b.append(static_cast<char>(c >> 16)).append(static_cast<char>(c >> 8)).append(static_cast<char>(c));
    }
}

// The rows of a width-wide picture in the order an interlaced GIF stores them.
inline std::vector<uint8_t> interlacedRows(const std::vector<uint8_t>& indexes, int width, int height) {
    std::vector<uint8_t> out;
    for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int y = start; y < height; y += step)
            out.insert(out.end(), indexes.begin() + static_cast<std::ptrdiff_t>(y) * width,
                       indexes.begin() + static_cast<std::ptrdiff_t>(y + 1) * width);
    return out;
}

inline QByteArray gifBytes(const GifPlan& plan) {
    const int bitsPerIndex = gifTableBits(plan.palette);
    QByteArray b("GIF89a");
    putWord(b, plan.width);
    putWord(b, plan.height);
    b.append(static_cast<char>(0x80 | ((bitsPerIndex - 1) << 4) | (bitsPerIndex - 1)));
    b.append(static_cast<char>(plan.background));
    b.append('\0');  // aspect
    putColors(b, plan.palette, bitsPerIndex);
    if (plan.looping) {
        b.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
        putWord(b, 0);  // round and round
        b.append('\0');
    }
    const int minCodeSize = std::max(2, bitsPerIndex);
    for (const GifFrame& f : plan.frames) {
        b.append("\x21\xF9\x04", 3);
        b.append(static_cast<char>((f.disposal << 2) | (f.transparent >= 0 ? 1 : 0)));
        putWord(b, f.delayCs);
        b.append(static_cast<char>(f.transparent >= 0 ? f.transparent : 0));
        b.append('\0');
        b.append('\x2C');
        putWord(b, f.left);
        putWord(b, f.top);
        putWord(b, f.width);
        putWord(b, f.height);
        const int localBits = f.localPalette.empty() ? 0 : gifTableBits(f.localPalette);
        b.append(static_cast<char>((f.interlaced ? 0x40 : 0) | (localBits ? 0x80 | (localBits - 1) : 0)));
        if (localBits) putColors(b, f.localPalette, localBits);
        b.append(static_cast<char>(minCodeSize));
        const std::vector<uint8_t> rows =
            f.interlaced ? interlacedRows(f.indexes, f.width, f.height) : f.indexes;
        const QByteArray data =
            plan.literalCodes ? gifLiteralCodes(rows, minCodeSize) : gifLzw(rows, minCodeSize);
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            b.append(static_cast<char>(block.size()));
            b.append(block);
        }
        b.append('\0');
    }
    b.append('\x3B');
    return b;
}

// A whole-screen frame of one palette index.
inline GifFrame solidGifFrame(int width, int height, uint8_t index, int delayCs = 10) {
    GifFrame f;
    f.width = width;
    f.height = height;
    f.indexes.assign(static_cast<size_t>(width) * height, index);
    f.delayCs = delayCs;
    return f;
}

inline bool writeGif(const QString& path, const GifPlan& plan) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(gifBytes(plan)) >= 0;
}

}  // namespace glow::testing
