#pragma once
// Saving and opening project files on disk.
#include <filesystem>

#include "core/common/Result.h"
#include "core/document/ByteStreams.h"
#include "core/document/Document.h"
#include "core/document/SafeSave.h"
#include "core/wiring/WiringModel.h"

namespace glow {

inline constexpr const char* kBackupFailedMessage = "Unable to create backup file.";

// The backup of a project file: same folder and name, extension ".BAK".
std::filesystem::path backupPathFor(const std::filesystem::path& target);

// Saves the project safely (SafeSave.h), keeping an existing file as its backup just before
// the new one takes its place. On any failure the file is as it was and the error says what
// failed.
Status saveProjectFile(const Document& doc, const WiringModel& wiring, const std::filesystem::path& target,
                       DiskSync& sync, ProgressDelegate* progress = nullptr);

// Reads and checks the whole file, then makes it the document; on any failure, running out
// of memory included, the document and wiring are untouched.
Status openProject(ByteSource& source, Document& doc, WiringModel& wiring,
                   ProgressDelegate* progress = nullptr);
// The same from a file on disk.
Status openProjectFile(const std::filesystem::path& path, Document& doc, WiringModel& wiring,
                       ProgressDelegate* progress = nullptr);

}  // namespace glow
