#pragma once
// Reads the SWF's little-endian fields and bit fields within a bounded buffer. A read past the
// end yields zeros and marks the reader failed, so a parser checks ok() once per structure
// instead of before every field.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/import/swf/SwfTypes.h"

namespace glow::swf {

class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }
    size_t position() const { return pos_; }
    size_t remaining() const { return pos_ < size_ ? size_ - pos_ : 0; }
    const uint8_t* here() const { return data_ + (pos_ < size_ ? pos_ : size_); }
    const uint8_t* base() const { return data_; }
    size_t size() const { return size_; }

    uint8_t u8();
    uint16_t u16();
    int16_t s16() { return static_cast<int16_t>(u16()); }
    uint32_t u32();
    // Bit fields, most significant bit first; a byte field realigns to the next byte.
    uint32_t ub(int bits);
    int32_t sb(int bits);
    double fb(int bits) { return sb(bits) / 65536.0; }
    void align() { bitCount_ = 0; }
    // Skips n bytes; fails when fewer remain.
    void skip(size_t n);
    // Points at the next n bytes and moves past them; null (and failed) when fewer remain.
    const uint8_t* take(size_t n);
    // A zero-ended string (bounded by the buffer).
    std::string string();

    Rect rect();
    Matrix matrix();
    ColorTransform cxform(bool withAlpha);
    Rgba rgb();
    Rgba rgba();

  private:
    void fail() {
        ok_ = false;
        pos_ = size_;
    }
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    uint8_t bits_ = 0;
    int bitCount_ = 0;
    bool ok_ = true;
};

}  // namespace glow::swf
