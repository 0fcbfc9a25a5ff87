/*
 * Turns a controller data image into a memory-card file and into status texts about its size.
 * writeCardFile pads the image to paddedImageSize and streams zero-filled 512-byte blocks through
 * saveFileSafely, reporting progress and pumping events after each block. On failure it adds to
 * the message whether an earlier file was there.
 */
#include "core/output/MemoryCardFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace glow {
namespace {

constexpr uint64_t kMemoryPercentBase = 0x0FFFFFFF;

}  // namespace

uint32_t imageLength(std::span<const uint8_t> image) {
    if (image.size() < 9) return 0;
    return static_cast<uint32_t>(image[5]) | static_cast<uint32_t>(image[6]) << 8 |
           static_cast<uint32_t>(image[7]) << 16 | static_cast<uint32_t>(image[8]) << 24;
}

// Example: 5000 bytes give (2 + 2) x 2048 = 8192; 4095 bytes give 6144, the least padding at 2049
// bytes.
uint64_t paddedImageSize(uint64_t length) { return (length / 2048 + 2) * 2048; }

std::string cardFileName(int slot) {
    if (slot <= 0) return "Vortel.bif";
    return "Vortel" + std::to_string(slot) + ".bif";
}

std::string cardMemoryLine(uint64_t paddedSize) {
    // Both lines divide by kMemoryPercentBase with integer division, so the percentage truncates;
    // 8192 bytes shows 0%.
    return std::to_string(paddedSize * 100 / kMemoryPercentBase) + "% memory used (" +
           std::to_string(paddedSize / 1024) + ")KBytse";
}

std::string uploadMemoryLine(uint64_t paddedSize) {
    return std::to_string(paddedSize * 100 / kMemoryPercentBase) + "% memory used (" +
           std::to_string(paddedSize) + ")Bytse";
}

std::string withTrailingSeparator(const std::string& folder) {
    const char sep = static_cast<char>(std::filesystem::path::preferred_separator);
    if (folder.empty() || folder.back() == sep) return folder;
    return folder + sep;
}

Status writeCardFile(const std::string& folder, int slot, std::span<const uint8_t> image,
                     OutputDelegate& delegate, DiskSync& sync) {
    const std::string path = folder + cardFileName(slot);
    std::error_code ec;
    // Looked up before saving, so the failure message can say whether a previous file survives; an
    // error during the lookup counts as no file.
    const bool oldFileExists = std::filesystem::exists(path, ec);
    const uint64_t size = paddedImageSize(image.size());
    const Status saved = saveFileSafely(
        path,
        [&](ByteSink& sink) -> Status {
            uint8_t block[kCardBlock];
            for (uint64_t a = 0; a < size; a += kCardBlock) {
                std::memset(block, 0, sizeof block);
                if (a < image.size()) {
                    const size_t n = static_cast<size_t>(std::min<uint64_t>(kCardBlock, image.size() - a));
                    std::memcpy(block, image.data() + a, n);
                }
                if (Status s = sink.write(block, sizeof block); !s) return s;
                // The smallest size is 4096, so size - 1 is never 0. The last block reports just
                // under 100, and the final 100 follows only after a successful save.
                delegate.progress(static_cast<int>(a * 100 / (size - 1)));
                delegate.pump();
            }
            return {};
        },
        sync);
    if (!saved)
        return makeError(saved.error().code,
                         saved.error().message + (oldFileExists ? "\nThe file on the card was left as it was."
                                                                : "\nNo file was written."));
    delegate.progress(100);
    return {};
}

}  // namespace glow
