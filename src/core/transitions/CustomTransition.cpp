/*
 * Writes a custom transition run into the document: it checks the frame and the picture sizes,
 * opens room for the run, then composes and encodes one frame for each run position.
 */
#include "core/transitions/CustomTransition.h"

#include <algorithm>
#include <cstring>

#include "core/document/FrameOps.h"
#include "core/effects/FrameCodec.h"

namespace glow {

Status writeCustomTransition(Document& doc, uint32_t position, int style, const Picture& oldPicture,
                             const Picture& newPicture, TransitionRandom& random,
                             const ProgressReport& progress) {
    const Geometry& g = doc.geometry();
    const auto fitsSign = [&g](const Picture& p) { return p.width == g.width && p.height == g.height; };
    // The max with 0 keeps a negative frame count from turning into a huge unsigned bound.
    if (!doc.exists() || position >= static_cast<uint32_t>(std::max(doc.frameCount(), 0)))
        return makeError(ErrorCode::InvalidInput, "There is no current frame to replace.");
    if (!fitsSign(oldPicture) || !fitsSign(newPicture))
        return makeError(ErrorCode::InvalidInput, "The pictures of a transition must have the sign's size.");

    // The one step that can fail comes first: after it the run is written to its end.
    if (Status s = openFrames(doc, position, kCustomRunFrames - 1); !s) return s;

    const Bitmap32 oldImage = bitmapFromPicture(oldPicture);
    const Bitmap32 newImage = bitmapFromPicture(newPicture);
    Bitmap32 screen;
    StyleWorkspace work;
    Picture step;
    for (int i = 0; i < kCustomRunFrames; ++i) {
        const uint32_t k = position + static_cast<uint32_t>(i);
        // Only the first 50 frames are composed; the last five re-encode the progress-100 picture
        // still held in step.
        if (i < kCustomRunSteps) {
            // screen, work and random carry over from one step to the next, so the whole run draws
            // one random sequence.
            composeTransitionFrame(screen, oldImage, newImage, style, customRunProgress(i), random, work);
            step = pictureFromBitmap(screen);
        }
        if (i < kCustomRunFrames - 1) std::memset(doc.frame(k), 0, 2);
        encodeStoreFrame(step, doc.frameStore(), g, k, EncodeRule::AsIs);
        // Per cent by integer division: after frame 1 it is 100 / 55 = 1, after frame 55 it is
        // 100.
        if (progress) progress((i + 1) * 100 / kCustomRunFrames);
    }
    doc.modified = true;
    return {};
}

}  // namespace glow
