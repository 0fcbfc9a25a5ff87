#pragma once
// Which cells a wiring drag covers and in which order they join the chain; the corner rule
// that turns pointer positions into the two rectangle corners. Pure geometry, no model.
#include <algorithm>
#include <vector>

namespace glow {

// A point on the cell grid's lines (cell corner) or a cell, by context.
struct GridPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GridPoint&) const = default;
};

// Inclusive cell range; empty when x0 > x1 or y0 > y1.
struct CellRange {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x0 > x1 || y0 > y1; }
    bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Where the end corner lies against the start corner.
enum class DragClass { BR, BL, TR, TL };

inline constexpr int kWiringPatterns = 8;

// The cells between two corners: columns min..max-1, rows min..max-1.
inline CellRange rectBetween(GridPoint s, GridPoint e) {
    return {std::min(s.x, e.x), std::min(s.y, e.y), std::max(s.x, e.x) - 1, std::max(s.y, e.y) - 1};
}

inline DragClass dragClassOf(GridPoint s, GridPoint e) {
    if (e.x > s.x && e.y > s.y) return DragClass::BR;
    if (e.x < s.x && e.y > s.y) return DragClass::BL;
    if (e.x > s.x && e.y < s.y) return DragClass::TR;
    return DragClass::TL;
}

// WiringPatternTable: calls f(x, y) for every cell of r in the chain order of `pattern` (0..7) for a drag of
// class `cls`. Patterns 0, 1, 4, 5 walk rows, 2, 3, 6, 7 columns; 4..7 are serpentine.
// A drag against the pattern's natural direction walks the same order turned by 180 degrees.
template <class F>
void visitPattern(int pattern, DragClass cls, const CellRange& r, F&& f) {
    if (r.empty()) return;
    const bool byRows = pattern == 0 || pattern == 1 || pattern == 4 || pattern == 5;
    const bool turned = byRows ? (cls == DragClass::TR || cls == DragClass::TL)
                               : (cls == DragClass::BL || cls == DragClass::TL);
    const bool serpentine = pattern >= 4;
    const bool firstReversed = pattern == 0 || pattern == 3 || pattern == 4 || pattern == 7;
    const int lines = byRows ? r.y1 - r.y0 + 1 : r.x1 - r.x0 + 1;
    const int cells = byRows ? r.x1 - r.x0 + 1 : r.y1 - r.y0 + 1;
    const int sumX = r.x0 + r.x1;
    const int sumY = r.y0 + r.y1;
    for (int i = 0; i < lines; ++i) {
        const bool reversed = firstReversed != (serpentine && (i & 1));
        for (int j = 0; j < cells; ++j) {
            const int along = reversed ? cells - 1 - j : j;
            int x = byRows ? r.x0 + along : r.x0 + i;
            int y = byRows ? r.y0 + i : r.y0 + along;
            if (turned) {
                x = sumX - x;
                y = sumY - y;
            }
            f(x, y);
        }
    }
}

inline std::vector<GridPoint> patternOrder(int pattern, DragClass cls, const CellRange& r) {
    std::vector<GridPoint> out;
    visitPattern(pattern, cls, r, [&](int x, int y) { out.push_back({x, y}); });
    return out;
}

// Integer division rounding towards minus infinity, so pointer positions left of or above the
// image land on cells -1, -2, ... and get clamped, instead of folding onto cell 0.
inline int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The rubber band while dragging, in image pixels: the band always encloses the press cell
// and the pointer's cell. `press` is the press cell's top-left pixel, `pointer` the raw position.
struct RubberBand {
    GridPoint start;  // the corner opposite the pointer
    GridPoint end;    // the corner that follows the pointer
};

inline RubberBand rubberBandFor(GridPoint press, GridPoint pointer, int cell) {
    const GridPoint q{floorDiv(pointer.x, cell) * cell, floorDiv(pointer.y, cell) * cell};
    const int c = cell;
    if (pointer.x >= press.x && pointer.y >= press.y) return {press, {q.x + c, q.y + c}};
    if (pointer.x < press.x && pointer.y > press.y) return {{press.x + c, press.y}, {q.x, q.y + c}};
    if (pointer.x > press.x && pointer.y < press.y) return {{press.x, press.y + c}, {q.x + c, q.y}};
    return {{press.x + c, press.y + c}, q};
}

}  // namespace glow
