#pragma once
// Whole-frame operations of the frame list: insert, delete, cut, copy, paste, move up and
// down, delete all, the mask filter and the playback speed. Every one works on the current
// frame of the document, moves only the document's own bytes (never past UsedLength), keeps
// the two prefix bytes with their frame, and changes the count only through setFrameCount.
#include <cstdint>
#include <vector>

#include "core/common/Result.h"
#include "core/document/Document.h"

namespace glow {

class WiringModel;

inline constexpr const char* kPasteGeometryMessage =
    "The copied frame belongs to a sign of another size or colour type.";

// One frame held for Paste, with the geometry of the document it came from, so that it is
// never pasted into a document whose frames have another layout.
class FrameClipboard {
  public:
    bool holdsFrame() const { return holds_; }
    const Geometry& geometry() const { return geometry_; }
    // The prefix bytes, then the planes, exactly as the store holds them.
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    void take(const Document& doc, uint32_t k);
    // Writes the held frame over frame k of a document of the same geometry.
    void putInto(Document& doc, uint32_t k) const;

  private:
    Geometry geometry_;
    std::vector<uint8_t> bytes_;
    bool holds_ = false;
};

// Frames at..count-1 move up by n frames and the count grows by n; the n frames opened at
// `at` keep whatever bytes lay there (the caller fills them). Refused, with nothing changed,
// when the document would not fit the store; the refusal says how many frames fit.
Status openFrames(Document& doc, uint32_t at, uint64_t n);
// Frames at..at+n-1 go: the later frames move down, the bytes freed at the end of the
// document are zeroed, the count shrinks by n. Removing every frame leaves one blank frame,
// so a document never has none. Needs at + n <= count.
void removeFrames(Document& doc, uint32_t at, uint32_t n);

// Insert: a blank frame after the current one, which becomes current.
Status insertFrame(Document& doc);
// Delete: the current frame goes (the only frame is cleared instead); the position stays
// where the scroll bar limits it.
void deleteFrame(Document& doc);
void copyFrame(const Document& doc, FrameClipboard& clip);
void cutFrame(Document& doc, FrameClipboard& clip);
// Paste: the held frame after the current one, which becomes current.
Status pasteFrame(Document& doc, const FrameClipboard& clip);
// Frame Up / Down: the current frame changes places with its neighbour and stays current;
// the clipboard serves as scratch and holds the moved frame afterwards. False (nothing
// changed) at the first / last frame.
bool frameUp(Document& doc, FrameClipboard& clip);
bool frameDown(Document& doc, FrameClipboard& clip);
// Delete All: a new blank document of the same geometry; speed 9, the pen, red on the left
// button and black on the right.
void deleteAllFrames(Document& doc);
// Every cell whose pixel-mask byte is 0 turns black in every frame.
void applyMaskFilter(Document& doc, const WiringModel& wiring);
// The playback speed byte (1..10).
void setSpeed(Document& doc, int speed);

}  // namespace glow
