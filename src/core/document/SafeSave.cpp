#include "core/document/SafeSave.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace glow {
namespace fs = std::filesystem;
namespace {

constexpr int kMaxLinkHops = 40;  // as the system's own limit for a chain of links
constexpr int kMaxTempNames = 1000;
// The longest file name the common file systems take, in bytes.
constexpr size_t kMaxNameBytes = 255;
constexpr size_t kTempMarkBytes = 1 + 4 + 3;  // ".", ".tmp" and up to three digits

// FNV-1a: tells apart long names that share their first bytes.
uint32_t nameHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (const char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// The file name itself where it fits beside the marks, else its start (cut between UTF-8
// characters) and "~" with the hash of the whole name.
std::string temporaryStem(const std::string& name) {
    const size_t room = kMaxNameBytes - kTempMarkBytes;
    if (name.size() <= room) return name;
    char hash[10];
    std::snprintf(hash, sizeof hash, "~%08x", static_cast<unsigned>(nameHash(name)));
    size_t keep = room - (sizeof hash - 1);
    while (keep > 0 && (static_cast<uint8_t>(name[keep]) & 0xC0) == 0x80) --keep;
    return name.substr(0, keep) + hash;
}

Error cannotWrite(const fs::path& path, const std::string& reason) {
    return makeError(ErrorCode::IoError, "Cannot write " + path.string() + ": " + reason + ".");
}

std::string reasonOf(int err) { return std::strerror(err != 0 ? err : EIO); }

// The new file: stdio with the first failure kept, named after the file it will become.
class TempFile : public ByteSink {
  public:
    explicit TempFile(const fs::path& shownAs) : shownAs_(shownAs) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() override {
        if (file_) std::fclose(file_);
        if (!path_.empty() && !kept_) {
            std::error_code ec;
            fs::remove(path_, ec);
        }
    }

    // A hidden name beside the target that no file holds yet; created exclusively, so a file
    // that appears meanwhile is never overwritten.
    Status create(const fs::path& target) {
        for (int n = 0; n < kMaxTempNames; ++n) {
            const fs::path candidate = temporaryPathFor(target, n);
            errno = 0;
            file_ = std::fopen(candidate.c_str(), "wbx");
            if (file_) {
                path_ = candidate;
                return {};
            }
            if (errno != EEXIST) return cannotWrite(shownAs_, reasonOf(errno));
        }
        return cannotWrite(shownAs_, "no free name for a temporary file");
    }

    Status write(const uint8_t* data, size_t size) override {
        if (!file_) return cannotWrite(shownAs_, "the file is not open");
        errno = 0;
        if (size != 0 && std::fwrite(data, 1, size, file_) != size)
            return cannotWrite(shownAs_, reasonOf(errno));
        return {};
    }

    Status close() {
        errno = 0;
        const bool flushed = std::fflush(file_) == 0;
        const int flushErr = errno;
        errno = 0;
        const bool closed = std::fclose(file_) == 0;
        const int closeErr = errno;
        file_ = nullptr;
        if (!flushed) return cannotWrite(shownAs_, reasonOf(flushErr));
        if (!closed) return cannotWrite(shownAs_, reasonOf(closeErr));
        return {};
    }

    const fs::path& path() const { return path_; }
    // The file has taken the target's place: nothing to remove any more.
    void keep() { kept_ = true; }

  private:
    fs::path shownAs_;
    fs::path path_;
    std::FILE* file_ = nullptr;
    bool kept_ = false;
};

Status withName(const fs::path& path, Status s) {
    if (s) return s;
    // The platform's reasons come without the file's name.
    if (s.error().code == ErrorCode::IoError && s.error().message.rfind("Cannot write ", 0) != 0)
        return cannotWrite(path, s.error().message);
    return s;
}

}  // namespace

fs::path temporaryPathFor(const fs::path& target, int n) {
    return target.parent_path() /
           ("." + temporaryStem(target.filename().string()) + ".tmp" + std::to_string(n));
}

void removeStaleTemporaries(const fs::path& target) {
    std::error_code ec;
    for (int n = 0; n < kMaxTempNames; ++n) {
        const fs::path stale = temporaryPathFor(target, n);
        if (fs::is_regular_file(fs::symlink_status(stale, ec))) fs::remove(stale, ec);
    }
}

fs::path saveTargetOf(const fs::path& path) {
    fs::path p = path;
    std::error_code ec;
    for (int hop = 0; hop < kMaxLinkHops && fs::is_symlink(fs::symlink_status(p, ec)); ++hop) {
        const fs::path link = fs::read_symlink(p, ec);
        if (ec) break;
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    return p;
}

bool isReadOnlyFile(const fs::path& target) {
    std::error_code ec;
    const fs::file_status st = fs::status(target, ec);
    return !ec && fs::is_regular_file(st) && (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

Status saveFileSafely(const fs::path& path, const std::function<Status(ByteSink&)>& write, DiskSync& sync,
                      const SafeSaveOptions& options) {
    if (path.empty() || !path.has_filename())
        return makeError(ErrorCode::InvalidInput, "No file name was given.");
    fs::path target = saveTargetOf(path);
    if (!target.has_parent_path()) target = fs::path(".") / target;
    const fs::path folder = target.parent_path();

    std::error_code ec;
    const fs::file_status old = fs::status(target, ec);
    const bool replacing = fs::exists(old);
    if (replacing && !fs::is_regular_file(old)) return cannotWrite(path, "it is not a file");
    if (replacing && isReadOnlyFile(target)) return cannotWrite(path, "the file is read-only");

    TempFile temp(path);
    if (Status s = temp.create(target); !s) return s;
    if (Status s = write(temp); !s) return s;
    if (Status s = temp.close(); !s) return s;
    if (Status s = sync.syncFile(temp.path()); !s) return withName(path, s);
    if (replacing) {
        fs::permissions(temp.path(), old.permissions(), ec);  // the file keeps its permissions
        if (options.beforeReplace)
            if (Status s = options.beforeReplace(target); !s) return s;
    }
    if (Status s = sync.syncFolder(folder); !s) return withName(path, s);
    fs::rename(temp.path(), target, ec);
    if (ec) return cannotWrite(path, ec.message());
    temp.keep();
    removeStaleTemporaries(target);
    return withName(path, sync.syncFolder(folder));
}

Status saveBytesSafely(const fs::path& path, std::span<const uint8_t> bytes, DiskSync& sync) {
    return saveFileSafely(
        path, [&](ByteSink& sink) { return sink.write(bytes.data(), bytes.size()); }, sync);
}

}  // namespace glow
