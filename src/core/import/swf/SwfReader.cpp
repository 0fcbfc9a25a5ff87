/*
 * Implements the bounded reader declared in SwfReader.h. Byte fields all go through u8, which
 * realigns and fails at the end of the buffer. Bit fields pull one byte at a time into bits_ and
 * hand out its bits from the top down. A failure moves the position to the end, so every later
 * read also fails and yields zero. rect, matrix and cxform realign before and after, so each one
 * starts and ends on a whole byte.
 */
#include "core/import/swf/SwfReader.h"

namespace glow::swf {

uint8_t Reader::u8() {
    // Leftover bits of a partly read byte are dropped, so a byte field after bit fields starts at
    // the next whole byte.
    align();
    if (pos_ >= size_) {
        fail();
        return 0;
    }
    return data_[pos_++];
}

uint16_t Reader::u16() {
    // The low byte is read in its own statement because the two u8 calls in one expression would
    // run in unspecified order; the bytes 0x34 0x12 give 0x1234.
    const uint16_t lo = u8();
    return static_cast<uint16_t>(lo | (u8() << 8));
}

uint32_t Reader::u32() {
    const uint32_t lo = u16();
    return lo | (static_cast<uint32_t>(u16()) << 16);
}

uint32_t Reader::ub(int bits) {
    uint32_t v = 0;
    for (int i = 0; i < bits; ++i) {
        if (bitCount_ == 0) {
            if (pos_ >= size_) {
                fail();
                return 0;
            }
            bits_ = data_[pos_++];
            bitCount_ = 8;
        }
        --bitCount_;
        // bitCount_ counts the unread low bits of bits_; ub(3) on the byte 0b10100000 returns
        // 0b101 = 5 and leaves 5 bits for later.
        v = (v << 1) | ((bits_ >> bitCount_) & 1u);
    }
    return v;
}

int32_t Reader::sb(int bits) {
    if (bits <= 0) return 0;
    const uint32_t v = ub(bits);
    // Sign extension: sb(4) of 0b1100 (12) has its top bit set, and OR-ing in ~0xF gives -4; a
    // 32-bit field is already full width.
    if (bits < 32 && (v & (1u << (bits - 1)))) return static_cast<int32_t>(v | ~((1u << bits) - 1));
    return static_cast<int32_t>(v);
}

void Reader::skip(size_t n) { take(n); }

const uint8_t* Reader::take(size_t n) {
    align();
    if (n > remaining()) {
        fail();
        return nullptr;
    }
    const uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
}

std::string Reader::string() {
    align();
    std::string s;
    while (pos_ < size_ && data_[pos_] != 0) s.push_back(static_cast<char>(data_[pos_++]));
    if (pos_ >= size_) {
        fail();
        return s;
    }
    ++pos_;
    return s;
}

Rect Reader::rect() {
    align();
    // A five-bit field sets one width, 0 to 31 bits, for all four coordinates.
    const int n = static_cast<int>(ub(5));
    Rect r;
    r.xMin = sb(n);
    r.xMax = sb(n);
    r.yMin = sb(n);
    r.yMax = sb(n);
    align();
    return r;
}

Matrix Reader::matrix() {
    align();
    Matrix m;
    if (ub(1)) {
        const int n = static_cast<int>(ub(5));
        m.a = fb(n);
        m.d = fb(n);
    }
    if (ub(1)) {
        const int n = static_cast<int>(ub(5));
        m.b = fb(n);
        m.c = fb(n);
    }
    // The translation is always present, but with width 0 it reads as zero.
    const int n = static_cast<int>(ub(5));
    m.tx = sb(n);
    m.ty = sb(n);
    align();
    return m;
}

ColorTransform Reader::cxform(bool withAlpha) {
    align();
    ColorTransform cx;
    // The add flag comes before the mult flag in the bits, yet the multipliers are read first.
    const bool hasAdd = ub(1), hasMult = ub(1);
    const int n = static_cast<int>(ub(4));
    const int channels = withAlpha ? 4 : 3;
    if (hasMult)
        for (int i = 0; i < channels; ++i) cx.mult[i] = sb(n);
    if (hasAdd)
        for (int i = 0; i < channels; ++i) cx.add[i] = sb(n);
    align();
    return cx;
}

Rgba Reader::rgb() {
    Rgba c;
    c.r = u8();
    c.g = u8();
    c.b = u8();
    return c;
}

Rgba Reader::rgba() {
    Rgba c = rgb();
    c.a = u8();
    return c;
}

}  // namespace glow::swf
