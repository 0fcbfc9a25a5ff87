#pragma once
// The custom transition effect's frames: the step from the previous frame to an edited picture
// becomes a run of 55 frames in place of the current frame. The run is composed here from
// the style functions, at the sign's own size, so what reaches the document is exactly the
// style's pictures whatever the size of the window that previews them.
#include <cstdint>

#include "core/common/Picture.h"
#include "core/common/Result.h"
#include "core/document/Document.h"
#include "core/effects/FrameRoutines.h"
#include "core/transitions/TransitionStyles.h"

namespace glow {

// Progress 2, 4, ..., 100, then the new picture held for five frames more.
inline constexpr int kCustomRunSteps = 50;
inline constexpr int kCustomRunHolds = 5;
inline constexpr int kCustomRunFrames = kCustomRunSteps + kCustomRunHolds;

// The frame the transition starts from: the one before `position`, or frame 0 itself.
constexpr uint32_t customOldFrame(uint32_t position) { return position > 0 ? position - 1 : 0; }

// The progress of frame i (0..54) of the run.
constexpr int customRunProgress(int i) { return i < kCustomRunSteps ? 2 * (i + 1) : 100; }

// Writes the run from `oldPicture` to `newPicture` (both the sign's size) with `style`
// (1..176) in place of frame `position`: the frames from `position` on move back by 54, the
// 55 frames position..position+54 receive the steps, their channels as composed (no reduction
// to the colour type). Their prefix bytes are 0, but for the last frame, which keeps those of
// the frame it replaces. FrameCount grows by 54. `random` serves the whole run. Refused with
// the store's message, nothing changed, when the document has no room for 54 more frames;
// `progress` hears the per cent written after each frame.
Status writeCustomTransition(Document& doc, uint32_t position, int style, const Picture& oldPicture,
                             const Picture& newPicture, TransitionRandom& random,
                             const ProgressReport& progress = {});

}  // namespace glow
