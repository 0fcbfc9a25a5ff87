#include "platform/DiskSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace glow {
namespace {

Status syncPath(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return makeError(ErrorCode::IoError, std::strerror(errno));
    int err = 0;
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        // Folders on some file systems cannot be synced; their entries are then as safe as
        // the system makes them.
        if (errno != EINVAL || !(flags & O_DIRECTORY)) err = errno;
        break;
    }
    ::close(fd);
    if (err != 0) return makeError(ErrorCode::IoError, std::strerror(err));
    return {};
}

}  // namespace

Status SystemDiskSync::syncFile(const std::filesystem::path& file) { return syncPath(file, O_RDONLY); }

Status SystemDiskSync::syncFolder(const std::filesystem::path& folder) {
    return syncPath(folder.empty() ? std::filesystem::path(".") : folder, O_RDONLY | O_DIRECTORY);
}

DiskSync& systemDiskSync() {
    static SystemDiskSync sync;
    return sync;
}

}  // namespace glow
