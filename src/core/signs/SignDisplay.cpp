#include "core/signs/SignDisplay.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

inline uint64_t load8(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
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

void SignDisplay::allBandRows(int bands, uint8_t* a, uint8_t* b, size_t stride) const {
    if (family_ != SignFamily::Rows16 || bands < 2 || bandCount_ != 2) {
        for (int band = 0; band < bands; ++band)
            bandRows(band, a + static_cast<size_t>(band) * stride, b + static_cast<size_t>(band) * stride);
        return;
    }
    // Both bytes of a column word in one pass.
    const size_t w = static_cast<size_t>(width_);
    const uint16_t* __restrict wa = a16_;
    const uint16_t* __restrict wb = b16_;
    uint8_t* __restrict a0 = a;
    uint8_t* __restrict a1 = a + stride;
    uint8_t* __restrict b0 = b;
    uint8_t* __restrict b1 = b + stride;
    for (size_t x = 0; x < w; ++x) {
        const uint16_t va = wa[w - 1 - x], vb = wb[w - 1 - x];
        a0[x] = static_cast<uint8_t>(va);
        a1[x] = static_cast<uint8_t>(va >> 8);
        b0[x] = static_cast<uint8_t>(vb);
        b1[x] = static_cast<uint8_t>(vb >> 8);
    }
    for (int band = 2; band < bands; ++band) {
        std::memset(a + static_cast<size_t>(band) * stride, 0, w);
        std::memset(b + static_cast<size_t>(band) * stride, 0, w);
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
    : doc_(doc), colours_(colours), geometry_(doc.geometry()), expectedCount_(doc.frameCount()) {
    for (int p = 0; p < 3; ++p) {
        const int shift = 8 * p;
        color1_[static_cast<size_t>(p)] = broadcast(static_cast<uint8_t>(colours_.color1 >> shift));
        color2_[static_cast<size_t>(p)] = broadcast(static_cast<uint8_t>(colours_.color2 >> shift));
        color3_[static_cast<size_t>(p)] = broadcast(static_cast<uint8_t>(colours_.color3 >> shift));
    }
}

Status SignFrameRecorder::RecordSignFrame(const SignDisplay& display) {
    // A document replaced while the player ran (New or Open behind it) takes no frame of it.
    if (doc_.geometry() != geometry_ || doc_.frameCount() != expectedCount_ || !doc_.exists())
        return makeError(ErrorCode::Cancelled, "The document changed while recording.");
    if (auto room = doc_.requireRoomFor(1); !room) return room;
    Status appended;
    if (wordColumns(display)) {
        // The frame's two prefix bytes stay as the store holds them.
        appended = appendFrameWritten(doc_, [&](ByteStore& store, const Geometry& g, uint32_t k) {
            recordWords(display, store.data() + g.frameOffset(k) + 2);
        });
    } else {
        readBands(display);
        composeChanged();
        composed_ = true;
        appended = appendFrameWritten(doc_, [&](ByteStore& store, const Geometry& g, uint32_t k) {
            std::memcpy(store.data() + g.frameOffset(k) + 2, frame_.data(), frame_.size());
        });
    }
    if (!appended) return appended;
    ++expectedCount_;
    doc_.modified = true;
    ++recorded_;
    return {};
}

void SignFrameRecorder::readBands(const SignDisplay& display) {
    const int w = geometry_.width;
    const size_t bands = (static_cast<size_t>(geometry_.height) + 7) / 8;
    // Rows padded to whole groups of eight columns, the padding dark.
    const size_t stride = (static_cast<size_t>(std::max(w, display.width())) + 7) / 8 * 8;
    const size_t groups = stride / 8;
    if (!composed_ || display.family() != displayFamily_ || display.width() != displayWidth_ ||
        display.bandCount() != displayBands_) {
        // Another display (or the first frame): every column is made afresh; what lies beyond
        // the display stays dark from here on.
        displayFamily_ = display.family();
        displayWidth_ = display.width();
        displayBands_ = display.bandCount();
        rowStride_ = stride;
        composed_ = false;
        frame_.assign(static_cast<size_t>(geometry_.planes()) * geometry_.planeSize(), 0);
        rowsA_.assign(bands * stride, 0);
        rowsB_.assign(bands * stride, 0);
        display.allBandRows(static_cast<int>(bands), rowsA_.data(), rowsB_.data(), stride);
        if (display.family() == SignFamily::Rows16) {
            wordsA_.assign(display.wordsA(), display.wordsA() + display.width());
            wordsB_.assign(display.wordsB(), display.wordsB() + display.width());
        }
        changed_.assign(groups, ~uint64_t{0});
        return;
    }
    changed_.assign(groups, 0);
    // Columns beyond the frame are never written, those beyond the display stay dark.
    const int columns = std::min(w, display.width());
    if (display.family() == SignFamily::Rows16)
        readWords(display, columns);
    else
        readBandRows(display, columns);
}

// The 16 player's words are compared four at a time as they stand; only the columns that
// changed are taken apart into bands.
void SignFrameRecorder::readWords(const SignDisplay& display, int columns) {
    const int dw = display.width();
    const uint16_t* a = display.wordsA();
    const uint16_t* b = display.wordsB();
    uint16_t* keptA = wordsA_.data();
    uint16_t* keptB = wordsB_.data();
    const size_t bands = std::min<size_t>(rowsA_.size() / rowStride_, 2);
    auto take = [&](int i) {
        if (a[i] == keptA[i] && b[i] == keptB[i]) return;
        keptA[i] = a[i];
        keptB[i] = b[i];
        const int x = dw - 1 - i;  // word 0 is the rightmost LED
        if (x >= columns) return;
        for (size_t band = 0; band < bands; ++band) {
            rowsA_[band * rowStride_ + static_cast<size_t>(x)] = static_cast<uint8_t>(a[i] >> (8 * band));
            rowsB_[band * rowStride_ + static_cast<size_t>(x)] = static_cast<uint8_t>(b[i] >> (8 * band));
        }
        changed_[static_cast<size_t>(x) / 8] |= uint64_t{0xFF} << (8 * (x % 8));
    };
    int i = 0;
    for (; i + 4 <= dw; i += 4) {
        uint64_t newA, newB, oldA, oldB;
        std::memcpy(&newA, a + i, 8);
        std::memcpy(&newB, b + i, 8);
        std::memcpy(&oldA, keptA + i, 8);
        std::memcpy(&oldB, keptB + i, 8);
        if (newA != oldA || newB != oldB)
            for (int k = i; k < i + 4; ++k) take(k);
    }
    for (; i < dw; ++i) take(i);
}

// The 32 player's bands are compared eight columns at a time and copied where they changed.
void SignFrameRecorder::readBandRows(const SignDisplay& display, int columns) {
    const size_t bands = std::min(rowsA_.size() / rowStride_, static_cast<size_t>(display.bandCount()));
    const size_t full = static_cast<size_t>(columns) / 8;
    uint64_t* changed = changed_.data();
    for (size_t band = 0; band < bands; ++band) {
        const uint8_t* a = display.bandRowA(static_cast<int>(band));
        const uint8_t* b = display.bandRowB(static_cast<int>(band));
        uint8_t* keptA = rowsA_.data() + band * rowStride_;
        uint8_t* keptB = rowsB_.data() + band * rowStride_;
        for (size_t g = 0; g < full; ++g) {
            const uint64_t d =
                (load8(a + 8 * g) ^ load8(keptA + 8 * g)) | (load8(b + 8 * g) ^ load8(keptB + 8 * g));
            if (d == 0) continue;
            changed[g] |= d;
            std::memcpy(keptA + 8 * g, a + 8 * g, 8);
            std::memcpy(keptB + 8 * g, b + 8 * g, 8);
        }
        for (size_t x = 8 * full; x < static_cast<size_t>(columns); ++x) {
            if (a[x] == keptA[x] && b[x] == keptB[x]) continue;
            keptA[x] = a[x];
            keptB[x] = b[x];
            changed[x / 8] |= uint64_t{0xFF} << (8 * (x % 8));
        }
    }
}

namespace {

// The cells of the frame's changed columns, with everything the inner loop reads held apart
// from the bytes it writes.
template <int Planes, bool WholeBands>
void composeColumns(const Geometry& g, const uint64_t* changed, size_t groups, const uint8_t* rowsA,
                    const uint8_t* rowsB, size_t stride, const std::array<uint64_t, 3>& color1,
                    const std::array<uint64_t, 3>& color2, const std::array<uint64_t, 3>& color3,
                    uint8_t* frame) {
    const int w = g.width;
    const int h = g.height;
    const size_t planeSize = g.planeSize();
    const int bands = (h + 7) / 8;
    // LED colours as masks: A alone color1, B alone color2, both color1 ^ color2 ^ both = color3.
    uint64_t c1[Planes], c2[Planes], both[Planes];
    for (int p = 0; p < Planes; ++p) {
        c1[p] = color1[static_cast<size_t>(p)];
        c2[p] = color2[static_cast<size_t>(p)];
        both[p] =
            color1[static_cast<size_t>(p)] ^ color2[static_cast<size_t>(p)] ^ color3[static_cast<size_t>(p)];
    }
    for (size_t group = 0; group < groups; ++group)
        for (uint64_t d = changed[group]; d != 0;) {
            const int k = std::countr_zero(d) / 8;
            d &= ~(uint64_t{0xFF} << (8 * k));
            const size_t x = 8 * group + static_cast<size_t>(k);
            if (x >= static_cast<size_t>(w)) break;
            uint8_t* column = frame + x * static_cast<size_t>(h);
            for (int band = 0; band < bands; ++band) {
                const size_t at = static_cast<size_t>(band) * stride + x;
                const uint64_t a = kBandBytes[rowsA[at]];
                const uint64_t b = kBandBytes[rowsB[at]];
                const uint64_t ab = a & b;
                const int rows = WholeBands ? 8 : std::min(8, h - 8 * band);
                auto put = [&](auto plane) {
                    constexpr int p = decltype(plane)::value;
                    const uint64_t v = (a & c1[p]) ^ (b & c2[p]) ^ (ab & both[p]);
                    uint8_t* cells = column + 8 * band + static_cast<size_t>(p) * planeSize;
                    if constexpr (WholeBands)
                        std::memcpy(cells, &v, 8);
                    else
                        putBytes(cells, v, rows);
                };
                put(std::integral_constant<int, 0>{});
                if constexpr (Planes > 1) put(std::integral_constant<int, 1>{});
                if constexpr (Planes > 2) put(std::integral_constant<int, 2>{});
            }
        }
}

template <int Planes>
void composeColumns(bool wholeBands, auto&&... args) {
    if (wholeBands)
        composeColumns<Planes, true>(args...);
    else
        composeColumns<Planes, false>(args...);
}

}  // namespace

// Cells of the changed columns in every plane from the bands of rowsA_ and rowsB_, eight cells
// at a time.
void SignFrameRecorder::composeChanged() {
    const bool wholeBands = geometry_.height % 8 == 0 && std::endian::native == std::endian::little;
    auto run = [&](auto planes) {
        composeColumns<decltype(planes)::value>(wholeBands, geometry_, changed_.data(), changed_.size(),
                                                rowsA_.data(), rowsB_.data(), rowStride_, color1_, color2_,
                                                color3_, frame_.data());
    };
    switch (geometry_.planes()) {
        case 1:
            run(std::integral_constant<int, 1>{});
            break;
        case 2:
            run(std::integral_constant<int, 2>{});
            break;
        default:
            run(std::integral_constant<int, 3>{});
            break;
    }
}

bool SignFrameRecorder::wordColumns(const SignDisplay& display) const {
    return display.family() == SignFamily::Rows16 && geometry_.height == 16 &&
           std::endian::native == std::endian::little && display.wordsA() != nullptr &&
           display.wordsB() != nullptr;
}

namespace {

constexpr size_t kMadeColumns = 256;

// The 16 rows of a column in each plane from its two words, through the made columns.
template <int Planes, class Made>
struct WordColumnMaker {
    uint64_t c1[Planes], c2[Planes], both[Planes];
    size_t planeSize;
    Made* made;

    inline void make(uint16_t a, uint16_t b, uint8_t* column) const {
        const uint32_t words = uint32_t{a} | uint32_t{b} << 16;
        Made& m = made[(words * 0x9E3779B1u) >> 24];
        if (m.words != words) {
            m.words = words;
            const uint64_t a0 = kBandBytes[a & 0xFF], a1 = kBandBytes[a >> 8];
            const uint64_t b0 = kBandBytes[b & 0xFF], b1 = kBandBytes[b >> 8];
            const uint64_t ab0 = a0 & b0, ab1 = a1 & b1;
            for (int p = 0; p < Planes; ++p) {
                const uint64_t v0 = (a0 & c1[p]) ^ (b0 & c2[p]) ^ (ab0 & both[p]);
                const uint64_t v1 = (a1 & c1[p]) ^ (b1 & c2[p]) ^ (ab1 & both[p]);
                std::memcpy(m.cells.data() + 16 * p, &v0, 8);
                std::memcpy(m.cells.data() + 16 * p + 8, &v1, 8);
            }
        }
        for (int p = 0; p < Planes; ++p)
            std::memcpy(column + static_cast<size_t>(p) * planeSize, m.cells.data() + 16 * p, 16);
    }
};

// How many pairs of a group's entry have their low bit set: without a popcount instruction,
// which the baseline x86-64 lacks (std::popcount would be a library call in the inner loop).
constexpr uint32_t changedInGroup(uint32_t pairs) {
    uint32_t m = pairs & 0x5555;
    m = (m & 0x3333) + ((m >> 2) & 0x3333);
    m = (m & 0x0F0F) + ((m >> 4) & 0x0F0F);
    return (m & 0xFF) + (m >> 8);
}
static_assert(changedInGroup(0xFFFF) == 8 && changedInGroup(0x4001) == 2 && changedInGroup(0x0002) == 0);

// Compares the display's words from `from` to `to` with the kept ones, eight at a time, and
// brings the kept ones up to date. Each group of eight with a change is listed as its first
// word above a pair of bits per word (the low bit of pair k set when word from + k changed);
// returns how many words changed.
size_t scanChangedWords(const uint16_t* a, const uint16_t* b, uint16_t* keptA, uint16_t* keptB, int from,
                        int to, uint32_t* groups, size_t& listed) {
    size_t count = 0;
    listed = 0;
    int i = from;
#if defined(__SSE2__)
    for (; i + 8 <= to; i += 8) {
        const __m128i na = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i nb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i oa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keptA + i));
        const __m128i ob = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keptB + i));
        const __m128i d = _mm_or_si128(_mm_xor_si128(na, oa), _mm_xor_si128(nb, ob));
        const auto same = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(d, _mm_setzero_si128())));
        const uint32_t changed = ~same & 0xFFFF;
        if (changed == 0) continue;
        count += changedInGroup(changed);
        groups[listed++] = static_cast<uint32_t>(i) << 16 | (changed & 0x5555);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(keptA + i), na);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(keptB + i), nb);
    }
