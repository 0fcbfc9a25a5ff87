/*
 * Maps style numbers 1 to kStyleCount onto rows of kTable, each holding a name, a family and a
 * lambda that draws one step with the family routines and its own rectangles and flags.
 * drawTransitionStep checks style, progress and sizes, derives the step extent X × Y with
 * stepExtent, and calls the row. composeTransitionFrame adds the old image and the two end frames
 * around it. Names are looked up without regard to case, with 0 standing for the custom effect. In
 * the rows, X and Y grow toward W and H as progress rises, so each rectangle expression gives
 * where the new image lies at that moment.
 */
#include "core/transitions/TransitionStyles.h"

#include <algorithm>
#include <cctype>
#include <numbers>

#include "core/common/MulDiv.h"
#include "core/transitions/TransitionFamilies.h"

namespace glow {

namespace {

using namespace transition;
using F = StyleFamily;
using S = TransitionStep;

// Used by the pivot rows: (100 − progress) × π / 200 falls from π/2 at progress 0 to 0 at 100, for
// example π/4 at progress 50.
constexpr double kPi = std::numbers::pi;

// Shorthands for the rows below: x′ = X div 2, y′ = Y div 2, w′ = W div 2, h′ = H div 2.
int x2(const S& s) { return s.X / 2; }
// Integer halves truncate: with W = 400, H = 300 and progress 25 (X = 100, Y = 75), x′ = 50, y′ =
// 37, w′ = 200 and h′ = 150; these values serve as the example below.
int y2(const S& s) { return s.Y / 2; }
int w2(const S& s) { return s.W / 2; }
int h2(const S& s) { return s.H / 2; }

// The table. Rectangles are {left, top, width, height}; a negative width or height mirrors.
constexpr std::array<ShowStyle, kStyleCount> kTable{{
    {"Expand from right", F::Stretch, [](S& s) { stretchNew(s, {s.W - s.X, 0, s.X, s.H}, whole(s)); }},
    {"Expand from left", F::Stretch, [](S& s) { stretchNew(s, {0, 0, s.X, s.H}, whole(s)); }},
    {"Slide in from right", F::Copy, [](S& s) { copyNew(s, {s.W - s.X, 0, s.W, s.H}, whole(s)); }},
    {"Slide in from left", F::Copy, [](S& s) { copyNew(s, {s.X - s.W, 0, s.W, s.H}, whole(s)); }},
    {"Reveal from left", F::Copy, [](S& s) { copyNewSame(s, {0, 0, s.X, s.H}); }},
    {"Reveal from right", F::Copy, [](S& s) { copyNewSame(s, {s.W - s.X, 0, s.X, s.H}); }},
    {"Expand in from right", F::Stretch, [](S& s) { stretchNew(s, {0, 0, 2 * s.W - s.X, s.H}, {0, 0, s.X, s.H}); }},
    {"Expand in from left", F::Stretch,
     [](S& s) { stretchNew(s, {s.X - s.W, 0, 2 * s.W - s.X, s.H}, {s.W - s.X, 0, s.X, s.H}); }},
    {"Expand in to middle", F::Stretch,
     [](S& s) { stretchNew(s, {s.X - s.W, 0, 3 * s.W - 2 * s.X, s.H}, {(s.W - s.X) / 2, 0, s.X, s.H}); }},
    {"Expand out from middle", F::Stretch, [](S& s) { stretchNew(s, {(s.W - s.X) / 2, 0, s.X, s.H}, whole(s)); }},
    {"Reveal out from middle", F::Copy, [](S& s) { copyNewSame(s, {(s.W - s.X) / 2, 0, s.X, s.H}); }},
    {"Reveal in from sides", F::Copy,
     [](S& s) {
         // Two strips, each x′ wide, show the new image in place at the left and right edges; at X
         // = 100 they cover 0–50 and 350–400.
         copyNewSame(s, {0, 0, x2(s), s.H});
         copyNewSame(s, {s.W - x2(s), 0, x2(s), s.H});
     }},
    {"Expand in from sides", F::Stretch,
     [](S& s) {
         // The new image's left half (w′ = 200 columns) is squeezed into the left strip of x′
         // columns, and its right half into the right strip.
         stretchNew(s, {0, 0, x2(s), s.H}, {0, 0, w2(s), s.H});
         stretchNew(s, {s.W - x2(s), 0, x2(s), s.H}, {w2(s), 0, w2(s), s.H});
     }},
    {"Unroll from left", F::Unroll, [](S& s) { unroll(s, false, false); }},
    {"Unroll from right", F::Unroll, [](S& s) { unroll(s, false, true); }},
    {"Build up from right", F::BuildUp,
     [](S& s) {
         copyNewSame(s, {0, 0, s.X, s.H});
         // The new image is copied in place over the first X columns. A slice of it starting at X,
         // at most W/10 wide, is stretched over the rest: at X = 100 columns 100–140 fill 300
         // columns. min keeps the slice inside the picture near the end, as at X = 380, where it
         // is 20 wide.
         stretchNew(s, {s.X, 0, s.W - s.X, s.H}, {s.X, 0, std::min(s.W - s.X, s.W / 10), s.H});
     }},
    {"Build up from left", F::BuildUp,
     [](S& s) {
         copyNewSame(s, {s.W - s.X, 0, s.X, s.H});
         // The slice ends where the revealed part begins and reaches back W/10. max keeps it from
         // starting left of 0: at X = 380, W − X = 20, so the slice is 0–20.
         const int from = std::max(s.W - s.X - s.W / 10, 0);
         stretchNew(s, {0, 0, s.W - s.X, s.H}, {from, 0, s.W - s.X - from, s.H});
     }},
    {"Expand from bottom", F::Stretch, [](S& s) { stretchNew(s, {0, s.H - s.Y, s.W, s.Y}, whole(s)); }},
    {"Expand from top", F::Stretch, [](S& s) { stretchNew(s, {0, 0, s.W, s.Y}, whole(s)); }},
    {"Slide in from bottom", F::Copy, [](S& s) { copyNew(s, {0, s.H - s.Y, s.W, s.H}, whole(s)); }},
    {"Slide in from top", F::Copy, [](S& s) { copyNew(s, {0, s.Y - s.H, s.W, s.H}, whole(s)); }},
    {"Reveal from top", F::Copy, [](S& s) { copyNewSame(s, {0, 0, s.W, s.Y}); }},
    {"Reveal from bottom", F::Copy, [](S& s) { copyNewSame(s, {0, s.H - s.Y, s.W, s.Y}); }},
    {"Expand in from bottom", F::Stretch,
     [](S& s) { stretchNew(s, {0, 0, s.W, 2 * s.H - s.Y}, {0, 0, s.W, s.Y}); }},
    {"Expand in from top", F::Stretch,
     [](S& s) { stretchNew(s, {0, s.Y - s.H, s.W, 2 * s.H - s.Y}, {0, s.H - s.Y, s.W, s.Y}); }},
    {"Expand in to middle (horizontal)", F::Stretch,
     [](S& s) { stretchNew(s, {0, s.Y - s.H, s.W, 3 * s.H - 2 * s.Y}, {0, (s.H - s.Y) / 2, s.W, s.Y}); }},
    {"Expand out from middle (horizontal)", F::Stretch,
     [](S& s) { stretchNew(s, {0, (s.H - s.Y) / 2, s.W, s.Y}, whole(s)); }},
    {"Reveal from middle (horizontal)", F::Copy, [](S& s) { copyNewSame(s, {0, (s.H - s.Y) / 2, s.W, s.Y}); }},
    {"Slide in from top and bottom", F::Copy,
     [](S& s) {
         // The top and bottom y′ rows show the new image in place; at Y = 75 these are rows 0–37
         // and 263–300.
         copyNewSame(s, {0, 0, s.W, y2(s)});
         copyNewSame(s, {0, s.H - y2(s), s.W, y2(s)});
     }},
    {"Expand in from top and bottom", F::Stretch,
     [](S& s) {
         // The new image's top half (h′ rows) is squeezed into the top strip and its bottom half
         // into the bottom strip.
         stretchNew(s, {0, 0, s.W, y2(s)}, {0, 0, s.W, h2(s)});
         stretchNew(s, {0, s.H - y2(s), s.W, y2(s)}, {0, h2(s), s.W, h2(s)});
     }},
    {"Unroll from top", F::Unroll, [](S& s) { unroll(s, true, false); }},
    {"Unroll from bottom", F::Unroll, [](S& s) { unroll(s, true, true); }},
    {"Expand from bottom", F::BuildUp,
     [](S& s) {
         copyNewSame(s, {0, 0, s.W, s.Y});
         // The row-wise form of the build-up: the top Y rows are copied in place, and a slice at
         // most H/10 tall starting at Y is stretched over the remaining rows.
         stretchNew(s, {0, s.Y, s.W, s.H - s.Y}, {0, s.Y, s.W, std::min(s.H - s.Y, s.H / 10)});
     }},
    {"Expand in from top", F::BuildUp,
     [](S& s) {
         copyNewSame(s, {0, s.H - s.Y, s.W, s.Y});
         // As in the column form, max keeps the slice from starting above row 0 once H − Y is less
         // than H/10.
         const int from = std::max(s.H - s.Y - s.H / 10, 0);
         stretchNew(s, {0, 0, s.W, s.H - s.Y}, {0, from, s.W, s.H - s.Y - from});
     }},
    {"Expand from bottom right", F::Stretch, [](S& s) { stretchNew(s, {s.W - s.X, s.H - s.Y, s.X, s.Y}, whole(s)); }},
    {"Expand from top right", F::Stretch, [](S& s) { stretchNew(s, {s.W - s.X, 0, s.X, s.Y}, whole(s)); }},
    {"Expand from top left", F::Stretch, [](S& s) { stretchNew(s, {0, 0, s.X, s.Y}, whole(s)); }},
    {"Expand from bottom left", F::Stretch, [](S& s) { stretchNew(s, {0, s.H - s.Y, s.X, s.Y}, whole(s)); }},
    {"Slide in from bottom right", F::Copy, [](S& s) { copyNew(s, {s.W - s.X, s.H - s.Y, s.W, s.H}, whole(s)); }},
    {"Slide in from top right", F::Copy, [](S& s) { copyNew(s, {s.W - s.X, s.Y - s.H, s.W, s.H}, whole(s)); }},
    {"Slide in from top left", F::Copy, [](S& s) { copyNew(s, {s.X - s.W, s.Y - s.H, s.W, s.H}, whole(s)); }},
    {"Slide in from bottom left", F::Copy, [](S& s) { copyNew(s, {s.X - s.W, s.H - s.Y, s.W, s.H}, whole(s)); }},
    {"Reveal from top left", F::Copy, [](S& s) { copyNewSame(s, {0, 0, s.X, s.Y}); }},
    {"Reveal from bottom left", F::Copy, [](S& s) { copyNewSame(s, {0, s.H - s.Y, s.X, s.Y}); }},
    {"Reveal from bottom right", F::Copy, [](S& s) { copyNewSame(s, {s.W - s.X, s.H - s.Y, s.X, s.Y}); }},
    {"Reveal from top right", F::Copy, [](S& s) { copyNewSame(s, {s.W - s.X, 0, s.X, s.Y}); }},
    {"Appear and Contract to top left", F::Stretch,
     [](S& s) { stretchNew(s, {0, 0, 2 * s.W - s.X, 2 * s.H - s.Y}, {0, 0, s.X, s.Y}); }},
    {"Appear and Contract to bottom left", F::Stretch,
     [](S& s) { stretchNew(s, {0, s.Y - s.H, 2 * s.W - s.X, 2 * s.H - s.Y}, {0, s.H - s.Y, s.X, s.Y}); }},
    {"Appear and Contract to bottom right", F::Stretch,
     [](S& s) {
         // The new image's bottom-right X × Y corner is magnified into a box 2W − X wide that
         // starts X − W left of the picture. At X = 100 that is 300 × 225 onward, shown 700 wide
         // from −300. At X = W it becomes the whole image at scale 1.
         stretchNew(s, {s.X - s.W, s.Y - s.H, 2 * s.W - s.X, 2 * s.H - s.Y}, {s.W - s.X, s.H - s.Y, s.X, s.Y});
     }},
    {"Appear and Contract to top right", F::Stretch,
     [](S& s) { stretchNew(s, {s.X - s.W, 0, 2 * s.W - s.X, 2 * s.H - s.Y}, {s.W - s.X, 0, s.X, s.Y}); }},
    {"Appear and Contract to middle", F::Stretch,
     [](S& s) {
         // The new image's central X × Y area is magnified into a box starting X − W left and 3W −
         // 2X wide. At X = 100 the area 150–250 spans −300 to 700. At X = W both sides are the
         // whole picture.
         stretchNew(s, {s.X - s.W, s.Y - s.H, 3 * s.W - 2 * s.X, 3 * s.H - 2 * s.Y},
                    {(s.W - s.X) / 2, (s.H - s.Y) / 2, s.X, s.Y});
     }},
    {"Expand out from centre", F::Stretch,
     [](S& s) { stretchNew(s, {(s.W - s.X) / 2, (s.H - s.Y) / 2, s.X, s.Y}, whole(s)); }},
    {"Reveal out from centre", F::Copy,
     [](S& s) { copyNewSame(s, {(s.W - s.X) / 2, (s.H - s.Y) / 2, s.X, s.Y}); }},
    {"Reveal in to centre", F::Copy,
     [](S& s) {
         // The workspace mask is emptied first so the previous step's region does not carry over.
         RegionMask& m = beginRegion(s);
         m.addWhole(RegionOp::Or);
         // The inner rectangle, set by x′ and y′, is excluded from the whole picture, so the new
         // image shows only outside it.
         m.addRect(x2(s), y2(s), s.W - x2(s), s.H - y2(s), RegionOp::Exclude);
         // Draws the new image through the mask just built.
         drawRegion(s);
     }},
    {"Quarters Reveal in to middle", F::Copy,
     [](S& s) {
         const int x = x2(s), y = y2(s);
         // Four x′ × y′ corner boxes show the new image in place. Together they cover 2x′ × 2y′,
         // nearly the whole picture once X nears W.
         copyNewSame(s, {0, 0, x, y});
         copyNewSame(s, {0, s.H - y, x, y});
         copyNewSame(s, {s.W - x, s.H - y, x, y});
         copyNewSame(s, {s.W - x, 0, x, y});
     }},
    {"Quarters Expand to middle", F::Stretch,
     [](S& s) {
         const int x = x2(s), y = y2(s), w = w2(s), h = h2(s);
         // Each w′ × h′ quarter of the new image is squeezed into its own corner box of x′ × y′.
         stretchNew(s, {0, 0, x, y}, {0, 0, w, h});
         stretchNew(s, {0, s.H - y, x, y}, {0, h, w, h});
         stretchNew(s, {s.W - x, s.H - y, x, y}, {w, h, w, h});
         stretchNew(s, {s.W - x, 0, x, y}, {w, 0, w, h});
     }},
    {"Quarters Slide in to middle", F::Copy,
     [](S& s) {
         const int x = x2(s), y = y2(s), w = w2(s), h = h2(s);
         // Each quarter slides in from a different side: top-left from the left, top-right from
         // the top, bottom-right from the right, bottom-left from the bottom. At X = 100 the
         // top-left quarter starts at 50 − 200 = −150, so only its right 50 columns show. Each
         // reaches its place when x′ = w′.
         copyNew(s, {x - w, 0, w, h}, {0, 0, w, h});
         copyNew(s, {w, y - h, w, h}, {w, 0, w, h});
         copyNew(s, {s.W - x, h, w, h}, {w, h, w, h});
         copyNew(s, {0, s.H - y, w, h}, {0, h, w, h});
     }},
    {"Curved Reveal from left", F::RoundRect,
     [](S& s) { roundRectReveal(s, -2 * s.W, 0, 2 * s.X, s.H + 1, 2 * s.W, 2 * s.W); }},
    {"Curved Reveal from right", F::RoundRect,
     [](S& s) { roundRectReveal(s, s.W - 2 * s.X, 0, 3 * s.W, s.H + 1, 2 * s.W, 2 * s.W); }},
    {"Bars in from right", F::Bars, [](S& s) { bars(s, 2 * s.X, 0, 1, 0); }},
    {"Bars in from left", F::Bars, [](S& s) { bars(s, 2 * s.X, 0, 2, 0); }},
    {"Bars left then right", F::Bars, [](S& s) { bars(s, 2 * s.X, 0, 4, 0); }},
    {"Bars right then left", F::Bars, [](S& s) { bars(s, 2 * s.X, 0, 5, 0); }},
    {"Bars from both sides", F::Bars, [](S& s) { bars(s, s.X, 0, 3, 0); }},
    {"Uneven shred from right", F::Shred, [](S& s) { shred(s, 1, 0); }},
    {"Uneven shred from left", F::Shred, [](S& s) { shred(s, 2, 0); }},
    {"Uneven shred out from middle (horizontal)", F::Shred, [](S& s) { shred(s, 3, 0); }},
    {"Uneven shred in to middle (horizontal)", F::Shred, [](S& s) { shred(s, 4, 0); }},
    {"Curved Reveal from top", F::RoundRect,
     [](S& s) { roundRectReveal(s, 0, -2 * s.H, s.W + 1, 2 * s.Y, 2 * s.H, 2 * s.H); }},
    {"Curved Reveal from bottom", F::RoundRect,
     [](S& s) { roundRectReveal(s, 0, s.H - 2 * s.Y, s.W + 1, 3 * s.H, 2 * s.H, 2 * s.H); }},
    {"Bars from bottom", F::Bars, [](S& s) { bars(s, 0, 2 * s.Y, 0, 1); }},
    {"Bars from top", F::Bars, [](S& s) { bars(s, 0, 2 * s.Y, 0, 2); }},
    {"Bars top then bottom", F::Bars, [](S& s) { bars(s, 0, 2 * s.Y, 0, 4); }},
    {"Bars bottom then top", F::Bars, [](S& s) { bars(s, 0, 2 * s.Y, 0, 5); }},
    {"Bars from top and bottom", F::Bars, [](S& s) { bars(s, 0, s.Y, 0, 3); }},
    {"Unven shred from bottom", F::Shred, [](S& s) { shred(s, 0, 1); }},
    {"Uneven shred from top", F::Shred, [](S& s) { shred(s, 0, 2); }},
    {"Uneven shred from horizon", F::Shred, [](S& s) { shred(s, 0, 3); }},
    {"Uneven shred in to horizon", F::Shred, [](S& s) { shred(s, 0, 4); }},
    {"Curved reveal from top left", F::RoundRect,
     [](S& s) { roundRectReveal(s, -s.W, -s.H, 3 * s.X / 2, 3 * s.Y / 2, 2 * s.W, 2 * s.H); }},
    {"Curved reveal from top right", F::RoundRect,
     [](S& s) { roundRectReveal(s, s.W - 3 * s.X / 2, -s.H, 2 * s.W, 3 * s.Y / 2, 2 * s.W, 2 * s.H); }},
    {"Curved reveal from bottom left", F::RoundRect,
     [](S& s) { roundRectReveal(s, -s.W, s.H - 3 * s.Y / 2, 3 * s.X / 2, 2 * s.H, 2 * s.W, 2 * s.H); }},
    {"Curved reveal from bottom right", F::RoundRect,
     [](S& s) { roundRectReveal(s, s.W - 3 * s.X / 2, s.H - 3 * s.Y / 2, 2 * s.W, 2 * s.H, 2 * s.W, 2 * s.H); }},
    {"Elliptic reveal out from centre", F::RoundRect,
     [](S& s) {
         // A rounded rectangle centred on (w′, h′) with half-extents X and Y and corners 9X/5 by
         // 9Y/5, nearly as large as the box itself, so it reads as an ellipse. At X = 100 it spans
         // 100–300 across with 180-wide corners.
         roundRectReveal(s, w2(s) - s.X, h2(s) - s.Y, w2(s) + s.X, h2(s) + s.Y, 9 * s.X / 5, 9 * s.Y / 5);
     }},
    {"Elliptic reveal in to centre", F::RoundRect,
     [](S& s) {
         RegionMask& m = beginRegion(s);
         m.addWhole(RegionOp::Or);
         // The rounded rectangle spans X − w′ to 3w′ − X across, so it is centred on w′ and
         // narrows by 2 for each step of X: at X = 100 it runs from −100 to 500. XOR with the
         // whole picture shows the new image outside it.
         m.addRoundRect(s.X - w2(s), s.Y - h2(s), 3 * w2(s) - s.X, 3 * h2(s) - s.Y, 9 * (s.W - s.X) / 5,
                        9 * (s.H - s.Y) / 5, RegionOp::Xor);
         // Draws the new image through the combined mask.
         drawRegion(s);
     }},
    {"Criss Cross reveal from bottom right", F::Bars, [](S& s) { bars(s, 2 * s.X, 2 * s.Y, 1, 1); }},
    {"Criss Cross reveal from top right", F::Bars, [](S& s) { bars(s, 2 * s.X, 2 * s.Y, 1, 2); }},
    {"Criss Cross reveal from bottom left", F::Bars, [](S& s) { bars(s, 2 * s.X, 2 * s.Y, 2, 1); }},
    {"Criss Cross reveal from top left", F::Bars, [](S& s) { bars(s, 2 * s.X, 2 * s.Y, 2, 2); }},
    {"Criss Cross reveal bounce from top left", F::Bars, [](S& s) { bars(s, 2 * s.X, 2 * s.Y, 4, 4); }},
    {"Criss Cross reveal bounce from bottom left", F::Bars, [](S& s) { bars(s, 2 * s.X, 2 * s.Y, 4, 5); }},
    {"Criss Cross reveal bounce from top right", F::Bars, [](S& s) { bars(s, 2 * s.X, 2 * s.Y, 5, 4); }},
    {"Criss Cross reveal bounce from bottom right", F::Bars, [](S& s) { bars(s, 2 * s.X, 2 * s.Y, 5, 5); }},
    {"Criss Cross reveal from right top and bottom", F::Bars, [](S& s) { bars(s, s.X, s.Y, 1, 3); }},
    {"Criss Cross reveal from left top and bottom", F::Bars, [](S& s) { bars(s, s.X, s.Y, 2, 3); }},
    {"Criss Cross reveal from left right and bottom", F::Bars, [](S& s) { bars(s, s.X, s.Y, 3, 1); }},
    {"Criss Cross reveal from left right and top", F::Bars, [](S& s) { bars(s, s.X, s.Y, 3, 2); }},
    {"Criss Cross reveal from top left right and bottom", F::Bars, [](S& s) { bars(s, s.X, s.Y, 3, 3); }},
    {"Criss Cross reveal from bottom left top right", F::Bars, [](S& s) { crissCrossBothDiagonals(s); }},
    {"Uneven shred from bottom and right", F::Shred, [](S& s) { shred(s, 1, 1); }},
    {"Uneven shred from top and right", F::Shred, [](S& s) { shred(s, 1, 2); }},
    {"Uneven shred from bottom and left", F::Shred, [](S& s) { shred(s, 2, 1); }},
    {"Uneven shred from top and left", F::Shred, [](S& s) { shred(s, 2, 2); }},
    {"Uneven shred from horizon and right", F::Shred, [](S& s) { shred(s, 1, 3); }},
    {"Uneven shred from horizon and left", F::Shred, [](S& s) { shred(s, 2, 3); }},
    {"Uneven shred from bottom and vert middle", F::Shred, [](S& s) { shred(s, 3, 1); }},
    {"Uneven shred from top and vert middle", F::Shred, [](S& s) { shred(s, 3, 2); }},
    {"Uneven shred from centre", F::Shred, [](S& s) { shred(s, 3, 3); }},
    {"Uneven shred to centre", F::Shred, [](S& s) { shred(s, 4, 4); }},
    {"Reveal diagonal from top left", F::Polygon,
     [](S& s) { polygons(s, false, RegionOp::Or, {{0, 0, 2 * s.X, 0, 0, 2 * s.Y}}); }},
    {"Reveal diagonal from top right", F::Polygon,
     [](S& s) { polygons(s, false, RegionOp::Or, {{s.W, 0, s.W - 2 * s.X, 0, s.W, 2 * s.Y}}); }},
    {"Reveal diagonal from bottom left", F::Polygon,
     [](S& s) { polygons(s, false, RegionOp::Or, {{0, s.H, 2 * s.X, s.H, 0, s.H - 2 * s.Y}}); }},
    {"Reveal diagonal from bottom right", F::Polygon,
     [](S& s) { polygons(s, false, RegionOp::Or, {{s.W, s.H, s.W - 2 * s.X, s.H, s.W, s.H - 2 * s.Y}}); }},
    {"Diagonal sweep from top left bottom right anticlockwise", F::Polygon,
     [](S& s) {
         // Two corner triangles grow along the bottom and top edges. At X = W they are the halves
         // on either side of the top-left to bottom-right diagonal, so together they cover the
         // picture.
         polygons(s, false, RegionOp::Or, {{0, s.H, 0, 0, s.X, s.H}, {s.W, s.H, s.W, 0, s.W - s.X, 0}});
     }},
    {"Diagonal sweep from top left bottom right clockwise", F::Polygon,
     [](S& s) {
         // The same sweep, with the triangles growing down the right edge and up the left edge; at
         // Y = H they again meet along that diagonal.
         polygons(s, false, RegionOp::Or, {{s.W, 0, 0, 0, s.W, s.Y}, {s.W, s.H, 0, s.H, 0, s.H - s.Y}});
     }},
    {"Starburst clockwise from center", F::Polygon,
     [](S& s) {
         const int cx = w2(s), cy = h2(s);
         // Four triangles fan from the centre, each with one corner fixed and its far point
         // running along an edge: the top edge rightwards, the left edge upwards, the bottom edge
         // leftwards, the right edge downwards. At X = W each fills its edge's triangle.
         polygons(s, false, RegionOp::Or,
                  {{cx, cy, 0, 0, s.X, 0},
                   {cx, cy, 0, s.H, 0, s.H - s.Y},
                   {cx, cy, s.W, s.H, s.W - s.X, s.H},
                   {cx, cy, s.W, 0, s.W, s.Y}});
     }},
    {"Starburst anticlockwise from center", F::Polygon,
     [](S& s) {
         const int cx = w2(s), cy = h2(s);
         // The mirror of the row above: the fans run down the left edge, right along the bottom,
         // up the right edge and left along the top.
         polygons(s, false, RegionOp::Or,
                  {{cx, cy, 0, 0, 0, s.Y},
                   {cx, cy, 0, s.H, s.X, s.H},
                   {cx, cy, s.W, s.H, s.W, s.H - s.Y},
                   {cx, cy, s.W, 0, s.W - s.X, 0}});
     }},
    {"Triangular shred", F::PolygonGrid, [](S& s) { triangularShred(s); }},
    {"Fade", F::Fade, [](S& s) { fade(s); }},
    {"Pivot from top left", F::Pivot, [](S& s) { RotateBitmap(s, -1, -1, (100 - s.progress) * kPi / 200); }},
    {"Pivot from bottom left", F::Pivot, [](S& s) { RotateBitmap(s, -1, s.H, (s.progress - 100) * kPi / 200); }},
    {"Pivot from top right", F::Pivot, [](S& s) { RotateBitmap(s, s.W, -1, (s.progress - 100) * kPi / 200); }},
    {"Pivot from bottom right", F::Pivot, [](S& s) { RotateBitmap(s, s.W, s.H, (100 - s.progress) * kPi / 200); }},
    {"Speckle appear from right", F::Speckle, [](S& s) { speckle(s, 1, 0); }},
    {"Speckle appear from left", F::Speckle, [](S& s) { speckle(s, 2, 0); }},
    {"Speckle appear from bottom", F::Speckle, [](S& s) { speckle(s, 0, 1); }},
    {"Speckle appear from top", F::Speckle, [](S& s) { speckle(s, 0, 2); }},
    {"Random squares appear", F::RandomSquares, [](S& s) { randomSquares(s); }},
    {"Push right", F::Push,
     [](S& s) {
         // The old content moves first because its source, columns 0 to W − X, overlaps the strip
         // the new image fills next. At X = 100 old columns 0–300 go to 100–400.
         moveOld(s, {s.X, 0, s.W - s.X, s.H}, {0, 0, s.W - s.X, s.H});
         // The new image's right X columns fill the freed left strip, so it looks pushed in from
         // the left.
         copyNew(s, {0, 0, s.X, s.H}, {s.W - s.X, 0, s.X, s.H});
     }},
    {"Push left", F::Push,
     [](S& s) {
         moveOld(s, {0, 0, s.W - s.X, s.H}, {s.X, 0, s.W - s.X, s.H});
         // The new image's left X columns fill the freed right strip.
         copyNew(s, {s.W - s.X, 0, s.X, s.H}, {0, 0, s.X, s.H});
     }},
    {"Push and squeeze right", F::Push,
     [](S& s) {
         // The whole old image, which the display holds at this point, is squeezed into the W − X
         // columns on the right.
         squeezeOld(s, {s.X, 0, s.W - s.X, s.H}, whole(s));
         copyNew(s, {0, 0, s.X, s.H}, {s.W - s.X, 0, s.X, s.H});
     }},
    {"Push and squeeze left", F::Push,
     [](S& s) {
         // The whole old image is squeezed into the left W − X columns.
         squeezeOld(s, {0, 0, s.W - s.X, s.H}, whole(s));
         // The freed right strip gets the new image's left X columns.
         copyNew(s, {s.W - s.X, 0, s.X, s.H}, {0, 0, s.X, s.H});
     }},
    {"Push down", F::Push,
     [](S& s) {
         // Moved down by Y before the new image's bottom Y rows fill the top, for the same overlap
         // reason as the horizontal push.
         moveOld(s, {0, s.Y, s.W, s.H - s.Y}, {0, 0, s.W, s.H - s.Y});
         copyNew(s, {0, 0, s.W, s.Y}, {0, s.H - s.Y, s.W, s.Y});
     }},
    {"Push up", F::Push,
     [](S& s) {
         // Moved up by Y, and the new image's top Y rows then fill the freed bottom.
         moveOld(s, {0, 0, s.W, s.H - s.Y}, {0, s.Y, s.W, s.H - s.Y});
         copyNew(s, {0, s.H - s.Y, s.W, s.Y}, {0, 0, s.W, s.Y});
     }},
    {"Push and sqeeze down", F::Push,
     [](S& s) {
         // The whole old image is squeezed into the lower H − Y rows.
         squeezeOld(s, {0, s.Y, s.W, s.H - s.Y}, whole(s));
         copyNew(s, {0, 0, s.W, s.Y}, {0, s.H - s.Y, s.W, s.Y});
     }},
    {"Push and sqeeze up", F::Push,
     [](S& s) {
         // The whole old image is squeezed into the upper H − Y rows, and the new image's top rows
         // fill the bottom.
         squeezeOld(s, {0, 0, s.W, s.H - s.Y}, whole(s));
         copyNew(s, {0, s.H - s.Y, s.W, s.Y}, {0, 0, s.W, s.Y});
     }},
    {"Blind vertically", F::Blinds, [](S& s) { blinds(s, 137); }},
    {"Blind horizontally", F::Blinds, [](S& s) { blinds(s, 138); }},
    {"Uneven blind from left", F::Blinds, [](S& s) { blinds(s, 139); }},
    {"Uneven blind from right", F::Blinds, [](S& s) { blinds(s, 140); }},
    {"Uneven blind from top", F::Blinds, [](S& s) { blinds(s, 141); }},
    {"Uneven blind from bottom", F::Blinds, [](S& s) { blinds(s, 142); }},
    {"Rectangular shred", F::Blinds, [](S& s) { blinds(s, 143); }},
    {"Sweep clockwise", F::Sweep, [](S& s) { sweep(s, true); }},
    {"Sweep anticlockwise", F::Sweep, [](S& s) { sweep(s, false); }},
    {"Rectangles apear from left and disapear to right", F::Blinds, [](S& s) { blinds(s, 146); }},
    {"Rectangles apear from right and disapear to left", F::Blinds, [](S& s) { blinds(s, 147); }},
    {"Rectangles apear from up and disapear to bottom", F::Blinds, [](S& s) { blinds(s, 148); }},
    {"Rectangles apear from bottom and disapear to up", F::Blinds, [](S& s) { blinds(s, 149); }},
    {"Rotational rectangle in center", F::RotatingPolygon, [](S& s) { rotatingPolygon(s, 150); }},
    {"Rotational star in center", F::RotatingPolygon, [](S& s) { rotatingPolygon(s, 151); }},
    {"Spiral rectangle", F::RotatingPolygon, [](S& s) { rotatingPolygon(s, 152); }},
    {"Circular shred", F::CircleGrid, [](S& s) { circularShred(s); }},
    {"Reveal V from left", F::Polygon,
     [](S& s) { polygons(s, false, RegionOp::Or, {{0, h2(s) - s.Y, 2 * s.X, h2(s), 0, h2(s) + s.Y}}); }},
    {"Reveal V from right", F::Polygon,
     [](S& s) {
         // A triangle with its base on the right edge, from h′ − Y to h′ + Y, and its tip at W −
         // 2X on the middle row.
         polygons(s, false, RegionOp::Or, {{s.W, h2(s) - s.Y, s.W - 2 * s.X, h2(s), s.W, h2(s) + s.Y}});
     }},
    {"Reveal V from top", F::Polygon,
     [](S& s) { polygons(s, false, RegionOp::Or, {{w2(s) - s.X, 0, w2(s), 2 * s.Y, w2(s) + s.X, 0}}); }},
    {"Reveal V from bottom", F::Polygon,
     [](S& s) {
         // A triangle with its base on the bottom edge, from w′ − X to w′ + X, and its tip at H −
         // 2Y on the middle column.
         polygons(s, false, RegionOp::Or, {{w2(s) - s.X, s.H, w2(s), s.H - 2 * s.Y, w2(s) + s.X, s.H}});
     }},
    {"Bow Tie Horizontal", F::Polygon,
     [](S& s) {
         const int h = h2(s);
         // Two triangles based on the left and right edges, with tips at X and W − X on the middle
         // row; the tips meet at the centre when X = w′.
         polygons(s, false, RegionOp::Or,
                  {{0, h - s.Y, s.X, h, 0, h + s.Y}, {s.W, h - s.Y, s.W - s.X, h, s.W, h + s.Y}});
     }},
    {"Bow Tie Vertical", F::Polygon,
     [](S& s) {
         const int w = w2(s);
         // Two triangles based on the top and bottom edges, with tips at 2Y and H − 2Y; the tips
         // meet when Y reaches a quarter of H.
         polygons(s, false, RegionOp::Or,
                  {{w - s.X, 0, w, 2 * s.Y, w + s.X, 0}, {w - s.X, s.H, w, s.H - 2 * s.Y, w + s.X, s.H}});
     }},
    {"Diagonal Cross In", F::Polygon, [](S& s) { diagonalCross(s, false); }},
    {"Diagonal Cross Out", F::Polygon, [](S& s) { diagonalCross(s, true); }},
    {"Zigzag Horizontal", F::Zigzag, [](S& s) { zigzag(s, false); }},
    {"Zigzag Vertical", F::Zigzag, [](S& s) { zigzag(s, true); }},
    {"Diamond shred", F::PolygonGrid, [](S& s) { diamondShred(s); }},
    {"Reveal diamond out from centre", F::Polygon,
     [](S& s) {
         const int w = w2(s), h = h2(s);
         // A diamond centred on (w′, h′) with half-diagonals X and Y. At X = W the picture's
         // corners lie exactly on its edges (1/2 + 1/2 = 1), so it covers everything.
         polygons(s, false, RegionOp::Or, {{w - s.X, h, w, h - s.Y, w + s.X, h, w, h + s.Y}});
     }},
    {"Reveal diamond in to centre", F::Polygon,
     [](S& s) {
         const int w = w2(s), h = h2(s);
         // The diamond's half-diagonals are about W − X and H − Y, so it starts covering the
         // picture and shrinks to a point. Taken by XOR from the whole picture, it leaves the new
         // image outside it.
         polygons(s, true, RegionOp::Xor, {{s.X - w, h, w, s.Y - h, 3 * w - s.X, h, w, 3 * h - s.Y}});
     }},
    {"Diagonal Box Out", F::Polygon,
     [](S& s) {
         const int w = w2(s), h = h2(s), x = x2(s), y = y2(s);
         // The XOR of two nested diamonds leaves a band between half-widths w′ − x′ and w′ + x′.
         // At X = 100 that band is 150–250 from the centre; at X = W the inner diamond vanishes
         // and the outer one covers the picture.
         polygons(s, false, RegionOp::Xor,
                  {{-x, h, w, -y, 2 * w + x, h, w, 2 * h + y}, {x, h, w, y, 2 * w - x, h, w, 2 * h - y}});
     }},
    {"Pixelate", F::Pixelate, [](S& s) { pixelate(s); }},
    {"Dissolve", F::Dissolve, [](S& s) { dissolve(s); }},
    {"Random Bars Horizontal", F::RandomBars, [](S& s) { randomBars(s, false); }},
    {"Random Bars Vertical", F::RandomBars, [](S& s) { randomBars(s, true); }},
    {"Channel Mix", F::ChannelMix, [](S& s) { channelMix(s); }},
    {"Slide out from right", F::SlideOut,
     [](S& s) {
         // The old image slides right by X; the new image does not move, only appearing in place
         // in the freed left strip.
         moveOld(s, {s.X, 0, s.W - s.X, s.H}, {0, 0, s.W - s.X, s.H});
         copyNewSame(s, {0, 0, s.X, s.H});
     }},
    {"Slide out from left", F::SlideOut,
     [](S& s) {
         // Slides left, uncovering the new image in place at the right.
         moveOld(s, {0, 0, s.W - s.X, s.H}, {s.X, 0, s.W - s.X, s.H});
         copyNewSame(s, {s.W - s.X, 0, s.X, s.H});
     }},
    {"Slide out from bottom", F::SlideOut,
     [](S& s) {
         // Slides down, uncovering the new image in place at the top.
         moveOld(s, {0, s.Y, s.W, s.H - s.Y}, {0, 0, s.W, s.H - s.Y});
         copyNewSame(s, {0, 0, s.W, s.Y});
     }},
    {"Slide out from top", F::SlideOut,
     [](S& s) {
         // Slides up, uncovering the new image in place at the bottom.
         moveOld(s, {0, 0, s.W, s.H - s.Y}, {0, s.Y, s.W, s.H - s.Y});
         copyNewSame(s, {0, s.H - s.Y, s.W, s.Y});
     }},
}};

// Sizes are compared first. Each char is cast to unsigned char because std::tolower is undefined
// for negative values other than EOF.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char l, char r) {
               return std::tolower(static_cast<unsigned char>(l)) ==
                      std::tolower(static_cast<unsigned char>(r));
           });
}

}  // namespace

