#pragma once
// The 176 transition styles: one table (`ShowStyleTable`) that gives every style its name, its
// family and the function that draws one step. The player, the custom transition dialog, the
// borders and the importers all draw through it; the name list, the dispatch and the test
// rows come from the same table.
//
// To draw a transition frame from outside the player:
//     TransitionRandom rnd = TransitionRandom::forNewImage(id);   // one per transition
//     StyleWorkspace work;                                        // reusable scratch
//     composeTransitionFrame(screen, oldImage, newImage, style, progress, rnd, work);
// for progress 0..100 (0 gives the old image, 100 the new one exactly). Keep `rnd` for all
// frames of one transition: the seeded styles then reveal monotonically.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/common/Random.h"
#include "core/transitions/Bitmap32.h"
#include "core/transitions/RegionMask.h"

namespace glow {

inline constexpr int kStyleCount = 176;

// Each transition owns its generator, so a transition stepping on the timer thread never
// shares a seed with the rest of the program. Styles that need a repeatable pattern save the
// seed, set it to imageId (the same for every step of one transition), draw and restore it;
// the shreds and speckles draw on from wherever the generator stands.
struct TransitionRandom {
    Random generator;
    uint32_t imageId = 0;
    static TransitionRandom forNewImage(uint32_t id) { return {Random(id), id}; }
};

// Scratch a style may reuse; its content means nothing from one call to the next.
struct StyleWorkspace {
    RegionMask mask;
    std::vector<uint32_t> pixels;
    std::vector<RegionPoint> points;
    std::vector<RegionMask::Span> spans;
};

// One call of a style: Display holds the old image on entry and receives the step; Image (the
// new image) is left as it is. X and Y are the progress carried to the width and the height.
struct TransitionStep {
    Bitmap32& display;
    const Bitmap32& image;
    int W, H, X, Y;
    int progress;  // 1..99
    TransitionRandom& random;
    StyleWorkspace& work;
};

using TransitionProc = void (*)(TransitionStep& step);

enum class StyleFamily {
    Copy,
    Stretch,
    BuildUp,
    Unroll,
    Push,
    SlideOut,
    RoundRect,
    Bars,
    Shred,
    Polygon,
    PolygonGrid,
    CircleGrid,
    Fade,
    Pivot,
    Speckle,
    RandomSquares,
    Blinds,
    Sweep,
    RotatingPolygon,
    Zigzag,
    Pixelate,
    Dissolve,
    RandomBars,
    ChannelMix,
};

struct ShowStyle {
    const char* name;
    StyleFamily family;
    TransitionProc proc;
};

// Style k (1..176) is row k − 1. Names are shown to users as they stand.
const std::array<ShowStyle, kStyleCount>& ShowStyleTable();

// "Custom" for style 0, the table's name for 1..176, empty otherwise.
std::string_view styleName(int style);
// The first style whose name matches, ignoring case ("Custom" gives 0); −1 when none does.
// A name the table holds twice gives the lower number.
int styleByName(std::string_view name);
// Styles whose pattern is drawn from the transition's fixed seed (the same at every step).
bool styleIsSeeded(int style);
// Shreds and speckles: their ragged edges change at every step, from the running generator.
bool styleUsesRunningRandom(int style);

// The progress carried to the larger side and the same ratio to the other, by rounding
// multiply-divides: X / W = Y / H up to rounding.
struct StepExtent {
    int X = 0, Y = 0;
};
StepExtent stepExtent(int W, int H, int progress);

// One step (progress 1..99) of style 1..176 drawn into display, which holds the old image.
// Other styles or progress values draw nothing.
void drawTransitionStep(int style, Bitmap32& display, const Bitmap32& image, int progress,
                        TransitionRandom& random, StyleWorkspace& work);

// A whole frame of a transition from oldImage to newImage (same size) into screen: progress 0
// is the old image, 100 the new image exactly, anything between the style's step.
void composeTransitionFrame(Bitmap32& screen, const Bitmap32& oldImage, const Bitmap32& newImage, int style,
                            int progress, TransitionRandom& random, StyleWorkspace& work);

}  // namespace glow
