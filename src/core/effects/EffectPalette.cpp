/*
 * Reads and writes the 72-byte light-effect palette files. Encoding lays each of the 24 colours
 * down as a red, green and blue byte in panel order, and decoding rebuilds them from the first 72
 * bytes. Loading checks the file's size before reading, and saving goes through the shared
 * safe-save routine.
 */
#include "core/effects/EffectPalette.h"

#include "core/document/ByteStreams.h"

namespace glow {

namespace fs = std::filesystem;

std::array<uint8_t, kPaletteFileSize> encodeEffectPalette(const EffectPalette& colors) {
    std::array<uint8_t, kPaletteFileSize> bytes{};
    for (size_t i = 0; i < colors.size(); ++i) {
        bytes[3 * i] = redOf(colors[i]);
        bytes[3 * i + 1] = greenOf(colors[i]);
        bytes[3 * i + 2] = blueOf(colors[i]);
    }
    return bytes;
}

Result<EffectPalette> decodeEffectPalette(std::span<const uint8_t> bytes) {
    // Checked before any indexing, so a short buffer never reads past its end.
    if (bytes.size() < kPaletteFileSize) return makeError(ErrorCode::BadFile, kShortPaletteMessage);
    EffectPalette colors{};
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = makeColor(bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]);
    return colors;
}

Result<EffectPalette> loadEffectPalette(const fs::path& path) {
    FileSource source;
    if (Status s = source.open(path); !s) return s.error();
    // The size is checked first, so a short file gets the palette message instead of a read error;
    // only the first 72 bytes are read.
    if (source.size() < kPaletteFileSize) return makeError(ErrorCode::BadFile, kShortPaletteMessage);
    std::array<uint8_t, kPaletteFileSize> bytes{};
    if (Status s = source.read(bytes.data(), bytes.size()); !s) return s.error();
    return decodeEffectPalette(bytes);
}

Status saveEffectPalette(const fs::path& path, const EffectPalette& colors, DiskSync& sync) {
    return saveBytesSafely(path, encodeEffectPalette(colors), sync);
}

fs::path effectPalettePathFor(const fs::path& chosen) {
    // "colors" becomes "colors.pal"; "a.txt" stays as it is, and so does a path with no file name.
    if (chosen.has_extension() || !chosen.has_filename()) return chosen;
    fs::path named = chosen;
    named += ".pal";
    return named;
}

}  // namespace glow
