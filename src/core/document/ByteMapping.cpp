#include "core/document/ByteMapping.h"

#include <algorithm>
#include <cstring>

namespace glow {
namespace {

// (b << Shift) x m >> 16 in 16-bit lanes, the form the vectoriser turns into a multiply-high
// per lane. From `clipFrom` on every entry is 255: OR-ing a full byte over whatever the
// product left there is cheaper in vector lanes than clipping the product.
template <int Shift>
void scaleBytes(uint8_t* p, size_t n, uint16_t m, uint8_t clipFrom) {
    for (size_t i = 0; i < n; ++i) {
        const uint8_t b = p[i];
        const uint16_t x = static_cast<uint16_t>(b << Shift);
        const uint8_t q = static_cast<uint8_t>((static_cast<uint32_t>(x) * m) >> 16);
        p[i] = static_cast<uint8_t>(q | (b >= clipFrom ? 0xFF : 0));
    }
}

template <int Shift>
void scaleBytes(uint8_t* p, size_t n, uint16_t m) {
    for (size_t i = 0; i < n; ++i) {
        const uint16_t x = static_cast<uint16_t>(p[i] << Shift);
        p[i] = static_cast<uint8_t>((static_cast<uint32_t>(x) * m) >> 16);
    }
}

void stepBytes(uint8_t* p, size_t n, uint8_t threshold) {
    for (size_t i = 0; i < n; ++i) p[i] = p[i] >= threshold ? uint8_t{0xFF} : uint8_t{0};
}

void lookUpBytes(uint8_t* p, size_t n, const std::array<uint8_t, 256>& table) {
    for (size_t i = 0; i < n; ++i) p[i] = table[p[i]];
}

// Whether (b << Shift) x m >> 16 gives every entry below `clipFrom`.
template <int Shift>
bool scaleMatches(const std::array<uint8_t, 256>& t, uint32_t m, int clipFrom) {
    if (m > 0xFFFF) return false;
    for (uint32_t b = 0; b < static_cast<uint32_t>(clipFrom); ++b)
        if ((((b << Shift) * m) >> 16) != t[b]) return false;
    return true;
}

// (b x m) >> bits must lie in [t[b], t[b] + 1) for every entry below `clipFrom`: the largest
// lower bound of m over them.
uint32_t smallestMultiplier(const std::array<uint8_t, 256>& t, int bits, int clipFrom) {
    uint64_t m = 0;
    for (uint64_t b = 1; b < static_cast<uint64_t>(clipFrom); ++b)
        m = std::max<uint64_t>(m, ((uint64_t{t[b]} << bits) + b - 1) / b);
    return static_cast<uint32_t>(std::min<uint64_t>(m, 0x10000));
}

}  // namespace

ByteMapping::ByteMapping(const std::array<uint8_t, 256>& table) : table_(table) {
    bool identity = true;
    for (int b = 0; b < 256; ++b) identity = identity && table_[b] == b;
    if (identity) {
        kind_ = Kind::Identity;
        return;
    }
    // A step from 0 to 0xFF.
    int threshold = 0;
    while (threshold < 256 && table_[threshold] == 0) ++threshold;
    bool step = true;
    for (int b = threshold; b < 256; ++b) step = step && table_[b] == 0xFF;
    if (step) {
        kind_ = Kind::Step;
        threshold_ = static_cast<uint16_t>(threshold);
        return;
    }
    // A scale: below the run of 255 at the top, the smallest multiplier every entry allows,
    // at either precision, kept only when it gives every entry exactly.
    int clipFrom = 256;
    while (clipFrom > 0 && table_[clipFrom - 1] == 255) --clipFrom;
    clipFrom_ = static_cast<uint16_t>(clipFrom);
    if (const uint32_t m = smallestMultiplier(table_, 15, clipFrom); scaleMatches<1>(table_, m, clipFrom)) {
        kind_ = Kind::Scale1;
        multiplier_ = static_cast<uint16_t>(m);
        return;
    }
    if (const uint32_t m = smallestMultiplier(table_, 14, clipFrom); scaleMatches<2>(table_, m, clipFrom)) {
        kind_ = Kind::Scale2;
        multiplier_ = static_cast<uint16_t>(m);
        return;
    }
}

ByteMapping ByteMapping::scaled(int percent, bool onOff) {
    percent = std::max(percent, 0);
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
        const int s = std::min(255, b * percent / 100);
        t[b] = static_cast<uint8_t>(onOff ? (s > 0x7F ? 0xFF : 0) : s);
    }
    return ByteMapping(t);
}

void ByteMapping::apply(uint8_t* bytes, size_t n) const {
    switch (kind_) {
        case Kind::Identity:
            return;
        case Kind::Scale1:
            if (clipFrom_ > 255)
                scaleBytes<1>(bytes, n, multiplier_);
            else
                scaleBytes<1>(bytes, n, multiplier_, static_cast<uint8_t>(clipFrom_));
            return;
        case Kind::Scale2:
            if (clipFrom_ > 255)
                scaleBytes<2>(bytes, n, multiplier_);
            else
                scaleBytes<2>(bytes, n, multiplier_, static_cast<uint8_t>(clipFrom_));
            return;
        case Kind::Step:
            if (threshold_ > 255)
                std::memset(bytes, 0, n);
            else
                stepBytes(bytes, n, static_cast<uint8_t>(threshold_));
            return;
        case Kind::Table:
            lookUpBytes(bytes, n, table_);
            return;
    }
}

}  // namespace glow
