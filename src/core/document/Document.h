#pragma once
// The animation document: FrameStore and OutputStore, geometry, the edit buffers and
// the editor state that the windows share. The main window owns one and hands it on.
#include <cstdint>
#include <string>

#include "core/common/Color.h"
#include "core/common/Result.h"
#include "core/document/ByteStore.h"
#include "core/document/CellGrid.h"
#include "core/document/ColorType.h"

namespace glow {

inline constexpr const char* kNoRoomMessage = "Not enough memory for more frames.";
// The store-full message of a run that stopped at the full store and kept what it wrote:
// kNoRoomMessage and how many frames were added.
std::string noRoomMessage(uint64_t framesAdded);
// The refusal of a command that adds all its frames or none: kNoRoomMessage, how many frames
// it needs and how many more the store has room for (a store that is nearly empty may still
// be too small for one long run).
std::string noRoomForMessage(uint64_t framesNeeded, uint64_t room);

struct Geometry {
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t colorType = 5;

    int planes() const { return planesFor(colorType); }
    uint32_t planeSize() const { return static_cast<uint32_t>(width) * height; }
    // P x W x H + 2: the two prefix bytes, then the planes.
    uint32_t frameSize() const { return static_cast<uint32_t>(planes()) * planeSize() + 2; }
    uint64_t frameOffset(uint64_t k) const { return ByteStore::kHeaderSize + k * frameSize(); }
    // The byte of cell (x, y) in `plane` of frame k: planes column by column (x outer, y inner).
    uint64_t cellOffset(uint64_t k, int plane, int x, int y) const {
        return frameOffset(k) + 2 + static_cast<uint64_t>(plane) * planeSize() +
               static_cast<uint64_t>(x) * height + y;
    }
    uint64_t usedLengthFor(uint64_t frames) const { return ByteStore::kHeaderSize + frames * frameSize(); }
    bool operator==(const Geometry&) const = default;
};

enum Tool : int32_t {
    ToolSelect = 0,
    ToolPen = 1,
    ToolLine = 2,
    ToolRect = 3,
    ToolFillRect = 4,
    ToolText = 5
};

struct EditorState {
    int32_t zoom = 1;
    int32_t currentTool = ToolPen;
    Color leftColor = 255;
    Color rightColor = 0;
    Color drawColor = 0;
};

class Document {
  public:
    static constexpr uint64_t kClearOnNew = 10000001;  // bytes of each store zeroed by New

    explicit Document(uint64_t storeCapacity = ByteStore::kDefaultCapacity);

    ByteStore& frameStore() { return frameStore_; }
    const ByteStore& frameStore() const { return frameStore_; }
    ByteStore& outputStore() { return outputStore_; }
    const ByteStore& outputStore() const { return outputStore_; }

    const Geometry& geometry() const { return geometry_; }
    uint16_t width() const { return geometry_.width; }
    uint16_t height() const { return geometry_.height; }
    uint16_t colorType() const { return geometry_.colorType; }
    int planes() const { return geometry_.planes(); }
    uint32_t frameSize() const { return geometry_.frameSize(); }
    int32_t frameCount() const { return frameCount_; }
    bool exists() const { return exists_; }

    // New and Delete All: one blank frame of the given geometry, speed 9, frame 0 current.
    void createBlank(const Geometry& g);
    // Open: takes a geometry whose frames the caller has already placed in the store.
    void adoptGeometry(const Geometry& g) {
        geometry_ = g;
        exists_ = true;
    }
    // Open: frames read into OutputStore (scratch space) become the document's frames at once;
    // OutputStore is left with the old frames, which nothing reads.
    void swapStores() { frameStore_.swap(outputStore_); }

    // The one writer of the frame count: header count, UsedLength and FrameCount move together.
    void setFrameCount(uint32_t n);
    // Whether a document of `frames` frames fits in the frame store (64-bit arithmetic; a count
    // so large that its byte size would overflow 64 bits does not fit either).
    bool canHold(uint64_t frames) const {
        return frames <= frameStore_.capacity() / frameSize() &&
               frameStore_.fits(geometry_.usedLengthFor(frames));
    }
    // Room for `extra` more frames, or the store's refusal message.
    Status requireRoomFor(uint64_t extra) const;
    // How many more frames of this size the frame store has room for.
    uint64_t roomForFrames() const;
    // Room for a run of `frames` frames added at once, or a refusal saying what it needs.
    Status requireRoomForRun(uint64_t frames) const;

    // The same pair for the preview movie in OutputStore: its header count and UsedLength
    // move together (FrameCount is the document's and stays as it is).
    void setPreviewFrameCount(uint32_t n);
    bool previewCanHold(uint64_t frames) const { return outputStore_.fits(geometry_.usedLengthFor(frames)); }
    Status requirePreviewRoomFor(uint64_t extra) const;
    // Room for a new preview movie of `frames` frames in place of the one there, or a refusal
    // saying what it needs.
    Status requireRoomForPreviewMovie(uint64_t frames) const;

    uint8_t* frame(uint32_t k) { return frameStore_.data() + geometry_.frameOffset(k); }
    const uint8_t* frame(uint32_t k) const { return frameStore_.data() + geometry_.frameOffset(k); }

    int32_t currentFrame() const { return currentFrame_; }
    // Clamped to 0..max(0, FrameCount - 1), as the frame scroll bar is.
    void setCurrentFrame(int32_t k);
    int32_t lastFrameIndex() const { return frameCount_ > 0 ? frameCount_ - 1 : 0; }

    CellGrid& workFrame() { return workFrame_; }
    const CellGrid& workFrame() const { return workFrame_; }
    CellGrid& selectionCopy() { return selectionCopy_; }
    CellGrid& floatingSelection() { return floatingSelection_; }

    // Frame k of FrameStore to and from a cell grid (cells outside W x H untouched).
    void loadFrame(uint32_t k, CellGrid& grid) const;
    void storeFrame(uint32_t k, const CellGrid& grid);
    // LoadWorkFrame: the current frame into WorkFrame.
    void loadWorkFrame() { loadFrame(static_cast<uint32_t>(currentFrame_), workFrame_); }
    // StoreWorkFrame: marks the document modified, then writes WorkFrame into the current frame.
    void storeWorkFrame();

    // "N% memory used (K)KBytse" for the status bar.
    std::string memoryUseLine() const;
    // Demo and Run View: the document into OutputStore as a preview movie.
    void copyToOutputStore();

    std::string docFileName = "Untitled";
    bool modified = false;
    uint16_t previewScale = 2;
    std::string savedPalettes;
    std::string currentPalette;
    EditorState editor;

  private:
    ByteStore frameStore_;
    ByteStore outputStore_;
    Geometry geometry_;
    int32_t frameCount_ = 0;
    int32_t currentFrame_ = 0;
    bool exists_ = false;
    CellGrid workFrame_;
    CellGrid selectionCopy_;
    CellGrid floatingSelection_;
};

}  // namespace glow
