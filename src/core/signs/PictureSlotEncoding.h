#pragma once
// The picture slots of the 16 family's "BMP Scroll": a picture turned into a slot (bands of 8
// rows, one or two planes), the slot inverted or emptied, and the slot drawn back as a picture
// for the dialog's preview and for saving it as a BMP file.
#include <cstddef>

#include "core/common/Color.h"
#include "core/common/Picture.h"
#include "core/common/Result.h"
#include "core/signs/ProgramPacket.h"

namespace glow {

inline constexpr int kPictureSlotMaxHeight = 160;
inline constexpr int kPictureSlotMaxWidth = 255;  // the width byte

// 1 red, 2 green, 3 both, 0 dark, from the red and green components (blue is ignored); a
// component of exactly 128 counts as neither.
int ClassifyPixelColour(Color colour);

// PictureToSlot: a picture narrower than the sign keeps its width, a wider one is cut to the
// sign's width minus 2 columns; the height is at most 160 rows, made up to a multiple of 8 with
// dark rows. One-colour signs keep plane A (bit 0 of the class), colour signs planes A and B.
// A picture whose slot would be wider than its width byte or hold more than 6401 data bytes is
// refused, and so is an empty one; the error says why.
Result<PictureSlot> PictureToSlot(const Picture& picture, int signWidth, bool colourSign);

// Every data byte complemented: a colour pixel goes from dark to both planes and from plane A
// to plane B. Twice gives the slot back.
void InvertSlot(PictureSlot& slot);
// The slot emptied: width, height and planes 0 (its data bytes stay).
void ClearSlot(PictureSlot& slot);

// The slot as a width x height picture: colour slots plane A red, B green, both orange;
// one-colour slots lit red. Dark pixels are white in the dialog's preview and black in a saved
// file. An empty slot gives an empty picture.
enum class SlotBackground { White, Black };
Picture slotPicture(const PictureSlot& slot, SlotBackground background);

}  // namespace glow
