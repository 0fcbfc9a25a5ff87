/*
 * Holds the light-effect colour tables and the rules that change the effect row and the two auto
 * rows. Picking, switching to main colours, building level panels and each sequencer step all go
 * through one marking helper, which keeps the marked index, the effect colour and PLColor's colour
 * in step. The sequencer fades the current colour over repeated calls and moves the mark once
 * enough fades have completed; a preset from the colour type replaces panels without touching
 * marks except in level mode.
 */
#include "core/effects/EffectColors.h"

#include <cstddef>

#include "core/effects/ColorPresets.h"
#include "core/effects/LevelPanels.h"

namespace glow {

const std::array<Color, kEffectPanels>& mainEffectColors() {
    static constexpr std::array<Color, kEffectPanels> kColors = {
        0xFF,     0,        0xFF00,   0xFFFF,   0xFFFF00, 0xFF0000, 0xFF00FF, 0xFFFFFF,
        0xFFFF80, 0xFF80FF, 0x80FFFF, 0xFF8080, 0x80FF80, 0x8080FF, 0x808080, 0x80,
        0x8000,   0x800000, 0x8080,   0x800080, 0x808000, 0xFF8000, 0x80FF,   0xFF0080};
    return kColors;
}

const std::array<Color, kEffectPanels>& initialEffectColors() {
    static constexpr std::array<Color, kEffectPanels> kColors = {
        0xFF,     0,        0xFF00,   0xFFFF,   0xFFFF00, 0xFF0000, 0xFF00FF, 0xFFFFFF,
        0xFF0060, 0x808000, 0x80FF80, 0x4040FF, 0x4080,   0xFF8080, 0x808080, 0x80,
        0x4200,   0x800000, 0x8040,   0x4000C0, 0xFF80FF, 0xFFA000, 0xA0FF,   0xFFFF80};
    return kColors;
}

const std::array<Color, kAutoPanels>& initialAutoColors() {
    static constexpr std::array<Color, kAutoPanels> kColors = {0xFF,     0,        0xFF00,   0xFFFF,
                                                               0xFFFF00, 0xFF0000, 0xFF00FF, 0xFFFFFF};
    return kColors;
}

Color captionColorFor(Color c) {
    // The sum runs 0..765; channels 100, 100, 50 sum to 250 and get a white caption, while 100,
    // 100, 51 get black.
    return redOf(c) + greenOf(c) + blueOf(c) <= 250 ? Color{0xFFFFFF} : Color{0};
}

namespace {

bool validPanel(int panel) { return panel >= 0 && panel < kEffectPanels; }

// The panel must be in range; callers check it, except setLevelPanels, which always marks panel 0.
void markEffectPanel(EffectColorRow& row, int panel) {
    row.marked = panel;
    row.effectColor = row.panels[static_cast<size_t>(panel)];
    row.current = row.effectColor;
}

// Each channel scaled by num / den, the products truncated.
Color scaled(Color c, int num, int den) {
    // Each product is truncated: a channel of 200 scaled by 2 / 3 gives 133.
    return makeColor(static_cast<uint8_t>(redOf(c) * num / den), static_cast<uint8_t>(greenOf(c) * num / den),
                     static_cast<uint8_t>(blueOf(c) * num / den));
}

}  // namespace

void pickEffectColor(EffectColorRow& row, int panel) {
    if (validPanel(panel)) markEffectPanel(row, panel);
}

void turnEffectDirection(EffectColorRow& row) { row.forward = !row.forward; }

void setMainColors(EffectColorRow& row) {
    row.panels = mainEffectColors();
    if (validPanel(row.marked)) markEffectPanel(row, row.marked);
}

void setLevelPanels(EffectColorRow& row, int fromIndex, int toIndex) {
    row.panels = buildLevelPanels(levelListColor(fromIndex), levelListColor(toIndex));
    markEffectPanel(row, 0);
}

void advanceEffectColor(EffectColorRow& row, const SequencerSettings& s) {
    // Clamped so a fade step below 1 never divides by zero in scaled.
    const int fadeStep = s.fadeStep < 1 ? 1 : s.fadeStep;
    ++row.fadeCounter;
    if (row.fadeCounter < fadeStep) {
        // With FS 3 the first call shows 2/3 of the current colour and the second 1/3; the third
        // completes a fade and leaves the effect colour as it was. The fade always starts from
        // current, so the colour never compounds towards black.
        row.effectColor = scaled(row.current, fadeStep - row.fadeCounter, fadeStep);
        return;
    }
    row.fadeCounter = 0;
    ++row.holdCounter;
    // CS is not clamped: at 1 or below, every completed fade moves the mark. With FS 3 and CS 3
    // the mark moves on the ninth call.
    if (row.holdCounter < s.changeStep) return;
    row.holdCounter = 0;

    // With FS 1 every call completes a fade, so only CS counts.
    int next = 1;  // no panel marked: LC2
    const int k = row.marked;
    if (validPanel(k)) {
        if (row.forward) {
            if (k < kEffectPanels - 1)
                next = k + 1;
            else if (s.fullWave) {
                row.forward = false;
                // At an end in full wave the direction turns and the same panel is marked again,
                // which restores its full colour before the mark moves back.
                next = k;
            } else
                next = 0;
        } else {
            if (k > 0)
                next = k - 1;
            else if (s.fullWave) {
                row.forward = true;
                next = k;
            } else
                next = kEffectPanels - 1;
        }
    }
    // Marking also resets the effect colour to the new panel's full colour, so the next fade
    // starts from it.
    markEffectPanel(row, next);
}

void pickAutoColor(AutoColorRow& row, int panel) {
    // Out-of-range panels are ignored, leaving the mark and colour as they were.
    if (panel < 0 || panel >= kAutoPanels) return;
    row.marked = panel;
    row.color = row.panels[static_cast<size_t>(panel)];
}

void applyColorTypePresets(LightEffectColors& colors, const ColorTypePresets& p) {
    colors.effect.panels = p.lc;
    // Level mode overwrites the lc just copied and marks LC1; for the other types the mark and
    // colours stay, so they may no longer match the new panels.
    if (p.levelMode) setLevelPanels(colors.effect, p.lFirstColorIndex, p.lLastColorIndex);
    colors.fore.panels = p.fc;
    colors.back.panels = p.bc;
}

}  // namespace glow
