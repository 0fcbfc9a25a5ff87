#include "core/document/FrameRange.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "core/document/FrameOps.h"

namespace glow {

namespace {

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
    if (span <= 0) return {};
    const int64_t step = std::min<int64_t>(n, span) + 1;
    const int64_t deleted = (span + step - 1) / step;

    // Compaction: the kept runs between deleted frames slide down, each once.
    const Geometry& g = doc.geometry();
    const uint64_t frameSize = g.frameSize();
    const uint32_t count = static_cast<uint32_t>(doc.frameCount());
    uint8_t* base = doc.frameStore().data();
    uint64_t write = g.frameOffset(static_cast<uint64_t>(first) + 1);
    int lastPercent = -1;
    for (int64_t j = 0; j < deleted; ++j) {
        const int64_t gone = first + 1 + j * step;
        const int64_t keepFrom = gone + 1;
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
    if (Status s = openFrames(doc, at, v); !s) return s;
    // Source frames before the gap stayed; those after it moved up by v. Neither overlaps
    // the gap, so each part is one straight copy.
    const uint64_t frameSize = doc.frameSize();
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

namespace {

// b x percent div 100, clipped at 255 (or thresholded to on/off), over a whole plane. The
// fixed-width inner block lets the compiler use vector lanes; the table does the tail.
template <bool OnOff>
void scalePlane(uint8_t* plane, uint32_t size, uint16_t percent, const std::array<uint8_t, 256>& table) {
    constexpr uint32_t kBlock = 32;
    uint32_t i = 0;
    for (; i + kBlock <= size; i += kBlock) {
        uint8_t* block = plane + i;
        for (uint32_t j = 0; j < kBlock; ++j) {
            const uint16_t q = static_cast<uint16_t>(static_cast<uint16_t>(block[j] * percent) / 100);
            const uint8_t clipped = q > 255 ? uint8_t{255} : static_cast<uint8_t>(q);
            if constexpr (OnOff)
                block[j] = clipped > 0x7F ? uint8_t{0xFF} : uint8_t{0};
            else
                block[j] = clipped;
        }
    }
    for (; i < size; ++i) plane[i] = table[plane[i]];
}

}  // namespace

void changeIntensity(Document& doc, int32_t first, int32_t last, const IntensityPercent& percent) {
    first = std::max(first, 0);
    last = std::min(last, doc.frameCount() - 1);
    if (last < first) return;
    const bool onOff = isOnOffType(doc.colorType());
    // 0..200 keeps b x percent inside 16 bits.
    const uint16_t pcts[3] = {static_cast<uint16_t>(std::clamp(percent.red, 0, 200)),
                              static_cast<uint16_t>(std::clamp(percent.green, 0, 200)),
                              static_cast<uint16_t>(std::clamp(percent.blue, 0, 200))};
    std::array<std::array<uint8_t, 256>, 3> table{};
    for (int p = 0; p < 3; ++p) {
        for (int b = 0; b < 256; ++b) {
            const int scaled = std::min(255, b * pcts[p] / 100);
            table[p][b] = static_cast<uint8_t>(onOff ? (scaled > 0x7F ? 0xFF : 0) : scaled);
        }
    }
    const int planes = doc.planes();
    const uint32_t planeSize = doc.geometry().planeSize();
    for (int32_t k = first; k <= last; ++k) {
        uint8_t* plane = doc.frame(static_cast<uint32_t>(k)) + 2;
        for (int p = 0; p < planes; ++p, plane += planeSize) {
            if (onOff)
                scalePlane<true>(plane, planeSize, pcts[p], table[p]);
            else
                scalePlane<false>(plane, planeSize, pcts[p], table[p]);
        }
    }
    doc.modified = true;
}

}  // namespace glow
