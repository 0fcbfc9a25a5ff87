// Clip-region families: each step builds a region and copies the new image through it.
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "core/common/MulDiv.h"
#include "core/transitions/TransitionFamilies.h"

namespace glow::transition {

// Sizes the shared work mask to the picture and returns it. Each region style calls this, adds its
// shapes, and only then calls drawRegion.
RegionMask& beginRegion(TransitionStep& s) {
    s.work.mask.reset(s.W, s.H);
    return s.work.mask;
}

// Copies the new image into the display only where the work mask lets it through, so it has to
// come after every shape of the step has been added.
void drawRegion(TransitionStep& s) { s.work.mask.drawThrough(s.display, s.image); }

// Reads coords as flat x, y pairs into at most 32 points. A trailing odd value and any pairs after
// the 32nd are dropped, so {0, 10, 5, 0, 0, 20, 7} gives three points.
void PolygonRegion(RegionMask& mask, std::initializer_list<int> coords, RegionOp op) {
    RegionPoint pts[32];
    size_t n = 0;
    for (auto it = coords.begin(); it + 1 < coords.end() && n < std::size(pts); it += 2)
        pts[n++] = {it[0], it[1]};
    mask.addPolygon(std::span<const RegionPoint>(pts, n), op);
}

// With fromWhole the mask first holds the whole picture, so an op such as Xor cuts the shapes out
// of it. Otherwise the shapes are combined with op onto the mask as beginRegion left it.
void polygons(TransitionStep& s, bool fromWhole, RegionOp op, Shapes shapes) {
    RegionMask& m = beginRegion(s);
    if (fromWhole) m.addWhole(RegionOp::Or);
    for (const auto& shape : shapes) PolygonRegion(m, shape, op);
    drawRegion(s);
}

void roundRectReveal(TransitionStep& s, int l, int t, int r, int b, int cw, int ch) {
    beginRegion(s).addRoundRect(l, t, r, b, cw, ch, RegionOp::Or);
    drawRegion(s);
}

// Bars are e thick, a fiftieth of the shorter side plus one (13 for 800 × 600), and repeat every
// 2e. The loops run to H + e or W + e so a partial bar at the far edge is included. Callers draw
// only when CreateRegion reports true.
bool CreateBarRegion(RegionMask& mask, int RX, int RY, int W, int H, int hKind, int vKind) {
    TComplexRegion list;
    const int e = std::min(W, H) / 50 + 1;
    if (hKind != 0) {
        // In the first phase (RX up to W), every other row band grows RX wide. It grows from the
        // right for kinds 1, 3 and 5 and from the left for 2 and 4; kind 3 also grows the bands in
        // between from the left.
        if (RX <= W) {
            for (int f = 0; f < H + e; f += 2 * e) {
                if (hKind == 1 || hKind == 5 || hKind == 3) list.AddRect(W - RX, f, W, f + e);
                if (hKind == 2 || hKind == 4) list.AddRect(0, f, RX, f + e);
                if (hKind == 3) list.AddRect(0, f + e, RX, f + 2 * e);
            }
        } else {
            for (int f = e; f < H + e; f += 2 * e) {
                if (hKind == 1 || hKind == 4) list.AddRect(2 * W - RX, f, W, f + e);
                if (hKind == 2 || hKind == 5) list.AddRect(0, f, RX - W, f + e);
                list.AddRect(0, f - e, W, f);
            }
        }
    }
    // Runs the same two phases on columns, with RY measured against H.
    if (vKind != 0) {
        if (RY <= H) {
            for (int g = 0; g < W + e; g += 2 * e) {
                if (vKind == 1 || vKind == 5 || vKind == 3) list.AddRect(g, H - RY, g + e, H);
                if (vKind == 2 || vKind == 4) list.AddRect(g, 0, g + e, RY);
                if (vKind == 3) list.AddRect(g + e, 0, g + 2 * e, RY);
            }
        } else {
            for (int g = e; g < W + e; g += 2 * e) {
                if (vKind == 1 || vKind == 4) list.AddRect(g, 2 * H - RY, g + e, H);
                if (vKind == 2 || vKind == 5) list.AddRect(g, 0, g + e, RY - H);
                list.AddRect(g - e, 0, g, H);
            }
        }
    }
    return list.CreateRegion(mask);
}

// Strips are e thick, a two-hundredth of the shorter side plus one. Each strip's edge is RX moved
// by a drawn amount in [−jag, jag), where jag is a tenth of the width while RX < W and 0 after, so
// the edge straightens once RX reaches W. One draw is taken per strip, in order.
bool CreateShredRegion(RegionMask& mask, Random& random, int RX, int RY, int W, int H, int hKind, int vKind) {
    TComplexRegion list;
    const int e = std::min(W, H) / 200 + 1;
    if (hKind != 0) {
        const int jag = RX < W ? W / 10 : 0;
        const int w2 = W / 2;
        for (int o = 0; o < H; o += e) {
            int r = static_cast<int>(random.next(static_cast<uint32_t>(2 * jag))) - jag + RX;
            // Each strip is H % e rows taller than its step: H = 601 with e = 4 gives 5-row strips
            // every 4 rows, overlapping by one.
            const int top = o, bottom = o + e + H % e;
            switch (hKind) {
                case 1:
                    list.AddRect(W - r, top, W, bottom);
                    break;
                case 2:
                    list.AddRect(0, top, r, bottom);
                    break;
                // Kinds 3 and 4 split r between two sides, with halves growing out from the middle
                // (3) or in from both edges (4).
                case 3:
                    r /= 2;
                    list.AddRect(w2 - r, top, w2, bottom);
                    list.AddRect(w2, top, w2 + r, bottom);
                    break;
                case 4:
                    r /= 2;
                    list.AddRect(W - r, top, W, bottom);
                    list.AddRect(0, top, r, bottom);
                    break;
            }
        }
    }
    if (vKind != 0) {
        const int jag = RY < H ? H / 10 : 0;
        const int h2 = H / 2;
        for (int o = 0; o < W; o += e) {
            int r = static_cast<int>(random.next(static_cast<uint32_t>(2 * jag))) - jag + RY;
            // Works as the row strips above, using RY, H and W % e.
            const int left = o, right = o + e + W % e;
            switch (vKind) {
                case 1:
                    list.AddRect(left, H - r, right, H);
                    break;
                case 2:
                    list.AddRect(left, 0, right, r);
                    break;
                case 3:
                    r /= 2;
                    list.AddRect(left, h2 - r, right, h2);
                    list.AddRect(left, h2, right, h2 + r);
                    break;
                case 4:
                    r /= 2;
                    list.AddRect(left, H - r, right, H);
                    list.AddRect(left, 0, right, r);
                    break;
            }
        }
    }
    return list.CreateRegion(mask);
}

namespace {

// The cell i steps away from the edge shows with chance 2 in i near the edge, 1 in i farther.
bool speckleShows(Random& random, int i, int near) {
    // A draw is taken every time a cell is tested, so each row of cells uses n draws whether or
    // not the cells show.
    const uint32_t r = random.next(static_cast<uint32_t>(i));
    return i <= near ? r <= 1 : r == 0;
}

}  // namespace

// Cells are s square, a twentieth of g but at least 2, and n = g / s of them lie beyond the solid
// edge. The first near of them, about three quarters, get the doubled chance: W = 800 gives g =
// 80, s = 4, n = 20, near = 15. Rows of cells advance by s / 2, so they overlap by half a cell.
// Once RX reaches W, g is 0 and only the solid part is added.
bool CreateSpeckleRegion(RegionMask& mask, Random& random, int RX, int RY, int W, int H, int hKind,
                         int vKind) {
    TComplexRegion list;
    if (hKind != 0) {
        const int g = RX < W ? W / 10 : 0;
        const int s = std::max(g / 20, 2), n = g / s, near = (3 * g) / (4 * s);
        for (int t = 0; t < H; t += s / 2) {
            // Kind 1 grows from the right and scatters cells to the left of W − RX; every other
            // non-zero kind grows from the left and scatters to the right of RX.
            if (hKind == 1) {
                list.AddRect(W - RX, t, W, t + s);
                // Cells are tested from the farthest (i = n) inward, which fixes the order of the
                // draws.
                for (int i = n; i >= 1; --i)
                    if (speckleShows(random, i, near))
                        list.AddRect(W - RX - i * s, t, W - RX - i * s + s, t + s);
            } else {
                list.AddRect(0, t, RX, t + s);
                for (int i = n; i >= 1; --i)
                    if (speckleShows(random, i, near)) list.AddRect(RX + i * s - s, t, RX + i * s, t + s);
            }
        }
    }
    if (vKind != 0) {
        const int g = RY < H ? H / 10 : 0;
        const int s = std::max(g / 20, 2), n = g / s, near = (3 * g) / (4 * s);
        for (int t = 0; t < W; t += s / 2) {
            if (vKind == 1) {
                list.AddRect(t, H - RY, t + s, H);
                for (int i = n; i >= 1; --i)
                    if (speckleShows(random, i, near))
                        list.AddRect(t, H - RY - i * s, t + s, H - RY - i * s + s);
            } else {
                list.AddRect(t, 0, t + s, RY);
                for (int i = n; i >= 1; --i)
                    if (speckleShows(random, i, near)) list.AddRect(t, RY + i * s - s, t + s, RY + i * s);
            }
        }
    }
    return list.CreateRegion(mask);
}

// Writes the centre, then n arc points spaced (end − start) / n apart. End itself is never
// written, and with n = 0 only the centre remains; the polygon closes from the last arc point back
// to the centre.
void CreateSectorRegion(std::vector<RegionPoint>& points, int cx, int cy, int radius, double start,
                        double end, int n) {
    points.clear();
    points.push_back({cx, cy});
    for (int k = 0; k < n; ++k) {
        const double theta = start + k * (end - start) / n;
        points.push_back({cx + static_cast<int>(std::nearbyint(radius * std::cos(theta))),
                          cy + static_cast<int>(std::nearbyint(radius * std::sin(theta)))});
    }
}

// Rotates every point by angle about (cx, cy), rounding to the nearest pixel. The centre's
// coordinates come before and after the angle in the argument list.
void RotatePoints(std::span<RegionPoint> points, int cx, double angle, int cy) {
    const double c = std::cos(angle), s = std::sin(angle);
    for (RegionPoint& p : points) {
        const double dx = p.x - cx, dy = p.y - cy;
        p = {cx + static_cast<int>(std::nearbyint(dx * c - dy * s)),
             cy + static_cast<int>(std::nearbyint(dx * s + dy * c))};
    }
}

void bars(TransitionStep& s, int reachX, int reachY, int hKind, int vKind) {
    if (CreateBarRegion(beginRegion(s), reachX, reachY, s.W, s.H, hKind, vKind)) drawRegion(s);
}

// Both bar regions go onto one mask at twice the reach. Kind 1 grows from x = W and y = H, and
// kind 2 from 0; the region is drawn if either call reports true.
void crissCrossBothDiagonals(TransitionStep& s) {
    RegionMask& m = beginRegion(s);
    const bool a = CreateBarRegion(m, 2 * s.X, 2 * s.Y, s.W, s.H, 1, 1);
    const bool b = CreateBarRegion(m, 2 * s.X, 2 * s.Y, s.W, s.H, 2, 2);
    if (a || b) drawRegion(s);
}

// Unlike randomSquares, shred draws straight from the transition's generator with no SeededDraw
// around the calls.
void shred(TransitionStep& s, int hKind, int vKind) {
    if (CreateShredRegion(beginRegion(s), s.random.generator, s.X, s.Y, s.W, s.H, hKind, vKind))
        drawRegion(s);
}

void speckle(TransitionStep& s, int hKind, int vKind) {
    if (CreateSpeckleRegion(beginRegion(s), s.random.generator, s.X, s.Y, s.W, s.H, hKind, vKind))
        drawRegion(s);
}

// The draws happen inside the SeededDraw scope, which ends before the mask is built. A cell shows
// when its draw is below progress, and the loop order (columns outer, rows inner) fixes which draw
// each cell meets.
void randomSquares(TransitionStep& s) {
    TComplexRegion list;
    {
        SeededDraw seeded(s.random);
        Random& r = s.random.generator;
        // Cells are 2 × side square on a 2 × side grid, so they tile the picture with no gaps;
        // side is 13 for 800 × 600.
        const int side = std::min(s.W, s.H) / 50 + 1;
        for (int cx = 0; cx < s.W; cx += 2 * side)
            for (int cy = 0; cy < s.H; cy += 2 * side)
                if (r.next(100) < static_cast<uint32_t>(s.progress))
                    list.AddRect(cx, cy, cx + 2 * side, cy + 2 * side);
    }
    if (list.CreateRegion(beginRegion(s))) drawRegion(s);
}

// Each style adds bands to one list; a style not listed in the switch adds none, and the region is
// then built from the empty list.
void blinds(TransitionStep& s, int style) {
    const int W = s.W, H = s.H, X = s.X, Y = s.Y, P = s.progress;
    TComplexRegion list;
    // A band [a, b) across the picture: of columns, or of rows.
    const auto band = [&](bool columns, int a, int b) {
        if (columns)
            list.AddRect(a, 0, b, H);
        else
            list.AddRect(0, a, W, b);
    };
    // Slats every `period`, each open `open` from its start; from the far edge they are counted
    // from that edge and open toward it.
    const auto slats = [&](bool columns, int period, int open, bool fromFar) {
        const int size = columns ? W : H;
        if (!fromFar)
            for (int p = 0; p < size; p += period) band(columns, p, p + open);
        else
            for (int p = size; p > 0; p -= period) band(columns, p - open, p);
    };
    // 146..149: bands 2a thick about every third multiple of m, from −m on, then the slats.
    const auto bandsAndSlats = [&](bool bandColumns, int m, int reach, bool fromFar) {
        // A zero or negative period would keep the band loops from advancing, so a non-positive
        // reach or m adds nothing. Cases 139 to 142 guard the same way with X > 0 and Y > 0.
        if (reach <= 0 || m <= 0) return;
        // For example, H = 600 (so m = 30) with P = 50 gives a = 15: bands [−45, −15), [45, 75)
        // and so on every 90 rows, each 30 thick.
        const int a = mulDiv(m, P, 100);
        for (int b = -m; b < (bandColumns ? W : H); b += 3 * m) band(bandColumns, b - a, b + a);
        slats(!bandColumns, reach, mulDiv(reach, P, 100), fromFar);
    };
    switch (style) {
        case 137:
        case 138: {
            const bool columns = style == 137;
            // Each band grows both ways from the middle of its 2n period. A side of 399 gives n =
            // 10; at P = 50, a = 5 and the band is [5, 15) of every 20, and at P = 100 it covers
            // the whole period.
            const int n = (columns ? W : H) / 40 + 1, a = mulDiv(n, P, 100);
            for (int p = 0; p < (columns ? W : H); p += 2 * n) band(columns, p + n - a, p + n + a);
            break;
        }
        case 139:
        case 140:
            // Slats repeat every X columns and open X × P / 100 of each; style 140 counts them
            // back from x = W.
            if (X > 0) slats(true, X, mulDiv(X, P, 100), style == 140);
            break;
        case 141:
        case 142:
            if (Y > 0) slats(false, Y, mulDiv(Y, P, 100), style == 142);
            break;
        case 143: {
            // Squares grow from the middle of each 2n cell, where n is a tenth of the shorter side
            // plus one, and fill the cell at P = 100.
            const int n = std::min(W, H) / 10 + 1, a = mulDiv(n, P, 100);
            for (int x = 0; x < W; x += 2 * n)
                for (int y = 0; y < H; y += 2 * n) list.AddRect(x + n - a, y + n - a, x + n + a, y + n + a);
            break;
        }
        // Row bands every 3 × H/20 are combined with column slats of period X; 148 and 149 swap
        // the axes and use Y.
        case 146:
        case 147:
            bandsAndSlats(false, H / 20, X, style == 147);
            break;
        case 148:
        case 149:
            bandsAndSlats(true, W / 20, Y, style == 149);
            break;
        default:
            break;
    }
    if (list.CreateRegion(beginRegion(s))) drawRegion(s);
}

// The radius ceil(hypot(cx, cy)) reaches the corners, 500 for 800 × 600. The sector makes a full
// turn at progress 100, and progress also sets the number of arc points, so progress 0 leaves only
// the centre.
void sweep(TransitionStep& s, bool clockwise) {
    const int cx = s.W / 2, cy = s.H / 2;
    const int radius = static_cast<int>(std::ceil(std::hypot(cx, cy)));
    const double start = -std::numbers::pi / 2;
    const double turn = s.progress * std::numbers::pi / 50;
    CreateSectorRegion(s.work.points, cx, cy, radius, start, clockwise ? start + turn : start - turn,
                       s.progress);
    beginRegion(s).addPolygon(s.work.points, RegionOp::Or);
    drawRegion(s);
}

void rotatingPolygon(TransitionStep& s, int style) {
    const int w2 = s.W / 2, h2 = s.H / 2, x2 = s.X / 2, y2 = s.Y / 2;
    // Makes a full turn at progress 100; the low bit of imageId sets the direction, so it stays
    // the same for a given image.
    double theta = s.progress * std::numbers::pi / 50;
    if (s.random.imageId & 1) theta = -theta;
    std::vector<RegionPoint>& p = s.work.points;
    // Style 151 is an eight-point star reaching 2X and 2Y from the centre along the axes and (X/2,
    // Y/2) on the diagonals. The other styles use a rectangle about X by Y around the centre.
    if (style == 151) {
        p = {{w2 - 2 * s.X, h2}, {w2 - x2, h2 - y2}, {w2, h2 - 2 * s.Y}, {w2 + x2, h2 - y2},
             {w2 + 2 * s.X, h2}, {w2 + x2, h2 + y2}, {w2, h2 + 2 * s.Y}, {w2 - x2, h2 + y2}};
    } else {
        p = {{w2 - x2, h2 - y2}, {w2 + x2, h2 - y2}, {w2 + x2, h2 + y2}, {w2 - x2, h2 + y2}};
    }
    // Style 152 turns the shape about (X, Y) rather than about the picture's centre.
    if (style == 152)
        RotatePoints(p, s.X, theta, s.Y);
    else
        RotatePoints(p, w2, theta, h2);
    beginRegion(s).addPolygon(p, RegionOp::Or);
    drawRegion(s);
}

// The grids repeat one shape: traced once about its centre, then added at every centre.
void triangularShred(TransitionStep& s) {
    const int cw = s.W / 10 + 1, ch = s.H / 10 + 1;
    // a and b equal cw and ch at progress 50 (81 and 61 for 800 × 600) and reach twice that at
    // progress 100.
    const int a = mulDiv(cw, s.progress, 50), b = mulDiv(ch, s.progress, 50);
    RegionMask& m = beginRegion(s);
    const RegionPoint triangle[] = {{-a, -b}, {0, b}, {a, -b}};
    m.tracePolygon(triangle, INT_MIN / 2, INT_MAX / 2, s.work.spans);
    // Centres sit at odd multiples of cw and ch. The row loop places one row past the bottom: H =
    // 600 with ch = 61 puts centres down to y = 671.
    for (int x = cw; x - cw < s.W; x += 2 * cw)
        for (int y = ch; y - ch < s.H + ch; y += 2 * ch) m.addSpans(s.work.spans, x, y, RegionOp::Or);
    drawRegion(s);
}

void diamondShred(TransitionStep& s) {
    const int c = std::min(s.W, s.H) / 10 + 1;
    // b is the half-diagonal of the diamond. At progress 50 it equals c, where neighbours on the
    // 2c grid meet at their tips, and it reaches 2c at progress 100.
    const int b = mulDiv(c, s.progress, 50);
    RegionMask& m = beginRegion(s);
    const RegionPoint diamond[] = {{-b, 0}, {0, -b}, {b, 0}, {0, b}};
    m.tracePolygon(diamond, INT_MIN / 2, INT_MAX / 2, s.work.spans);
    for (int x = c; x - c < s.W; x += 2 * c)
        for (int y = c; y - c < s.H; y += 2 * c) m.addSpans(s.work.spans, x, y, RegionOp::Or);
    drawRegion(s);
}

void circularShred(TransitionStep& s) {
    const int a = std::min(s.W, s.H) / 10 + 1;
    // b is the radius, about 1.5a at progress 100, which is more than a√2, half the diagonal of a
    // 2a cell. A round rect with corners 2b across is a circle centred at (a, a), so the circles
    // sit on odd multiples of a.
    const int b = mulDiv(3 * a, s.progress, 200);
    RegionMask& m = beginRegion(s);
    m.traceRoundRect(a - b, a - b, a + b, a + b, 2 * b, 2 * b, INT_MIN / 2, INT_MAX / 2, s.work.spans);
    for (int x = 0; x < s.W; x += 2 * a)
        for (int y = 0; y < s.H; y += 2 * a) m.addSpans(s.work.spans, x, y, RegionOp::Or);
    drawRegion(s);
}

void zigzag(TransitionStep& s, bool vertical) {
    // Worked out for the horizontal band; the vertical one swaps x and y.
    const int along = vertical ? s.H : s.W, across = vertical ? s.W : s.H;
    const int reach = vertical ? s.X : s.Y;
    // The band swings a tenth of the cross size either side of the middle, once every tenth of the
    // length, and is 2c thick. For example, across = 600, P = 50 and reach = 100 give a = 60 and c
    // = 80, an upper edge at 280 and 160, and a lower edge at 440 and 320.
    const int step = along / 10, a = across / 10;
    const int c = mulDiv(a, s.progress, 100) + reach / 2, m = across / 2;
    const int upper[2] = {m + a - c, m - a - c}, lower[2] = {m + a + c, m - a + c};
    std::vector<RegionPoint>& p = s.work.points;
    p.clear();
    const auto add = [&](int u, int v) { p.push_back(vertical ? RegionPoint{v, u} : RegionPoint{u, v}); };
    // Twelve points per edge span 11 steps (880 for a length of 800). The upper edge runs forward
    // and the lower one back, so the points trace one closed outline.
    for (int i = 0; i <= 11; ++i) add(i * step, upper[i % 2]);
    for (int i = 11; i >= 0; --i) add(i * step, lower[i % 2]);
    beginRegion(s).addPolygon(p, RegionOp::Or);
    drawRegion(s);
}

// Four triangles stand with their bases on the middles of the edges. The left and right ones reach
// a in and are 2b tall; the top and bottom ones are 2a wide and b deep. Going in they grow with X
// and Y; going out they are Xor-ed from the whole picture and shrink, e.g. W = 800 and X = 200
// give a = 300.
void diagonalCross(TransitionStep& s, bool out) {
    const int w2 = s.W / 2, h2 = s.H / 2, W = s.W, H = s.H;
    const int a = out ? (s.W - s.X) / 2 : s.X / 2;
    const int b = out ? (s.H - s.Y) / 2 : s.Y / 2;
    polygons(s, out, out ? RegionOp::Xor : RegionOp::Or,
             {{0, h2 - b, a, h2, 0, h2 + b},
              {W, h2 - b, W - a, h2, W, h2 + b},
              {w2 - a, 0, w2, b, w2 + a, 0},
              {w2 - a, H, w2, H - b, w2 + a, H}});
}

}  // namespace glow::transition
