#include "core/effects/ColorPresets.h"

#include <cstddef>
#include <vector>

#include "core/effects/LevelPanels.h"

namespace glow {

namespace {

template <size_t N>
void repeatInto(std::array<Color, N>& out, const std::vector<Color>& pattern) {
    for (size_t i = 0; i < N; ++i) out[i] = pattern[i % pattern.size()];
}

const std::vector<Color> kOnOffRed = {0xFF, 0};
const std::vector<Color> kOnOffRedGreen = {0xFF, 0, 0xFF00, 0xFFFF};
const std::vector<Color> kEightColors = {0xFF, 0, 0xFF00, 0xFFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

}  // namespace

ColorTypePresets colorTypePresets(int colorType) {
    ColorTypePresets p;
    p.panelColor = {0, 0xFF, 0xFF00, 0xFFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    p.panelEnabled.fill(true);
    switch (colorType) {
        case 0:
            p.panelEnabled = {true, true, false, false, false, false, false, false};
            repeatInto(p.lc, kOnOffRed);
            repeatInto(p.fc, kOnOffRed);
            p.alFuncResetToFirst = true;
            break;
        case 1:
            p.panelEnabled = {true, true, true, true, false, false, false, false};
            repeatInto(p.lc, kOnOffRedGreen);
            repeatInto(p.fc, kOnOffRedGreen);
            p.alFuncResetToFirst = true;
            break;
        case 2:
            repeatInto(p.lc, kEightColors);
            repeatInto(p.fc, kEightColors);
            p.alFuncResetToFirst = true;
            break;
        case 3:
            p.panelColor = {216, 255, 180, 144, 72, 36, 108, 0};
            p.levelMode = true;
            p.lFirstColorIndex = 1;
            p.lLastColorIndex = 0;
            p.lc = buildLevelPanels(levelListColor(1), levelListColor(0));
            repeatInto(p.fc, kOnOffRed);
            p.alFuncEnabled = true;
            break;
        case 4:
            p.panelColor = {0, 0xFF, 0xFF00, 0xFFFF, 0x0080FF, 0x00FF80, 0x008080, 0x000080};
            p.lc = {0xFF,     0,        0xFF00,   0xFFFF,   0xFFFF00, 0xFF0000, 0xFF00FF, 0xFFFFFF,
                    0xFFFF80, 0xFF80FF, 0x80FFFF, 0xFF8080, 0x80FF80, 0x8080FF, 0x808080, 0x80,
                    0x8000,   0x800000, 0x8080,   0x800080, 0x808000, 0xFF8000, 0x80FF,   0xFF0080};
            repeatInto(p.fc, kOnOffRedGreen);
            p.alFuncEnabled = true;
            break;
        default:
            p.lc = {0xFF,     0,        0xFF00,   0xFFFF,   0xFFFF00, 0xFF0000, 0xFF00FF, 0xFFFFFF,
                    0xFF0060, 0x808000, 0x80FF80, 0x4040FF, 0x4080,   0xFF8080, 0x808080, 0x80,
                    0x4200,   0x800000, 0x8040,   0x4000C0, 0xFF80FF, 0xFFA000, 0xA0FF,   0xFFFF80};
            repeatInto(p.fc, kEightColors);
            p.lColorModeEnabled = true;
            p.alFuncEnabled = true;
            break;
    }
    p.bc = p.fc;
    return p;
}

}  // namespace glow
