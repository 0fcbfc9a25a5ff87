/*
 * Builds the program-select and live-frame commands and maps sound levels to a frame index.
 * RenderThrottle draws on arrive() once an interval has passed since the last draw; otherwise it
 * holds the newest index until takeDue() draws it, which dueIn() times.
 */
#include "core/output/LiveLink.h"

#include <algorithm>
#include <cmath>

namespace glow {

std::array<uint8_t, 2> chooseProgramCommand(int k) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return {static_cast<uint8_t>('P'), static_cast<uint8_t>(kDigits[k & 15])};
}

int liveFrameIndex(int max, double leftPercent, double rightPercent) {
    if (max <= 0) return 0;
    const double value = static_cast<double>(max) * (leftPercent + rightPercent) / 2.0 / 100.0;
    if (!(value > 0)) return 0;  // NaN and negative levels too
    if (value >= max) return max;
    // Halves go to the even neighbour whatever rounding mode the process runs in.
    const double down = std::floor(value);
    const double rest = value - down;
    double rounded = down;
    // Example: max 10 with levels 25 and 20 gives 2.25, rounded to 2; a value of 2.5 stays 2, and
    // 3.5 becomes 4.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) rounded = down + 1;
    return std::clamp(static_cast<int>(rounded), 0, max);
}

LiveFramePacket liveFramePacket(int index) {
    LiveFramePacket packet{};
    packet[0] = 0x4C;
    packet[1] = static_cast<uint8_t>(index & 0xFF);
    packet[2] = static_cast<uint8_t>((index >> 8) & 0xFF);
    return packet;
}

bool RenderThrottle::arrive(int64_t now, int index) {
    // lastDrawn_ starts at INT64_MIN / 2, so the first arrival draws at once and this subtraction
    // does not overflow.
    if (now - lastDrawn_ >= interval_) {
        lastDrawn_ = now;
        pending_ = -1;  // this one is newer than any that waited
        return true;
    }
    pending_ = index;
    return false;
}

int64_t RenderThrottle::dueIn(int64_t now) const {
    if (pending_ < 0) return -1;
    return std::max<int64_t>(0, lastDrawn_ + interval_ - now);
}

int RenderThrottle::takeDue(int64_t now) {
    const int index = pending_;
    if (index >= 0) {
        pending_ = -1;
        lastDrawn_ = now;
    }
    return index;
}

}  // namespace glow
