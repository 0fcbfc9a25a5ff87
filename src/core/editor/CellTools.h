#pragma once
// The drawing tools' cell rules: which cells a line or a rectangle sets, and how pointer
// positions on a zoomed canvas become cell corners. Pure functions over a CellSurface.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/editor/CellSurface.h"

namespace glow {

// A canvas point in screen pixels (a cell corner once snapped).
struct CanvasPoint {
    int x = 0;
    int y = 0;
    bool operator==(const CanvasPoint&) const = default;
};

// Inclusive cell rectangle.
struct CellRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool operator==(const CellRect&) const = default;
};

// Snaps a pointer coordinate down to the corner of the cell under it. Points left of or
// above the canvas land on cells -1, -2, ... and points past its far edges on cells past the
// sign: a drag keeps its shape, and the cell routines clip what falls outside the sign.
inline int snapToCorner(int v, int zoom) {
    if (zoom < 1) return 0;
    const int r = v % zoom;
    return r < 0 ? v - r - zoom : v - r;
}

inline CanvasPoint snapPoint(CanvasPoint p, int zoom) {
    return {snapToCorner(p.x, zoom), snapToCorner(p.y, zoom)};
}

// A snapped corner limited to the canvas of `cells` cells (0 .. cells x zoom): for the
// selection, which lifts only what lies on the sign.
inline int clipCorner(int v, int zoom, int cells) {
    if (zoom < 1) return 0;
    cells = std::clamp(cells, 0, CellGrid::kSide);
    return snapToCorner(std::clamp(v, 0, cells * zoom), zoom);
}

inline CanvasPoint clipPoint(CanvasPoint p, int zoom, int width, int height) {
    return {clipCorner(p.x, zoom, width), clipCorner(p.y, zoom, height)};
}

// The cell span a line covers along one axis between two snapped corners s (press) and e
// (release): the cells whose corners lie between them.
struct CellSpan {
    int from = 0;
    int to = 0;
    bool operator==(const CellSpan&) const = default;
};

inline CellSpan lineEndCells(int s, int e, int zoom) {
    if (e > s) return {s / zoom, e / zoom - 1};
    if (e < s) return {s / zoom - 1, e / zoom};
    return {s / zoom, s / zoom};
}

// The cells a rectangle drag between two snapped corners covers, or nothing when the corners
// share a column or a row of corners.
inline std::optional<CellRect> rectCellsFromCorners(CanvasPoint a, CanvasPoint b, int zoom) {
    if (a.x == b.x || a.y == b.y) return std::nullopt;
    const int lx = std::min(a.x, b.x), hx = std::max(a.x, b.x);
    const int ly = std::min(a.y, b.y), hy = std::max(a.y, b.y);
    return CellRect{lx / zoom, ly / zoom, hx / zoom - 1, hy / zoom - 1};
}

// DrawCellLine: sets the cells of a line from (x0, y0) to (x1, y1). The minor axis moves only on steps
// that are multiples of g = major / (minor + 1), so a line comes out as runs of equal length;
// the small epsilons keep the divisions finite and decide the ties, and lines drawn before
// must keep coming out the same, so they stay exactly as they are.
template <typename Cell>
void drawCellLine(CellSurface<Cell>& s, int x0, int y0, int x1, int y1, Cell v) {
    s.put(x0, y0, v);
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int major = std::max(dx, dy), minor = std::min(dx, dy);
    double ratio = static_cast<double>(major) / (minor + 0.00001);
    if (ratio == 0) ratio = 1;
    int g = major / (minor + 1);
    if (g == 0) g = 1;
    const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    int l = x0, h = y0;
    for (int i = 1; i <= major; ++i) {
        s.put(l, h, v);
        if (dy > dx) {
            h += sy;
            if (std::abs(y0 - h) / std::abs(x0 - l + 0.0000001) > ratio && i % g == 0 && l != x1) l += sx;
        } else {
            l += sx;
            if (std::abs(x0 - l) / std::abs(y0 - h + 0.000001) > ratio && i % g == 0 && h != y1) h += sy;
        }
    }
    s.put(x1, y1, v);
}

// RasterLine: the image mode's line from cell (c0, r0) to cell (c1, r1) on cells of `zoom`
// pixels. Straight lines walk their row or column; a slanted one steps to the diagonal
// neighbour while its centre lies within (zoom + 3.5) x sqrt(2) / 4 pixels of the line through
// the start cell's centre, else along its major axis (neither when the slope is exactly 1).
template <typename Cell>
void drawToleranceLine(CellSurface<Cell>& s, int c0, int r0, int c1, int r1, int zoom, Cell v) {
    s.put(c0, r0, v);
    zoom = std::max(zoom, 1);
    const int dc = c1 - c0, dr = r1 - r0;
    const int steps = std::max(std::abs(dc), std::abs(dr)) - 1;
    const int sc = dc > 0 ? 1 : -1, sr = dr > 0 ? 1 : -1;
    const double tolerance = std::sqrt(2.0) * (zoom + 3.5) / 4.0;
    const double m = dc != 0 ? static_cast<double>(dr) / dc : 0.0;
    const double norm = std::sqrt(m * m + 1.0);
    auto centre = [zoom](int cell) { return static_cast<double>(cell) * zoom + zoom / 2; };
    const double x0 = centre(c0), y0 = centre(r0);
    int c = c0, r = r0;
    for (int i = 0; i < steps; ++i) {
        if (dr == 0) {
            c += sc;
        } else if (dc == 0) {
            r += sr;
        } else {
            const double d = std::abs((centre(r + sr) - y0) - m * (centre(c + sc) - x0)) / norm;
            if (d < tolerance) {
                c += sc;
                r += sr;
            } else if (std::abs(m) < 1.0) {
                c += sc;
            } else if (std::abs(m) > 1.0) {
                r += sr;
            } else {
                continue;
            }
        }
        s.put(c, r, v);
    }
    s.put(c1, r1, v);
}

// DrawCellRect: sets a rectangle's outline, or all of it with `fill`. Sides that coincide (one cell wide or
// high) are set once, which matters for the combining modes.
template <typename Cell>
void drawCellRect(CellSurface<Cell>& s, CellRect r, bool fill, Cell v) {
    const int x0 = std::min(r.x0, r.x1), x1 = std::max(r.x0, r.x1);
    const int y0 = std::min(r.y0, r.y1), y1 = std::max(r.y0, r.y1);
    const int cx0 = std::max(x0, 0), cx1 = std::min(x1, s.width() - 1);
    const int cy0 = std::max(y0, 0), cy1 = std::min(y1, s.height() - 1);
    for (int x = cx0; x <= cx1; ++x) {
        for (int y = cy0; y <= cy1; ++y) {
            if (fill || x == x0 || x == x1 || y == y0 || y == y1) s.put(x, y, v);
        }
    }
}

}  // namespace glow

namespace glow {

// The zoom buttons keep the zoom within 2..15; a zoom outside (New and Open may set one)
// only moves back towards that range.
constexpr int zoomedOut(int zoom) { return zoom < 3 ? zoom : zoom - 1; }
constexpr int zoomedIn(int zoom) { return zoom > 14 ? zoom : zoom + 1; }

}  // namespace glow
