#pragma once
// How generators turn pictures into document frames: append at the end, insert after the
// current frame, rewrite a range in place, and build a preview movie in OutputStore.
//
// Every writer asks the document for room first and grows the count through the document's
// one frame-count writer; a refused frame changes nothing and leaves earlier frames in place.
#include <cstdint>
#include <functional>

#include "core/common/Picture.h"
#include "core/common/Result.h"
#include "core/document/CellGrid.h"
#include "core/document/Document.h"
#include "core/effects/FrameCodec.h"

namespace glow {

// A generator's frame writer. Its SelectionCopy is the generator's own staging grid, so a
// generator never wipes the editor's clipboard (Document::selectionCopy).
class GeneratorFrames {
  public:
    explicit GeneratorFrames(Document& doc) : doc_(doc) {}
    GeneratorFrames(const GeneratorFrames&) = delete;
    GeneratorFrames& operator=(const GeneratorFrames&) = delete;

    Document& document() { return doc_; }
    // The staging grid frames are packed from; each packed cell reads 0 afterwards.
    CellGrid& selectionCopy();

    // WorkFrame over the first effectWidth x effectHeight cells into the staging grid.
    void snapshotWorkFrame(int effectWidth, int effectHeight);
    // The same over the document's W x H.
    void copyWorkFrameToSelectionCopy();

    // The staging grid as a new last frame of FrameStore (FrameCount grows with it).
    Status appendEffectFrame();
    // The staging grid as a new last frame of the preview movie in OutputStore.
    Status appendPreviewFrame();
    // A picture as a new last frame of FrameStore, the prefix bytes left as the store holds them.
    Status appendPicture(const Picture& picture, EncodeRule rule);
    // Ends a run of appends: the last frame becomes current.
    void finishAppending();

    // The staging grid into the current frame; marks the document modified.
    void storeSelectionCopyAtCurrentFrame();

    // WorkFrame as a new frame right after the current one, which it then becomes: the later
    // frames move back one frame, the new frame gets prefix 0, 0, WorkFrame is reloaded from
    // it and the document is marked modified. The caller redraws.
    Status insertFrameAfterCurrent();

  private:
    void packStage(ByteStore& store, uint32_t k);
    void settleStage();
    Document& doc_;
    CellGrid stage_;
    // The area packed last and not yet zeroed: a snapshot that covers it overwrites it
    // anyway, so the zeroing waits until someone could see it.
    int pendingWidth_ = 0, pendingHeight_ = 0;
};

// The one way a frame is appended to FrameStore: room asked for first (a refusal changes
// nothing), `write` fills frame k = FrameCount at its offset (the prefix bytes are the writer's
// to leave or set), then the count grows by one. For writers that pack their own planes.
using FrameWriter = std::function<void(ByteStore& store, const Geometry& g, uint32_t k)>;
Status appendFrameWritten(Document& doc, const FrameWriter& write);

// Frames first..last decoded, changed and encoded back at their own offsets; count and
// UsedLength stay. `progress` gets (i - first + 1) * 100 / (last - first + 1) after each frame.
using FrameChange = std::function<void(Picture& picture, uint32_t frame)>;
using ProgressReport = std::function<void(int percent)>;
Status rewriteFrameRange(Document& doc, uint32_t first, uint32_t last, EncodeRule rule,
                         const FrameChange& change, const ProgressReport& progress = {});

// The automatic-lighting and equalizer previews start from this: the first 10,001 bytes of
// OutputStore zeroed, an empty movie at speed 8.
void resetPreviewStore(Document& doc);

// A Demo button's movie in OutputStore: from offset 20 on, at the document's speed.
class PreviewMovie {
  public:
    static constexpr uint64_t kScrollingTextClear = 10000001;
    static constexpr uint64_t kDialogClear = 1000001;

    // Zeroes the first `clearBytes` bytes of OutputStore and starts an empty movie.
    PreviewMovie(Document& doc, uint64_t clearBytes);

    Status append(const Picture& picture, EncodeRule rule);
    // Packs the W x H cells and zeroes them.
    Status append(CellGrid& cells);
    // The next frame written by the caller: `write` gets OutputStore and the frame's index.
    Status appendWritten(const std::function<void(ByteStore& store, uint32_t k)>& write);
    uint32_t frames() const { return frames_; }

  private:
    void grow();
    Document& doc_;
    uint32_t frames_ = 0;
};

}  // namespace glow
