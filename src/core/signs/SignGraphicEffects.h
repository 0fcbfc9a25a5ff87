#pragma once
// The text-and-graphics effects 71..79 of both sign families: a small animated picture from the
// galleries stands at one end while the text runs into it (71, 75), leads the text across the
// sign (72, 76) or crosses it alone (73, 77), crosses the shown page (74, 78), or plays alone
// in the middle (79). The row's variant (0..8) tells which.
//
// The picture (PlayGraphic) is held for three steps per frame, except in 79, which shows a new
// frame at every step. 16: work column 0 is the rightmost LED, a picture drawn upright has its
// word 0 there. 32: screen column 0 is the leftmost LED and the routines work inside the
// effect's work area.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace glow {

class SignPlayer16;
class SignPlayer32;

// The picture an effect plays: `planes` planes of `width` column words per frame (plane A,
// then on a colour sign plane B), word 0 of a frame its right edge.
struct PlayGraphic {
    int width = 0;
    int frames = 0;
    int planes = 1;
    std::vector<uint16_t> words;

    int stepCount() const { return frames * 3; }
    // Column `column` (0 the right edge) of a frame, plane A or B; dark outside the picture.
    uint16_t a(int frame, int column) const { return word(frame, 0, column); }
    uint16_t b(int frame, int column) const { return planes == 2 ? word(frame, 1, column) : 0; }

  private:
    uint16_t word(int frame, int plane, int column) const;
};

// A gallery record (width, frame header, frames) turned into the picture a sign plays: on a
// colour sign two planes (a one-plane record lights both alike), on a one-colour sign plane A
// alone; mirrored reverses every frame's columns. Nothing when the record cannot be read.
std::optional<PlayGraphic> playGraphicFromRecord(std::span<const uint16_t> record, bool colourSign,
                                                 bool mirrored = false);
// Picture `number` (from 1) of the 16 family's colour or one-colour animations, of the 32
// family's colour or one-colour stock pictures. Nothing for 0 or a number past the gallery.
std::optional<PlayGraphic> loadPlayGraphic16(int number, bool colourSign);
std::optional<PlayGraphic> loadPlayGraphic32(int number, bool colourSign, bool invert);

// TextGraphEffect: the dispatch tables' routines for 71..79. They load the picture the effect
// names (16: EffectParam bits 0-6; 32: CurrentPictureNumber and Invert Picture) and play it; a
// picture number that names no picture plays nothing.
void TextGraphEffect16(SignPlayer16& player);
void TextGraphEffect32(SignPlayer32& player);
// The same with a picture of the caller's (the routines above, and tests).
void playTextGraphic16(SignPlayer16& player, const PlayGraphic& graphic);
void playTextGraphic32(SignPlayer32& player, const PlayGraphic& graphic);

// DoubleGraphicColumns for one column word: bits 2r and 2r + 1 set for every set bit r.
uint32_t doubleGraphicRows(uint16_t word);
// One 32-bit mask laid over the work area's bands at `column`, placed by `size` as PutColumn
// places a column: XorAreaColumn into screen plane A by exclusive or, OverlayAreaColumn with
// the picture's lit LEDs in their own colour and its dark LEDs letting the page through.
void XorAreaColumn(SignPlayer32& player, int size, int column, uint32_t mask);
void OverlayAreaColumn(SignPlayer32& player, int size, int column, uint32_t maskA, uint32_t maskB);

}  // namespace glow
