#pragma once
// What the GIF, Flash and video importers share while they run: the window's delegate
// (progress, log, event pumping and the stop request) and what a run reports back.
#include <cstdint>

#include "core/common/Result.h"
#include "core/document/Document.h"

namespace glow {

class ImportDelegate {
  public:
    virtual ~ImportDelegate() = default;
    // The percentage a dialog shows as "Progress=" N "%", where it shows one.
    virtual void progress(int percent) {}
    // Source frame `number` has been written (the video importer logs it).
    virtual void frameWritten(int64_t number) {}
    // Called after every frame: the window handles pending events here; false stops the run.
    virtual bool keepGoing() { return true; }
};

struct ImportOutcome {
    uint32_t frames = 0;   // frames written (appended, rewritten or previewed)
    bool capped = false;   // the store had room for fewer frames: show kNoRoomMessage
    bool stopped = false;  // the user stopped the run; what was written stays
    Error error;           // the source failed (code None otherwise); what was written stays
};

// How many of `wanted` more frames fit after the document's frames in FrameStore.
uint64_t framesThatFit(const Document& doc, uint64_t wanted);
// How many frames of a preview movie, `wanted` at most, fit in OutputStore.
uint64_t previewFramesThatFit(const Document& doc, uint64_t wanted);

}  // namespace glow
