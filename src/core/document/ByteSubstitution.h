#pragma once
// The project file's byte substitution: every byte v of a *.lvx file is stored as
// kSubstitute[v] and read back through kRestore. Saved files depend on these values:
// the table must never change.
#include <array>
#include <cstddef>
#include <cstdint>

namespace glow::lvx {

extern const std::array<uint8_t, 256> kSubstitute;
extern const std::array<uint8_t, 256> kRestore;

inline void substitute(uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) bytes[i] = kSubstitute[bytes[i]];
}
inline void restore(uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) bytes[i] = kRestore[bytes[i]];
}

}  // namespace glow::lvx
