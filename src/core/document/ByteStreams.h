#pragma once
// Byte interfaces for codecs: a codec reads a ByteSource, writes a ByteSink and reports to a
// ProgressDelegate, so the window's progress text and event pumping stay outside the codec.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/common/Result.h"

namespace glow {

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual Status write(const uint8_t* data, size_t size) = 0;
};

// Read front to back; size() is the total, known before the first read.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual uint64_t size() const = 0;
    // The next `size` bytes, or an error (never a short read).
    virtual Status read(uint8_t* data, size_t size) = 0;
};

class ProgressDelegate {
  public:
    virtual ~ProgressDelegate() = default;
    // Called whenever the whole percentage done (0..100) changes; false cancels the work.
    virtual bool progress(int percent) = 0;
};

class MemorySink : public ByteSink {
  public:
    Status write(const uint8_t* data, size_t size) override {
        bytes.insert(bytes.end(), data, data + size);
        return {};
    }
    std::vector<uint8_t> bytes;
};

class MemorySource : public ByteSource {
  public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit MemorySource(const std::vector<uint8_t>& bytes) : MemorySource(bytes.data(), bytes.size()) {}
    uint64_t size() const override { return size_; }
    Status read(uint8_t* out, size_t n) override;

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// A file opened with std::fopen; closes on destruction. Errors carry the system's reason.
class FileSink : public ByteSink {
  public:
    FileSink() = default;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    ~FileSink() override;
    // Creates a new file; fails when one of that name exists.
    Status createNew(const std::filesystem::path& path);
    Status write(const uint8_t* data, size_t size) override;
    // Flushes and closes; the only way to learn that the last bytes reached the disk.
    Status close();

  private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
};

class FileSource : public ByteSource {
  public:
    FileSource() = default;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    ~FileSource() override;
    Status open(const std::filesystem::path& path);
    uint64_t size() const override { return size_; }
    Status read(uint8_t* data, size_t size) override;

  private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    uint64_t size_ = 0;
};

}  // namespace glow
