#pragma once
// Palette files (*.pal) of the 24 light-effect colours: 72 bytes, no header, the red, green
// and blue byte of LC1, then of LC2, ... LC24.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "core/common/Color.h"
#include "core/common/Result.h"
#include "core/document/SafeSave.h"
#include "core/effects/EffectColors.h"

namespace glow {

inline constexpr size_t kPaletteFileSize = 3 * kEffectPanels;
inline constexpr const char* kShortPaletteMessage =
    "This palette file is too short: a palette holds 24 colours in 72 bytes.";

using EffectPalette = std::array<Color, kEffectPanels>;

std::array<uint8_t, kPaletteFileSize> encodeEffectPalette(const EffectPalette& colors);
// The first 72 bytes; bytes after them are ignored. A shorter file is refused, since the
// colours it lacks would have no value.
Result<EffectPalette> decodeEffectPalette(std::span<const uint8_t> bytes);

// The whole file read and decoded.
Result<EffectPalette> loadEffectPalette(const std::filesystem::path& path);
// Saved as the other files are (saveFileSafely): a failed save leaves an existing palette as
// it was, a link keeps pointing at the saved file, a read-only file is refused.
Status saveEffectPalette(const std::filesystem::path& path, const EffectPalette& colors, DiskSync& sync);
// The name a palette is saved under: ".pal" added when the chosen name has no extension.
std::filesystem::path effectPalettePathFor(const std::filesystem::path& chosen);

}  // namespace glow
