/*
 * Provides matrix and colour-transform arithmetic, turns a shape's decoded edges into fill and
 * line paths, blends morph shapes, and reads shape, glyph and morph-shape records. Reading runs
 * readStyles then readRecords, which produce flat style lists and an edge list; each edge carries
 * fill0, fill1 and line indices into those lists, plus a style-group counter. buildGeometry sorts
 * the edges by style and links fill edges end to start into contours by rounded endpoint keys.
 * interpolate blends a MorphShape into a plain ShapeEdges that buildGeometry accepts. One
 * EdgeBudget is passed by reference through every read and is only ever decremented.
 */
#include "core/import/swf/SwfShape.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace glow::swf {

// i is applied first and o second: i's translation is carried through o's linear part before o's
// own translation is added.
Matrix operator*(const Matrix& o, const Matrix& i) {
    Matrix m;
    m.a = o.a * i.a + o.c * i.b;
    m.b = o.b * i.a + o.d * i.b;
    m.c = o.a * i.c + o.c * i.d;
    m.d = o.b * i.c + o.d * i.d;
    m.tx = o.a * i.tx + o.c * i.ty + o.tx;
    m.ty = o.b * i.tx + o.d * i.ty + o.ty;
    return m;
}

Matrix translation(double x, double y) {
    Matrix m;
    m.tx = x;
    m.ty = y;
    return m;
}

Matrix scaling(double sx, double sy) {
    Matrix m;
    m.a = sx;
    m.d = sy;
    return m;
}

namespace {
// t = 0 gives a and t = 1 gives b; mix(0, 200, 0.25) is 50.
double mix(double a, double b, double t) { return a + (b - a) * t; }
uint8_t mix8(uint8_t a, uint8_t b, double t) {
    // Rounds half away from zero and clamps, so mix8(10, 20, 0.25) = 12.5 becomes 13, and a t
    // outside 0..1 still yields a byte.
    return static_cast<uint8_t>(std::clamp(std::lround(mix(a, b, t)), 0L, 255L));
}
Rgba mixColor(Rgba a, Rgba b, double t) {
    return {mix8(a.r, b.r, t), mix8(a.g, b.g, t), mix8(a.b, b.b, t), mix8(a.a, b.a, t)};
}
}  // namespace

// Each of the six coefficients is blended separately.
Matrix lerp(const Matrix& f, const Matrix& to, double t) {
    return {mix(f.a, to.a, t), mix(f.b, to.b, t),   mix(f.c, to.c, t),
            mix(f.d, to.d, t), mix(f.tx, to.tx, t), mix(f.ty, to.ty, t)};
}

// 256 is a factor of one in 8.8 fixed point, and alpha counts too.
bool ColorTransform::identity() const {
    for (int i = 0; i < 4; ++i)
        if (mult[i] != 256 || add[i] != 0) return false;
    return true;
}

Rgba ColorTransform::apply(Rgba c) const {
    auto ch = [&](uint8_t v, int i) {
        // Each channel is v * mult / 256 + add, floored and then clamped; 200 with mult 128 and
        // add 10 gives 110, and 200 with mult 256 and add 100 clamps to 255.
        return static_cast<uint8_t>(std::clamp(std::floor(v * mult[i] / 256.0 + add[i]), 0.0, 255.0));
    };
    return {ch(c.r, 0), ch(c.g, 1), ch(c.b, 2), ch(c.a, 3)};
}

ColorTransform operator*(const ColorTransform& o, const ColorTransform& i) {
    ColorTransform t;
    for (int k = 0; k < 4; ++k) {
        // This matches applying i and then o without the floor between them, so the result can
        // differ by one from applying the two transforms in turn.
        t.mult[k] = o.mult[k] * i.mult[k] / 256.0;
        t.add[k] = o.mult[k] * i.add[k] / 256.0 + o.add[k];
    }
    return t;
}

// ---- geometry

