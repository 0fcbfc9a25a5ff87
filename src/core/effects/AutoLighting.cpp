/*
 * Generates runs of auto lighting frames from the work frame. runAutoLighting looks a pattern up
 * by code and copies the work frame into a private Plane. For each frame, the pattern's family
 * routine changes the plane, or the plane is repainted from precomputed shape bands or rotation
 * lines; the plane is then stored back into the work frame and the sink is called. The running
 * palette index a supplies the entering colour X and advances by one, wrapping, after every frame
 * the sink accepts. previewAutoLighting resets the preview store first; applyAutoLighting finishes
 * appending and writes the end index back to the cursor.
 */
#include "core/effects/AutoLighting.h"

#include <algorithm>
#include <cmath>

#include "core/common/PaletteText.h"
#include "core/effects/ChannelCurves.h"
#include "core/effects/FrameRoutines.h"
#include "core/effects/Raster.h"

namespace glow {

namespace {

using F = AutoLightingFamily;

// Each entry's second number equals its position in the table. The code's tens digit is the
// category that autoLightingItems filters on, and its units digit is the item a family routine
// switches on. Codes leave gaps, so lookups search by code.
constexpr std::array<AutoLightingPattern, kAutoLightingPatternCount> kPatterns = {{
    {0, 0, "Left", F::Moving, true},
    {1, 1, "Right", F::Moving, true},
    {2, 2, "Up", F::Moving, true},
    {3, 3, "Down", F::Moving, true},
    {4, 4, "Left Up", F::Moving, true},
    {5, 5, "Left Down", F::Moving, true},
    {6, 6, "Right Up", F::Moving, true},
    {7, 7, "Right Down", F::Moving, true},
    {10, 8, "Horizontal Open", F::Symmetry, true},
    {11, 9, "Horizontal Close", F::Symmetry, true},
    {12, 10, "Vertical Open", F::Symmetry, true},
    {13, 11, "Vertical Close", F::Symmetry, true},
    {14, 12, "Twin Corner Open", F::Symmetry, true},
    {15, 13, "Twin Corner Close", F::Symmetry, true},
    {20, 14, "Horizontal", F::Interleaving, true},
    {21, 15, "Vertical", F::Interleaving, true},
    {30, 16, "Circle Diffuse", F::Diffusing, true},
    {31, 17, "Circle Shrink", F::Diffusing, true},
    {32, 18, "Ellipse Diffuse", F::Diffusing, true},
    {33, 19, "Ellipse Shrink", F::Diffusing, true},
    {34, 20, "Rhombus Diffuse", F::Diffusing, true},
    {35, 21, "Rhombus Shrink", F::Diffusing, true},
    {36, 22, "Square Diffuse", F::Diffusing, true},
    {37, 23, "Square Shrink", F::Diffusing, true},
    {38, 24, "Rectangle Diffuse", F::Diffusing, true},
    {39, 25, "Rectangle Shrink", F::Diffusing, true},
    {40, 26, "CCW Circumrotate", F::Rotation, false},
    {41, 27, "CW Circumrotate", F::Rotation, false},
    {50, 28, "Brighten", F::Gradual, false},
    {51, 29, "Darkle", F::Gradual, false},
    {52, 30, "Inflate", F::Gradual, false},
    {53, 31, "Deflate", F::Gradual, false},
    {54, 32, "Transition", F::Gradual, false},
    {60, 33, "Left", F::VShape, true},
    {61, 34, "Right", F::VShape, true},
    {62, 35, "Up", F::VShape, true},
    {63, 36, "Down", F::VShape, true},
}};

// The run's own copy of the picture, column by column like WorkFrame. The rhombus and V shapes
// carry one spare column and row beyond the sign (their moves reach one cell past an odd edge);
// those cells live here only, so the document's cells outside the sign are never touched.
class Plane {
  public:
    // Cells are column-major (x * h + y) and start at 0, so padding cells read 0 until a move
    // writes them.
    Plane(int w, int h) : w_(w), h_(h), cells_(static_cast<size_t>(w) * static_cast<size_t>(h), 0) {}
    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    // Cells outside are not read (0) and not written.
    Color get(int x, int y) const { return inside(x, y) ? cells_[index(x, y)] : 0; }
    void set(int x, int y, Color c) {
        if (inside(x, y)) cells_[index(x, y)] = c;
    }
    Color* column(int x) { return cells_.data() + static_cast<size_t>(x) * h_; }
    const Color* column(int x) const { return cells_.data() + static_cast<size_t>(x) * h_; }
    // Copies only the w x h sign area; padding beyond it keeps whatever the plane held.
    void load(const CellGrid& g, int w, int h) {
        for (int x = 0; x < w; ++x) std::copy_n(g.column(x), h, column(x));
    }
    void store(CellGrid& g, int w, int h) const {
        for (int x = 0; x < w; ++x) std::copy_n(column(x), h, g.column(x));
    }
    // Column `to` := column `from` over rows 0..rows-1, both inside.
    void copyColumn(int to, int from, int rows) {
        // Out-of-range columns are skipped silently, so moves near the edges need no bounds checks
        // of their own; rows is not checked and must not exceed the plane height.
        if (to >= 0 && from >= 0 && to < w_ && from < w_) std::copy_n(column(from), rows, column(to));
    }
    void fillColumn(int x, int rows, Color c) {
        if (x >= 0 && x < w_) std::fill_n(column(x), rows, c);
    }

