/*
 * Adapts memory buffers and stdio files to the codec byte interfaces, turning each failure into an
 * IoError Status whose text names the path and the system's reason. Sources read all requested
 * bytes or fail, and sinks write all bytes or fail. A FileSink must get createNew before writing
 * and close to learn the outcome; a FileSource must get open before reading.
 */
#include "core/document/ByteStreams.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace glow {
namespace {

// Builds "<what> <path>: <reason>." and an errno of 0 gives "unknown error" instead of strerror's
// text.
Error ioError(const std::string& what, const std::filesystem::path& path, int err) {
    std::string reason = err != 0 ? std::strerror(err) : "unknown error";
    return makeError(ErrorCode::IoError, what + " " + path.string() + ": " + reason + ".");
}

}  // namespace

Status MemorySource::read(uint8_t* out, size_t n) {
    // Written as n > size_ - pos_ so a huge n cannot overflow pos_ + n; pos_ never passes size_,
    // and a refused read consumes nothing.
    if (n > size_ - pos_) return makeError(ErrorCode::IoError, "Read past the end of the data.");
    if (n != 0) std::memcpy(out, data_ + pos_, n);
    pos_ += n;
    return {};
}

FileSink::~FileSink() {
    if (file_) std::fclose(file_);
}

Status FileSink::createNew(const std::filesystem::path& path) {
    path_ = path;
    errno = 0;
    // "x": exclusive creation, so a file that appeared meanwhile is never overwritten.
    file_ = std::fopen(path.c_str(), "wbx");
    if (!file_) return ioError("Unable to create", path, errno);
    return {};
}

Status FileSink::write(const uint8_t* data, size_t size) {
    if (!file_) return makeError(ErrorCode::IoError, "Unable to write: the file is not open.");
    errno = 0;
    if (size != 0 && std::fwrite(data, 1, size, file_) != size)
        return ioError("Unable to write", path_, errno);
    return {};
}

// Flush and close errors are kept apart and the flush error is reported first; file_ is nulled
// before returning, so the destructor never closes it twice and a second close() succeeds.
Status FileSink::close() {
    if (!file_) return {};
    errno = 0;
    const bool flushed = std::fflush(file_) == 0;
    const int flushErr = errno;
    errno = 0;
    const bool closed = std::fclose(file_) == 0;
    const int closeErr = errno;
    file_ = nullptr;
    if (!flushed) return ioError("Unable to write", path_, flushErr);
    if (!closed) return ioError("Unable to close", path_, closeErr);
    return {};
}

FileSource::~FileSource() {
    if (file_) std::fclose(file_);
}

Status FileSource::open(const std::filesystem::path& path) {
    path_ = path;
    std::error_code ec;
    // Anything that is not a regular file, a directory included, is reported with ENOENT's reason.
    if (!std::filesystem::is_regular_file(path, ec)) return ioError("Unable to open", path, ENOENT);
    const auto n = std::filesystem::file_size(path, ec);
    if (ec) return ioError("Unable to open", path, ec.value());
    errno = 0;
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) return ioError("Unable to open", path, errno);
    size_ = n;
    return {};
}

Status FileSource::read(uint8_t* data, size_t size) {
    if (!file_) return makeError(ErrorCode::IoError, "Unable to read: the file is not open.");
    errno = 0;
    // A short read is split into ending early at end of file versus a read error; the file
    // position has still moved past whatever bytes did arrive.
    if (size != 0 && std::fread(data, 1, size, file_) != size) {
        if (std::feof(file_))
            return makeError(ErrorCode::IoError, "Unable to read " + path_.string() + ": it ended early.");
        return ioError("Unable to read", path_, errno);
    }
    return {};
}

}  // namespace glow
