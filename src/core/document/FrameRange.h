#pragma once
// Operations on a range of frames first..last (0-based, both included): delete it, delete
// every (n + 1)-th frame inside it, copy it after another frame, repeat each of its frames,
// scale its colour channels. Sizes are computed in 64 bits; anything that would not fit the
// store is refused before a byte changes.
#include <cstdint>
#include <functional>

#include "core/common/Result.h"
#include "core/document/Document.h"

namespace glow {

inline constexpr const char* kParameterMistakeMessage = "Parameter mistake!";
inline constexpr const char* kNegativeSpacingMessage = "The number of frames to keep cannot be negative.";
inline constexpr const char* kNegativeRepeatMessage = "The number of repeats cannot be negative.";

// Percent 0..100 of the work done.
using ProgressFn = std::function<void(int percent)>;

// Deletes frames first..last; the position becomes first. Deleting every frame leaves one
// blank frame.
Status deleteFrameRange(Document& doc, int32_t first, int32_t last);

// Deletes first + 1, then every (n + 1)-th frame after it while below last: one deleted, n
// kept. first and last stay. One pass over the document however many frames go.
Status deleteSpacedFrames(Document& doc, int32_t first, int32_t last, int64_t n,
                          const ProgressFn& progress = {});

// Copies frames first..last to after frame p (the source is read as it was before the
// copy, also when p lies inside it); the position becomes p + 1.
Status copyFramesAfter(Document& doc, int32_t first, int32_t last, int32_t p);

// Each frame of first..last is followed by r copies of itself; the last frame of the
// document becomes current.
Status repeatFrames(Document& doc, int32_t first, int32_t last, int64_t r);

struct IntensityPercent {
    int red = 100;
    int green = 100;
    int blue = 100;
};

// Scales the colour planes of frames first..last (percent 0..200, clipped at 255). On the
// on/off colour types a channel stays on or off. An inverted range changes nothing.
void changeIntensity(Document& doc, int32_t first, int32_t last, const IntensityPercent& percent);

}  // namespace glow
