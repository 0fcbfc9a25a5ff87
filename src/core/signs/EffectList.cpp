/*
 * Keeps each family's effect list as the raw byte image, with a count of rows in use. Rows are
 * appended or replaced through store and dropped only from the end, so the rows in use always run
 * from row 0. The 32 family packs each EffectSlot into 8 bytes, with the ninth column bits in byte
 * 7. workAreaLimits gives the up-down bounds for a sign.
 */
#include "core/signs/EffectList.h"

#include <algorithm>

namespace glow {

EffectEntry EffectList::entry(int row) const {
    if (row < 0 || row >= kMaxEffects) return {};
    return EffectEntry{bytes_[2 * row], bytes_[2 * row + 1]};
}

bool EffectList::store(int row, EffectEntry e) {
    // row > count_ is refused, so no gap can open between rows in use.
    if (row < 0 || row >= kMaxEffects || row > count_) return false;
    bytes_[2 * row] = e.code;
    bytes_[2 * row + 1] = e.parameter;
    if (row == count_) ++count_;
    return true;
}

bool EffectList::removeLast() {
    if (count_ == 0) return false;
    --count_;
    bytes_[2 * count_] = 0xFF;
    return true;
}

void EffectList::clear() { *this = EffectList(); }

std::array<uint8_t, 8> EffectSlot::toBytes() const {
    return {code,
            parameter,
            static_cast<uint8_t>(area.top),
            static_cast<uint8_t>(area.left & 0xFF),
            static_cast<uint8_t>(area.bottom),
            static_cast<uint8_t>(area.right & 0xFF),
            picture,
            static_cast<uint8_t>(((area.left >> 8) & 1) | (((area.right >> 8) & 1) << 1))};
}

EffectSlot EffectSlot::fromBytes(const uint8_t* b) {
    EffectSlot s;
    s.code = b[0];
    s.parameter = b[1];
    s.picture = b[6];
    // An unused slot keeps 0xFF in byte 7; its area means nothing.
    const uint8_t high = b[7] == 0xFF ? 0 : b[7];
    s.area.top = b[2];
    s.area.left = b[3] | ((high & 1) << 8);
    s.area.bottom = b[4];
    s.area.right = b[5] | (((high >> 1) & 1) << 8);
    // A right column of 0 is read as 256. So an area ending at 256 survives even when bit 1 of
    // byte 7 is missing: toBytes writes 0 and bit 1, and either way it reads back as 256.
    if (s.area.right == 0) s.area.right = 256;
    return s;
}

std::array<uint8_t, EffectList32::kBytes> EffectList32::initialBytes() {
    std::array<uint8_t, kBytes> b{};
    b.fill(0xFF);
    // Bytes 32 and 33 follow the four 8-byte slots.
    b[32] = 1;
    b[33] = 1;
    return b;
}

EffectSlot EffectList32::slot(int row) const {
    if (row < 0 || row >= kMaxEffects) return {};
    return EffectSlot::fromBytes(bytes_.data() + 8 * row);
}

bool EffectList32::store(int row, const EffectSlot& s) {
    if (row < 0 || row >= kMaxEffects || row > count_) return false;
    const auto b = s.toBytes();
    std::copy(b.begin(), b.end(), bytes_.begin() + 8 * row);
    if (row == count_) ++count_;
    return true;
}

bool EffectList32::removeLast() {
    if (count_ == 0) return false;
    --count_;
    bytes_[8 * count_] = 0xFF;
    return true;
}

void EffectList32::clear() { *this = EffectList32(); }

WorkAreaLimits workAreaLimits(int signWidth, int signHeight) {
    WorkAreaLimits l;
    // Example: a 96 x 16 sign gives top 0..8, left 0..88, bottom 8..16 and right 8..96. A sign
    // under 8 still gets 8 as the bottom and right maximum and 0 as the top and left maximum.
    l.topMax = std::max(0, signHeight - 8);
    l.leftMax = std::max(0, signWidth - 8);
    l.bottomMin = 8;
    l.bottomMax = std::max(8, signHeight);
    l.rightMin = 8;
    l.rightMax = std::max(8, signWidth);
    return l;
}

}  // namespace glow
