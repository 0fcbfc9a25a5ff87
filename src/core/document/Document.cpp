/*
 * Keeps the document's frame count, frame store header and current frame consistent, and answers
 * whether more frames fit before any command writes them. Frames are copied between the store and
 * cell grids plane by plane. The refusal messages are built here, and OutputStore is filled as a
 * copy of the frame store.
 */
#include "core/document/Document.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace glow {

Document::Document(uint64_t storeCapacity) : frameStore_(storeCapacity), outputStore_(storeCapacity) {}

void Document::createBlank(const Geometry& g) {
    geometry_ = g;
    exists_ = true;
    // Only the first kClearOnNew bytes of each store are zeroed; the geometry is set first so that
    // setFrameCount sizes UsedLength by the new frame size.
    frameStore_.clearPrefix(kClearOnNew);
    outputStore_.clearPrefix(kClearOnNew);
    setFrameCount(1);
    frameStore_.setSpeed(9);
    currentFrame_ = 0;
}

void Document::setFrameCount(uint32_t n) {
    frameCount_ = static_cast<int32_t>(n);
    frameStore_.setHeaderCount(n);
    frameStore_.setUsedLength(static_cast<uint32_t>(geometry_.usedLengthFor(n)));
    // Re-clamps the current frame, so a shrinking count never leaves it past the last frame.
    // Example: 8 x 8, type 5 gives frameSize 3 x 64 + 2 = 194, and 2 frames give UsedLength 20 +
    // 388 = 408.
    setCurrentFrame(currentFrame_);
}

Status Document::requireRoomFor(uint64_t extra) const {
    // A negative FrameCount counts as 0 frames.
    if (!canHold(static_cast<uint64_t>(std::max(frameCount_, 0)) + extra))
        return makeError(ErrorCode::NoRoom, kNoRoomMessage);
    return {};
}

namespace {
// The most frames of `frameSize` bytes a store of `capacity` bytes holds after its header.
uint64_t mostFrames(uint64_t capacity, uint32_t frameSize) {
    // Example: capacity 1000 and frameSize 194 give (1000 - 20) / 194 = 5 frames.
    return capacity > ByteStore::kHeaderSize ? (capacity - ByteStore::kHeaderSize) / frameSize : 0;
}
}  // namespace

uint64_t Document::roomForFrames() const {
    const uint64_t most = mostFrames(frameStore_.capacity(), frameSize());
    const auto count = static_cast<uint64_t>(std::max(frameCount_, 0));
    return most > count ? most - count : 0;
}

Status Document::requireRoomForRun(uint64_t frames) const {
    if (!canHold(static_cast<uint64_t>(std::max(frameCount_, 0)) + frames))
        return makeError(ErrorCode::NoRoom, noRoomForMessage(frames, roomForFrames()));
    return {};
}

void Document::setPreviewFrameCount(uint32_t n) {
    outputStore_.setHeaderCount(n);
    outputStore_.setUsedLength(static_cast<uint32_t>(geometry_.usedLengthFor(n)));
}

Status Document::requirePreviewRoomFor(uint64_t extra) const {
    if (!previewCanHold(static_cast<uint64_t>(outputStore_.headerCount()) + extra))
        return makeError(ErrorCode::NoRoom, kNoRoomMessage);
    return {};
}

Status Document::requireRoomForPreviewMovie(uint64_t frames) const {
    // The new movie replaces the old one, so frames are counted from zero, and the room quoted is
    // the whole store's frame capacity.
    if (!previewCanHold(frames))
        return makeError(ErrorCode::NoRoom,
                         noRoomForMessage(frames, mostFrames(outputStore_.capacity(), frameSize())));
    return {};
}

void Document::setCurrentFrame(int32_t k) { currentFrame_ = std::clamp(k, 0, lastFrameIndex()); }

void Document::loadFrame(uint32_t k, CellGrid& grid) const {
    const int w = width(), h = height(), p = planes();
    // The + 2 skips the frame's two prefix bytes; the planes follow one another, each column by
    // column, so cell (x, y) of plane p is at p x planeSize + x x h + y. Channels beyond the
    // frame's planes come out as 0.
    const uint8_t* red = frame(k) + 2;
    const uint32_t plane = geometry_.planeSize();
    for (int x = 0; x < w; ++x) {
        Color* column = grid.column(x);
        const uint64_t base = static_cast<uint64_t>(x) * h;
        for (int y = 0; y < h; ++y) {
            Color c = red[base + y];
            if (p >= 2) c |= static_cast<Color>(red[plane + base + y]) << 8;
            if (p == 3) c |= static_cast<Color>(red[2 * static_cast<uint64_t>(plane) + base + y]) << 16;
            column[y] = c;
        }
    }
}

void Document::storeFrame(uint32_t k, const CellGrid& grid) {
    const int w = width(), h = height(), p = planes();
    uint8_t* red = frame(k) + 2;
    const uint32_t plane = geometry_.planeSize();
    for (int x = 0; x < w; ++x) {
        const Color* column = grid.column(x);
        const uint64_t base = static_cast<uint64_t>(x) * h;
        for (int y = 0; y < h; ++y) {
            const Color c = column[y];
            // Channels past the colour type's planes are dropped, not stored.
            red[base + y] = redOf(c);
            if (p >= 2) red[plane + base + y] = greenOf(c);
            if (p == 3) red[2 * static_cast<uint64_t>(plane) + base + y] = blueOf(c);
        }
    }
}

void Document::storeWorkFrame() {
    modified = true;
    storeFrame(static_cast<uint32_t>(currentFrame_), workFrame_);
}

std::string noRoomMessage(uint64_t framesAdded) {
    // Example: 3 gives "Not enough memory for more frames. 3 frames were added."
    const std::string added = framesAdded == 0   ? "No frames were added."
                              : framesAdded == 1 ? "1 frame was added."
                                                 : std::to_string(framesAdded) + " frames were added.";
    return std::string(kNoRoomMessage) + " " + added;
}

namespace {
std::string frames(uint64_t n) { return n == 1 ? "1 frame" : std::to_string(n) + " frames"; }
}  // namespace

std::string noRoomForMessage(uint64_t framesNeeded, uint64_t room) {
    std::string_view lead = kNoRoomMessage;
    lead.remove_suffix(1);  // its full stop becomes the colon
    // Example: (5, 2) gives "Not enough memory for more frames: this needs 5 frames, and the store
    // has room for 2 more."
    return std::string(lead) + ": this needs " + frames(framesNeeded) + ", and the store " +
           (room == 0 ? std::string("is full.") : "has room for " + std::to_string(room) + " more.");
}

std::string Document::memoryUseLine() const {
    const uint64_t used = frameStore_.usedLength();
    // The percentage is of a fixed 0x0FFFFFFF bytes: a UsedLength of 0x08000000 gives "50% memory
    // used (131072)KBytse".
    return std::to_string(used * 100 / 0x0FFFFFFFu) + "% memory used (" + std::to_string(used / 1024) +
           ")KBytse";
}

void Document::copyToOutputStore() {
    // The header comes along with the frames, so OutputStore gets the document's count, UsedLength
    // and speed; min keeps the copy inside the store when UsedLength claims more than capacity.
    const uint64_t n = std::min<uint64_t>(frameStore_.usedLength(), frameStore_.capacity());
    std::memcpy(outputStore_.data(), frameStore_.data(), static_cast<size_t>(n));
    outputStore_[0] = 0;
}

}  // namespace glow
