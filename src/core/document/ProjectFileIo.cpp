#include "core/document/ProjectFileIo.h"

#include <string>

#include "core/common/Memory.h"
#include "core/document/ProjectFile.h"
#include "core/document/SafeSave.h"

namespace glow {
namespace fs = std::filesystem;
namespace {

// A temporary name beside `base` that no file holds yet.
fs::path freeNameBeside(const fs::path& base) {
    std::error_code ec;
    for (int n = 0;; ++n) {
        fs::path candidate = temporaryPathFor(base, n);
        if (!fs::exists(fs::symlink_status(candidate, ec)) || n >= 999) return candidate;
    }
}

void removeQuietly(const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
}

// Keeps the current target as its backup without touching the target itself: a second name
// for the same file (or a copy where links are not possible) is made under a scratch name
// and then renamed over any older backup, so a failure leaves the old backup as well.
Status makeBackup(const fs::path& target) {
    const fs::path backup = backupPathFor(target);
    const fs::path scratch = freeNameBeside(backup);
    std::error_code ec;
    fs::create_hard_link(target, scratch, ec);
    if (ec) {
        removeQuietly(scratch);
        ec.clear();
        fs::copy_file(target, scratch, fs::copy_options::none, ec);
    }
    if (!ec) fs::rename(scratch, backup, ec);
    if (ec) {
        removeQuietly(scratch);
        return makeError(ErrorCode::IoError, kBackupFailedMessage);
    }
    removeStaleTemporaries(backup);
    return {};
}

}  // namespace

fs::path backupPathFor(const fs::path& target) {
    fs::path backup = target;
    backup.replace_extension(".BAK");
    if (backup == target) backup += ".BAK";
    return backup;
}

Status saveProjectFile(const Document& doc, const WiringModel& wiring, const fs::path& target, DiskSync& sync,
                       ProgressDelegate* progress) {
    SafeSaveOptions options;
    options.beforeReplace = makeBackup;
    return saveFileSafely(
        target, [&](ByteSink& sink) { return writeProjectFile(doc, wiring, sink, progress); }, sync, options);
}

Status openProject(ByteSource& source, Document& doc, WiringModel& wiring, ProgressDelegate* progress) {
    auto staged = guardAllocation([&] { return parseProjectFile(source, doc.outputStore(), progress); });
    if (!staged) return staged.error();
    commitProject(std::move(*staged), doc, wiring);
    return {};
}

Status openProjectFile(const fs::path& path, Document& doc, WiringModel& wiring, ProgressDelegate* progress) {
    FileSource source;
    if (Status s = source.open(path); !s) return s;
    return openProject(source, doc, wiring, progress);
}

}  // namespace glow
