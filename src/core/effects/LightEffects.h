#pragma once
// The manual light effects: five modes of six buttons (A D W S F B) and "All ON", each one
// step that transforms the work frame, usually shifting in the effect colour. One table row
// and one function per effect: the table drives the tab's buttons, the dispatch and the tests.
// ManualEffectTag = mode x 6 + button; "All ON" is tag 30.
#include <array>

#include "core/common/Color.h"
#include "core/common/Result.h"
#include "core/document/CellGrid.h"
#include "core/document/Document.h"
#include "core/effects/EffectColors.h"

namespace glow {

class GeneratorFrames;

inline constexpr int kLightEffectModes = 5;
inline constexpr int kLightEffectButtons = 6;
inline constexpr int kAllOnTag = kLightEffectModes * kLightEffectButtons;
inline constexpr int kLightEffectCount = kAllOnTag + 1;

// "Effects : " items and the buttons' captions.
inline constexpr std::array<const char*, kLightEffectModes> kLightEffectModeNames = {
    "Move", "Doube Side", "Cross", "Slant", "Radiate"};
inline constexpr std::array<const char*, kLightEffectButtons> kLightEffectButtonCaptions = {"A", "D", "W",
                                                                                            "S", "F", "B"};

// When a press steps the colour sequencer.
enum class SequencerRule {
    IfMove,  // only while "Color Change" is "Move"
    Always,
    Never,
};

// What an effect works on: the work frame over the sign's W x H cells (the Radiate effects also
// keep the row and column just outside the sign), the "Step :" value and the colour C.
struct LightEffectInput {
    CellGrid& work;
    int width;
    int height;
    int step;
    Color color;
};

using LightEffectFunction = void (*)(const LightEffectInput& in);

struct LightEffect {
    int tag;
    const char* name;  // a short human name for the button ("Move left")
    SequencerRule sequencer;
    LightEffectFunction apply;
};

// Row k is ManualEffectTag k.
const std::array<LightEffect, kLightEffectCount>& lightEffects();

// The effects need a document at least two columns wide.
bool lightEffectsUsable(const Document& doc);

// What a press reads from the tab besides the colours.
struct PressSettings {
    int step = 1;                  // "Step :"
    bool colorChangeMove = false;  // "Color Change" is "Move"
    SequencerSettings sequencer;
};

// One press: the effect transforms the work frame with the current effect colour, the
// sequencer steps when the effect's rule says so, and the picture becomes a new frame after
// the current one, which it then becomes. Refused, with nothing changed, when there is no
// usable document or no room for the frame.
Status pressLightEffect(Document& doc, GeneratorFrames& frames, EffectColorRow& colors, int tag,
                        const PressSettings& settings);

}  // namespace glow
