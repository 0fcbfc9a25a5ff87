#include "core/effects/EffectPalette.h"

#include <string>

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
    if (bytes.size() < kPaletteFileSize) return makeError(ErrorCode::BadFile, kShortPaletteMessage);
    EffectPalette colors{};
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = makeColor(bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]);
    return colors;
}

Result<EffectPalette> loadEffectPalette(const fs::path& path) {
    FileSource source;
    if (Status s = source.open(path); !s) return s.error();
    if (source.size() < kPaletteFileSize) return makeError(ErrorCode::BadFile, kShortPaletteMessage);
    std::array<uint8_t, kPaletteFileSize> bytes{};
    if (Status s = source.read(bytes.data(), bytes.size()); !s) return s.error();
    return decodeEffectPalette(bytes);
}

Status saveEffectPalette(const fs::path& path, const EffectPalette& colors) {
    if (path.empty() || !path.has_filename())
        return makeError(ErrorCode::InvalidInput, "No file name was given.");
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // A hidden scratch name beside the target that no file holds yet (created exclusively).
    FileSink sink;
    fs::path temp;
    Status created = makeError(ErrorCode::IoError, "Unable to create a file in " + folder.string() + ".");
    for (int n = 0; n < 100 && !created; ++n) {
        temp = folder / ("." + path.filename().string() + ".tmp" + std::to_string(n));
        created = sink.createNew(temp);
        std::error_code probe;
        if (!created && fs::exists(fs::symlink_status(temp, probe))) continue;
        if (!created) return created;
    }
    if (!created) return created;
    const auto bytes = encodeEffectPalette(colors);
    Status written = sink.write(bytes.data(), bytes.size());
    Status closed = sink.close();
    std::error_code ec;
    if (!written || !closed) {
        fs::remove(temp, ec);
        return written ? closed : written;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        const std::string reason = ec.message();
        fs::remove(temp, ec);
        return makeError(ErrorCode::IoError, "Unable to write " + path.string() + ": " + reason + ".");
    }
    return {};
}

fs::path effectPalettePathFor(const fs::path& chosen) {
    if (chosen.has_extension() || !chosen.has_filename()) return chosen;
    fs::path named = chosen;
    named += ".pal";
    return named;
}

}  // namespace glow
