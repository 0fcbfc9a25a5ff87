/*
 * Moves frame k between its bytes in a store and a Picture or CellGrid. A frame starts at
 * g.frameOffset(k) with two prefix bytes, and each later plane sits planeSize bytes after the one
 * before. Inside a plane, column x starts at x * height. A colour keeps red in its low byte, green
 * in the next and blue in the third, and a plane the colour type lacks is neither read nor
 * written.
 */
#include "core/effects/FrameCodec.h"

#include <algorithm>
#include <cstring>

#include "core/effects/ChannelCurves.h"

namespace glow {

Picture decodeStoreFrame(const ByteStore& store, const Geometry& g, uint32_t k) {
    Picture picture;
    decodeStoreFrame(store, g, k, picture);
    return picture;
}

void decodeStoreFrame(const ByteStore& store, const Geometry& g, uint32_t k, Picture& picture) {
    const int w = g.width, h = g.height, p = g.planes();
    const uint64_t plane = g.planeSize();
    // Reallocates only when the size changes, so decoding a run of frames into one picture reuses
    // its pixels.
    if (picture.width != w || picture.height != h) picture = Picture(w, h);
    const uint8_t* red = store.data() + g.frameOffset(k) + 2;
    for (int x = 0; x < w; ++x) {
        const uint8_t* column = red + static_cast<uint64_t>(x) * h;
        for (int y = 0; y < h; ++y) {
            Color c = column[y];
            if (p >= 2) c |= static_cast<Color>(column[plane + y]) << 8;
            if (p == 3) c |= static_cast<Color>(column[2 * plane + y]) << 16;
            picture.at(x, y) = c;
        }
    }
}

void encodeStoreFrame(const Picture& picture, ByteStore& store, const Geometry& g, uint32_t k,
                      EncodeRule rule) {
    const int w = g.width, h = g.height, p = g.planes();
    const uint64_t plane = g.planeSize();
    // The threshold applies only when it is asked for and the colour type is on/off; otherwise
    // every byte passes unchanged.
    const bool threshold = rule == EncodeRule::OnOffThreshold && isOnOffType(g.colorType);
    auto channel = [threshold](uint8_t v) { return threshold ? onOffThreshold(v) : v; };
    uint8_t* red = store.data() + g.frameOffset(k) + 2;
    for (int x = 0; x < w; ++x) {
        uint8_t* column = red + static_cast<uint64_t>(x) * h;
        for (int y = 0; y < h; ++y) {
            // A picture smaller than the geometry pads the missing cells with 0.
            const Color c = (x < picture.width && y < picture.height) ? picture.at(x, y) : 0;
            column[y] = channel(redOf(c));
            if (p >= 2) column[plane + y] = channel(greenOf(c));
            if (p == 3) column[2 * plane + y] = channel(blueOf(c));
        }
    }
}

namespace {

// One loop per plane count keeps the inner loop free of branches, and the restrict
// pointers tell the compiler the byte stores cannot change the cells, so it vectorises.
template <int P>
void packColumns(const CellGrid& cells, uint8_t* red, int w, int h, uint64_t stride, uint64_t plane) {
    // Store columns stay a full height apart even when h is capped at the grid side, so every cell
    // lands at the offset decodeStoreFrame reads.
    for (int x = 0; x < w; ++x) {
        const Color* __restrict src = cells.column(x);
        uint8_t* __restrict r = red + static_cast<uint64_t>(x) * stride;
        uint8_t* __restrict g = r + plane;
        uint8_t* __restrict b = r + 2 * plane;
        for (int y = 0; y < h; ++y) {
            const Color c = src[y];
            r[y] = static_cast<uint8_t>(c);
            if constexpr (P >= 2) g[y] = static_cast<uint8_t>(c >> 8);
            if constexpr (P == 3) b[y] = static_cast<uint8_t>(c >> 16);
        }
    }
}

}  // namespace

void packCells(const CellGrid& cells, ByteStore& store, const Geometry& g, uint32_t k) {
    // Cells beyond the grid's side are not written, and their bytes keep what the store held.
    const int w = std::min<int>(g.width, CellGrid::kSide), h = std::min<int>(g.height, CellGrid::kSide);
    uint8_t* red = store.data() + g.frameOffset(k) + 2;
    const uint64_t stride = g.height, plane = g.planeSize();
    switch (g.planes()) {
        case 1:
            packColumns<1>(cells, red, w, h, stride, plane);
            break;
        case 2:
            packColumns<2>(cells, red, w, h, stride, plane);
            break;
        // Any plane count other than 1 or 2 packs all three planes.
        default:
            packColumns<3>(cells, red, w, h, stride, plane);
            break;
    }
}

void clearCells(CellGrid& cells, int w, int h) {
    // Negative sizes clamp to 0, so nothing is zeroed.
    w = std::clamp(w, 0, CellGrid::kSide);
    h = std::clamp(h, 0, CellGrid::kSide);
    for (int x = 0; x < w; ++x) std::memset(cells.column(x), 0, static_cast<size_t>(h) * sizeof(Color));
}

}  // namespace glow
