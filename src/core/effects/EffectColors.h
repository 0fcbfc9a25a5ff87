#pragma once
// The colours of the "Light Effects" tab: the row of 24 effect colours LC1..LC24 with its
// marked panel, the current colour PLColor and the colour sequencer that the manual light
// effects advance after a press, and the Auto Effect's foreground and background rows.
// The tab's panels show this model; every rule that changes it lives here.
#include <array>
#include <cstdint>

#include "core/common/Color.h"

namespace glow {

inline constexpr int kEffectPanels = 24;
inline constexpr int kAutoPanels = 8;

// "Main Colors": the 24 panels of that colour mode.
const std::array<Color, kEffectPanels>& mainEffectColors();
// The panels as they stand before any document exists.
const std::array<Color, kEffectPanels>& initialEffectColors();
// FC1..FC8 and BC1..BC8 before any document: red, black, lime, yellow, aqua, blue, fuchsia, white.
const std::array<Color, kAutoPanels>& initialAutoColors();

// The caption colour that keeps "=" and ">" readable on a panel of colour c: white when
// red + green + blue is at most 250, else black.
Color captionColorFor(Color c);

// The sequencer's settings as the tab's controls give them.
struct SequencerSettings {
    int fadeStep = 1;       // "Fade   Step :" (FS), 1..32
    int changeStep = 3;     // "Change Color Step :" (CS), 1..20
    bool fullWave = false;  // "Wave Mode : " "Full Wave"
};

// LC1..LC24, the panel marked "=", PLColor and the colour the effects shift in.
struct EffectColorRow {
    std::array<Color, kEffectPanels> panels = initialEffectColors();
    int marked = 0;           // index of the panel captioned "="; -1 when none is
    Color current = 255;      // PLColor's colour
    bool forward = true;      // PLColor's caption: ">" forward (LC1 towards LC24), "<" backward
    Color effectColor = 255;  // EffectColors[0]
    uint8_t fadeCounter = 0;
    uint8_t holdCounter = 0;
};

// A left click on LCn (panel = n - 1): it becomes the marked panel, the effect colour and
// PLColor's colour.
void pickEffectColor(EffectColorRow& row, int panel);
// PLColorClick: the direction turns round.
void turnEffectDirection(EffectColorRow& row);
// "Main Colors": the panels take that table; a marked panel gives the effect colour and
// PLColor again (none marked: both stay).
void setMainColors(EffectColorRow& row);
// BuildLevelPanels: the "Snow Bar" gradient between two colours of the From / To lists (by
// item index); LC1 is marked and gives the effect colour and PLColor.
void setLevelPanels(EffectColorRow& row, int fromIndex, int toIndex);
// AdvanceEffectColor: one step of the sequencer. Between changes of the marked panel the
// effect colour fades towards black in FS - 1 steps; every CS-th completed fade the mark moves
// one panel in the direction, turning (full wave) or wrapping (half wave) at the ends.
void advanceEffectColor(EffectColorRow& row, const SequencerSettings& settings);

// FC1..FC8 or BC1..BC8 with the marked panel and the colour it gave.
struct AutoColorRow {
    std::array<Color, kAutoPanels> panels = initialAutoColors();
    int marked = 0;
    Color color = 255;
};
void pickAutoColor(AutoColorRow& row, int panel);

// Everything the tab's colour panels show.
struct LightEffectColors {
    EffectColorRow effect;
    AutoColorRow fore;                                    // AutoForeColor, FC1 marked
    AutoColorRow back{initialAutoColors(), 1, Color{0}};  // AutoBackColor, BC2 marked
};

struct ColorTypePresets;
// ApplyColorTypePresets on the tab's rows (New and Open): the panels take the colour type's
// colours; the red-levels type builds its gradient and marks LC1. Marks and colours already
// chosen stay otherwise.
void applyColorTypePresets(LightEffectColors& colors, const ColorTypePresets& presets);

}  // namespace glow
