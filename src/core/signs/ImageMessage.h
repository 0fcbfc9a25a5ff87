#pragma once
// The 32 editor's image message: the cells drawn in image mode cut to their bounding box and
// stored as band bytes (FE 80 Y1 X1 Y2 X2+1 colour-type, then for each band the columns from
// X2 down to X1, one byte a plane), its player, and the reduction of a loaded picture to cells.
#include <cstdint>
#include <vector>

#include "core/common/Picture.h"
#include "core/document/CellGrid.h"

namespace glow {

class SignPlayer32;

// Columns and rows of an image message are single bytes.
inline constexpr int kImageGridSide = 256;

// The cell values: 1 lights plane A, 2 plane B, 3 both; on a one-colour sign only 1 lights.
inline constexpr uint32_t kImageCellA = 1;
inline constexpr uint32_t kImageCellB = 2;

// EncodeImageMessage: the message of the non-zero cells of `cells` over columns 0..width - 1
// and rows 0..height - 1 (both limited to the grid), 7 + columns x bands x planes bytes; the
// colour type's low byte goes into byte 6 (0: one plane). A picture with no cell set gives
// the 7-byte message of no band, which plays blank.
std::vector<uint8_t> EncodeImageMessage(const CellGrid& cells, int width, int height, int colorType);

// Whether any cell of the sign's area is set.
bool anyImageCell(const CellGrid& cells, int width, int height);

// PlayImageMessage: the message at ReadPosition into the source planes of the whole sign, then
// its effect list played over it; ReadPosition is left just after the image bytes.
void PlayImageMessage(SignPlayer32& player);

// The most pixels of a block PictureToCells reads; larger blocks are sampled on an even
// lattice of at most this many pixels.
inline constexpr int kPictureBlockSamples = 144;

// PictureToCells: each of the sign's cells takes 1 when most pixels of its block of the picture
// (h div height rows by w div width columns, at least 1 x 1) have a red component above 128, 0
// otherwise; a tie lights the cell. Cells the picture does not reach keep their values.
void PictureToCells(const Picture& picture, int width, int height, CellGrid& cells);

}  // namespace glow
