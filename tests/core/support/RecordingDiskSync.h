#pragma once
// A DiskSync for core tests: records what was synced and, for files, what the file and the
// save's target held at that moment; it can be told to fail.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/document/SafeSave.h"

namespace glow::testing {

class RecordingDiskSync : public DiskSync {
  public:
    struct Call {
        std::string what;  // "file" or "folder"
        std::filesystem::path path;
        std::vector<uint8_t> bytes;  // a file's bytes when it was synced
    };

    Status syncFile(const std::filesystem::path& file) override {
        std::ifstream in(file, std::ios::binary);
        calls.push_back({"file", file, {std::istreambuf_iterator<char>(in), {}}});
        return failFiles ? makeError(ErrorCode::IoError, "Input/output error") : Status{};
    }
    Status syncFolder(const std::filesystem::path& folder) override {
        calls.push_back({"folder", folder, {}});
        return failFolders ? makeError(ErrorCode::IoError, "Input/output error") : Status{};
    }

    std::vector<Call> calls;
    bool failFiles = false;
    bool failFolders = false;
};

}  // namespace glow::testing
