#pragma once
// A Flash movie read from its bytes: the header (stage, rate, frames), the dictionary of
// characters (shapes, morph shapes, bitmaps, fonts, static texts, sprites) and the main
// timeline as display-list changes per frame. Scripts are never run: actions are skipped;
// buttons, dynamic text, sound, video, filters and blend modes are left out with a note. A
// character id defined twice keeps its first definition; the later one is noted and skipped.
//
// The reader is bounded everywhere: every length is checked against the bytes it lies in,
// the inflated size of a compressed movie and of its bitmaps is capped before inflating, and
// edges, display-list changes and bitmap pixels have budgets (an encoded picture counts the
// pixels its header declares, an alpha plane its bytes). A file that breaks a bound is
// refused with an error, never half read.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/common/Result.h"
#include "core/import/swf/SwfTypes.h"

namespace glow::swf {

struct Limits {
    size_t maxBodyBytes = size_t{64} << 20;  // an inflated movie
    size_t maxEdges = 4'000'000;             // all shapes, glyphs and morphs together
    size_t maxEdgesPerShape = 200'000;
    size_t maxDisplayOps = 2'000'000;              // placements and removals on all timelines
    size_t maxBitmapPixels = size_t{16} << 20;     // one bitmap
    size_t maxAllBitmapPixels = size_t{64} << 20;  // all bitmaps and alpha planes together
    size_t maxGlyphs = 200'000;
    size_t maxTextGlyphs = 500'000;
};

enum class CharacterKind { None, Shape, Morph, Bitmap, Font, Text, Sprite };

class Movie {
  public:
    // Reads a whole SWF file ("FWS" plain or "CWS" zlib-compressed).
    static Result<std::shared_ptr<const Movie>> parse(const uint8_t* data, size_t size,
                                                      const Inflater& inflate, const Limits& limits = {});

    int version = 0;
    bool compressed = false;
    Rect stage;             // twips
    double frameRate = 12;  // frames per second as the header gives it
    int headerFrameCount = 0;
    Rgba background{255, 255, 255, 255};
    Timeline timeline;
    // What was left out or skipped, one line each ("Actions are skipped.").
    std::vector<std::string> notes;

    int frameCount() const { return static_cast<int>(timeline.frames.size()); }
    CharacterKind kindOf(uint16_t id) const;

    std::map<uint16_t, ShapeGeometry> shapes;
    std::map<uint16_t, MorphShape> morphs;
    std::map<uint16_t, Bitmap> bitmaps;
    std::map<uint16_t, Font> fonts;
    std::map<uint16_t, Text> texts;
    std::map<uint16_t, Timeline> sprites;
};

// A JPEG stream whole: the movie's shared tables (JPEGTables) and an image's own segments
// put under one start marker, stray end/start marker pairs taken out. PNG and GIF data pass
// through unchanged.
std::vector<uint8_t> mergeJpeg(const uint8_t* tables, size_t tablesSize, const uint8_t* data,
                               size_t dataSize);

}  // namespace glow::swf