namespace {

using Key = std::pair<int64_t, int64_t>;
// Keys are coordinates rounded to sixteenths, so endpoints that differ only by fractional noise
// (after interpolation, say) still meet.
Key keyOf(double x, double y) { return {std::llround(x * 16), std::llround(y * 16)}; }

// An edge index together with the direction in which to walk it.
struct Oriented {
    size_t edge;
    bool reversed;
};

void appendEdge(Path& path, const Edge& e, bool reversed, bool startSubpath) {
    const double sx = reversed ? e.x1 : e.x0, sy = reversed ? e.y1 : e.y0;
    const double ex = reversed ? e.x0 : e.x1, ey = reversed ? e.y0 : e.y1;
    // A quad's control point is the same whichever way it is walked, so only the ends are swapped.
    if (startSubpath) path.push_back({Segment::Move, 0, 0, sx, sy});
    if (e.curved)
        path.push_back({Segment::Quad, e.cx, e.cy, ex, ey});
    else
        path.push_back({Segment::Line, 0, 0, ex, ey});
}

// The edges of one fill style (fill1 as drawn, fill0 reversed) joined end to start.
Path linkFill(const std::vector<Edge>& edges, const std::vector<Oriented>& oriented) {
    // starts maps each start key to the indices of the oriented edges that begin there.
    std::map<Key, std::vector<size_t>> starts;
    auto startOf = [&](const Oriented& o) {
        const Edge& e = edges[o.edge];
        return o.reversed ? keyOf(e.x1, e.y1) : keyOf(e.x0, e.y0);
    };
    auto endOf = [&](const Oriented& o) {
        const Edge& e = edges[o.edge];
        return o.reversed ? keyOf(e.x0, e.y0) : keyOf(e.x1, e.y1);
    };
    // Indices are pushed in descending order, so the back of each list holds the smallest index
    // and the contours follow record order.
    for (size_t i = oriented.size(); i-- > 0;) starts[startOf(oriented[i])].push_back(i);
    std::vector<bool> used(oriented.size(), false);
    Path path;
    for (size_t first = 0; first < oriented.size(); ++first) {
        if (used[first]) continue;
        used[first] = true;
        appendEdge(path, edges[oriented[first].edge], oriented[first].reversed, true);
        const Key home = startOf(oriented[first]);
        Key at = endOf(oriented[first]);
        // The chain ends when it returns to its first point or when no unused edge starts where it
        // stands.
        while (at != home) {
            auto found = starts.find(at);
            size_t next = oriented.size();
            if (found != starts.end()) {
                auto& list = found->second;
                while (!list.empty() && used[list.back()]) list.pop_back();
                if (!list.empty()) {
                    next = list.back();
                    list.pop_back();
                }
            }
            if (next == oriented.size()) break;  // an open contour: filled as if closed
            used[next] = true;
            appendEdge(path, edges[oriented[next].edge], oriented[next].reversed, false);
            at = endOf(oriented[next]);
        }
    }
    return path;
}

}  // namespace

// Buckets hold edges by their 1-based style number; slot 0 and indices past the style lists mean
// no style and are not placed in any bucket.
ShapeGeometry buildGeometry(const ShapeEdges& shape) {
    ShapeGeometry g;
    g.windingFill = shape.windingFill;
    const size_t fills = shape.fills.size(), lines = shape.lines.size();
    std::vector<std::vector<Oriented>> byFill(fills + 1);
    std::vector<std::vector<size_t>> byLine(lines + 1);
    for (size_t i = 0; i < shape.edges.size(); ++i) {
        const Edge& e = shape.edges[i];
        // An edge with the same fill on both sides bounds nothing; it may still be stroked.
        if (e.fill0 != e.fill1) {
            // An edge between two different fills lands in both buckets, once in each direction.
            if (e.fill1 > 0 && e.fill1 <= fills) byFill[e.fill1].push_back({i, false});
            if (e.fill0 > 0 && e.fill0 <= fills) byFill[e.fill0].push_back({i, true});
        }
        if (e.line > 0 && e.line <= lines) byLine[e.line].push_back(i);
    }
    // A style belongs to one group and the groups' styles are numbered in order, so going
    // through the styles by number keeps the paths in the order of their groups.
    for (size_t s = 1; s <= fills; ++s) {
        if (byFill[s].empty()) continue;
        // A style's group is taken from its first edge.
        const uint32_t group = shape.edges[byFill[s].front().edge].group;
        g.fills.push_back({shape.fills[s - 1], linkFill(shape.edges, byFill[s]), group});
    }
    for (size_t s = 1; s <= lines; ++s) {
        if (byLine[s].empty()) continue;
        LinePath lp{shape.lines[s - 1], {}, shape.edges[byLine[s].front()].group};
        // Line edges are not linked: they stay in record order, and a new subpath starts unless
        // the previous edge ended here and no move record came between.
        const Edge* previous = nullptr;
        for (size_t i : byLine[s]) {
            const Edge& e = shape.edges[i];
            const bool joined =
                previous && !e.moved && keyOf(previous->x1, previous->y1) == keyOf(e.x0, e.y0);
            appendEdge(lp.path, e, false, !joined);
            previous = &e;
        }
        g.lines.push_back(std::move(lp));
    }
    return g;
}