#endif
    for (; i < to; i += 8) {
        uint32_t changed = 0;
        for (int k = i; k < std::min(i + 8, to); ++k)
            if (a[k] != keptA[k] || b[k] != keptB[k]) {
                changed |= 1u << (2 * (k - i));
                ++count;
                keptA[k] = a[k];
                keptB[k] = b[k];
            }
        if (changed != 0) groups[listed++] = static_cast<uint32_t>(i) << 16 | changed;
    }
    return count;
}

}  // namespace

// Most steps of the shifting effects change nearly every column: such a frame is made whole,
// straight into the store, from the words. A step that changes a few columns makes those in
// the kept frame, which then goes to the store in one copy.
template <int Planes>
void SignFrameRecorder::recordWordsIn(const SignDisplay& display, uint8_t* to) {
    const int w = geometry_.width;
    const int dw = display.width();
    const int columns = std::min(w, dw);
    const uint16_t* a = display.wordsA();
    const uint16_t* b = display.wordsB();
    // A column of no LEDs is dark in every plane, whatever the colours: the made columns
    // start as that.
    if (madeColumns_.size() != kMadeColumns) madeColumns_.assign(kMadeColumns, {});
    WordColumnMaker<Planes, MadeColumn> maker;
    maker.planeSize = geometry_.planeSize();
    maker.made = madeColumns_.data();
    for (int p = 0; p < Planes; ++p) {
        const auto q = static_cast<size_t>(p);
        maker.c1[p] = color1_[q];
        maker.c2[p] = color2_[q];
        maker.both[p] = color1_[q] ^ color2_[q] ^ color3_[q];
    }
    const size_t frameBytes = static_cast<size_t>(Planes) * maker.planeSize;
    // Words below `first` lie beyond the frame's right edge.
    const int first = dw - columns;
    auto makeWhole = [&](uint8_t* frame) {
        auto clear = [&](size_t at, size_t n) {
            for (int p = 0; p < Planes; ++p)
                std::memset(frame + static_cast<size_t>(p) * maker.planeSize + at, 0, n);
        };
        // Runs of dark columns (most pictures have them) are cleared a plane at a time.
        auto dark = [&](int from, int end) {
            if (end > from) clear(static_cast<size_t>(dw - end) * 16, static_cast<size_t>(end - from) * 16);
        };
        int darkFrom = first;
        int i = first;
        for (; i + 8 <= dw; i += 8) {
            uint64_t q[4];
            std::memcpy(q, a + i, 16);
            std::memcpy(q + 2, b + i, 16);
            if ((q[0] | q[1] | q[2] | q[3]) == 0) continue;
            dark(darkFrom, i);
            for (int k = i; k < i + 8; ++k)
                maker.make(a[k], b[k], frame + static_cast<size_t>(dw - 1 - k) * 16);
            darkFrom = i + 8;
        }
        dark(darkFrom, i);
        for (; i < dw; ++i) maker.make(a[i], b[i], frame + static_cast<size_t>(dw - 1 - i) * 16);
        // Columns beyond the display are dark.
        const size_t lit = static_cast<size_t>(columns) * 16;
        clear(lit, maker.planeSize - lit);
    };
    // The kept frame made again whole, after frames that went straight to the store.
    auto refreshKeptFrame = [&] {
        frame_.resize(frameBytes);
        makeWhole(frame_.data());
        frameStale_ = false;
    };
    if (!composed_ || displayFamily_ != display.family() || displayWidth_ != dw) {
        displayFamily_ = display.family();
        displayWidth_ = dw;
        displayBands_ = display.bandCount();
        wordsA_.assign(a, a + dw);
        wordsB_.assign(b, b + dw);
        lastChanged_ = static_cast<size_t>(columns);
        makeWhole(to);
        frameStale_ = true;
        composed_ = true;
        return;
    }
    const size_t words = static_cast<size_t>(columns);
    uint16_t* keptA = wordsA_.data();
    uint16_t* keptB = wordsB_.data();
    // The scrolling effects move the whole picture one column a step: the kept frame's cells
    // move along with it, one new column is made, and the frame goes to the store in one copy.
    if (2 * lastChanged_ >= words && columns > 1) {
        const size_t moved = (words - 1) * sizeof(uint16_t);
        auto follows = [&](const uint16_t* now, const uint16_t* kept) {
            return std::memcmp(now, kept, moved) == 0;
        };
        // Word i taking word i - 1's place: every column one to the left, the new one at the
        // right edge; or the other way round.
        const bool left = follows(a + first + 1, keptA + first) && follows(b + first + 1, keptB + first);
        const bool right =
            !left && follows(a + first, keptA + first + 1) && follows(b + first, keptB + first + 1);
        if (left || right) {
            std::memcpy(keptA + first, a + first, words * sizeof(uint16_t));
            std::memcpy(keptB + first, b + first, words * sizeof(uint16_t));
            if (frameStale_) {
                refreshKeptFrame();
            } else {
                const size_t rest = (words - 1) * 16;
                for (int p = 0; p < Planes; ++p) {
                    uint8_t* plane = frame_.data() + static_cast<size_t>(p) * maker.planeSize;
                    if (left)
                        std::memmove(plane, plane + 16, rest);
                    else
                        std::memmove(plane + 16, plane, rest);
                }
                const int k = left ? first : dw - 1;
                maker.make(a[k], b[k], frame_.data() + static_cast<size_t>(dw - 1 - k) * 16);
            }
            lastChanged_ = words;
            std::memcpy(to, frame_.data(), frameBytes);
            return;
        }
    }
    if (changedGroups_.size() < static_cast<size_t>(dw) / 8 + 1)
        changedGroups_.resize(static_cast<size_t>(dw) / 8 + 1);
    size_t listed = 0;
    const size_t count = scanChangedWords(a, b, keptA, keptB, first, dw, changedGroups_.data(), listed);
    lastChanged_ = count;
    // A kept frame out of date costs a whole making anyway.
    if (frameStale_ ? 4 * count >= words : 2 * count >= words) {
        makeWhole(to);
        frameStale_ = true;
        return;
    }
    if (frameStale_) {
        refreshKeptFrame();
    } else {
        for (size_t g = 0; g < listed; ++g) {
            const int at = static_cast<int>(changedGroups_[g] >> 16);
            for (uint32_t m = changedGroups_[g] & 0xFFFF; m != 0; m &= m - 1) {
                const int k = at + std::countr_zero(m) / 2;
                maker.make(a[k], b[k], frame_.data() + static_cast<size_t>(dw - 1 - k) * 16);
            }
        }
    }
    std::memcpy(to, frame_.data(), frameBytes);
}

void SignFrameRecorder::recordWords(const SignDisplay& display, uint8_t* to) {
    switch (geometry_.planes()) {
        case 1:
            recordWordsIn<1>(display, to);
            break;
        case 2:
            recordWordsIn<2>(display, to);
            break;
        default:
            recordWordsIn<3>(display, to);
            break;
    }
}

void SignFrameRecorder::finish() {
    if (recorded_ > 0 && doc_.frameCount() == expectedCount_) doc_.setCurrentFrame(doc_.lastFrameIndex());
}

}  // namespace glow
