#pragma once
// Border rings: a frame-shaped ring drawn once into a W x H picture (the dialog's
// BorderBitmap), then turned cell by cell and stamped onto the outer rows and columns of a
// range of frames, standing still, blinking or running around the sign.
//
// Every routine here works on pictures of any size, the smallest sign and the thickest strip
// included: a cell outside the picture is never read or written, and a band with no length
// (a sign not wider or higher than twice the band) is left out.
#include <array>
#include <cstdint>
#include <vector>

#include "core/common/Color.h"
#include "core/common/Picture.h"
#include "core/common/Result.h"
#include "core/document/Document.h"
#include "core/effects/BorderStrips.h"
#include "core/effects/FrameRoutines.h"

namespace glow {

enum class BorderMode { Simple, Single, Colored };
enum class BorderType { Fix, Flash, Clock, AntiClock };
enum class BorderPen { Solid, Dash, Dot, DashDot, DashDotDot };

// Whether the pen draws at position i along a line (the gaps take the gap colour).
bool borderPenDraws(BorderPen pen, uint64_t i);

// The Simple ring: `lines` identical outlines from the sign's edge inward, the pen's pattern
// running clockwise from the top-left corner and aligned straight outward; black inside.
void drawSimpleBorder(Picture& ring, int lines, Color line, Color gap, BorderPen pen);

// A strip's band, b rows of the strip's columns, as the ring takes it: row 0 is the outer
// edge. A cell the ring must leave as it is holds kPatternSkip.
inline constexpr Color kPatternSkip = 0xFF000000;
struct BorderPattern {
    int width = 0;
    int rows = 0;
    std::vector<Color> cells;  // row by row
    Color at(uint64_t column, int row) const {
        return cells[static_cast<size_t>(row) * width + static_cast<size_t>(column % width)];
    }
};

// The band of a 64 x 12 strip of thickness b. Single strips are used as they are; in Colored
// strips red, green, yellow and black take keys[0..3] and any other colour is skipped.
BorderPattern borderPattern(const Picture& strip, int thickness, BorderMode mode,
                            const std::array<Color, 4>& keys);

// The patterned ring: the four bands clockwise from the top-left, the pattern running on
// from one band to the next, then the corners mitred. The inside is not touched.
void drawPatternBorder(Picture& ring, const BorderPattern& pattern);

// Each corner square takes the end cells of the two bands that meet there: a cell goes with
// the band whose edge it is nearer to, the diagonal with the right band at the top right, the
// bottom band at the bottom right, the left band at the bottom left, the top band at the top left.
void mitreBorderCorners(Picture& ring, int lanes);

// One cell around the ring in every lane, the corners mitred again.
void rotateBorderClockwise(Picture& ring, int lanes);
void rotateBorderAntiClockwise(Picture& ring, int lanes);

// How the ring changes from frame to frame (BorderPhase, BorderPeriod).
struct BorderMotion {
    BorderType type = BorderType::Fix;
    int step = 1;
    int phase = 0;
    int period = 2;
    // What Demo and Apply do first.
    void restart() {
        phase = 0;
        period = 2 * step;
    }
};

// The preview timer's tick: a turning ring moves `step` cells.
void turnBorder(Picture& ring, int lanes, const BorderMotion& motion);

// StampBorder's choice for the next frame: the ring turns for the turning types; true when
// the frame takes the ring, false when its border goes black (the dark half of a flash).
bool nextBorderFrame(Picture& ring, int lanes, BorderMotion& motion);

// Rows r and H - 1 - r and columns r and W - 1 - r (r < lanes) of `frame` take the ring's
// cells, or black; the rest of the frame keeps its pixels.
void copyBorderRing(const Picture& ring, int lanes, Picture& frame);
void blackBorderRing(int lanes, Picture& frame);
// StampBorder on one picture frame.
void stampBorder(Picture& frame, Picture& ring, int lanes, BorderMotion& motion);

// Apply: frames first..last stamped in place, byte for byte (no threshold), after the first
// 1,000,001 bytes of OutputStore are emptied. Only the ring's cells of each frame are written.
// `progress` gets (i - first + 1) * 100 / (last - first + 1) after each frame.
Status stampBorderFrames(Document& doc, uint32_t first, uint32_t last, Picture& ring, int lanes,
                         BorderMotion& motion, const ProgressReport& progress = {});
// Demo: the same frames as a preview movie in OutputStore.
Status buildBorderDemo(Document& doc, uint32_t first, uint32_t last, Picture& ring, int lanes,
                       BorderMotion& motion, const ProgressReport& progress = {});

}  // namespace glow