namespace {

// Spread and stop count come from a, and stops that b lacks keep a's values.
Gradient mixGradient(const Gradient& a, const Gradient& b, double t) {
    Gradient g = a;
    g.focal = mix(a.focal, b.focal, t);
    for (size_t i = 0; i < g.stops.size() && i < b.stops.size(); ++i) {
        g.stops[i].ratio = mix8(a.stops[i].ratio, b.stops[i].ratio, t);
        g.stops[i].color = mixColor(a.stops[i].color, b.stops[i].color, t);
    }
    return g;
}

// Kind, bitmap id and the repeat and smooth flags come from a; colour, matrix and gradient are
// blended whatever the kind.
FillStyle mixFill(const FillStyle& a, const FillStyle& b, double t) {
    FillStyle f = a;
    f.color = mixColor(a.color, b.color, t);
    f.matrix = lerp(a.matrix, b.matrix, t);
    f.gradient = mixGradient(a.gradient, b.gradient, t);
    return f;
}

}  // namespace

// The result follows start's counts of styles and edges; anything end lacks keeps start's values,
// so t = 0 reproduces the start shape.
ShapeEdges interpolate(const MorphShape& m, double t) {
    ShapeEdges s;
    s.windingFill = m.start.windingFill;
    s.fills.reserve(m.start.fills.size());
    for (size_t i = 0; i < m.start.fills.size(); ++i)
        s.fills.push_back(i < m.end.fills.size() ? mixFill(m.start.fills[i], m.end.fills[i], t)
                                                 : m.start.fills[i]);
    for (size_t i = 0; i < m.start.lines.size(); ++i) {
        LineStyle l = m.start.lines[i];
        if (i < m.end.lines.size()) {
            const LineStyle& e = m.end.lines[i];
            l.width = mix(l.width, e.width, t);
            l.color = mixColor(l.color, e.color, t);
            l.fill = mixFill(l.fill, e.fill, t);
        }
        s.lines.push_back(l);
    }
    s.edges.reserve(m.start.edges.size());
    for (size_t i = 0; i < m.start.edges.size(); ++i) {
        Edge a = m.start.edges[i];
        Edge b = i < m.end.edges.size() ? m.end.edges[i] : a;
        // A straight edge paired with a curve becomes a curve with its control point halfway.
        if (a.curved != b.curved) {
            for (Edge* e : {&a, &b})
                if (!e->curved) {
                    e->cx = (e->x0 + e->x1) / 2;
                    e->cy = (e->y0 + e->y1) / 2;
                    e->curved = true;
                }
        }
        // Style indices, group and the moved flag come from the start edge.
        Edge e = a;
        e.x0 = mix(a.x0, b.x0, t);
        e.y0 = mix(a.y0, b.y0, t);
        e.cx = mix(a.cx, b.cx, t);
        e.cy = mix(a.cy, b.cy, t);
        e.x1 = mix(a.x1, b.x1, t);
        e.y1 = mix(a.y1, b.y1, t);
        s.edges.push_back(e);
    }
    return s;
}

// ---- reading

