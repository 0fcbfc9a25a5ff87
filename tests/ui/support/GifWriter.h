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
    std::vector<uint8_t> indexes;  // row by row
    int delayCs = 10;              // hundredths of a second
    int disposal = 1;              // 1 keep, 2 back to background
    int transparent = -1;          // palette index shown see-through, -1 none
};

struct GifPlan {
    int width = 0, height = 0;
    std::vector<uint32_t> palette;  // 0xRRGGBB, padded to a power of two
    bool looping = true;
    std::vector<GifFrame> frames;
};

// LZW as GIF uses it: codes written lowest bit first, the width growing when the table fills.
inline QByteArray gifLzw(const std::vector<uint8_t>& indexes, int minCodeSize) {
    QByteArray out;
    uint32_t bits = 0;
    int count = 0;
    int width = minCodeSize + 1;
    const int clear = 1 << minCodeSize, end = clear + 1;
    int next = clear + 2;
    auto put = [&](int code) {
        bits |= static_cast<uint32_t>(code) << count;
        count += width;
        while (count >= 8) {
            out.append(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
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
    if (count > 0) out.append(static_cast<char>(bits & 0xFF));
    return out;
}

inline void putWord(QByteArray& b, int v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}

inline QByteArray gifBytes(const GifPlan& plan) {
    int bitsPerIndex = 1;
    while ((1 << bitsPerIndex) < static_cast<int>(plan.palette.size())) ++bitsPerIndex;
    QByteArray b("GIF89a");
    putWord(b, plan.width);
    putWord(b, plan.height);
    b.append(static_cast<char>(0x80 | ((bitsPerIndex - 1) << 4) | (bitsPerIndex - 1)));
    b.append('\0');  // background index
    b.append('\0');  // aspect
    for (int i = 0; i < (1 << bitsPerIndex); ++i) {
        const uint32_t c =
            i < static_cast<int>(plan.palette.size()) ? plan.palette[static_cast<size_t>(i)] : 0;
        b.append(static_cast<char>(c >> 16)).append(static_cast<char>(c >> 8)).append(static_cast<char>(c));
    }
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
        b.append('\0');
        b.append(static_cast<char>(minCodeSize));
        const QByteArray data = gifLzw(f.indexes, minCodeSize);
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
