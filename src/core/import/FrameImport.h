#pragma once
// The GIF and Flash importers' shared logic: a source of pictures at the sign's size, the
// load types ("New Movie" appended, or a frame range rewritten by overlay or mix), the
// filters and grey types, and the Demo that builds the same frames as a preview movie.
#include <cstdint>

#include "core/common/Color.h"
#include "core/common/Picture.h"
#include "core/common/Result.h"
#include "core/document/Document.h"
#include "core/import/ImportRun.h"

namespace glow {

// An outside animation as the importers read it: frame k stretched to width x height cells,
// cell (x, y) of the picture is what the sign shows at (x, y).
class FrameSource {
  public:
    virtual ~FrameSource() = default;
    virtual int frameCount() const = 0;
    // Frame k, 0 <= k < frameCount(), into `out` (resized to width x height).
    virtual Status frame(int k, int width, int height, Picture& out) = 0;
};

// "Choose Grey Type:" of the Flash dialog, in item order.
enum class GreyType { None, White, Red, Green, Blue, Yellow, Fuchsia, Aqua };
// The colour as grey w = (R + G + B) div 3 in the chosen channels.
Color applyGreyType(Color c, GreyType type);

// A movie or document cell counts as lit when any channel is above 50.
constexpr bool isBright(Color c) { return redOf(c) > 50 || greenOf(c) > 50 || blueOf(c) > 50; }

// What a load type does. The GIF dialog's "Background" is a Mix.
enum class ImportMode {
    NewMovie,           // every source frame appended as a new frame
    OverlayForeground,  // the source's lit cells, with a black halo, over frames First..
    OverlayBackground,  // the document's lit cells, with a black halo, over the source
    Mix,                // source and document mixed at the mix rate
};

struct ImportSettings {
    ImportMode mode = ImportMode::NewMovie;
    bool nonLinear = false;          // "NonLinear" load filter
    int mixRate = 10;                // 0..20, 20 = all source
    GreyType grey = GreyType::None;  // Flash only
    uint32_t first = 0;              // range modes: document frames first..last
    uint32_t last = 0;
    bool newMovieProgress = false;  // Flash shows progress for "New Movie", GIF does not
};

// The range steps on one frame, `work` being the document frame and `source` the source frame
// at the sign's size.
void mixFrame(Picture& work, const Picture& source, int rate, bool nonLinear);
void overlayForeground(Picture& work, const Picture& source);
// Changes `source` too (the halo is drawn into it).
void overlayBackground(Picture& work, Picture& source);

// Apply: "New Movie" appends the source's frames (as many as fit; the last becomes current),
// a range mode rewrites the document frames in place. A source with no frames writes nothing.
ImportOutcome importFrames(Document& doc, FrameSource& source, const ImportSettings& settings,
                           ImportDelegate* delegate = nullptr);
// Demo: the frames Apply would write, as a preview movie in OutputStore; FrameStore stays.
ImportOutcome previewImport(Document& doc, FrameSource& source, const ImportSettings& settings,
                            ImportDelegate* delegate = nullptr);

}  // namespace glow
