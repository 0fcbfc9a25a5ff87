#pragma once
// The effect list of the message being edited: up to four effects with their parameter bytes
// (16 family) or `EffectSlot`s with work areas and picture numbers (32 family).
#include <array>
#include <cstdint>

namespace glow {

// One entry of the 16 family's list.
struct EffectEntry {
    uint8_t code = 0xFF;
    uint8_t parameter = 0xFF;
    bool operator==(const EffectEntry&) const = default;
};

// 16 family: four entries of (code, parameter), then the repeat count and the delay (both 1).
// The entries in use are always the first count().
class EffectList {
  public:
    static constexpr int kMaxEffects = 4;
    static constexpr int kBytes = 10;

    int count() const { return count_; }
    bool full() const { return count_ >= kMaxEffects; }
    EffectEntry entry(int row) const;
    // Writes row `row`: the next free row appends, a row in use is replaced in place (an
    // entry reopened for editing). False for any other row.
    bool store(int row, EffectEntry e);
    // Drops the last entry: its code becomes 0xFF, its parameter stays.
    bool removeLast();
    const std::array<uint8_t, kBytes>& bytes() const { return bytes_; }
    void clear();

  private:
    std::array<uint8_t, kBytes> bytes_ = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 1};
    int count_ = 0;
};

// Rows and columns of a 32-family effect's work area: top and left inclusive, bottom and
// right exclusive, multiples of 8.
struct WorkArea {
    int top = 0;
    int left = 0;
    int bottom = 8;
    int right = 8;
    bool operator==(const WorkArea&) const = default;
};

// The 32 family's effect record, 8 bytes in the list and the packet:
//   0 code (0xFF empty), 1 parameter byte, 2 top row, 3 left column (low 8 bits),
//   4 bottom row, 5 right column (low 8 bits), 6 picture number of a graphic effect,
//   7 bit 0 = bit 8 of the left column, bit 1 = bit 8 of the right column.
// The columns carry nine bits so that signs up to 384 columns wide keep their whole area; a
// right edge of 256 is stored as 0 in byte 5 as before, with bit 1 of byte 7 set.
struct EffectSlot {
    uint8_t code = 0xFF;
    uint8_t parameter = 0xFF;
    WorkArea area;
    uint8_t picture = 0xFF;
    bool operator==(const EffectSlot&) const = default;

    std::array<uint8_t, 8> toBytes() const;
    static EffectSlot fromBytes(const uint8_t* bytes);
};

// 32 family: four slots of 8 bytes, then EffectRepeat and EffectPause (both 1).
class EffectList32 {
  public:
    static constexpr int kMaxEffects = 4;
    static constexpr int kBytes = 34;

    int count() const { return count_; }
    bool full() const { return count_ >= kMaxEffects; }
    EffectSlot slot(int row) const;
    bool store(int row, const EffectSlot& s);
    // Drops the last slot: its code becomes 0xFF, its other bytes stay.
    bool removeLast();
    const std::array<uint8_t, kBytes>& bytes() const { return bytes_; }
    void clear();

  private:
    std::array<uint8_t, kBytes> bytes_ = initialBytes();
    int count_ = 0;
    static std::array<uint8_t, kBytes> initialBytes();
};

// The limits of the work-area up-downs, set from the sign when a new message starts: top row
// 0..height - 8, left column 0..width - 8, bottom row 8..height, right column 8..width.
struct WorkAreaLimits {
    int topMax = 0;
    int leftMax = 0;
    int bottomMin = 8;
    int bottomMax = 8;
    int rightMin = 8;
    int rightMax = 8;
};
WorkAreaLimits workAreaLimits(int signWidth, int signHeight);

}  // namespace glow
