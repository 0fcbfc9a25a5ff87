/*
 * Builds the frames of a scrolling-text run. The rasterised strip has its edge colours cleaned,
 * then it is copied column by column into three byte planes. Each frame is assembled by asking
 * ScrollRun which text column lands in each sign column, and that column's bytes are copied
 * straight into the frame store. appendScrollText writes the frames after the document's last
 * frame, and buildScrollDemo writes the same frames into a preview movie. Both size the run as
 * count() + 1 frames and check for room before writing any frame.
 */
#include "core/effects/ScrollText.h"

#include <algorithm>
#include <cstring>

#include "core/effects/FrameRoutines.h"

namespace glow {

ScrollSpeed scrollSpeed(int item) {
    // Index 3 is the "1" speed: hold 1, step 1.
    if (item < 0 || item >= static_cast<int>(kScrollSpeeds.size())) return kScrollSpeeds[3];
    return kScrollSpeeds[static_cast<size_t>(item)];
}

void correctContour(Picture& strip, int textWidth, Color textColor, Color backColor, ContourMode mode) {
    if (mode == ContourMode::Disable) return;
    // Comparisons use only the low 24 bits, so the top byte of a Color is ignored; Black writes 0.
    const Color into = mode == ContourMode::Black ? 0 : (textColor & 0xFFFFFF);
    const int a = std::clamp(textWidth, 0, strip.width);
    for (int y = 0; y < strip.height; ++y)
        for (int x = 0; x < a; ++x) {
            Color& c = strip.at(x, y);
            const Color rgb = c & 0xFFFFFF;
            if (rgb != (textColor & 0xFFFFFF) && rgb != (backColor & 0xFFFFFF)) c = into;
        }
}

void MoveTextPlanes::render(const Picture& strip, int textWidth, int rows) {
    // The width is clipped both to the strip and to the planes' capacity.
    width_ = std::clamp(textWidth, 0, std::min(strip.width, kMovePlaneColumns));
    rows_ = std::clamp(rows, 0, kMovePlaneRows);
    // Each call refills every plane with zeros, which drops the previous text and leaves rows
    // beyond the strip's height black.
    for (auto& plane : planes_) plane.assign(static_cast<size_t>(width_) * rows_, 0);
    const int height = std::min(rows_, strip.height);
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height; ++y) {
            const Color c = strip.at(x, y);
            // Column-major order keeps a column's rows contiguous, so writeScrollFrame can copy a
            // column with one memcpy.
            const size_t at = static_cast<size_t>(x) * rows_ + y;
            planes_[0][at] = redOf(c);
            planes_[1][at] = greenOf(c);
            planes_[2][at] = blueOf(c);
        }
}

uint32_t ScrollRun::count() const {
    const int64_t span = static_cast<int64_t>(std::max(textWidth, 0)) + std::max(signWidth, 0);
    const int hold = std::max(speed.hold, 1), step = std::max(speed.step, 1);
    // The text has gone once it has moved a + W - 1 columns; a step of one column takes one
    // position more, so the last frame is black as well.
    const int64_t positions = step == 1 ? span : (span - 1 + step - 1) / step;
    // With a = 10 and W = 20, step 1 gives 30 positions, step 3 gives (29 + 2) / 3 = 10, and hold
    // 2 doubles either count.
    return static_cast<uint32_t>(std::max<int64_t>(positions, 0) * hold);
}

int64_t ScrollRun::textColumn(uint32_t k, int j) const {
    const int hold = std::max(speed.hold, 1), step = std::max(speed.step, 1);
    const int64_t m = k / hold;
    // Right counts the positions down from count() / hold. Left frame 0 with step 1 and W = 20
    // maps sign column 19 to 19 + 0 - 20 + 1 = 0, the text's first column in the sign's last
    // column.
    const int64_t position = direction == ScrollDirection::Left ? m : count() / hold - m;
    return j + step * position - signWidth + 1;
}

void writeScrollFrame(const MoveTextPlanes& planes, const ScrollRun& run, uint32_t k, ByteStore& store,
                      const Geometry& g, uint32_t slot) {
    const int p = g.planes(), h = g.height;
    const uint64_t plane = g.planeSize();
    const size_t shown = static_cast<size_t>(std::min<int>(h, planes.rows()));
    // This skips the frame's first two bytes, which this function never writes. The channel planes
    // follow, each planeSize bytes long, with each sign column's h bytes contiguous.
    uint8_t* red = store.data() + g.frameOffset(slot) + 2;
    for (int j = 0; j < g.width; ++j) {
        const int64_t column = run.textColumn(k, j);
        // A sign column before or past the text is black over its whole height.
        const bool text = column >= 0 && column < planes.width();
        for (int c = 0; c < p; ++c) {
            uint8_t* to = red + c * plane + static_cast<uint64_t>(j) * h;
            if (text) {
                // Copies min(h, rows) bytes and blacks out the rest, so a sign taller than the
                // planes gets black bottom rows.
                std::memcpy(to, planes.column(c, static_cast<int>(column)), shown);
                std::memset(to + shown, 0, static_cast<size_t>(h) - shown);
            } else {
                std::memset(to, 0, static_cast<size_t>(h));
            }
        }
    }
}

namespace {

ScrollRun runFor(const Document& doc, const MoveTextPlanes& planes, ScrollSpeed speed,
                 ScrollDirection direction) {
    return ScrollRun{speed, direction, planes.width(), doc.width()};
}

}  // namespace

Status appendScrollText(Document& doc, const MoveTextPlanes& planes, ScrollSpeed speed,
                        ScrollDirection direction) {
    const ScrollRun run = runFor(doc, planes, speed, direction);
    const uint64_t frames = static_cast<uint64_t>(run.count()) + 1;
    if (auto room = doc.requireRoomForRun(frames); !room) return room;
    // A negative frame count is treated as 0.
    const auto start = static_cast<uint32_t>(std::max(doc.frameCount(), 0));
    for (uint32_t k = 0; k < frames; ++k)
        writeScrollFrame(planes, run, k, doc.frameStore(), doc.geometry(), start + k);
    // The count is raised only after every frame is written; room was checked beforehand.
    doc.setFrameCount(static_cast<uint32_t>(start + frames));
    doc.setCurrentFrame(doc.lastFrameIndex());
    doc.modified = true;
    return {};
}

Status buildScrollDemo(Document& doc, const MoveTextPlanes& planes, ScrollSpeed speed,
                       ScrollDirection direction) {
    const ScrollRun run = runFor(doc, planes, speed, direction);
    const uint64_t frames = static_cast<uint64_t>(run.count()) + 1;
    if (auto room = doc.requireRoomForPreviewMovie(frames); !room) return room;
    PreviewMovie movie(doc, PreviewMovie::kScrollingTextClear);
    for (uint32_t k = 0; k < frames; ++k) {
        auto room = movie.appendWritten([&](ByteStore& store, uint32_t slot) {
            writeScrollFrame(planes, run, k, store, doc.geometry(), slot);
        });
        // A failing append stops the demo and returns that status.
        if (!room) return room;
    }
    return {};
}

}  // namespace glow
