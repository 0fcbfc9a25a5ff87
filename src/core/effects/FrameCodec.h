#pragma once
// Frames of a store to and from pictures and cell grids, with the document's packing:
// two prefix bytes, then the red, green and blue planes the colour type has, each plane
// column by column. These are the unchecked tier: the caller has asked for room.
#include <cstdint>

#include "core/common/Picture.h"
#include "core/document/ByteStore.h"
#include "core/document/CellGrid.h"
#include "core/document/Document.h"

namespace glow {

// How a picture's channels reach the store.
enum class EncodeRule {
    AsIs,            // every byte as the picture holds it
    OnOffThreshold,  // on/off colour types get full or empty channels
};

// Frame k of `store` as a W x H picture; planes the colour type lacks read as 0.
Picture decodeStoreFrame(const ByteStore& store, const Geometry& g, uint32_t k);
// The same into `out`, reusing its pixels when it already has the size.
void decodeStoreFrame(const ByteStore& store, const Geometry& g, uint32_t k, Picture& out);
// The picture's W x H top-left pixels into frame k of `store`; the prefix bytes stay.
// Pixels outside a smaller picture count as black.
void encodeStoreFrame(const Picture& picture, ByteStore& store, const Geometry& g, uint32_t k,
                      EncodeRule rule = EncodeRule::OnOffThreshold);

// Packs the W x H cells of `cells` into the planes of frame k.
void packCells(const CellGrid& cells, ByteStore& store, const Geometry& g, uint32_t k);
// Zeroes the first w x h cells.
void clearCells(CellGrid& cells, int w, int h);

}  // namespace glow