namespace {

Status bad(const char* what) { return makeError(ErrorCode::BadFile, what); }

Status readGradient(Reader& r, bool rgba, bool focal, Gradient& g) {
    // The top two bits give the spread (3 is clamped to 2), the next two give the interpolation
    // mode (1 means linear RGB), and the low four give the stop count, at most 15.
    const uint8_t head = r.u8();
    g.spread = static_cast<Spread>(std::min<int>(head >> 6, 2));
    g.linearRgb = ((head >> 4) & 3) == 1;
    const int n = head & 15;
    for (int i = 0; i < n; ++i) {
        GradientStop s;
        s.ratio = r.u8();
        s.color = rgba ? r.rgba() : r.rgb();
        g.stops.push_back(s);
    }
    // A signed 8.8 value; 384 would give 1.5, clamped to 1.
    if (focal) g.focal = std::clamp(r.s16() / 256.0, -1.0, 1.0);
    return r.ok() ? Status{} : bad("A gradient runs past its shape.");
}

Status readFill(Reader& r, int version, FillStyle& f) {
    const uint8_t type = r.u8();
    // Colours carry alpha from version 3 on.
    const bool rgba = version >= 3;
    switch (type) {
        case 0x00:
            f.kind = FillKind::Solid;
            f.color = rgba ? r.rgba() : r.rgb();
            break;
        case 0x10:
        case 0x12:
        case 0x13:
            f.kind = type == 0x10 ? FillKind::Linear : type == 0x12 ? FillKind::Radial : FillKind::Focal;
            f.matrix = r.matrix();
            if (Status s = readGradient(r, rgba, type == 0x13, f.gradient); !s) return s;
            break;
        case 0x40:
        case 0x41:
        case 0x42:
        case 0x43:
            f.kind = FillKind::Bitmap;
            f.bitmapId = r.u16();
            f.matrix = r.matrix();
            // 0x40 repeats and smooths, 0x41 clips and smooths, 0x42 repeats without smoothing,
            // and 0x43 clips without smoothing.
            f.repeat = type == 0x40 || type == 0x42;
            f.smooth = type == 0x40 || type == 0x41;
            break;
        default:
            return bad("A shape has a fill style of unknown kind.");
    }
    return r.ok() ? Status{} : bad("A fill style runs past its shape.");
}

size_t styleCount(Reader& r) {
    size_t n = r.u8();
    // The byte 0xFF escapes to a 16-bit count.
    if (n == 0xFF) n = r.u16();
    return n;
}

Status readStyles(Reader& r, int version, ShapeEdges& out) {
    const size_t fills = styleCount(r);
    // Stopping once the reader fails keeps a large count over a short tag from looping; the
    // failure is reported below.
    for (size_t i = 0; i < fills && r.ok(); ++i) {
        FillStyle f;
        if (Status s = readFill(r, version, f); !s) return s;
        out.fills.push_back(std::move(f));
    }
    const size_t lines = styleCount(r);
    for (size_t i = 0; i < lines && r.ok(); ++i) {
        LineStyle l;
        l.width = r.u16();
        // Version 4 packs start cap, join, fill flag, ignored flags and end cap into bits; cap and
        // join values above 2 clamp to 2.
        if (version >= 4) {
            l.startCap = static_cast<Cap>(std::min<uint32_t>(r.ub(2), 2));
            l.join = static_cast<Join>(std::min<uint32_t>(r.ub(2), 2));
            l.hasFill = r.ub(1);
            r.ub(3);  // no horizontal / vertical scaling, pixel hinting
            r.ub(5);
            r.ub(1);  // no close
            l.endCap = static_cast<Cap>(std::min<uint32_t>(r.ub(2), 2));
            // The miter limit is 8.8 fixed point and present only for miter joins.
            if (l.join == Join::Miter) l.miterLimit = r.u16() / 256.0;
            if (l.hasFill) {
                if (Status s = readFill(r, version, l.fill); !s) return s;
            } else {
                l.color = r.rgba();
            }
        } else {
            l.color = version >= 3 ? r.rgba() : r.rgb();
        }
        out.lines.push_back(l);
    }
    return r.ok() ? Status{} : bad("The styles of a shape run past its tag.");
}

// The shape records: style changes, moves and edges, up to the end record.
Status readRecords(Reader& r, int version, bool styles, ShapeEdges& out, EdgeBudget& budget) {
    r.align();
    // These widths govern the style indices in change records until a new style group replaces
    // them.
    int fillBits = static_cast<int>(r.ub(4)), lineBits = static_cast<int>(r.ub(4));
    size_t fillBase = styles ? 0 : 0, lineBase = 0;
    // Raw indices 1..groupFills are valid in the current group; for a glyph the single white fill
    // makes index 1 valid.
    size_t groupFills = out.fills.size(), groupLines = out.lines.size();
    double x = 0, y = 0;
    uint32_t fill0 = 0, fill1 = 0, line = 0;
    bool moved = true;
    uint32_t group = 0;
    size_t shapeEdges = 0;
    // After a second group that starts at fillBase 3 with 2 fills, raw 2 maps to 5, while raw 0 or
    // 3 maps to 0 (no fill).
    auto mapFill = [&](uint32_t i) -> uint32_t {
        return i == 0 || i > groupFills ? 0 : static_cast<uint32_t>(fillBase + i);
    };
    auto mapLine = [&](uint32_t i) -> uint32_t {
        return i == 0 || i > groupLines ? 0 : static_cast<uint32_t>(lineBase + i);
    };
    for (;;) {
        if (!r.ok()) return bad("The records of a shape run past its tag.");
        if (r.ub(1) == 0) {
            // A non-edge record: bit 1 is a move, 2 fill0, 4 fill1, 8 line and 16 new styles; all
            // zero ends the records.
            const uint32_t flags = r.ub(5);
            if (flags == 0) break;
            if (flags & 1) {
                const int n = static_cast<int>(r.ub(5));
                x = r.sb(n);
                y = r.sb(n);
                moved = true;
            }
            const bool f0 = flags & 2, f1 = flags & 4, ln = flags & 8, fresh = flags & 16;
            // The indices precede any new styles in the record but are mapped afterwards, so they
            // refer to the new group.
            const uint32_t raw0 = f0 ? r.ub(fillBits) : 0, raw1 = f1 ? r.ub(fillBits) : 0,
                           rawL = ln ? r.ub(lineBits) : 0;
            // New styles are read only when the caller reads styles at version 2 or later;
            // otherwise the flag is ignored.
            if (fresh && styles && version >= 2) {
                fillBase = out.fills.size();
                lineBase = out.lines.size();
                if (Status s = readStyles(r, version, out); !s) return s;
                ++group;
                groupFills = out.fills.size() - fillBase;
                groupLines = out.lines.size() - lineBase;
                fillBits = static_cast<int>(r.ub(4));
                lineBits = static_cast<int>(r.ub(4));
                // After a new group, no style is set until a record sets it.
                fill0 = fill1 = line = 0;
            }
            if (f0) fill0 = mapFill(raw0);
            if (f1) fill1 = mapFill(raw1);
            if (ln) line = mapLine(rawL);
            continue;
        }
        // total is shared by every call and is tested before it is decremented, so it cannot wrap;
        // perShape counts only this call's edges.
        if (budget.total == 0 || ++shapeEdges > budget.perShape) return bad("A shape has too many edges.");
        --budget.total;
        Edge e;
        e.x0 = x;
        e.y0 = y;
        e.fill0 = fill0;
        e.fill1 = fill1;
        e.line = line;
        e.moved = moved;
        e.group = group;
        moved = false;
        const bool straight = r.ub(1);
        // Coordinate widths run from 2 to 17 bits.
        const int n = static_cast<int>(r.ub(4)) + 2;
        if (straight) {
            int32_t dx = 0, dy = 0;
            // A general line carries both deltas; otherwise a vertical flag picks dy alone or dx
            // alone.
            if (r.ub(1)) {
                dx = r.sb(n);
                dy = r.sb(n);
            } else if (r.ub(1)) {
                dy = r.sb(n);
            } else {
                dx = r.sb(n);
            }
            x += dx;
            y += dy;
        } else {
            e.curved = true;
            // Both deltas are relative: from (0,0), deltas (10,0) and (10,10) give control (10,0)
            // and end (20,10).
            e.cx = x + r.sb(n);
            e.cy = y + r.sb(n);
            x = e.cx + r.sb(n);
            y = e.cy + r.sb(n);
        }
        e.x1 = x;
        e.y1 = y;
        out.edges.push_back(e);
    }
    return r.ok() ? Status{} : bad("The records of a shape run past its tag.");
}

// Reads the start and end fill from one record. An unknown type sets status, and the caller's
// loops stop on it.
void readMorphFill(Reader& r, FillStyle& a, FillStyle& b, Status& status) {
    const uint8_t type = r.u8();
    switch (type) {
        case 0x00:
            a.color = r.rgba();
            b.color = r.rgba();
            return;
        case 0x10:
        case 0x12:
        case 0x13: {
            a.kind = b.kind = type == 0x10 ? FillKind::Linear : FillKind::Radial;
            a.matrix = r.matrix();
            b.matrix = r.matrix();
            // Only the low four bits give the stop count, and each stop pairs a start and an end
            // ratio and colour.
            const int n = r.u8() & 15;
            for (int i = 0; i < n; ++i) {
                GradientStop s, e;
                s.ratio = r.u8();
                s.color = r.rgba();
                e.ratio = r.u8();
                e.color = r.rgba();
                a.gradient.stops.push_back(s);
                b.gradient.stops.push_back(e);
            }
            return;
        }
        case 0x40:
        case 0x41:
        case 0x42:
        case 0x43:
            a.kind = b.kind = FillKind::Bitmap;
            a.bitmapId = b.bitmapId = r.u16();
            a.matrix = r.matrix();
            b.matrix = r.matrix();
            a.repeat = b.repeat = type == 0x40 || type == 0x42;
            a.smooth = b.smooth = type == 0x40 || type == 0x41;
            return;
        default:
            status = bad("A morph shape has a fill style of unknown kind.");
    }
}

}  // namespace

