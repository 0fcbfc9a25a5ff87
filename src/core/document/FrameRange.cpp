/*
 * Carries out the range operations in place on the frame store. Each one checks its range against
 * the current count first, so a refusal changes nothing. Growth goes through openFrames, which
 * refuses when the store is too small. Removal goes through removeFrames, or for spaced deletion
 * through one compaction pass that zeroes the freed tail before the count is set.
 */
#include "core/document/FrameRange.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "core/document/ByteMapping.h"
#include "core/document/FrameOps.h"

namespace glow {

namespace {

// An inverted range, a negative first and a last at or past the frame count are all the same
// parameter mistake.
Status checkRange(const Document& doc, int32_t first, int32_t last) {
    if (last < first) return makeError(ErrorCode::InvalidInput, kParameterMistakeMessage);
    if (first < 0 || last >= doc.frameCount())
        return makeError(ErrorCode::InvalidInput, kParameterMistakeMessage);
    return {};
}

}  // namespace

Status deleteFrameRange(Document& doc, int32_t first, int32_t last) {
    if (Status s = checkRange(doc, first, last); !s) return s;
    removeFrames(doc, static_cast<uint32_t>(first), static_cast<uint32_t>(last - first + 1));
    doc.setCurrentFrame(first);
    return {};
}

Status deleteSpacedFrames(Document& doc, int32_t first, int32_t last, int64_t n, const ProgressFn& progress) {
    if (n < 0) return makeError(ErrorCode::InvalidInput, kNegativeSpacingMessage);
    if (Status s = checkRange(doc, first, last); !s) return s;
    // Beyond the range every spacing deletes the same frames; clamping keeps the steps small.
    const int64_t span = static_cast<int64_t>(last) - first - 1;  // frames strictly inside
    // With no frame strictly between first and last there is nothing to delete: the call succeeds
    // and leaves the document, modified flag included, as it was.
    if (span <= 0) return {};
    // Example: first 0, last 10, n 2 gives span 9, step 3 and deleted 3, so frames 1, 4 and 7 go.
    // Any n of 8 or more deletes only frame 1.
    const int64_t step = std::min<int64_t>(n, span) + 1;
    const int64_t deleted = (span + step - 1) / step;

    // Compaction: the kept runs between deleted frames slide down, each once.
    const Geometry& g = doc.geometry();
    const uint64_t frameSize = g.frameSize();
    const uint32_t count = static_cast<uint32_t>(doc.frameCount());
    uint8_t* base = doc.frameStore().data();
    // Writing starts at the first deleted frame and falls one more frame behind the reading after
    // each deletion, so the copies use memmove.
    uint64_t write = g.frameOffset(static_cast<uint64_t>(first) + 1);
    int lastPercent = -1;
    for (int64_t j = 0; j < deleted; ++j) {
        const int64_t gone = first + 1 + j * step;
        const int64_t keepFrom = gone + 1;
        // The last run reaches the end of the document, so frame last and everything after it also
        // slide down.
        const int64_t keepTo = (j + 1 < deleted) ? gone + step : static_cast<int64_t>(count);  // exclusive
        const uint64_t bytes = static_cast<uint64_t>(keepTo - keepFrom) * frameSize;
        if (bytes) std::memmove(base + write, base + g.frameOffset(static_cast<uint64_t>(keepFrom)), bytes);
        write += bytes;
        if (progress) {
            const int percent =
                static_cast<int>(std::min<int64_t>(100, (gone + step - first - 1) * 100 / span));
            if (percent != lastPercent) progress(lastPercent = percent);
        }
    }
    const uint64_t used = g.usedLengthFor(count);
    // used is the old UsedLength, so this zeroes exactly the bytes the deleted frames leave at the
    // end.
    std::memset(base + write, 0, static_cast<size_t>(used - write));
    doc.setFrameCount(count - static_cast<uint32_t>(deleted));
    doc.modified = true;
    return {};
}

Status copyFramesAfter(Document& doc, int32_t first, int32_t last, int32_t p) {
    if (Status s = checkRange(doc, first, last); !s) return s;
    if (p < 0 || p >= doc.frameCount()) return makeError(ErrorCode::InvalidInput, kParameterMistakeMessage);
    const uint32_t v = static_cast<uint32_t>(last - first + 1);
    const uint32_t at = static_cast<uint32_t>(p) + 1;
    // openFrames refuses before anything moves, so an error leaves the document unchanged.
    if (Status s = openFrames(doc, at, v); !s) return s;
    // Source frames before the gap stayed; those after it moved up by v. Neither overlaps
    // the gap, so each part is one straight copy.
    const uint64_t frameSize = doc.frameSize();
    // Example: first 2, last 5, p 3 gives at 4, v 4 and below 2. Frames 2 and 3 go to 4 and 5, and
    // the old 4 and 5, now at 8 and 9, go to 6 and 7.
    const uint32_t below = at > static_cast<uint32_t>(first) ? std::min<uint32_t>(v, at - first) : 0;
    if (below) std::memcpy(doc.frame(at), doc.frame(static_cast<uint32_t>(first)), below * frameSize);
    if (below < v)
        std::memcpy(doc.frame(at + below), doc.frame(static_cast<uint32_t>(first) + below + v),
                    (v - below) * frameSize);
    doc.setCurrentFrame(static_cast<int32_t>(at));
    return {};
}

Status repeatFrames(Document& doc, int32_t first, int32_t last, int64_t r) {
    if (r < 0) return makeError(ErrorCode::InvalidInput, kNegativeRepeatMessage);
    if (Status s = checkRange(doc, first, last); !s) return s;
    const uint64_t v = static_cast<uint64_t>(last - first + 1);
    // Frame counts are 32-bit: a product past that cannot fit, and must not wrap either.
    if (static_cast<uint64_t>(r) > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) / v)
        return makeError(ErrorCode::NoRoom, kNoRoomMessage);
    const uint64_t extra = static_cast<uint64_t>(r) * v;
    // r 0 adds nothing, but the last frame still becomes current, as it does after a real repeat.
    if (extra == 0) {
        doc.setCurrentFrame(doc.lastFrameIndex());
        return {};
    }
    if (Status s = openFrames(doc, static_cast<uint32_t>(last) + 1, extra); !s) return s;
    // From the back: frame i's copies land at or after i, and the frames before i are
    // still in place when their turn comes.
    const uint64_t frameSize = doc.frameSize();
    uint8_t* base = doc.frameStore().data();
    const Geometry& g = doc.geometry();
    for (int64_t i = last; i >= first; --i) {
        const uint64_t src = g.frameOffset(static_cast<uint64_t>(i));
        // Frame i's block starts at first + (i - first) x (r + 1). Example: first 1, last 2, r 2:
        // frame 2 fills 4, 5 and 6, then frame 1 fills 3 and 2, and the copy onto its own place is
        // skipped.
        const uint64_t dest =
            static_cast<uint64_t>(first) + static_cast<uint64_t>(i - first) * (static_cast<uint64_t>(r) + 1);
        for (int64_t c = r; c >= 0; --c) {
            const uint64_t to = g.frameOffset(dest + static_cast<uint64_t>(c));
            if (to != src) std::memcpy(base + to, base + src, frameSize);
        }
    }
    doc.setCurrentFrame(doc.lastFrameIndex());
    return {};
}

void changeIntensity(Document& doc, int32_t first, int32_t last, const IntensityPercent& percent) {
    // The range is clipped, not refused. A range lying wholly outside the document becomes
    // inverted and returns without marking the document modified.
    first = std::max(first, 0);
    last = std::min(last, doc.frameCount() - 1);
    if (last < first) return;
    const bool onOff = isOnOffType(doc.colorType());
    const ByteMapping maps[3] = {ByteMapping::scaled(std::clamp(percent.red, 0, 200), onOff),
                                 ByteMapping::scaled(std::clamp(percent.green, 0, 200), onOff),
                                 ByteMapping::scaled(std::clamp(percent.blue, 0, 200), onOff)};
    const int planes = doc.planes();
    const uint32_t planeSize = doc.geometry().planeSize();
    for (int32_t k = first; k <= last; ++k) {
        // +2 skips the prefix bytes. The planes follow one another, planeSize bytes each, and
        // plane p is scaled by map p (red, green, blue).
        uint8_t* plane = doc.frame(static_cast<uint32_t>(k)) + 2;
        for (int p = 0; p < planes; ++p, plane += planeSize) maps[p].apply(plane, planeSize);
    }
    doc.modified = true;
}

}  // namespace glow
