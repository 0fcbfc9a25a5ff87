/*
 * Counts how many frames fit in a store after the frames it already holds: the free bytes divided
 * by one frame's size, capped at the number wanted.
 */
#include "core/import/ImportRun.h"

#include <algorithm>

namespace glow {

namespace {

uint64_t fitting(const ByteStore& store, const Geometry& g, uint64_t framesBefore, uint64_t wanted) {
    const uint64_t used = g.usedLengthFor(framesBefore);
    if (!store.fits(used)) return 0;
    // Capacity 1000, used 400 and frame size 100 give at most 6.
    return std::min(wanted, (store.capacity() - used) / g.frameSize());
}

}  // namespace

uint64_t framesThatFit(const Document& doc, uint64_t wanted) {
    return fitting(doc.frameStore(), doc.geometry(), static_cast<uint64_t>(std::max(doc.frameCount(), 0)),
                   wanted);
}

uint64_t previewFramesThatFit(const Document& doc, uint64_t wanted) {
    return fitting(doc.outputStore(), doc.geometry(), 0, wanted);
}

}  // namespace glow