const std::array<ShowStyle, kStyleCount>& ShowStyleTable() { return kTable; }

// Style 0 is the custom effect. Numbers outside 0 to kStyleCount give an empty view. Table rows
// are indexed from 0, hence style − 1.
std::string_view styleName(int style) {
    if (style == 0) return "Custom";
    if (style < 1 || style > kStyleCount) return {};
    return kTable[static_cast<size_t>(style - 1)].name;
}

// The linear search returns the lowest match. Rows 18 and 33 are both "Expand from bottom", and
// rows 25 and 34 both "Expand in from top", so these names give 18 and 25.
int styleByName(std::string_view name) {
    if (sameIgnoringCase(name, "Custom")) return 0;
    for (int k = 1; k <= kStyleCount; ++k)
        if (sameIgnoringCase(name, kTable[static_cast<size_t>(k - 1)].name)) return k;
    return -1;
}

// In this table these numbers are Random squares, Dissolve, the two Random Bars rows and Channel
// Mix.
bool styleIsSeeded(int style) { return style == 128 || (style >= 169 && style <= 172); }

// True for the Shred and Speckle rows, for example 65–68, 76–79, 100–109 and 124–127.
bool styleUsesRunningRandom(int style) {
    if (style < 1 || style > kStyleCount) return false;
    const StyleFamily f = kTable[static_cast<size_t>(style - 1)].family;
    return f == StyleFamily::Shred || f == StyleFamily::Speckle;
}

