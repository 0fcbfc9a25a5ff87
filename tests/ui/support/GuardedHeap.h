#pragma once
// Replaces the global operator new and delete of a test executable with ones that put guard
// bytes after every block and check them when the block is freed. A write past the end of one
// of our buffers by code the sanitizers do not instrument (FFmpeg's assembly) lands in the
// guard instead of the next block, and is counted. It also keeps the largest block asked for
// and can refuse blocks above a ceiling, as if memory had run out. Include this in exactly one
// file of an executable. Under AddressSanitizer, whose runtime owns operator new, nothing is
// replaced (kActive is false).
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLOWEDIT_GUARDED_HEAP_OFF 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GLOWEDIT_GUARDED_HEAP_OFF 1
#endif

namespace glow::testing::guarded_heap {

inline constexpr std::size_t kHeader = 16;  // the block's size; keeps new's default alignment
inline constexpr std::size_t kGuard = 256;
inline constexpr unsigned char kPattern = 0xA5;

// Blocks freed so far whose guard bytes had been written.
inline std::atomic<long>& overruns() {
    static std::atomic<long> count{0};
    return count;
}

// The largest block asked for since it was last set to 0.
inline std::atomic<std::size_t>& largest() {
    static std::atomic<std::size_t> bytes{0};
    return bytes;
}

// Blocks of more bytes than this are refused as if memory had run out (0: none).
inline std::atomic<std::size_t>& ceiling() {
    static std::atomic<std::size_t> bytes{0};
    return bytes;
}

// A ceiling for the time of a scope.
struct Ceiling {
    explicit Ceiling(std::size_t bytes) { ceiling().store(bytes); }
    ~Ceiling() { ceiling().store(0); }
    Ceiling(const Ceiling&) = delete;
    Ceiling& operator=(const Ceiling&) = delete;
};

#ifdef GLOWEDIT_GUARDED_HEAP_OFF
inline constexpr bool kActive = false;
#else
inline constexpr bool kActive = true;
#endif

inline void* take(std::size_t size) {
    std::size_t seen = largest().load();
    while (size > seen && !largest().compare_exchange_weak(seen, size)) {
    }
    if (const std::size_t limit = ceiling().load(); limit != 0 && size > limit) return nullptr;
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
