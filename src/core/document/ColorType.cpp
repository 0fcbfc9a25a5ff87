/*
 * Reduces a colour, red in the low byte, green next, blue above, to the channels and levels its
 * colour type can show. Example: type 2, colour 0x804020 keeps only blue at 0xFF0000, and the
 * final mask makes it 0xFE0000.
 */
#include "core/document/ColorType.h"

namespace glow {

Color snapColor(int colorType, Color c) {
    const bool r = redOf(c) > 0x7F;
    const bool g = greenOf(c) > 0x7F;
    const bool b = blueOf(c) > 0x7F;
    Color out = c;
    switch (colorType) {
        case 0:
            out = r ? 0xFF : 0;
            break;
        case 1:
            out = (r ? 0xFFu : 0u) | (g ? 0xFF00u : 0u);
            break;
        case 2:
            out = (r ? 0xFFu : 0u) | (g ? 0xFF00u : 0u) | (b ? 0xFF0000u : 0u);
            break;
        case 3:
            out = c & 0xFF;
            break;
        case 4:
            out = c & 0xFFFF;
            break;
        default:
            out = c;
            break;
    }
    // The mask also drops the top byte, so only the three channel bytes remain.
    return out & 0xFEFFFF;
}

}  // namespace glow
