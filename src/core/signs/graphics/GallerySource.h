#pragma once
// The editable sources of the graphics galleries (data/galleries), and how they pack into the
// tables of GraphicTables.cpp. tools/gallerypack does the packing; the program never reads the
// sources at run time.
//
// A gallery file holds "gallery NAME" and "items COUNT", then per picture a header
//   item NUMBER NAME planes PLANES [edited] [; note]
// followed by its frames, each a line "frame K" (K counting from 0) and 16 rows, top row first,
// in the colour legend '.' dark, 'R' plane A, 'G' plane B, 'Y' both planes; a one-plane picture
// uses '.' and 'R'. The leftmost character is the leftmost LED as the sign shows the picture.
// Every row of every frame of a picture has the same width. Lines starting with ';' are
// comments. `edited` marks a picture touched up by hand, which the drawing tool keeps.
//
// A pick list (the 32-row galleries, chosen from the 16-row ones) holds "gallery NAME" and
// "items COUNT", then lines "pick NUMBER GALLERY ITEM-NAME".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Result.h"
#include "core/signs/graphics/GraphicGallery.h"

namespace glow {

struct GalleryPicture {
    int number = 0;
    std::string name;
    int planes = 1;
    bool edited = false;
    std::string note;
    std::vector<std::vector<std::string>> frames;  // frames[f][row], legend characters
    int width() const {
        return frames.empty() || frames.front().empty() ? 0 : static_cast<int>(frames.front().front().size());
    }
};

struct GalleryFile {
    Gallery gallery = Gallery::Symbols;
    std::vector<GalleryPicture> pictures;  // in number order, numbers 0..count - 1
};

struct GalleryPick {
    int number = 0;
    Gallery from = Gallery::ColourAnimations;
    std::string name;
};

struct GalleryPickList {
    Gallery gallery = Gallery::Colour32;
    std::vector<GalleryPick> picks;  // in number order
};

// The name a gallery goes by in the source files: symbols, colour, mono, colour32, mono32.
const char* galleryFileName(Gallery gallery);

// Refuse anything malformed, with the line number: ragged or short frames, other characters,
// frames or items out of order, a name twice, a count that is not the gallery's.
Result<GalleryFile> parseGalleryFile(std::string_view text, const std::string& where);
Result<GalleryPickList> parseGalleryPickList(std::string_view text, const std::string& where);

// Whether the picture fits its gallery: planes, frame count, width and the record limit.
Status checkGalleryPicture(Gallery gallery, const GalleryPicture& picture);

// The picture's words: an inline symbol's columns, or an animation record with its header.
std::vector<std::uint16_t> packGalleryPicture(Gallery gallery, const GalleryPicture& picture);

struct PackedGallery {
    std::vector<std::uint16_t> index;  // count + 1 word offsets, half-open
    std::vector<std::uint16_t> words;
    std::vector<std::string> names;  // per item, for the generated comments
};

// Packs a whole gallery after checking every picture.
Result<PackedGallery> packGallery(const GalleryFile& file);
// Packs a 32-row gallery from the pictures its list names in the 16-row animation galleries.
Result<PackedGallery> packPickedGallery(const GalleryPickList& list, const GalleryFile& colour,
                                        const GalleryFile& mono);

}  // namespace glow
