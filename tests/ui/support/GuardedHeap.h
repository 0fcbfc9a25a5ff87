#pragma once
// Replaces the global operator new and delete of a test executable with ones that put guard
// bytes after every block and check them when the block is freed. A write past the end of one
// of our buffers by code the sanitizers do not instrument (FFmpeg's assembly) lands in the
// guard instead of the next block, and is counted. Include this in exactly one file of an
// executable. Under AddressSanitizer, whose runtime owns operator new, nothing is replaced and
// nothing is counted.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace glow::testing::guarded_heap {

inline constexpr std::size_t kHeader = 16;  // the block's size; keeps new's default alignment
inline constexpr std::size_t kGuard = 256;
inline constexpr unsigned char kPattern = 0xA5;

// Blocks freed so far whose guard bytes had been written.
inline std::atomic<long>& overruns() {
    static std::atomic<long> count{0};
    return count;
}

inline void* take(std::size_t size) {
    auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + size + kGuard));
    if (!raw) return nullptr;
    std::memcpy(raw, &size, sizeof size);
    std::memset(raw + kHeader + size, kPattern, kGuard);
    return raw + kHeader;
}

inline void give(void* block) noexcept {
    if (!block) return;
    unsigned char* raw = static_cast<unsigned char*>(block) - kHeader;
    std::size_t size = 0;
    std::memcpy(&size, raw, sizeof size);
    const unsigned char* guard = raw + kHeader + size;
    for (std::size_t i = 0; i < kGuard; ++i)
        if (guard[i] != kPattern) {
            overruns().fetch_add(1);
            break;
        }
    std::free(raw);
}

inline void* takeOrThrow(std::size_t size) {
    if (void* p = take(size)) return p;
    throw std::bad_alloc();
}

}  // namespace glow::testing::guarded_heap

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLOWEDIT_GUARDED_HEAP_OFF 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GLOWEDIT_GUARDED_HEAP_OFF 1
#endif

#ifndef GLOWEDIT_GUARDED_HEAP_OFF
// Replacement functions may not be inline: each is defined once, in the including file.
void* operator new(std::size_t size) { return glow::testing::guarded_heap::takeOrThrow(size); }
void* operator new[](std::size_t size) { return glow::testing::guarded_heap::takeOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return glow::testing::guarded_heap::take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return glow::testing::guarded_heap::take(size);
}
void operator delete(void* p) noexcept { glow::testing::guarded_heap::give(p); }
void operator delete[](void* p) noexcept { glow::testing::guarded_heap::give(p); }
void operator delete(void* p, std::size_t) noexcept { glow::testing::guarded_heap::give(p); }
void operator delete[](void* p, std::size_t) noexcept { glow::testing::guarded_heap::give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { glow::testing::guarded_heap::give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { glow::testing::guarded_heap::give(p); }
#endif
