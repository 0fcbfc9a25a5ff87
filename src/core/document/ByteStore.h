#pragma once
// A fixed byte store with the 20-byte header shared by FrameStore and OutputStore:
// byte 0 reserved, 1..4 frame count, 5..8 used length, 9 speed, 10..19 zero (little-endian).
//
// Two access tiers: data() is the unchecked tier for inner loops that have already
// asked for room; fits()/header setters are the checked tier every operation uses.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace glow {

class ByteStore {
  public:
    static constexpr uint64_t kDefaultCapacity = 0x10000000;  // 256 MB
    static constexpr uint32_t kHeaderSize = 20;

    explicit ByteStore(uint64_t capacity = kDefaultCapacity);
    ByteStore(const ByteStore&) = delete;
    ByteStore& operator=(const ByteStore&) = delete;

    uint64_t capacity() const { return capacity_; }
    uint8_t* data() { return bytes_.get(); }
    const uint8_t* data() const { return bytes_.get(); }
    uint8_t& operator[](uint64_t i) { return bytes_.get()[i]; }
    uint8_t operator[](uint64_t i) const { return bytes_.get()[i]; }

    uint32_t readU32(uint64_t offset) const;
    void writeU32(uint64_t offset, uint32_t value);

    uint32_t headerCount() const { return readU32(1); }
    uint32_t usedLength() const { return readU32(5); }
    uint8_t speed() const { return bytes_.get()[9]; }
    void setHeaderCount(uint32_t n) { writeU32(1, n); }
    void setUsedLength(uint32_t n) { writeU32(5, n); }
    void setSpeed(uint8_t s) { bytes_.get()[9] = s; }

    // True when a document of `length` bytes fits in the store.
    bool fits(uint64_t length) const { return length <= capacity_; }

    // Zeroes the first n bytes (at most the whole store).
    void clearPrefix(uint64_t n);

    // Trades contents and capacity with another store without copying.
    void swap(ByteStore& other) noexcept {
        std::swap(capacity_, other.capacity_);
        bytes_.swap(other.bytes_);
    }

  private:
    struct FreeDeleter {
        void operator()(uint8_t* p) const;
    };
    uint64_t capacity_;
    std::unique_ptr<uint8_t, FreeDeleter> bytes_;
};

}  // namespace glow