  private:
    size_t index(int x, int y) const { return static_cast<size_t>(x) * h_ + static_cast<size_t>(y); }
    int w_, h_;
    std::vector<Color> cells_;
};

// One run's state: the sign, the step, the palette and the running index a.
struct Run {
    // W and H are the sign size, s the step (at least 1), F the frame count and n the palette
    // size; a stays in 0..n-1 so X() can index pal directly.
    int W, H, s, F;
    const std::vector<Color>& pal;
    int n;
    int a;
    Color X() const { return pal[static_cast<size_t>(a)]; }
};

// ---- Moving ----------------------------------------------------------------------------

void shiftColumnsLeft(Plane& p, int W, int H, int s) {
    // Ascending x reads each source column x + s before it is overwritten. With W = 10 and s = 3,
    // columns 0..6 take 3..9 and the caller refills 7..9.
    for (int x = 0; x <= W - s - 1; ++x) p.copyColumn(x, x + s, H);
}
void shiftColumnsRight(Plane& p, int W, int H, int s) {
    // Descending x, for the same reason in the other direction.
    for (int x = W - 1; x >= s; --x) p.copyColumn(x, x - s, H);
}
void shiftRowsUp(Plane& p, int W, int H, int s) {
    for (int x = 0; x < W; ++x) {
        Color* col = p.column(x);
        for (int y = 0; y <= H - s - 1; ++y) col[y] = col[y + s];
    }
}
void shiftRowsDown(Plane& p, int W, int H, int s) {
    for (int x = 0; x < W; ++x) {
        Color* col = p.column(x);
        for (int y = H - 1; y >= s; --y) col[y] = col[y - s];
    }
}
void fillColumns(Plane& p, int from, int to, int H, Color c) {
    // Only the lower bound is clamped; Plane::fillColumn ignores columns past the width, just as
    // set ignores rows past the height in fillRows.
    for (int x = std::max(from, 0); x <= to; ++x) p.fillColumn(x, H, c);
}
void fillRows(Plane& p, int from, int to, int W, Color c) {
    for (int x = 0; x < W; ++x)
        for (int y = std::max(from, 0); y <= to; ++y) p.set(x, y, c);
}
// The strip of columns from..to: rows move up one (the bottom takes c) or down one (top takes c).
void columnsUpOne(Plane& p, int from, int to, int H, Color c) {
    for (int x = std::max(from, 0); x <= to && x < p.width(); ++x) {
        Color* col = p.column(x);
        // Ascending y reads y + 1 before overwriting it; on a one-row strip the loop is empty and
        // the cell just takes c.
        for (int y = 0; y <= H - 2; ++y) col[y] = col[y + 1];
        col[H - 1] = c;
    }
}
void columnsDownOne(Plane& p, int from, int to, int H, Color c) {
    for (int x = std::max(from, 0); x <= to && x < p.width(); ++x) {
        Color* col = p.column(x);
        for (int y = H - 1; y >= 1; --y) col[y] = col[y - 1];
        col[0] = c;
    }
}

// Items 0 to 3 shift the picture s cells and fill the entered strip with X. Items 4 to 7 shift
// columns the same way but leave the s entering columns holding their old values. Those columns
// then slide one row up or down with X entering at the end, so the entering colour moves
// diagonally.
void moving(const Run& r, int item, Plane& p) {
    const int W = r.W, H = r.H, s = r.s;
    const Color X = r.X();
    switch (item) {
        case 0:
            shiftColumnsLeft(p, W, H, s);
            fillColumns(p, W - s, W - 1, H, X);
            break;
        case 1:
            shiftColumnsRight(p, W, H, s);
            // std::min keeps the fill inside the sign when s exceeds W.
            fillColumns(p, 0, std::min(s, W) - 1, H, X);
            break;
        case 2:
            shiftRowsUp(p, W, H, s);
            fillRows(p, H - s, H - 1, W, X);
            break;
        case 3:
            shiftRowsDown(p, W, H, s);
            fillRows(p, 0, std::min(s, H) - 1, W, X);
            break;
        case 4:
            shiftColumnsLeft(p, W, H, s);
            columnsUpOne(p, W - s, W - 1, H, X);
            break;
        case 5:
            shiftColumnsLeft(p, W, H, s);
            columnsDownOne(p, W - s, W - 1, H, X);
            break;
        case 6:
            shiftColumnsRight(p, W, H, s);
            columnsUpOne(p, 0, s - 1, H, X);
            break;
        case 7:
            shiftColumnsRight(p, W, H, s);
            columnsDownOne(p, 0, s - 1, H, X);
            break;
        default:
            break;
    }
}

// ---- Symmetry ----------------------------------------------------------------------------

void horizontalOpenMove(Plane& p, int W, int H, int s) {
    // Works from the edges inward, so each source, nearer the middle, is read before it is
    // written. With W = 10 and s = 2: column 9 takes 7 and 0 takes 2, then 8 takes 6 and 1 takes
    // 3, then 7 takes 5 and 2 takes 4. Columns 3..6 are left for the X fill.
    for (int i = 0; i <= (W - 1) / 2 - s; ++i) {
        p.copyColumn(W - 1 - i, W - 1 - i - s, H);
        p.copyColumn(i, i + s, H);
    }
}

void symmetry(const Run& r, int item, Plane& p) {
    const int W = r.W, H = r.H, s = r.s;
    const Color X = r.X();
    switch (item) {
        case 0: {  // Horizontal Open
            const int m = W / 2;
            horizontalOpenMove(p, W, H, s);
            fillColumns(p, m, std::min(m + s - 1, W - 1), H, X);
            fillColumns(p, m - s, m - 1, H, X);
            break;
        }
        case 1: {  // Horizontal Close
            const int m = W / 2;
            // Works from the middle outward, each column taking the one s further out, which is
            // not yet overwritten. With W = 10, s = 2 and m = 5: 5 takes 7 and 4 takes 2, then 6
            // takes 8 and 3 takes 1, then 7 takes 9 and 2 takes 0. Columns 0..1 and 8..9 are then
            // filled.
            for (int i = 0; i <= (W - 1) / 2 - s; ++i) {
                p.copyColumn(m + i, m + i + s, H);
                if (m - 1 - i - s >= 0) p.copyColumn(m - 1 - i, m - 1 - i - s, H);
            }
            fillColumns(p, 0, std::min(s, W) - 1, H, X);
            fillColumns(p, W - s, W - 1, H, X);
            break;
        }
        case 2: {  // Vertical Open
            const int m = H / 2;
            // The same outward move as Horizontal Open, applied to the rows of every column.
            for (int x = 0; x < W; ++x) {
                Color* col = p.column(x);
                for (int i = 0; i <= (H - 1) / 2 - s; ++i) {
                    col[H - 1 - i] = col[H - 1 - i - s];
                    col[i] = col[i + s];
                }
            }
            fillRows(p, m, std::min(m + s - 1, H - 1), W, X);
            fillRows(p, m - s, m - 1, W, X);
            break;
        }
        case 3: {  // Vertical Close
            const int m = H / 2;
            for (int x = 0; x < W; ++x) {
                Color* col = p.column(x);
                // The same inward move as Horizontal Close, applied to the rows of every column.
                for (int i = 0; i <= (H - 1) / 2 - s; ++i) {
                    col[m + i] = col[m + i + s];
                    if (m - 1 - i - s >= 0) col[m - 1 - i] = col[m - 1 - i - s];
                }
            }
            fillRows(p, 0, std::min(s, H) - 1, W, X);
            fillRows(p, H - s, H - 1, W, X);
            break;
        }
        case 4: {  // Twin Corner Open
            const int m = W / 2;
            horizontalOpenMove(p, W, H, s);
            // The outward move does not write the central strip m - s..m + s - 1, so the strip
            // keeps its old columns. Within the strip, the lower half moves up one and the upper
            // half moves down one towards the middle rows, and X then enters at the strip's top
            // and bottom rows.
            for (int x = std::max(m - s, 0); x <= std::min(m + s - 1, W - 1); ++x) {
                Color* col = p.column(x);
                for (int j = 0; j <= (H - 1) / 2 - 1; ++j) {
                    col[H / 2 + j] = col[H / 2 + j + 1];
                    if (H / 2 - 2 - j >= 0) col[H / 2 - 1 - j] = col[H / 2 - 2 - j];
                }
            }
            for (int d = 0; d < s; ++d) {
                p.set(m + d, 0, X);
                p.set(m - 1 - d, 0, X);
                p.set(m + d, H - 1, X);
                p.set(m - 1 - d, H - 1, X);
            }
            break;
        }
        case 5: {  // Twin Corner Close
            const int m = W / 2, o = W % 2;
            // Inner columns take the column s further out, working from the middle outward as in
            // Horizontal Close. This leaves the s outer columns on each side to be rebuilt below.
            for (int i = 0; i <= W / 2 - s - 1; ++i) {
                p.copyColumn(m + i, m + i + s, H);
                p.copyColumn(m - 1 - i, m - 1 - i - s, H);
            }
            // Each left outer column c is pushed s rows away from the middle, towards the top and
            // bottom. The work runs from the edges inward, so every source row is read before it
            // is written. Each result goes to c and to its mirrors W - 1 - c and W - 1 - o - c,
            // which are the same column when W is even.
            for (int c = 0; c < s && c < W; ++c)
                for (int k = 0; k <= (H - 1) / 2 - s; ++k) {
                    const Color low = p.get(c, H - 1 - s - k);
                    for (int x : {c, W - 1 - c, W - 1 - o - c}) p.set(x, H - 1 - k, low);
                    const Color high = p.get(c, s + k);
                    for (int x : {c, W - 1 - c, W - 1 - o - c}) p.set(x, k, high);
                }
            // X enters at the two middle rows of every outer column and of its mirrors.
            for (int c = 0; c < s; ++c)
                for (int x : {c, W - 1 - c, W - 1 - o - c}) {
                    p.set(x, H / 2, X);
                    p.set(x, H / 2 - 1, X);
                }
            break;
        }
        default:
            break;
    }
}

// ---- Interleaving ------------------------------------------------------------------------

void interleaving(const Run& r, int item, Plane& p) {
    const int W = r.W, H = r.H, s = r.s;
    const Color X = r.X();
    // Item 0 shifts even rows left and odd rows right by s, with X entering at the far end of
    // each. Item 1 does the same with even columns moving up and odd columns moving down.
    if (item == 0) {
        for (int y = 0; y < H; ++y) {
            if (y % 2 == 0) {
                for (int x = 0; x <= W - s - 1; ++x) p.set(x, y, p.get(x + s, y));
                for (int x = std::max(W - s, 0); x < W; ++x) p.set(x, y, X);
            } else {
                for (int x = W - 1; x >= s; --x) p.set(x, y, p.get(x - s, y));
                for (int x = 0; x < std::min(s, W); ++x) p.set(x, y, X);
            }
        }
    } else {
        for (int x = 0; x < W; ++x) {
            Color* col = p.column(x);
            if (x % 2 == 0) {
                for (int y = 0; y <= H - s - 1; ++y) col[y] = col[y + s];
                for (int y = std::max(H - s, 0); y < H; ++y) col[y] = X;
            } else {
                for (int y = H - 1; y >= s; --y) col[y] = col[y - s];
                for (int y = 0; y < std::min(s, H); ++y) col[y] = X;
            }
        }
    }
}

// ---- Rhombus and V shapes (on the padded plane) -------------------------------------------

// Rows 0..c-2 take the row below, rows Hh-1..c+1 the row above, in columns 0..cols-1.
void rowsAwayFromMiddle(Plane& p, int cols, int Hh) {
    // Hh is even, so this skips only Hh = 2, where both rows form the middle pair. With Hh = 6 and
    // c = 3, rows 0 and 1 take 1 and 2, rows 5 and 4 take 4 and 3, and rows 2 and 3 are left for
    // the caller.
    if (Hh <= 3) return;
    const int c = Hh / 2;
    for (int x = 0; x < cols; ++x) {
        Color* col = p.column(x);
        for (int y = 0; y <= c - 2; ++y) col[y] = col[y + 1];
        for (int y = Hh - 1; y >= c + 1; --y) col[y] = col[y - 1];
    }
}
// Columns 0..d-2 take the column to their right, Ww-1..d+1 the one to their left, rows 0..H-1.
void columnsAwayFromMiddle(Plane& p, int Ww, int H) {
    const int d = Ww / 2;
    for (int x = 0; x <= d - 2; ++x) p.copyColumn(x, x + 1, H);
    for (int x = Ww - 1; x >= d + 1; --x) p.copyColumn(x, x - 1, H);
}

// The row the middle rows copy from: two above the lower middle row, or on a sign of one or two
// rows (where that row does not exist) the middle row itself, so the colour then simply runs
// along the strip.
int middleSource(int c) { return c >= 2 ? c - 2 : c - 1; }

// After rowsAwayFromMiddle, row c - 2 holds the old row c - 1. Reading middleSource(c) therefore
// yields the middle pair's previous colour, and the pair shifts sideways one cell per frame.
void setMiddleRows(Plane& p, int x, int c, Color v) {
    p.set(x, c - 1, v);
    p.set(x, c, v);
}
void setMiddleColumns(Plane& p, int y, int d, Color v) {
    p.set(d - 1, y, v);
    p.set(d, y, v);
}

void rhombusDiffuse(const Run& r, Plane& p) {
    // Odd H is padded to an even Hh so that the middle pair c - 1, c exists. H = 5 gives Hh = 6
    // and middle rows 2 and 3, with row 5 in the spare plane row.
    const int W = r.W, Hh = r.H + r.H % 2, c = Hh / 2, src = middleSource(c);
    rowsAwayFromMiddle(p, W, Hh);
    // The middle strip spreads outward one column: each column takes its inner neighbour's old
    // middle colour, then the two centre columns take X. Meanwhile, the other rows move away from
    // the middle each frame.
    for (int i = 0; i <= W / 2 - 1; ++i) {
        setMiddleRows(p, W - 1 - i, c, p.get(W - 2 - i, src));
        setMiddleRows(p, i, c, p.get(i + 1, src));
    }
    setMiddleRows(p, W / 2 - 1, c, r.X());
    setMiddleRows(p, W / 2, c, r.X());
}

void rhombusShrink(const Run& r, Plane& p) {
    const int H = r.H, Ww = r.W + r.W % 2, d = Ww / 2;
    // Lower rows from H / 2 move up one and upper rows move down one. Rows 1 and H - 2 end up
    // holding the old edge rows, while rows 0 and H - 1 are left for the edge step below.
    for (int x = 0; x < Ww; ++x) {
        Color* col = p.column(x);
        for (int y = H / 2; y <= H - 2; ++y) {
            col[y] = col[y + 1];
            col[H - 1 - y] = col[H - 2 - y];
        }
    }
    // On a one-row strip the rows next to the edge rows are the edge row itself.
    const int below = std::min(1, H - 1), above = std::max(H - 2, 0);
    // Each half of the top and bottom rows slides one cell towards the centre columns d - 1 and d,
    // reading through rows 1 and H - 2. X then enters at the four corners of the padded width.
    for (int e = 0; e <= d - 2; ++e) {
        p.set(d + e, 0, p.get(d + e + 1, below));
        p.set(d + e, H - 1, p.get(d + e + 1, above));
        p.set(d - 1 - e, 0, p.get(d - 2 - e, below));
        p.set(d - 1 - e, H - 1, p.get(d - 2 - e, above));
    }
    const Color X = r.X();
    p.set(0, 0, X);
    p.set(Ww - 1, 0, X);
    p.set(0, H - 1, X);
    p.set(Ww - 1, H - 1, X);
}

void vShape(const Run& r, int item, Plane& p) {
    const int W = r.W, H = r.H;
    const Color X = r.X();
    // Items 0 and 1 move the middle row pair left or right one cell, with X entering at the end,
    // while the other rows move away from it. Items 2 and 3 do the same with the middle column
    // pair moving up or down.
    if (item <= 1) {
        const int Hh = H + H % 2, c = Hh / 2, src = middleSource(c);
        rowsAwayFromMiddle(p, W, Hh);
        if (item == 0) {
            for (int x = 0; x <= W - 2; ++x) setMiddleRows(p, x, c, p.get(x + 1, src));
            setMiddleRows(p, W - 1, c, X);
        } else {
            for (int x = W - 1; x >= 1; --x) setMiddleRows(p, x, c, p.get(x - 1, src));
            setMiddleRows(p, 0, c, X);
        }
        return;
    }
    const int Ww = W + W % 2, d = Ww / 2, src = middleSource(d);
    columnsAwayFromMiddle(p, Ww, H);
    if (item == 2) {
        for (int y = 0; y <= H - 2; ++y) setMiddleColumns(p, y, d, p.get(src, y + 1));
        setMiddleColumns(p, H - 1, d, X);
    } else {
        for (int y = H - 1; y >= 1; --y) setMiddleColumns(p, y, d, p.get(src, y - 1));
        setMiddleColumns(p, 0, d, X);
    }
}

// ---- Gradual changing ----------------------------------------------------------------------

Color mapChannels(Color c, int (*f)(int)) {
    return makeColor(static_cast<uint8_t>(f(redOf(c))), static_cast<uint8_t>(f(greenOf(c))),
                     static_cast<uint8_t>(f(blueOf(c))));
}

void gradual(const Run& r, int item, Plane& p) {
    const int W = r.W, H = r.H;
    switch (item) {
        case 0:
        case 1: {
            // Brighten adds one before scaling, so black grows too: 0 becomes 1, 100 becomes 105,
            // and 250 becomes 255 after the cap. Darkle scales down with truncation: 100 becomes
            // 95 and 1 becomes 0.
            int (*f)(int) = item == 0 ? +[](int c) { return std::min((c + 1) * 104 / 100, 255); }
                                      : +[](int c) { return c * 95 / 100; };
            for (int x = 0; x < W; ++x) {
                Color* col = p.column(x);
                for (int y = 0; y < H; ++y) col[y] = mapChannels(col[y], f);
            }
            break;
        }
        case 2: {  // Inflate
            for (int x = 0; x < W; ++x) {
                Color* col = p.column(x);
                // Each row of the outer halves is blended with its inner neighbour before that
                // neighbour changes, starting from the edge rows. Columns are then treated the
                // same way.
                for (int j = 0; j <= H / 2 - 1; ++j) {
                    col[H - 1 - j] = blendColors(col[H - 1 - j], col[H - 2 - j]);
                    col[j] = blendColors(col[j], col[j + 1]);
                }
            }
            for (int i = 0; i <= W / 2 - 1; ++i)
                for (int y = 0; y < H; ++y) {
                    p.set(W - 1 - i, y, blendColors(p.get(W - 1 - i, y), p.get(W - 2 - i, y)));
                    p.set(i, y, blendColors(p.get(i, y), p.get(i + 1, y)));
                }
            break;
        }
        case 3: {  // Deflate
            // Works from the middle outward, each column and then each row blended with its outer
            // neighbour's unchanged value. The two middle rows and the two middle columns are then
            // blended with each other from saved copies, so neither sees the other's new value.
            for (int i = 0; i <= (W - 1) / 2 - 1; ++i)
                for (int y = 0; y < H; ++y) {
                    p.set(W / 2 + i, y, blendColors(p.get(W / 2 + i, y), p.get(W / 2 + i + 1, y)));
                    if (W / 2 - 2 - i >= 0)
                        p.set(W / 2 - 1 - i, y,
                              blendColors(p.get(W / 2 - 1 - i, y), p.get(W / 2 - 2 - i, y)));
                }
            for (int x = 0; x < W; ++x) {
                Color* col = p.column(x);
                for (int i = 0; i <= (H - 1) / 2 - 1; ++i) {
                    col[H / 2 + i] = blendColors(col[H / 2 + i], col[H / 2 + i + 1]);
                    if (H / 2 - 2 - i >= 0)
                        col[H / 2 - 1 - i] = blendColors(col[H / 2 - 1 - i], col[H / 2 - 2 - i]);
                }
            }
            // The size checks keep the index H / 2 - 1 or W / 2 - 1 from going negative.
            if (H >= 2)
                for (int x = 0; x < W; ++x) {
                    Color* col = p.column(x);
                    const Color lo = col[H / 2], hi = col[H / 2 - 1];
                    col[H / 2] = blendColors(lo, hi);
                    col[H / 2 - 1] = blendColors(hi, lo);
                }
            if (W >= 2)
                for (int y = 0; y < H; ++y) {
                    const Color right = p.get(W / 2, y), left = p.get(W / 2 - 1, y);
                    p.set(W / 2, y, blendColors(right, left));
                    p.set(W / 2 - 1, y, blendColors(left, right));
                }
            break;
        }
        case 4: {  // Transition
            const Color X = r.X();
            // The whole picture becomes X each frame; since a advances after every frame, the run
            // steps through the palette from index 0.
            for (int x = 0; x < W; ++x) std::fill_n(p.column(x), H, X);
            break;
        }
        default:
            break;
    }
}

// ---- Diffusing shapes -----------------------------------------------------------------------

// The smallest radius whose shape covers each pixel of a w x h picture, as its band
// (radius - 1) div s. Nested shapes drawn from the largest radius down leave each pixel the
// colour of the smallest shape covering it, so a frame is one pass over these bands.
std::vector<int32_t> shapeBands(int w, int h, int cx, int cy, bool round, int s) {
    std::vector<int32_t> bands(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            int64_t radius;
            if (round) {
                // Inside the ellipse of box (c - r, c + r) when dx^2 + dy^2 <= 4 r^2.
                const int64_t dx = 2 * x + 1 - 2 * cx, dy = 2 * y + 1 - 2 * cy;
                const int64_t d2 = dx * dx + dy * dy;
                // The integer loops after the estimate settle on the least radius with 4 r^2 >=
                // d2. For cx = cy = 5 and pixel (8, 5): dx = 7, dy = 1 and d2 = 50, so the
                // estimate 3 is raised to 4, because 36 < 50 <= 64. With s = 1 that gives band 3.
                radius = static_cast<int64_t>(std::sqrt(static_cast<double>(d2)) / 2.0);
                while (4 * radius * radius < d2) ++radius;
                while (radius > 1 && 4 * (radius - 1) * (radius - 1) >= d2) --radius;
            } else {
                // Inside the box (c - r, c + r) when c - r <= x < c + r.
                radius = std::max({cx - x, x - cx + 1, cy - y, y - cy + 1});
            }
            // A box pixel at x = 8 with cx = 5 gets radius 4 (x - cx + 1), and one at x = 2 gets 3
            // (cx - x). The division then puts s consecutive radii in one band: with s = 2, radii
            // 1-2 go to band 0 and radii 3-4 to band 1.
            radius = std::max<int64_t>(radius, 1);
            // The x * h + y index matches Plane's layout, so the bands line up with
            // plane.column(0) read as one flat array.
            bands[static_cast<size_t>(x) * h + y] = static_cast<int32_t>((radius - 1) / s);
        }
    return bands;
}

// Frame f: the shapes of radius f*s down to 1, band b in colour (start + f - 1 - b) mod n.
void paintBands(const std::vector<int32_t>& bands, Color* cells, int f, const Run& r, int start,
                std::vector<Color>& colorOfBand) {
    // Frame 0 paints nothing and leaves the picture as it was.
    if (f <= 0) return;
    colorOfBand.resize(static_cast<size_t>(f));
    // Band 0 at the centre takes the newest colour and band f - 1 the start colour. With n = 4,
    // start = 1 and f = 3, bands 0, 1 and 2 get colours 3, 2 and 1. Pixels whose band is f or more
    // keep their value.
    for (int b = 0; b < f; ++b)
        colorOfBand[static_cast<size_t>(b)] =
            r.pal[static_cast<size_t>((static_cast<int64_t>(start) + f - 1 - b) % r.n)];
    const size_t count = bands.size();
    for (size_t i = 0; i < count; ++i)
        if (bands[i] < f) cells[i] = colorOfBand[static_cast<size_t>(bands[i])];
}

// ---- Rotation -------------------------------------------------------------------------------

// For each pixel of the sign, the last line k (0..N) of a frame that crosses it, or -1.
std::vector<int32_t> lastLines(int W, int H) {
    // The line endpoint walks a ring one cell outside the sign. It starts at (W / 2, -1), goes
    // right along the top to x = W, down to y = H, left to x = -1, up to y = -1, and right again
    // back to its start. Each line runs from the centre (W / 2, H / 2), and later lines overwrite
    // earlier marks.
    const int N = 2 * W + 2 * H + 4;
    std::vector<int32_t> last(static_cast<size_t>(W) * static_cast<size_t>(H), -1);
    int px = W / 2, py = -1;
    const int half = W - W / 2;
    for (int k = 0; k <= N; ++k) {
        forEachLinePixel(W / 2, H / 2, px, py, [&](int x, int y) {
            if (x >= 0 && y >= 0 && x < W && y < H) last[static_cast<size_t>(x) * H + y] = k;
        });
        const int next = k + 1;
        if (next <= half)
            ++px;
        else if (next < half + H + 2)
            ++py;
        else if (next < half + H + W + 3)
            --px;
        else if (next < half + 2 * H + W + 4)
            --py;
        else
            ++px;
    }
    return last;
}

// Linear search; an unknown code gives nullptr.
const AutoLightingPattern* findPattern(int code) {
    for (const auto& p : kPatterns)
        if (p.code == code) return &p;
    return nullptr;
}

}  // namespace

const std::array<AutoLightingPattern, kAutoLightingPatternCount>& autoLightingPatterns() { return kPatterns; }

const AutoLightingPattern* autoLightingPattern(int code) { return findPattern(code); }

// The category is the code's tens digit, so 3 lists codes 30..39.
std::vector<AutoLightingPattern> autoLightingItems(int category) {
    std::vector<AutoLightingPattern> out;
    for (const auto& p : kPatterns)
        if (p.code / 10 == category) out.push_back(p);
    return out;
}

// Parse errors pass through unchanged; an empty palette is refused with the same message
// runAutoLighting gives.
Result<std::vector<Color>> runPalette(const std::string& currentPalette) {
    auto colors = parsePalette(currentPalette);
    if (!colors) return colors.error();
    if (colors->empty())
        return makeError(ErrorCode::InvalidInput,
                         "The palette has no colours: add colours to it before generating frames.");
    return colors;
}

AutoLightingOutcome runAutoLighting(int code, const AutoLightingParams& params, CellGrid& work,
                                    const AutoFrameSink& sink) {
    AutoLightingOutcome out;
    const AutoLightingPattern* pattern = findPattern(code);
    if (!pattern) return out;
    if (params.palette.empty()) {
        out.status = makeError(ErrorCode::InvalidInput,
                               "The palette has no colours: add colours to it before generating frames.");
        return out;
    }
    // The size is clamped to the grid's side. A zero size or frame count returns an outcome with
    // no frames and no status.
    const int W = std::clamp(params.width, 0, CellGrid::kSide),
              H = std::clamp(params.height, 0, CellGrid::kSide);
    if (W <= 0 || H <= 0 || params.frames <= 0) return out;
    const int n = static_cast<int>(params.palette.size());
    // An out-of-range palette start falls back to 0, and Gradual patterns start at index 0
    // whatever the start.
    const int start = params.paletteStart >= 0 && params.paletteStart < n ? params.paletteStart : 0;
    Run r{W, H, std::max(params.step, 1), params.frames, params.palette, n, 0};
    r.a = pattern->family == F::Gradual ? 0 : start;
    const int item = code % 10;

    // Codes 34 and 35 are the rhombus patterns, which move cells rather than paint bands and, like
    // the V shapes, need the spare row and column.
    const bool padded = pattern->family == F::VShape || code == 34 || code == 35;
    Plane plane(padded ? W + 1 : W, padded ? H + 1 : H);
    if (pattern->family != F::Rotation) plane.load(work, W, H);

    // Diffusing shapes: bands per pixel once for the run.
    const bool shapes = pattern->family == F::Diffusing && code != 34 && code != 35;
    // Codes 36 to 39 use boxes and the rest of the shapes use round outlines. Codes 32, 33, 38 and
    // 39 are computed on an S x S square of the shorter side and stretched; the others use the
    // full sign.
    const bool square = code >= 36;
    const bool small = code == 32 || code == 33 || code == 38 || code == 39;
    const int S = std::min(W, H);
    std::vector<int32_t> bands;
    std::vector<Color> colorOfBand;
    Plane shapePicture(small ? S : 0, small ? S : 0);
    std::vector<size_t> stretchSource;
    if (shapes) {
        if (small) {
            bands = shapeBands(S, S, S / 2, S / 2, !square, r.s);
            stretchSource.resize(static_cast<size_t>(W) * H);
            // Nearest-neighbour stretch: sign cell (x, y) reads square cell (x * S / W, y * S /
            // H), so W = 20 and S = 10 map x = 7 to 3.
            for (int x = 0; x < W; ++x)
                for (int y = 0; y < H; ++y)
                    stretchSource[static_cast<size_t>(x) * H + y] =
                        static_cast<size_t>(x * S / W) * S + static_cast<size_t>(y * S / H);
        } else {
            bands = shapeBands(W, H, W / 2, H / 2, !square, r.s);
        }
    }
    std::vector<int32_t> last;
    std::vector<Color> colorOfLine;
    if (pattern->family == F::Rotation) last = lastLines(W, H);

    for (int frame = 0; frame < r.F; ++frame) {
        switch (pattern->family) {
            case F::Moving:
                moving(r, item, plane);
                break;
            case F::Symmetry:
                symmetry(r, item, plane);
                break;
            case F::Interleaving:
                interleaving(r, item, plane);
                break;
            case F::Gradual:
                gradual(r, item, plane);
                break;
            case F::VShape:
                vShape(r, item, plane);
                break;
            case F::Diffusing: {
                if (code == 34) {
                    rhombusDiffuse(r, plane);
                    break;
                }
                if (code == 35) {
                    rhombusShrink(r, plane);
                    break;
                }
                const bool diffuse = code % 2 == 0;
                // Even codes paint f = frame bands. Odd codes count f down from F - 1, so their
                // last frame leaves the picture as it was.
                const int f = diffuse ? frame : r.F - 1 - frame;
                if (small) {
                    paintBands(bands, shapePicture.column(0), f, r, start, colorOfBand);
                    for (int x = 0; x < W; ++x) {
                        Color* col = plane.column(x);
                        const size_t* src = stretchSource.data() + static_cast<size_t>(x) * H;
                        const Color* pic = shapePicture.column(0);
                        for (int y = 0; y < H; ++y) col[y] = pic[src[y]];
                    }
                } else {
                    paintBands(bands, plane.column(0), f, r, start, colorOfBand);
                }
                // The loop's index ends f bands on from the start.
                r.a = static_cast<int>((static_cast<int64_t>(start) + f) % n);
                break;
            }
            case F::Rotation: {
                const int N = 2 * W + 2 * H + 4;
                colorOfLine.resize(static_cast<size_t>(N) + 1);
                const bool ccw = code == 40;
                for (int k = 0; k <= N; ++k) {
                    int64_t i;
                    const int64_t turn = static_cast<int64_t>(k) * n / (N + 1);
                    if (k == 0)
                        i = frame % n;
                    else
                        i = ccw ? (turn + r.F - frame) % n : (frame + turn) % n;
                    colorOfLine[static_cast<size_t>(k)] = params.palette[static_cast<size_t>(i)];
                }
                for (int x = 0; x < W; ++x) {
                    Color* col = plane.column(x);
                    const int32_t* l = last.data() + static_cast<size_t>(x) * H;
                    // Pixels that no line crosses keep their value; the rotation plane is never
                    // loaded from the work frame, so those pixels stay 0.
                    for (int y = 0; y < H; ++y)
                        if (l[y] >= 0) col[y] = colorOfLine[static_cast<size_t>(l[y])];
                }
                break;
            }
        }
        // The sink runs once the work frame holds this frame. A failing status stops the run and
        // is reported, and the failed frame is not counted.
        plane.store(work, W, H);
        if (Status s = sink(); !s) {
            out.status = s;
            break;
        }
        ++out.framesMade;
        // a wraps at n. For diffusing shapes it was just set to start + f, so it leaves each frame
        // at start + f + 1.
        r.a = r.a + 1 >= n ? 0 : r.a + 1;
    }
    // Only patterns with startsAtPaletteStart report the index reached, which applyAutoLighting
    // writes back to the cursor.
    if (pattern->startsAtPaletteStart) out.end = r.a;
    return out;
}

AutoFrameSink appendingSink(GeneratorFrames& frames, int width, int height, bool preview, int& made,
                            const AutoRunProgress& progress) {
    // frames, made and progress are captured by reference and must outlive the sink; both callers
    // keep them alive for the whole run. progress receives the count of frames appended so far,
    // and is called only after a successful append.
    return [&frames, width, height, preview, &made, &progress]() {
        frames.snapshotWorkFrame(width, height);
        Status s = preview ? frames.appendPreviewFrame() : frames.appendEffectFrame();
        if (s && progress) progress(++made);
        return s;
    };
}

AutoLightingOutcome previewAutoLighting(Document& doc, GeneratorFrames& frames, int code,
                                        const AutoLightingParams& params, const AutoRunProgress& progress) {
    resetPreviewStore(doc);
    int made = 0;
    return runAutoLighting(code, params, doc.workFrame(),
                           appendingSink(frames, params.width, params.height, true, made, progress));
}

AutoLightingOutcome applyAutoLighting(Document& doc, GeneratorFrames& frames, int code,
                                      const AutoLightingParams& params, PaletteCursor& cursor,
                                      const AutoRunProgress& progress) {
    int made = 0;
    AutoLightingOutcome out =
        runAutoLighting(code, params, doc.workFrame(),
                        appendingSink(frames, params.width, params.height, false, made, progress));
    // Appending is finished and the document marked modified only when at least one frame was
    // made. The end index is written back even when a later frame failed.
    if (out.framesMade > 0) {
        frames.finishAppending();
        doc.modified = true;
    }
    if (out.end) cursor.writeBack(*out.end);
    return out;
}

}  // namespace glow
