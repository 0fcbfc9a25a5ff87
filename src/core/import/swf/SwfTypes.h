#pragma once
// What a Flash movie is made of once read: matrices, colour transforms, fill and line styles,
// shapes as paths in twips (1/20 pixel), and the characters of the dictionary. Plain data; the
// reader (SwfMovie) fills it and the platform's rasteriser draws it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/common/Result.h"

namespace glow::swf {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

struct Rect {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    double width() const { return xMax - xMin; }
    double height() const { return yMax - yMin; }
};

// x' = a x + c y + tx, y' = b x + d y + ty (twips).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const Matrix&) const = default;
};
// `outer` applied after `inner`.
Matrix operator*(const Matrix& outer, const Matrix& inner);
Matrix translation(double x, double y);
Matrix scaling(double sx, double sy);
Matrix lerp(const Matrix& from, const Matrix& to, double t);

// Multipliers in 1/256 (256 keeps a channel), added terms in channel units.
struct ColorTransform {
    std::array<double, 4> mult{256, 256, 256, 256};  // r, g, b, a
    std::array<double, 4> add{0, 0, 0, 0};
    bool identity() const;
    Rgba apply(Rgba c) const;
    bool operator==(const ColorTransform&) const = default;
};
// `outer` applied after `inner`.
ColorTransform operator*(const ColorTransform& outer, const ColorTransform& inner);

struct GradientStop {
    uint8_t ratio = 0;
    Rgba color;
    bool operator==(const GradientStop&) const = default;
};

enum class Spread : uint8_t { Pad = 0, Reflect = 1, Repeat = 2 };

struct Gradient {
    Spread spread = Spread::Pad;
    bool linearRgb = false;  // colours blended in linear light, not as stored
    double focal = 0;        // focal point of a focal radial gradient, -1..1
    std::vector<GradientStop> stops;
};

enum class FillKind : uint8_t { Solid, Linear, Radial, Focal, Bitmap };

struct FillStyle {
    FillKind kind = FillKind::Solid;
    Rgba color;
    Matrix matrix;  // gradient square or bitmap pixels to shape twips
    Gradient gradient;
    uint16_t bitmapId = 0;
    bool repeat = true;  // bitmap fill tiles (else clipped)
    bool smooth = true;  // bitmap fill smoothed
};

enum class Cap : uint8_t { Round = 0, None = 1, Square = 2 };
enum class Join : uint8_t { Round = 0, Bevel = 1, Miter = 2 };

struct LineStyle {
    double width = 20;  // twips
    Rgba color;
    Cap startCap = Cap::Round, endCap = Cap::Round;
    Join join = Join::Round;
    double miterLimit = 3;
    bool hasFill = false;
    FillStyle fill;
};

// A path in twips: subpaths begin with a move.
struct Segment {
    enum Kind : uint8_t { Move, Line, Quad } kind = Move;
    double cx = 0, cy = 0;  // control point of a quadratic curve
    double x = 0, y = 0;
};
using Path = std::vector<Segment>;

// `group` counts the shape's style groups (0 for the styles before the first new set): a shape
// is drawn group by group, each group's fills and then its strokes over the groups before.
struct FillPath {
    FillStyle style;
    Path path;
    uint32_t group = 0;
};
struct LinePath {
    LineStyle style;
    Path path;
    uint32_t group = 0;
};

// A shape ready to draw: its fill areas (each filled over its linked contours by the even-odd
// rule, or by the nonzero rule when the shape asks for winding fills) and its strokes, both in
// the order of their style groups.
struct ShapeGeometry {
    std::vector<FillPath> fills;
    std::vector<LinePath> lines;
    bool windingFill = false;
};

// One edge of a shape with the styles on either side (indexes into the shape's style lists,
// 0 for none) and the line drawn along it.
struct Edge {
    double x0 = 0, y0 = 0, cx = 0, cy = 0, x1 = 0, y1 = 0;
    bool curved = false;
    uint32_t fill0 = 0, fill1 = 0, line = 0;
    // A new subpath of strokes begins here (a move came before this edge).
    bool moved = false;
    uint32_t group = 0;  // the style group its styles belong to
};

struct ShapeEdges {
    std::vector<FillStyle> fills;  // index i + 1
    std::vector<LineStyle> lines;  // index i + 1
    std::vector<Edge> edges;
    bool windingFill = false;  // nonzero fills (DefineShape4 may ask for them), else even-odd
};

// Fills: every style's edges linked end to start into closed contours (an edge with the same
// style on both sides bounds nothing and is left out); strokes: each line style's edges in
// drawing order.
ShapeGeometry buildGeometry(const ShapeEdges& shape);

// A shape tween: start and end edges in pairs, styles in pairs.
struct MorphShape {
    ShapeEdges start, end;  // same edge count and styles by index
};
ShapeEdges interpolate(const MorphShape& morph, double t);

struct Font {
    std::vector<ShapeGeometry> glyphs;  // each glyph filled with the text colour
    double emUnits = 1024;              // glyph units per text height
};

struct GlyphRun {
    uint16_t fontId = 0;
    Rgba color;
    double height = 0;  // twips
    struct Glyph {
        uint32_t index = 0;
        double x = 0, y = 0;
    };
    std::vector<Glyph> glyphs;
};

struct Text {
    Matrix matrix;
    std::vector<GlyphRun> runs;
};

// A bitmap as the file holds it: decoded pixels (lossless bitmaps) or an encoded picture
// (JPEG with its tables merged, PNG or GIF) for the platform's picture reader, with an
// optional alpha plane of width x height bytes (JPEG only; the JPEG's colours are already
// multiplied by it). The size of an encoded picture is the one its header declares.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;  // premultiplied 0xAARRGGBB, row by row (decoded bitmaps)
    std::vector<uint8_t> encoded;
    std::vector<uint8_t> alpha;
};

// One change of a timeline's display list.
struct DisplayOp {
    bool remove = false;
    uint16_t depth = 0;
    bool hasCharacter = false, move = false, hasMatrix = false, hasCx = false, hasRatio = false,
         hasClip = false, hasVisible = false;
    uint16_t characterId = 0;
    Matrix matrix;
    ColorTransform cx;
    uint16_t ratio = 0;
    uint16_t clipDepth = 0;
    bool visible = true;
};

struct Timeline {
    std::vector<std::vector<DisplayOp>> frames;
};

// Inflates a zlib stream; fails (never grows past it) when the output would pass maxBytes.
using Inflater =
    std::function<Result<std::vector<uint8_t>>(const uint8_t* data, size_t size, size_t maxBytes)>;

}  // namespace glow::swf