Status readShapeWithStyles(Reader& r, int version, ShapeEdges& out, EdgeBudget& budget) {
    if (Status s = readStyles(r, version, out); !s) return s;
    return readRecords(r, version, true, out, budget);
}

Status readGlyph(Reader& r, ShapeEdges& out, EdgeBudget& budget) {
    FillStyle white;
    white.color = {255, 255, 255, 255};
    out.fills.assign(1, white);
    // Font outlines are filled by the nonzero rule: contours of a glyph that overlap the same
    // way round stay filled, and only a contour running the other way cuts a hole.
    out.windingFill = true;
    // Version 1 makes readRecords ignore new-style flags, so every index refers to the one white
    // fill.
    return readRecords(r, 1, false, out, budget);
}

Status readMorph(Reader& r, int version, MorphShape& out, EdgeBudget& budget) {
    // The bounds are read and discarded; version 2 adds edge bounds and a flags byte.
    r.rect();
    r.rect();
    if (version >= 2) {
        r.rect();
        r.rect();
        r.u8();
    }
    // The offset counts bytes from just after this field to the end-shape records.
    const uint32_t offset = r.u32();
    const size_t endAt = r.position() + offset;
    Status status;
    const size_t fills = styleCount(r);
    for (size_t i = 0; i < fills && r.ok() && status; ++i) {
        FillStyle a, b;
        readMorphFill(r, a, b, status);
        out.start.fills.push_back(a);
        out.end.fills.push_back(b);
    }
    if (!status) return status;
    const size_t lines = styleCount(r);
    for (size_t i = 0; i < lines && r.ok() && status; ++i) {
        LineStyle a, b;
        a.width = r.u16();
        b.width = r.u16();
        if (version >= 2) {
            a.startCap = b.startCap = static_cast<Cap>(std::min<uint32_t>(r.ub(2), 2));
            a.join = b.join = static_cast<Join>(std::min<uint32_t>(r.ub(2), 2));
            a.hasFill = b.hasFill = r.ub(1);
            r.ub(3);
            r.ub(5);
            r.ub(1);
            a.endCap = b.endCap = static_cast<Cap>(std::min<uint32_t>(r.ub(2), 2));
            if (a.join == Join::Miter) a.miterLimit = b.miterLimit = r.u16() / 256.0;
            if (a.hasFill) {
                readMorphFill(r, a.fill, b.fill, status);
            } else {
                a.color = r.rgba();
                b.color = r.rgba();
            }
        } else {
            a.color = r.rgba();
            b.color = r.rgba();
        }
        out.start.lines.push_back(a);
        out.end.lines.push_back(b);
    }
    if (!status) return status;
    if (!r.ok()) return bad("The styles of a morph shape run past its tag.");
    if (Status s = readRecords(r, 1, false, out.start, budget); !s) return s;
    // The end records must lie at or after where the start records ended and inside the buffer.
    if (endAt < r.position() || endAt - r.position() > r.remaining())
        return bad("A morph shape's end edges lie outside its tag.");
    r.skip(endAt - r.position());
    ShapeEdges end;
    if (Status s = readRecords(r, 1, false, end, budget); !s) return s;
    // Only the end edges are kept: interpolate takes style indices from the start edges.
    out.end.edges = std::move(end.edges);
    return {};
}

}  // namespace glow::swf
