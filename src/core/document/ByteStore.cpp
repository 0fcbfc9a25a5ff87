/*
 * Keeps the store's bytes in one calloc'd block released with std::free, reads and writes the
 * header's 32-bit fields least significant byte first, and zeroes a prefix on demand.
 */
#include "core/document/ByteStore.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace glow {

void ByteStore::FreeDeleter::operator()(uint8_t* p) const { std::free(p); }

// calloc hands back untouched zero pages, so a store costs memory only where a document reaches.
ByteStore::ByteStore(uint64_t capacity)
    : capacity_(capacity < kHeaderSize ? kHeaderSize : capacity),
      bytes_(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(capacity_), 1))) {
    // The capacity is raised to at least kHeaderSize, so the header fields always lie inside the
    // block; a failed calloc throws rather than leaving a null store.
    if (!bytes_) throw std::bad_alloc();
}

// Unchecked: offset + 4 must not pass capacity(). Bytes 01 02 00 00 read as 0x0201, 513.
uint32_t ByteStore::readU32(uint64_t offset) const {
    const uint8_t* p = bytes_.get() + offset;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void ByteStore::writeU32(uint64_t offset, uint32_t value) {
    uint8_t* p = bytes_.get() + offset;
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
    p[2] = static_cast<uint8_t>(value >> 16);
    p[3] = static_cast<uint8_t>(value >> 24);
}

void ByteStore::clearPrefix(uint64_t n) {
    if (n > capacity_) n = capacity_;
    std::memset(bytes_.get(), 0, static_cast<size_t>(n));
}

}  // namespace glow
