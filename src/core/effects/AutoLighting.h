#pragma once
// The automatic-lighting patterns of the "Auto Lighting" tab: 37 patterns in seven categories
// that move, mirror, interleave, grow, rotate or fade bands of palette colours over the work
// frame, one frame after another. One table row per pattern; AutoEffectCode = category x 10 +
// item, and the row's family function makes one frame.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/common/Color.h"
#include "core/common/Result.h"
#include "core/document/CellGrid.h"
#include "core/document/Document.h"
#include "core/effects/AutoPalette.h"

namespace glow {

class GeneratorFrames;

inline constexpr int kAutoLightingCategoryCount = 7;
inline constexpr std::array<const char*, kAutoLightingCategoryCount> kAutoLightingCategories = {
    "Moving", "Symmetry", "Interleaving", "Diffusing", "Rotation", "Gradual Changing", "V Shape"};

enum class AutoLightingFamily { Moving, Symmetry, Interleaving, Diffusing, Rotation, Gradual, VShape };

struct AutoLightingPattern {
    int code;     // AutoEffectCode
    int picture;  // the list picture, 0..36
    const char* name;
    AutoLightingFamily family;
    bool startsAtPaletteStart;  // starts at PaletteStart and writes the final index back
};

inline constexpr int kAutoLightingPatternCount = 37;
const std::array<AutoLightingPattern, kAutoLightingPatternCount>& autoLightingPatterns();
// The row of a code, or none for codes no pattern has.
const AutoLightingPattern* autoLightingPattern(int code);
// The items of one category, in list order.
std::vector<AutoLightingPattern> autoLightingItems(int category);

// What a run reads: the sign's W x H, "Frame :", "Step:", the palette and PaletteStart.
struct AutoLightingParams {
    int width = 0;
    int height = 0;
    int frames = 100;
    int step = 1;
    std::vector<Color> palette;
    int32_t paletteStart = 0;
};

// Called after each frame has been drawn into the work frame; a refusal ends the run.
using AutoFrameSink = std::function<Status()>;
// Told the number of frames made so far after each one, so a window can stay alive.
using AutoRunProgress = std::function<void(int framesMade)>;

struct AutoLightingOutcome {
    Status status;               // the sink's refusal, or why nothing ran
    int framesMade = 0;          // frames handed to the sink and accepted
    std::optional<int32_t> end;  // the palette index to write back as PaletteStart
};

// The run of `code` over `work` (already holding the current frame). An empty palette or a
// sign of no cells makes nothing and says why.
AutoLightingOutcome runAutoLighting(int code, const AutoLightingParams& params, CellGrid& work,
                                    const AutoFrameSink& sink);

// PreviewAutoEffect: the run as a new preview movie in OutputStore (WorkFrame is left as the
// run leaves it; the caller reloads the current frame).
AutoLightingOutcome previewAutoLighting(Document& doc, GeneratorFrames& frames, int code,
                                        const AutoLightingParams& params,
                                        const AutoRunProgress& progress = {});
// ApplyAutoEffect: the run appended to FrameStore, stopping at the store's limit with what it
// wrote kept; the last frame becomes current, the document is modified, and the patterns that
// start at PaletteStart move the start cursor to where they ended.
AutoLightingOutcome applyAutoLighting(Document& doc, GeneratorFrames& frames, int code,
                                      const AutoLightingParams& params, PaletteCursor& cursor,
                                      const AutoRunProgress& progress = {});

// The current palette's colours for a run: the conversion error of a bad entry, or the refusal
// of an empty palette.
Result<std::vector<Color>> runPalette(const std::string& currentPalette);

// The sink of a preview (true) or an apply: the work frame's W x H snapshot appended to the
// preview movie or to FrameStore, then the progress told.
AutoFrameSink appendingSink(GeneratorFrames& frames, int width, int height, bool preview, int& made,
                            const AutoRunProgress& progress);

}  // namespace glow
