/*
 * Maps a From/To list item to a colour and builds the 24-panel gradient between two colours.
 */
#include "core/effects/LevelPanels.h"

namespace glow {

Color levelListColor(int itemIndex) {
    static constexpr Color kColors[8] = {0, 0xFF, 0xFF00, 0xFF0000, 0xFFFF, 0xFFFF00, 0xFF00FF, 0xFFFFFF};
    // Indexes outside 0..7 give 0.
    return (itemIndex >= 0 && itemIndex < 8) ? kColors[itemIndex] : 0;
}

std::array<Color, 24> buildLevelPanels(Color first, Color last) {
    static constexpr int kSteps[22] = {11,  22,  33,  44,  55,  67,  78,  89,  100, 111, 122,
                                       133, 144, 155, 166, 177, 188, 200, 211, 222, 233, 244};
    std::array<Color, 24> lc{};
    lc[0] = first;
    lc[23] = last;
    for (int i = 1; i <= 22; ++i) {
        Color c = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            int f = static_cast<int>((first >> shift) & 0xFF);
            const int l = static_cast<int>((last >> shift) & 0xFF);
            // A channel that is equal in both colours stays as it is. Otherwise it moves by
            // kSteps[i - 1] towards last's channel, and the & 0xFF keeps only the low byte, so a
            // step past 0 or 255 wraps.
            if (l < f)
                f -= kSteps[i - 1];
            else if (l > f)
                f += kSteps[i - 1];
            c |= static_cast<Color>(f & 0xFF) << shift;
        }
        lc[i] = c;
    }
    return lc;
}

}  // namespace glow
