// Feeds arbitrary bytes to the palette file reader. Whatever it accepts must encode back to
// the first 72 bytes it read.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/effects/EffectPalette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto palette = glow::decodeEffectPalette({data, size});
    if (!palette) {
        if (size >= glow::kPaletteFileSize) __builtin_trap();
        return 0;
    }
    const auto bytes = glow::encodeEffectPalette(*palette);
    if (std::memcmp(bytes.data(), data, bytes.size()) != 0) __builtin_trap();
    return 0;
}
