#include "core/signs/SignDisplay.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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
    d.a32_ = &a;
    d.b32_ = &b;
    return d;
}

void DrawSignDisplay(const SignDisplay& display, const SignColours& colours, uint8_t* bgr,
                     size_t bytesPerLine) {
    std::array<std::array<uint8_t, 3>, 4> pixel{};
    for (unsigned leds = 0; leds < 4; ++leds) {
        const Color c = colours.of(leds);
        pixel[leds] = {blueOf(c), greenOf(c), redOf(c)};
    }
    const int scale = display.family() == SignFamily::Rows16 ? 2 : 1;
    const int w = display.width();
    for (int y = 0; y < display.bitmapHeight(); ++y) {
        const int row = y / scale;
        const int band = row >> 3;
        const int bit = row & 7;
        uint8_t* line = bgr + static_cast<size_t>(y) * bytesPerLine;
        for (int x = 0; x < w; ++x) {
            const unsigned leds =
                ((display.bandA(band, x) >> bit) & 1u) | (((display.bandB(band, x) >> bit) & 1u) << 1);
            for (int s = 0; s < scale; ++s) {
                std::memcpy(line, pixel[leds].data(), 3);
                line += 3;
            }
        }
    }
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
void SignFrameRecorder::writeFrame(const SignDisplay& display, uint8_t* cells) const {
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
    for (int x = 0; x < w; ++x) {
        for (int band = 0; 8 * band < h; ++band) {
            const uint64_t a = kBandBytes[display.bandA(band, x)];
            const uint64_t b = kBandBytes[display.bandB(band, x)];
            const uint64_t onlyA = a & ~b, onlyB = b & ~a, both = a & b;
            const int rows = std::min(8, h - 8 * band);
            uint8_t* cell = cells + static_cast<size_t>(x) * h + 8 * band;
            for (int p = 0; p < planes; ++p)
                putBytes(cell + p * planeSize, (c1[p] & onlyA) | (c2[p] & onlyB) | (c3[p] & both), rows);
        }
    }
}

void SignFrameRecorder::finish() {
    if (recorded_ > 0 && doc_.frameCount() == expectedCount_) doc_.setCurrentFrame(doc_.lastFrameIndex());
}

}  // namespace glow
