#pragma once
// The drawing families behind the style table; each table row calls one of these with its own
// parameters. Only the style table and the tests use this header.
#include <initializer_list>
#include <span>
#include <vector>

#include "core/transitions/Blit.h"
#include "core/transitions/TransitionStyles.h"

namespace glow::transition {

// Sets the transition's generator to its fixed number for one step and puts the running seed
// back afterwards.
class SeededDraw {
  public:
    explicit SeededDraw(TransitionRandom& r) : r_(r), saved_(r.generator.seed()) {
        r.generator.setSeed(r.imageId);
    }
    ~SeededDraw() { r_.generator.setSeed(saved_); }
    SeededDraw(const SeededDraw&) = delete;
    SeededDraw& operator=(const SeededDraw&) = delete;

  private:
    TransitionRandom& r_;
    uint32_t saved_;
};

// --- block copies (copy, stretch, build-up, push, slide-out) ---
inline BlitRect whole(const TransitionStep& s) { return {0, 0, s.W, s.H}; }
// dst ← rectangle of the new image at `src` (same size as dst).
void copyNew(TransitionStep& s, BlitRect dst, BlitRect src);
// dst ← the new image at the same place.
void copyNewSame(TransitionStep& s, BlitRect dst);
void stretchNew(TransitionStep& s, BlitRect dst, BlitRect src);
// Moves or squeezes Display's own content (the old image); reads before it writes.
void moveOld(TransitionStep& s, BlitRect dst, BlitRect src);
void squeezeOld(TransitionStep& s, BlitRect dst, BlitRect src);

// --- unroll: a mirrored, shaded strip travels with the revealing edge ---
void unroll(TransitionStep& s, bool vertical, bool fromFarEdge);
// Darken a band of columns (or rows) at its two edges by up to `amplitude`.
void ShadeColumns(Bitmap32& bitmap, int amplitude, int first, int count);
void ShadeRows(Bitmap32& bitmap, int amplitude, int first, int count);
// The ramp added across the band, j = 0 first (left column, or bottom row for rows).
std::vector<int> shadeRamp(int amplitude, int count, bool rows);

// --- pixel styles ---
// d := d + floor((n − d) × alpha / 256) on blue, green and red; the spare byte stays.
inline uint32_t fadePixel(uint32_t d, uint32_t n, int alpha) {
    uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int dc = static_cast<int>((d >> shift) & 0xFF), nc = static_cast<int>((n >> shift) & 0xFF);
        out |= (static_cast<uint32_t>(dc + (((nc - dc) * alpha) >> 8)) & 0xFF) << shift;
    }
    return out;
}
void fade(TransitionStep& s);
void BlendRect(Bitmap32& display, const Bitmap32& image, int percent, int x, int y, int w, int h);
// Turns the new image by `angle` about (px, pm), pm counted in rows from the bottom.
void RotateBitmap(TransitionStep& s, int px, int pm, double angle);
void pixelate(TransitionStep& s);
void dissolve(TransitionStep& s);
void randomBars(TransitionStep& s, bool columns);
void channelMix(TransitionStep& s);

// --- clip-region styles: the new image drawn through a region ---
// Empties the workspace mask for this step.
RegionMask& beginRegion(TransitionStep& s);
void drawRegion(TransitionStep& s);

// Builders fill `mask` (union) and return false when they made no region at all.
bool CreateBarRegion(RegionMask& mask, int reachX, int reachY, int W, int H, int hKind, int vKind);
bool CreateShredRegion(RegionMask& mask, Random& random, int reachX, int reachY, int W, int H, int hKind,
                       int vKind);
bool CreateSpeckleRegion(RegionMask& mask, Random& random, int reachX, int reachY, int W, int H, int hKind,
                         int vKind);
// n + 1 points: the centre, then n points on the arc from `start` toward `end`.
void CreateSectorRegion(std::vector<RegionPoint>& points, int cx, int cy, int radius, double start,
                        double end, int n);
void RotatePoints(std::span<RegionPoint> points, int cx, double angle, int cy);
// A winding-rule polygon from x0, y0, x1, y1, ... combined into the mask.
void PolygonRegion(RegionMask& mask, std::initializer_list<int> coords, RegionOp op = RegionOp::Or);

void roundRectReveal(TransitionStep& s, int l, int t, int r, int b, int cw, int ch);
void bars(TransitionStep& s, int reachX, int reachY, int hKind, int vKind);
void crissCrossBothDiagonals(TransitionStep& s);
void shred(TransitionStep& s, int hKind, int vKind);
void speckle(TransitionStep& s, int hKind, int vKind);
void randomSquares(TransitionStep& s);
void blinds(TransitionStep& s, int style);
void sweep(TransitionStep& s, bool clockwise);
void rotatingPolygon(TransitionStep& s, int style);
void triangularShred(TransitionStep& s);
void diamondShred(TransitionStep& s);
void circularShred(TransitionStep& s);
void zigzag(TransitionStep& s, bool vertical);
void diagonalCross(TransitionStep& s, bool out);
// Polygons (flat x, y lists) combined with `op`, onto an empty region or onto the whole picture.
using Shapes = std::initializer_list<std::initializer_list<int>>;
void polygons(TransitionStep& s, bool fromWhole, RegionOp op, Shapes shapes);

}  // namespace glow::transition
