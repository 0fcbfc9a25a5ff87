#include "core/output/MemoryCardFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace glow {
namespace {

constexpr uint64_t kMemoryPercentBase = 0x0FFFFFFF;

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

Error cardError(const std::string& path, const std::string& reason, bool oldFileExists) {
    std::string text = "Cannot write " + path + ": " + reason + ".";
    text += oldFileExists ? "\nThe file on the card was left as it was." : "\nNo file was written.";
    return makeError(ErrorCode::IoError, text);
}

}  // namespace

uint32_t imageLength(std::span<const uint8_t> image) {
    if (image.size() < 9) return 0;
    return static_cast<uint32_t>(image[5]) | static_cast<uint32_t>(image[6]) << 8 |
           static_cast<uint32_t>(image[7]) << 16 | static_cast<uint32_t>(image[8]) << 24;
}

uint64_t paddedImageSize(uint64_t length) { return (length / 2048 + 2) * 2048; }

std::string cardFileName(int slot) {
    if (slot <= 0) return "Vortel.bif";
    return "Vortel" + std::to_string(slot) + ".bif";
}

std::string cardMemoryLine(uint64_t paddedSize) {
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
                     OutputDelegate& delegate) {
    const std::string path = folder + cardFileName(slot);
    const std::string tempPath = path + ".tmp";
    std::error_code ec;
    const bool oldFileExists = std::filesystem::exists(path, ec);

    const uint64_t size = paddedImageSize(image.size());
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(tempPath.c_str(), "wb"));
    if (!file) return cardError(path, std::strerror(errno), oldFileExists);

    auto fail = [&](int err) {
        file.reset();
        std::filesystem::remove(tempPath, ec);
        return cardError(path, std::strerror(err ? err : EIO), oldFileExists);
    };

    uint8_t block[kCardBlock];
    for (uint64_t a = 0; a < size; a += kCardBlock) {
        std::memset(block, 0, sizeof block);
        if (a < image.size()) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(kCardBlock, image.size() - a));
            std::memcpy(block, image.data() + a, n);
        }
        errno = 0;
        if (std::fwrite(block, 1, sizeof block, file.get()) != sizeof block) return fail(errno);
        delegate.progress(static_cast<int>(a * 100 / (size - 1)));
        delegate.pump();
    }
    errno = 0;
    if (std::fflush(file.get()) != 0) return fail(errno);
    errno = 0;
    if (std::fclose(file.release()) != 0) {
        const int err = errno;
        std::filesystem::remove(tempPath, ec);
        return cardError(path, std::strerror(err ? err : EIO), oldFileExists);
    }
    std::filesystem::rename(tempPath, path, ec);
    if (ec) {
        const std::string reason = ec.message();
        std::filesystem::remove(tempPath, ec);
        return cardError(path, reason, oldFileExists);
    }
    delegate.progress(100);
    return {};
}

}  // namespace glow
