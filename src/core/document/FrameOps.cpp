/*
 * Frame commands that move whole frames in the store's byte layout: opening or closing gaps,
 * insert, delete, cut, copy, paste, swapping neighbours, clearing masked cells and setting the
 * speed. openFrames and removeFrames do the shifting and update the count through setFrameCount;
 * the other commands pick the position from the current frame and move the current frame
 * afterward. A FrameClipboard keeps one frame's bytes together with the geometry they were taken
 * from.
 */
#include "core/document/FrameOps.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "core/wiring/WiringModel.h"

namespace glow {

// The two prefix bytes are copied with the planes, and the geometry is kept so a paste can refuse
// a different layout.
void FrameClipboard::take(const Document& doc, uint32_t k) {
    geometry_ = doc.geometry();
    const uint8_t* src = doc.frame(k);
    bytes_.assign(src, src + doc.frameSize());
    holds_ = true;
}

// No geometry check: it writes bytes_.size() bytes at frame k, so the caller must compare
// geometries first, as pasteFrame does.
void FrameClipboard::putInto(Document& doc, uint32_t k) const {
    std::memcpy(doc.frame(k), bytes_.data(), bytes_.size());
}

// Counts are kept within int32 because FrameCount is signed; the room check comes before any byte
// moves, so a refusal leaves the document as it was.
Status openFrames(Document& doc, uint32_t at, uint64_t n) {
    const uint64_t count = static_cast<uint64_t>(std::max(doc.frameCount(), 0));
    if (count + n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return makeError(ErrorCode::NoRoom, kNoRoomMessage);
    if (Status room = doc.requireRoomForRun(n); !room) return room;
    const Geometry& g = doc.geometry();
    const uint64_t from = g.frameOffset(at);
    const uint64_t used = g.usedLengthFor(count);
    uint8_t* base = doc.frameStore().data();
    // Frames from `at` onward move up by n frames; the opened frames keep their old bytes until
    // the caller fills them. Example: 3 frames, at 1, n 1: frames 1 and 2 move to 2 and 3. With
    // `at` at or past the end, nothing moves.
    if (used > from)
        std::memmove(base + from + n * g.frameSize(), base + from, static_cast<size_t>(used - from));
    doc.setFrameCount(static_cast<uint32_t>(count + n));
    doc.modified = true;
    return {};
}

void removeFrames(Document& doc, uint32_t at, uint32_t n) {
    const uint32_t count = static_cast<uint32_t>(std::max(doc.frameCount(), 0));
    if (n == 0 || at >= count) return;
    // n is cut to the frames that exist: 5 frames, at 3, n 4 removes 2.
    n = std::min(n, count - at);
    const Geometry& g = doc.geometry();
    const uint64_t used = g.usedLengthFor(count);
    uint8_t* base = doc.frameStore().data();
    if (n == count) {
        // Never a document of no frames: what is left is one blank frame.
        std::memset(base + ByteStore::kHeaderSize, 0, static_cast<size_t>(used - ByteStore::kHeaderSize));
        doc.setFrameCount(1);
    } else {
        const uint64_t to = g.frameOffset(at);
        const uint64_t from = g.frameOffset(static_cast<uint64_t>(at) + n);
        const uint64_t gap = from - to;
        std::memmove(base + to, base + from, static_cast<size_t>(used - from));
        // The vacated tail is zeroed, so bytes past the new UsedLength are zero, as after New.
        std::memset(base + used - gap, 0, static_cast<size_t>(gap));
        doc.setFrameCount(count - n);
    }
    doc.modified = true;
}

Status insertFrame(Document& doc) {
    const uint32_t at = static_cast<uint32_t>(doc.currentFrame()) + 1;
    if (Status s = openFrames(doc, at, 1); !s) return s;
    // The opened frame still holds the bytes that were moved up, so it is cleared to a blank
    // frame.
    std::memset(doc.frame(at), 0, doc.frameSize());
    doc.setCurrentFrame(static_cast<int32_t>(at));
    return {};
}

void deleteFrame(Document& doc) {
    const int32_t c = doc.currentFrame();
    removeFrames(doc, static_cast<uint32_t>(c), 1);
    // Clamped again: deleting the last frame moves the current frame to the new last one.
    doc.setCurrentFrame(c);
}

void copyFrame(const Document& doc, FrameClipboard& clip) {
    clip.take(doc, static_cast<uint32_t>(doc.currentFrame()));
}

void cutFrame(Document& doc, FrameClipboard& clip) {
    // The copy is taken before the delete, while the current frame is still the one being cut.
    copyFrame(doc, clip);
    deleteFrame(doc);
}

Status pasteFrame(Document& doc, const FrameClipboard& clip) {
    // An empty clipboard is a successful no-op; a geometry mismatch is refused before any frame is
    // opened.
    if (!clip.holdsFrame()) return {};
    if (!(clip.geometry() == doc.geometry()))
        return makeError(ErrorCode::InvalidInput, kPasteGeometryMessage);
    const uint32_t at = static_cast<uint32_t>(doc.currentFrame()) + 1;
    if (Status s = openFrames(doc, at, 1); !s) return s;
    clip.putInto(doc, at);
    doc.setCurrentFrame(static_cast<int32_t>(at));
    return {};
}

namespace {

// Frames c and `other` change places; the clipboard keeps frame c, as after Copy.
void swapWithNeighbour(Document& doc, FrameClipboard& clip, uint32_t c, uint32_t other) {
    // The clipboard serves as the temporary copy, so whatever it held before is replaced by frame
    // c.
    clip.take(doc, c);
    std::memmove(doc.frame(c), doc.frame(other), doc.frameSize());
    clip.putInto(doc, other);
    doc.setCurrentFrame(static_cast<int32_t>(other));
    doc.modified = true;
}

}  // namespace

bool frameUp(Document& doc, FrameClipboard& clip) {
    const int32_t c = doc.currentFrame();
    // False at the first frame or for an out-of-range current frame; nothing changes.
    if (c < 1 || c >= doc.frameCount()) return false;
    swapWithNeighbour(doc, clip, static_cast<uint32_t>(c), static_cast<uint32_t>(c - 1));
    return true;
}

bool frameDown(Document& doc, FrameClipboard& clip) {
    const int32_t c = doc.currentFrame();
    // False at the last frame, where c equals frameCount - 1.
    if (c < 0 || c >= doc.frameCount() - 1) return false;
    swapWithNeighbour(doc, clip, static_cast<uint32_t>(c), static_cast<uint32_t>(c + 1));
    return true;
}

void deleteAllFrames(Document& doc) {
    // Geometry is kept; the colours and tool are reset, while zoom and drawColor stay as they
    // were.
    doc.createBlank(doc.geometry());
    doc.editor.leftColor = 255;
    doc.editor.rightColor = 0;
    doc.editor.currentTool = ToolPen;
    doc.modified = true;
}

namespace {

// plane &= mask; the fixed-width inner block lets the compiler use vector lanes.
void andPlane(uint8_t* __restrict plane, const uint8_t* __restrict mask, uint32_t size) {
    // Blocks of 64 bytes form the vectorisable part; the trailing loop covers sizes that are not a
    // multiple of 64.
    constexpr size_t kBlock = 64;
    size_t i = 0;
    for (; i + kBlock <= size; i += kBlock) {
        uint8_t* __restrict p = plane + i;
        const uint8_t* __restrict m = mask + i;
        for (size_t j = 0; j < kBlock; ++j) p[j] &= m[j];
    }
    for (; i < size; ++i) plane[i] &= mask[i];
}

}  // namespace

void applyMaskFilter(Document& doc, const WiringModel& wiring) {
    const int w = doc.width(), h = doc.height();
    // Masked cells as runs inside one plane: a column's cells lie next to each other.
    std::vector<std::pair<uint32_t, uint32_t>> runs;
    // Cells beyond WiringModel::kSide in either direction are never cleared.
    for (int x = 0; x < w && x < WiringModel::kSide; ++x) {
        for (int y = 0; y < h && y < WiringModel::kSide; ++y) {
            if (wiring.mask(x, y) != 0) continue;
            const uint32_t at = static_cast<uint32_t>(x) * h + static_cast<uint32_t>(y);
            // Because at = x x h + y, the end of one column joins the start of the next: with h =
            // 4, cells (0, 3) and (1, 0) give indices 3 and 4 and a single run (3, 2).
            if (!runs.empty() && runs.back().first + runs.back().second == at)
                ++runs.back().second;
            else
                runs.emplace_back(at, 1);
        }
    }
    doc.modified = true;
    if (runs.empty()) return;
    const int planes = doc.planes();
    const uint32_t planeSize = doc.geometry().planeSize();
    // A few masked cells: clear just those runs. Many: one AND over the plane runs at
    // memory speed instead of a call per cell.
    const bool sparse = runs.size() * 16 < planeSize;
    std::vector<uint8_t> keep;
    if (!sparse) {
        keep.assign(planeSize, 0xFF);
        for (const auto& [start, len] : runs) std::memset(keep.data() + start, 0, len);
    }
    for (int32_t k = 0; k < doc.frameCount(); ++k) {
        // The + 2 skips the prefix bytes; the same runs are cleared in every plane of every frame.
        uint8_t* plane = doc.frame(static_cast<uint32_t>(k)) + 2;
        for (int p = 0; p < planes; ++p, plane += planeSize) {
            if (sparse) {
                for (const auto& [start, len] : runs) std::memset(plane + start, 0, len);
            } else {
                andPlane(plane, keep.data(), planeSize);
            }
        }
    }
}

void setSpeed(Document& doc, int speed) {
    // Speeds outside 1..10 are clamped into header byte 9.
    doc.frameStore().setSpeed(static_cast<uint8_t>(std::clamp(speed, 1, 10)));
    doc.modified = true;
}

}  // namespace glow
