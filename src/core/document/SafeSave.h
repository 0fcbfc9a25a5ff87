#pragma once
// Saving a file so that no failure costs the file it replaces: the bytes go to a new file
// beside the target, reach the disk, and only then take the target's place in one rename.
// Project, position, palette and card files are all saved this way.
#include <filesystem>
#include <functional>
#include <span>

#include "core/common/Result.h"
#include "core/document/ByteStreams.h"

namespace glow {

// Waits until written data is on the disk. The platform layer supplies the real one; the
// standard library has no such call.
class DiskSync {
  public:
    virtual ~DiskSync() = default;
    // The file's bytes.
    virtual Status syncFile(const std::filesystem::path& file) = 0;
    // The folder's entries: names created or renamed in it.
    virtual Status syncFolder(const std::filesystem::path& folder) = 0;
};

struct SafeSaveOptions {
    // Run when an existing file is about to be replaced, after the new one is complete and on
    // disk; an error stops the save and leaves the target as it was (the project file keeps
    // its backup here).
    std::function<Status(const std::filesystem::path& target)> beforeReplace;
};

// The file a save of `path` replaces: the end of its chain of symbolic links, so a link keeps
// pointing at the saved file instead of being replaced by it.
std::filesystem::path saveTargetOf(const std::filesystem::path& path);

// A target whose owner may not write it is refused, as other editors refuse it.
bool isReadOnlyFile(const std::filesystem::path& target);

// The n-th hidden temporary name beside `target` (".name.tmpN"). A long file name is cut and
// marked with a hash of the whole name, so the temporary name stays within the 255 bytes a
// file name may have.
std::filesystem::path temporaryPathFor(const std::filesystem::path& target, int n);

// Removes the temporary files that saves of `target` left behind when they were killed.
void removeStaleTemporaries(const std::filesystem::path& target);

// Writes the file through `write` and puts it in place of `path` (of its target when `path`
// is a symbolic link), keeping an existing file's permissions. The new file and its folder
// are flushed to disk before the rename, the folder again after it. On any failure the
// temporary file is removed, the target is as it was, and the error reads
// "Cannot write <path>: <reason>." (errors of `write` and of the hook come back as they are).
// A successful save also removes the temporary files of earlier, killed saves of the target.
Status saveFileSafely(const std::filesystem::path& path, const std::function<Status(ByteSink&)>& write,
                      DiskSync& sync, const SafeSaveOptions& options = {});

// saveFileSafely with bytes already made.
Status saveBytesSafely(const std::filesystem::path& path, std::span<const uint8_t> bytes, DiskSync& sync);

}  // namespace glow
