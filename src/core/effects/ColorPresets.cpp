/*
 * Turns a document's colour type into the panel colours, enabled panels and light-effect rows it
 * presets. Every type starts from the same eight panel colours with all panels enabled, then its
 * case overrides what differs. Types 0 to 2 fill the rows by repeating short colour patterns, type
 * 3 builds a level gradient, and any other value falls to the default case. The background row
 * always ends up a copy of the foreground row.
 */
#include "core/effects/ColorPresets.h"

#include <cstddef>
#include <vector>

#include "core/effects/EffectColors.h"
#include "core/effects/LevelPanels.h"

namespace glow {

namespace {

template <size_t N>
void repeatInto(std::array<Color, N>& out, const std::vector<Color>& pattern) {
    // The pattern repeats to fill the array: a two-entry pattern over the 24 effect colours gives
    // 12 alternating pairs. Every pattern passed in here is non-empty, which the modulo needs.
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
            // The on/off red type leaves only the first two panels usable.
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
            // Level mode sets the effect row from level list entries 1 and 0, the same indexes
            // kept in lFirstColorIndex and lLastColorIndex for the From and To lists.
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
            p.lc = mainEffectColors();
            repeatInto(p.fc, kOnOffRedGreen);
            p.alFuncEnabled = true;
            break;
        // Any colour type outside 0..4, negative values included, gets the full effect table and
        // the colour-mode control.
        default:
            p.lc = initialEffectColors();
            repeatInto(p.fc, kEightColors);
            p.lColorModeEnabled = true;
            p.alFuncEnabled = true;
            break;
    }
    // Copied last, so each case only sets fc and the background row follows it.
    p.bc = p.fc;
    return p;
}

}  // namespace glow
