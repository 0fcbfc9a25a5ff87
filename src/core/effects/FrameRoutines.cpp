/*
 * Writes generator output into the document's frame store and into the preview movie.
 * GeneratorFrames stages cells in its own grid: a snapshot copies the work frame in and a pack
 * writes the grid into a frame. The packed area is zeroed later, only when a following snapshot
 * does not cover it or the grid is handed out. Each append asks for room, writes at index count
 * and only then raises the count. PreviewMovie keeps its own frame counter over OutputStore.
 */
#include "core/effects/FrameRoutines.h"

#include <algorithm>
#include <cstring>

namespace glow {

namespace {

void copyCells(const CellGrid& from, CellGrid& to, int w, int h) {
    w = std::clamp(w, 0, CellGrid::kSide);
    h = std::clamp(h, 0, CellGrid::kSide);
    for (int x = 0; x < w; ++x) std::copy_n(from.column(x), h, to.column(x));
}

}  // namespace

CellGrid& GeneratorFrames::selectionCopy() {
    // Pending zeroing runs before the caller sees the grid, so the caller never reads the last
    // packed frame.
    settleStage();
    return stage_;
}

void GeneratorFrames::settleStage() {
    clearCells(stage_, pendingWidth_, pendingHeight_);
    pendingWidth_ = pendingHeight_ = 0;
}

void GeneratorFrames::packStage(ByteStore& store, uint32_t k) {
    settleStage();
    // Instead of zeroing now, the document's W x H is recorded as pending, since a following
    // snapshot of that size overwrites it anyway.
    packCells(stage_, store, doc_.geometry(), k);
    pendingWidth_ = doc_.width();
    pendingHeight_ = doc_.height();
}

void GeneratorFrames::snapshotWorkFrame(int effectWidth, int effectHeight) {
    // After packing 32 x 16, a 32 x 16 snapshot skips the zeroing. A 16 x 16 snapshot first zeroes
    // all 32 x 16, so columns 16..31 pack as 0.
    if (effectWidth >= pendingWidth_ && effectHeight >= pendingHeight_)
        pendingWidth_ = pendingHeight_ = 0;
    else
        settleStage();
    copyCells(doc_.workFrame(), stage_, effectWidth, effectHeight);
}

void GeneratorFrames::copyWorkFrameToSelectionCopy() { snapshotWorkFrame(doc_.width(), doc_.height()); }

Status GeneratorFrames::appendEffectFrame() {
    if (auto room = doc_.requireRoomFor(1); !room) return room;
    const auto count = static_cast<uint32_t>(doc_.frameCount());
    packStage(doc_.frameStore(), count);
    doc_.setFrameCount(count + 1);
    return {};
}

Status GeneratorFrames::appendPreviewFrame() {
    if (auto room = doc_.requirePreviewRoomFor(1); !room) return room;
    // The index comes from OutputStore's header count, so appends continue wherever the stored
    // movie ends.
    const uint32_t count = doc_.outputStore().headerCount();
    packStage(doc_.outputStore(), count);
    doc_.setPreviewFrameCount(count + 1);
    return {};
}

Status appendFrameWritten(Document& doc, const FrameWriter& write) {
    if (auto room = doc.requireRoomFor(1); !room) return room;
    const auto count = static_cast<uint32_t>(doc.frameCount());
    write(doc.frameStore(), doc.geometry(), count);
    doc.setFrameCount(count + 1);
    return {};
}

Status GeneratorFrames::appendPicture(const Picture& picture, EncodeRule rule) {
    return appendFrameWritten(doc_, [&](ByteStore& store, const Geometry& g, uint32_t k) {
        encodeStoreFrame(picture, store, g, k, rule);
    });
}

// Only the current frame changes here; callers set the modified flag themselves.
void GeneratorFrames::finishAppending() { doc_.setCurrentFrame(doc_.lastFrameIndex()); }

void GeneratorFrames::storeSelectionCopyAtCurrentFrame() {
    packStage(doc_.frameStore(), static_cast<uint32_t>(doc_.currentFrame()));
    doc_.modified = true;
}

Status GeneratorFrames::insertFrameAfterCurrent() {
    if (auto room = doc_.requireRoomFor(1); !room) return room;
    // The work frame is staged before the block move, which touches only the store.
    copyWorkFrameToSelectionCopy();
    const auto count = static_cast<uint32_t>(doc_.frameCount());
    const auto c = static_cast<uint32_t>(doc_.currentFrame());
    const Geometry& g = doc_.geometry();
    // The later frames move back by one frame in one block move, the highest bytes first.
    const uint64_t from = g.frameOffset(c + 1);
    // With 5 frames and current frame 2, frames 3 and 4 move to 4 and 5, leaving slot 3 for the
    // new frame. When the current frame is the last one, end equals from and nothing moves.
    const uint64_t end = g.usedLengthFor(count);
    uint8_t* bytes = doc_.frameStore().data();
    if (end > from) std::memmove(bytes + from + g.frameSize(), bytes + from, static_cast<size_t>(end - from));
    // The freed slot still holds the old frame's prefix bytes, so they are zeroed here.
    bytes[from] = 0;
    bytes[from + 1] = 0;
    doc_.setFrameCount(count + 1);
    doc_.setCurrentFrame(static_cast<int32_t>(c + 1));
    storeSelectionCopyAtCurrentFrame();
    // The work frame is reloaded from the new frame, which now holds the staged cells.
    doc_.loadWorkFrame();
    return {};
}

Status rewriteFrameRange(Document& doc, uint32_t first, uint32_t last, EncodeRule rule,
                         const FrameChange& change, const ProgressReport& progress) {
    // A negative frame count is taken as 0, so every range is refused.
    if (first > last || last >= static_cast<uint32_t>(std::max(doc.frameCount(), 0)))
        return makeError(ErrorCode::InvalidInput, "The frame range lies outside the document.");
    const uint64_t total = static_cast<uint64_t>(last) - first + 1;
    Picture picture;
    // One Picture is decoded into for every frame, so its pixels are reused. With first 10 and
    // last 13, total is 4 and frame 11 reports 50.
    for (uint32_t i = first;; ++i) {
        decodeStoreFrame(doc.frameStore(), doc.geometry(), i, picture);
        if (change) change(picture, i);
        encodeStoreFrame(picture, doc.frameStore(), doc.geometry(), i, rule);
        if (progress) progress(static_cast<int>((static_cast<uint64_t>(i) - first + 1) * 100 / total));
        if (i == last) break;
    }
    return {};
}

void resetPreviewStore(Document& doc) {
    doc.outputStore().clearPrefix(10001);
    doc.setPreviewFrameCount(0);
    doc.outputStore().setSpeed(8);
}

PreviewMovie::PreviewMovie(Document& doc, uint64_t clearBytes) : doc_(doc) {
    // At least the header's bytes are zeroed, whatever clearBytes asks for.
    doc_.outputStore().clearPrefix(std::max<uint64_t>(clearBytes, ByteStore::kHeaderSize));
    doc_.setPreviewFrameCount(0);
    doc_.outputStore().setSpeed(doc_.frameStore().speed());
}

// The counter is raised first, and the document's preview count is set from it.
void PreviewMovie::grow() { doc_.setPreviewFrameCount(++frames_); }

Status PreviewMovie::append(const Picture& picture, EncodeRule rule) {
    if (auto room = doc_.requirePreviewRoomFor(1); !room) return room;
    encodeStoreFrame(picture, doc_.outputStore(), doc_.geometry(), frames_, rule);
    grow();
    return {};
}

Status PreviewMovie::append(CellGrid& cells) {
    if (auto room = doc_.requirePreviewRoomFor(1); !room) return room;
    packCells(cells, doc_.outputStore(), doc_.geometry(), frames_);
    // The cells are zeroed after packing, so the next frame starts from an empty grid.
    clearCells(cells, doc_.width(), doc_.height());
    grow();
    return {};
}

Status PreviewMovie::appendWritten(const std::function<void(ByteStore& store, uint32_t k)>& write) {
    if (auto room = doc_.requirePreviewRoomFor(1); !room) return room;
    write(doc_.outputStore(), frames_);
    grow();
    return {};
}

}  // namespace glow
