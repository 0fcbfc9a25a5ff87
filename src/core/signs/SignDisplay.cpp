#include "core/signs/SignDisplay.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "core/effects/FrameRoutines.h"

namespace glow {

namespace {

// Byte k of entry v is 0xFF when bit k of v is set: eight LEDs of a band at once.
constexpr std::array<uint64_t, 256> kBandBytes = [] {
    std::array<uint64_t, 256> t{};
    for (unsigned v = 0; v < 256; ++v)
        for (unsigned k = 0; k < 8; ++k)
            if (v & (1u << k)) t[v] |= uint64_t{0xFF} << (8 * k);
    return t;
}();

constexpr uint64_t broadcast(uint8_t b) { return uint64_t{b} * 0x0101010101010101ULL; }

// Writes the first n bytes of v, byte 0 first.
void putBytes(uint8_t* to, uint64_t v, int n) {
    if constexpr (std::endian::native == std::endian::little) {
        if (n == 8) {
            std::memcpy(to, &v, 8);
            return;
        }
    }
    for (int k = 0; k < n; ++k) to[k] = static_cast<uint8_t>(v >> (8 * k));
}

}  // namespace

SignDisplay SignDisplay::words16(const uint16_t* a, const uint16_t* b, int displayWidth) {
    SignDisplay d;
    d.family_ = SignFamily::Rows16;
    d.width_ = std::max(displayWidth, 0);
    d.bandCount_ = 2;
    d.a16_ = a;
    d.b16_ = b;
    return d;
}

SignDisplay SignDisplay::bands(const BandPlane& a, const BandPlane& b) {
    SignDisplay d;
    d.family_ = SignFamily::Rows32;
    d.width_ = std::min(a.columns(), b.columns());
    d.bandCount_ = std::min(a.bands(), b.bands());
    // BandPlane lends no pointer to its bytes through a const reference; the display only reads.
    if (d.width_ > 0 && d.bandCount_ > 0) {
        d.a32_ = &const_cast<BandPlane&>(a).at(0, 0);
        d.b32_ = &const_cast<BandPlane&>(b).at(0, 0);
    }
    d.strideA_ = a.columns();
    d.strideB_ = b.columns();
    return d;
}

void SignDisplay::bandRows(int band, uint8_t* __restrict a, uint8_t* __restrict b) const {
    const size_t w = static_cast<size_t>(width_);
    if (band < 0 || band >= bandCount_) {
        std::memset(a, 0, w);
        std::memset(b, 0, w);
        return;
    }
    if (family_ == SignFamily::Rows32) {
        std::memcpy(a, a32_ + static_cast<size_t>(band) * static_cast<size_t>(strideA_), w);
        std::memcpy(b, b32_ + static_cast<size_t>(band) * static_cast<size_t>(strideB_), w);
        return;
    }
    const int shift = 8 * band;
    const uint16_t* __restrict wa = a16_;
    const uint16_t* __restrict wb = b16_;
    for (size_t x = 0; x < w; ++x) {
        a[x] = static_cast<uint8_t>(wa[w - 1 - x] >> shift);
        b[x] = static_cast<uint8_t>(wb[w - 1 - x] >> shift);
    }
}

namespace {

// Bit 0 of each of four bytes gathered into a nibble: byte k's bit to bit 3 - k.
inline unsigned gather4(uint32_t v) { return ((v & 0x01010101u) * 0x08040201u) >> 24 & 0xFu; }

inline uint32_t load4(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    return v;
}

}  // namespace

// Entry (nibble of plane A) | (nibble of plane B) << 4 of the table, where bit 3 - k of a
// nibble is LED k: the 4 x scale pixels in blue, green, red order.
void SignBitmapPainter::makeTable(const SignColours& colours, int scale) {
    for (unsigned idx = 0; idx < 256; ++idx) {
        uint8_t* entry = quads_.data() + idx * kQuadStride;
        for (int k = 0; k < 4; ++k) {
            const unsigned leds = ((idx >> (3 - k)) & 1u) | (((idx >> (7 - k)) & 1u) << 1);
            const Color c = colours.of(leds);
            for (int s = 0; s < scale; ++s) {
                uint8_t* px = entry + 3 * (scale * k + s);
                px[0] = blueOf(c);
                px[1] = greenOf(c);
                px[2] = redOf(c);
            }
        }
    }
    colours_ = colours;
    scale_ = scale;
}

void SignBitmapPainter::draw(const SignDisplay& display, const SignColours& colours, uint8_t* bgr,
                             size_t bytesPerLine) {
    const int w = display.width();
    if (w <= 0) return;
    const int scale = display.family() == SignFamily::Rows16 ? 2 : 1;
    if (scale != scale_ || !(colours == colours_)) makeTable(colours, scale);
    const size_t quadBytes = static_cast<size_t>(12 * scale);  // what four LEDs take in a line
    const size_t lineBytes = static_cast<size_t>(3 * scale * w);
    // Rows padded by four dark LEDs, so the last group of a line reads no further.
    rowA_.assign(static_cast<size_t>(w) + 4, 0);
    rowB_.assign(static_cast<size_t>(w) + 4, 0);
    for (int band = 0; band < display.bandCount(); ++band) {
        display.bandRows(band, rowA_.data(), rowB_.data());
        for (int bit = 0; bit < 8; ++bit) {
            const int y = (8 * band + bit) * scale;
            if (y >= display.bitmapHeight()) break;
            uint8_t* line = bgr + static_cast<size_t>(y) * bytesPerLine;
            // Four LEDs at a time; each group writes its whole padded entry where that stays
            // inside the line (the next group overwrites the padding), else only its pixels.
            for (int x = 0; x < w; x += 4) {
                const unsigned a = gather4(load4(rowA_.data() + x) >> bit);
                const unsigned b = gather4(load4(rowB_.data() + x) >> bit);
                const uint8_t* entry = quads_.data() + (a | (b << 4)) * kQuadStride;
                uint8_t* to = line + static_cast<size_t>(x) * 3 * scale;
                const size_t room = lineBytes - static_cast<size_t>(to - line);
                if (room >= kQuadStride)
                    std::memcpy(to, entry, kQuadStride);
                else
                    std::memcpy(to, entry, std::min(room, quadBytes));
            }
            // The 16 player's LEDs are two pixels high.
            for (int s = 1; s < scale; ++s) std::memcpy(line + s * bytesPerLine, line, lineBytes);
        }
    }
}

void DrawSignDisplay(const SignDisplay& display, const SignColours& colours, uint8_t* bgr,
                     size_t bytesPerLine) {
    SignBitmapPainter painter;
    painter.draw(display, colours, bgr, bytesPerLine);
}

SignFrameRecorder::SignFrameRecorder(Document& doc, const SignColours& colours)
    : doc_(doc), colours_(colours), geometry_(doc.geometry()), expectedCount_(doc.frameCount()) {}

Status SignFrameRecorder::RecordSignFrame(const SignDisplay& display) {
    // A document replaced while the player ran (New or Open behind it) takes no frame of it.
    if (doc_.geometry() != geometry_ || doc_.frameCount() != expectedCount_ || !doc_.exists())
        return makeError(ErrorCode::Cancelled, "The document changed while recording.");
    Status appended = appendFrameWritten(doc_, [&](ByteStore& store, const Geometry& g, uint32_t k) {
        writeFrame(display, store.data() + g.frameOffset(k) + 2);
    });
    if (!appended) return appended;
    ++expectedCount_;
    doc_.modified = true;
    ++recorded_;
    return {};
}

// Cell (x, y) of each plane from LED (x, y), a band of eight cells at a time. The frame's two
// prefix bytes stay as the store holds them.
void SignFrameRecorder::writeFrame(const SignDisplay& display, uint8_t* cells) {
    const int w = geometry_.width;
    const int h = geometry_.height;
    const int planes = geometry_.planes();
    const uint64_t planeSize = geometry_.planeSize();
    std::array<uint64_t, 3> c1{}, c2{}, c3{};
    for (int p = 0; p < planes; ++p) {
        const int shift = 8 * p;
        c1[p] = broadcast(static_cast<uint8_t>(colours_.color1 >> shift));
        c2[p] = broadcast(static_cast<uint8_t>(colours_.color2 >> shift));
        c3[p] = broadcast(static_cast<uint8_t>(colours_.color3 >> shift));
    }
    // The display's bands for the frame's columns, band by band (dark beyond the display).
    const int bands = (h + 7) / 8;
    const size_t row = static_cast<size_t>(std::max(w, display.width()));
    bandsA_.assign(static_cast<size_t>(bands) * row, 0);
    bandsB_.assign(static_cast<size_t>(bands) * row, 0);
    for (int band = 0; band < bands; ++band)
        display.bandRows(band, bandsA_.data() + band * row, bandsB_.data() + band * row);
    const uint8_t* __restrict bandsA = bandsA_.data();
    const uint8_t* __restrict bandsB = bandsB_.data();
    // The cells of column x, band `band`, in the three planes' colours.
    auto cellsOf = [&](int x, int band, std::array<uint64_t, 3>& v) {
        const uint64_t a = kBandBytes[bandsA[static_cast<size_t>(band) * row + static_cast<size_t>(x)]];
        const uint64_t b = kBandBytes[bandsB[static_cast<size_t>(band) * row + static_cast<size_t>(x)]];
        const uint64_t onlyA = a & ~b, onlyB = b & ~a, both = a & b;
        for (int p = 0; p < 3; ++p) v[p] = (c1[p] & onlyA) | (c2[p] & onlyB) | (c3[p] & both);
    };
    std::array<uint64_t, 3> v{};
    if (h % 8 == 0 && std::endian::native == std::endian::little) {
        // Whole bands: eight cells of a plane in one store.
        for (int x = 0; x < w; ++x) {
            uint8_t* column = cells + static_cast<size_t>(x) * h;
            for (int band = 0; band < bands; ++band) {
                cellsOf(x, band, v);
                uint8_t* cell = column + 8 * band;
                std::memcpy(cell, &v[0], 8);
                if (planes > 1) std::memcpy(cell + planeSize, &v[1], 8);
                if (planes > 2) std::memcpy(cell + 2 * planeSize, &v[2], 8);
            }
        }
        return;
    }
    for (int x = 0; x < w; ++x) {
        uint8_t* column = cells + static_cast<size_t>(x) * h;
        for (int band = 0; band < bands; ++band) {
            cellsOf(x, band, v);
            const int rows = std::min(8, h - 8 * band);
            for (int p = 0; p < planes; ++p) putBytes(column + 8 * band + p * planeSize, v[p], rows);
        }
    }
}

void SignFrameRecorder::finish() {
    if (recorded_ > 0 && doc_.frameCount() == expectedCount_) doc_.setCurrentFrame(doc_.lastFrameIndex());
}

}  // namespace glow
