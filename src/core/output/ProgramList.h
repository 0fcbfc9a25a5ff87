#pragma once
// The "Sound Activity" tab's list of project files: entries in the order added (duplicates
// and any number of them allowed); the first 16 each have a program button that opens the
// entry and chooses the same program on the controller.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/output/LiveLink.h"

namespace glow {

class ProgramList {
  public:
    void add(const std::vector<std::string>& files) {
        entries_.insert(entries_.end(), files.begin(), files.end());
    }
    void clear() { entries_.clear(); }
    const std::vector<std::string>& entries() const { return entries_; }
    // How many program buttons have an entry: min(16, entries).
    int buttonCount() const {
        return static_cast<int>(std::min<size_t>(entries_.size(), kControllerPrograms));
    }
    // The entry of program button k (0..15), if it has one.
    std::optional<std::string> entry(int k) const {
        if (k < 0 || k >= buttonCount()) return std::nullopt;
        return entries_[static_cast<size_t>(k)];
    }

  private:
    std::vector<std::string> entries_;
};

}  // namespace glow
