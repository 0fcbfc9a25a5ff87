#pragma once
// Flushing saved files and their folders to the disk with the system's fsync.
#include "core/document/SafeSave.h"

namespace glow {

class SystemDiskSync : public DiskSync {
  public:
    Status syncFile(const std::filesystem::path& file) override;
    Status syncFolder(const std::filesystem::path& folder) override;
};

// The one the program saves with; it holds no state.
DiskSync& systemDiskSync();

}  // namespace glow