// The longer side moves in percent and the shorter one follows from it, so X : Y keeps W : H. With
// W = 400, H = 300 and progress 25: X = 100, Y = mulDiv(100, 300, 400) = 75. At progress 100, X =
// W and Y = H.
StepExtent stepExtent(int W, int H, int progress) {
    StepExtent e;
    if (H <= W) {
        e.X = mulDiv(W, progress, 100);
        e.Y = mulDiv(e.X, H, W);
    } else {
        e.Y = mulDiv(H, progress, 100);
        e.X = mulDiv(e.Y, W, H);
    }
    return e;
}

void drawTransitionStep(int style, Bitmap32& display, const Bitmap32& image, int progress,
                        TransitionRandom& random, StyleWorkspace& work) {
    // Progress 0 and 100 are left to the callers, which show the old or the new picture whole. Bad
    // input leaves the display untouched.
    if (style < 1 || style > kStyleCount || progress < 1 || progress > 99) return;
    // The rows take W and H from the display and apply them to the new image too, so both must be
    // the same size.
    if (display.empty() || display.width() != image.width() || display.height() != image.height()) return;
    const StepExtent e = stepExtent(display.width(), display.height(), progress);
    TransitionStep step{display, image, display.width(), display.height(), e.X, e.Y, progress, random, work};
    kTable[static_cast<size_t>(style - 1)].proc(step);
}

void composeTransitionFrame(Bitmap32& screen, const Bitmap32& oldImage, const Bitmap32& newImage, int style,
                            int progress, TransitionRandom& random, StyleWorkspace& work) {
    // Progress at or above 100 gives the new picture. Progress 0 or below gives the old picture.
    // Style 0 also leaves the old picture, since drawTransitionStep draws nothing for it.
    if (progress >= 100) {
        screen = newImage;
        return;
    }
    screen = oldImage;
    if (progress > 0) drawTransitionStep(style, screen, newImage, progress, random, work);
}

}  // namespace glow
