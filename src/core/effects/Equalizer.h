#pragma once
// The "Sound Wave" tab's equalizer: bars of palette colours that grow from one edge of the sign
// towards a random target, fall back and start again. A run makes F + 1 frames and draws from
// the system's one Random, in a fixed order, so a seed gives one movie.
#include <array>
#include <cstdint>
#include <vector>

#include "core/common/Color.h"
#include "core/common/Random.h"
#include "core/common/Result.h"
#include "core/document/CellGrid.h"
#include "core/document/Document.h"
#include "core/effects/AutoLighting.h"

namespace glow {

class GeneratorFrames;

// "Effect :" items: where the bars grow from (Left: from the right edge towards the left).
inline constexpr std::array<const char*, 4> kEqualizerDirections = {"Left", "Right", "Up", "Down"};
// "Color Effects :" items.
inline constexpr std::array<const char*, 4> kEqualizerColorEffects = {"Regular", "Rainbow", "Move Left",
                                                                      "Move Right"};

struct EqualizerParams {
    int width = 0;
    int height = 0;
    int frames = 100;     // "Frame :"
    int step = 1;         // "Step:", lines per bar
    int moveStep = 1;     // "Move Step:", the largest bar speed
    int colorStep = 1;    // "Color Step:"
    int colorEffect = 0;  // "Color Effects :" item
    std::vector<Color> palette;
};

// The run in direction 0..3 over `work`; any other direction makes nothing. The colour count
// is the parsed palette's.
AutoLightingOutcome runEqualizer(int direction, const EqualizerParams& params, Random& random, CellGrid& work,
                                 const AutoFrameSink& sink);

AutoLightingOutcome previewEqualizer(Document& doc, GeneratorFrames& frames, int direction,
                                     const EqualizerParams& params, Random& random,
                                     const AutoRunProgress& progress = {});
// Appended to FrameStore, stopping at the store's limit with what it wrote kept; the last frame
// becomes current and the document is modified.
AutoLightingOutcome applyEqualizer(Document& doc, GeneratorFrames& frames, int direction,
                                   const EqualizerParams& params, Random& random,
                                   const AutoRunProgress& progress = {});

}  // namespace glow
