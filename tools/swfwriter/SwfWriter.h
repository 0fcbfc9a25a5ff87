#pragma once
// Writes SWF files byte by byte: the ready-made effects (tools/readyeffects) and the test
// fixtures are authored with it. Shapes are drawn in twips (20 per pixel) with moves, lines
// and quadratic curves; the timeline places, moves and removes characters frame by frame.
// Shapes, morph shapes and texts carry their true bounds: players may leave out a character
// whose bounds lie off the stage.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/import/swf/SwfTypes.h"

namespace glow::swfw {

using swf::ColorTransform;
using swf::Matrix;
using swf::Rgba;

class BitWriter {
  public:
    void ub(uint32_t v, int bits);
    void sb(int32_t v, int bits);
    void align();
    void u8(uint8_t v);
    void u16(uint16_t v);
    void u32(uint32_t v);
    void s16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void bytes(const std::vector<uint8_t>& b);
    void string(const std::string& s);
    void rect(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax);
    void matrix(const Matrix& m);
    void cxform(const ColorTransform& cx, bool withAlpha);
    void rgb(Rgba c);
    void rgba(Rgba c);
    const std::vector<uint8_t>& data() {
        align();
        return out_;
    }

  private:
    std::vector<uint8_t> out_;
    uint32_t acc_ = 0;
    int count_ = 0;
};

// Bits a signed value needs.
int signedBits(int64_t v);

struct Stop {
    uint8_t ratio;
    Rgba color;
};

// A rectangle in twips, as a shape's or a text's bounds are written.
struct Bounds {
    int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool operator==(const Bounds&) const = default;
};

class ShapeBuilder {
  public:
    // Styles (indexes from 1, in the order added). Gradient matrices map the gradient square
    // (-16384..16384 twips) onto the shape; bitmap matrices map bitmap pixels onto it.
    int solid(Rgba c);
    // A linear gradient; `linearRgb` has its colours blended in linear light.
    int linear(const Matrix& m, const std::vector<Stop>& stops, uint8_t spread = 0, bool linearRgb = false);
    int radial(const Matrix& m, const std::vector<Stop>& stops, uint8_t spread = 0);
    int focal(const Matrix& m, const std::vector<Stop>& stops, double focalPoint);
    int bitmap(uint16_t id, const Matrix& m, bool repeat, bool smooth);
    // Caps are written by DefineShape4 only (earlier versions round both ends).
    int line(int widthTwips, Rgba c, swf::Cap startCap = swf::Cap::Round, swf::Cap endCap = swf::Cap::Round);
    // DefineShape4 only: the shape's fills by the nonzero rule instead of even-odd.
    void fillByWinding() { windingFill_ = true; }
    bool windingFill() const { return windingFill_; }
    // Starts a new style group: the styles added from here on are numbered from 1 again, and
    // the group is drawn over everything drawn before it.
    void newStyles();

    // Drawing, in twips: the styles in force for the next edges, then moves and edges.
    void style(int fill0, int fill1, int line);
    void moveTo(int32_t x, int32_t y);
    void lineTo(int32_t x, int32_t y);
    void curveTo(int32_t cx, int32_t cy, int32_t x, int32_t y);
    // Closed outlines drawn with fill1 (the given fill on the right-hand side).
    void rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int fill, int line = 0);
    void ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int fill, int line = 0);
    void polygon(const std::vector<std::pair<int32_t, int32_t>>& points, int fill, int line = 0);

    // Fill and line styles then the records (DefineShape 1..4 body after id and bounds).
    std::vector<uint8_t> withStyles(int version) const;
    // Records only (a glyph, or a morph's edges): style indexes as given.
    std::vector<uint8_t> recordsOnly(int fillBits, int lineBits) const;
    int fillCount() const { return static_cast<int>(groups_.back().fills.size()); }
    // What the edges cover (curves by their true extent, not their control points), and the
    // same widened on every side by half the widest line style.
    Bounds edgeBounds() const;
    Bounds bounds() const;

    struct Fill {
        uint8_t type = 0;
        Rgba color;
        Matrix matrix;
        std::vector<Stop> stops;
        uint8_t spread = 0;
        double focal = 0;
        uint16_t bitmapId = 0;
        bool linearRgb = false;
    };
    struct Line {
        int width;
        Rgba color;
        swf::Cap startCap = swf::Cap::Round, endCap = swf::Cap::Round;
    };
    // The first group's styles (a morph shape has no other).
    const std::vector<Fill>& fills() const { return groups_.front().fills; }
    const std::vector<Line>& lines() const { return groups_.front().lines; }

  private:
    struct Op {
        enum Kind { Style, Move, Edge, Curve, NewStyles } kind;
        int32_t a = 0, b = 0, c = 0, d = 0;  // style: fill0 fill1 line; move/edge: x y (cx cy x y)
    };
    struct Styles {
        std::vector<Fill> fills;
        std::vector<Line> lines;
    };
    void records(BitWriter& w, int fillBits, int lineBits, int version) const;
    std::vector<Styles> groups_{1};
    std::vector<Op> ops_;
    int32_t x_ = 0, y_ = 0;
    bool windingFill_ = false;
};

struct Place {
    std::optional<uint16_t> character;
    bool move = false;
    std::optional<Matrix> matrix;
    std::optional<ColorTransform> cx;
    std::optional<uint16_t> ratio;
    std::optional<uint16_t> clipDepth;
};

// A timeline: the movie's own or a sprite's.
class TimelineBuilder {
  public:
    void place(uint16_t depth, const Place& p);
    // PlaceObject (version 1): a character with a matrix and optionally a colour transform.
    void placeV1(uint16_t depth, uint16_t character, const Matrix& m,
                 const std::optional<ColorTransform>& cx = {});
    void remove(uint16_t depth);
    void showFrame();
    void action();  // an empty DoAction, which the player skips
    void rawTag(uint16_t code, const std::vector<uint8_t>& body, bool forceLong = false);
    const std::vector<uint8_t>& tags() const { return tags_; }
    int frames() const { return frames_; }

  private:
    std::vector<uint8_t> tags_;
    int frames_ = 0;
};

// A tag: code and body with a short or long header.
std::vector<uint8_t> tag(uint16_t code, const std::vector<uint8_t>& body, bool forceLong = false);
std::vector<uint8_t> deflate(const std::vector<uint8_t>& data);

class SwfWriter {
  public:
    SwfWriter(int version, int widthPx, int heightPx, double frameRate);

    void background(Rgba c);
    uint16_t defineShape(const ShapeBuilder& s, int version = 3);
    // Another definition of an id already defined, as some writers make (readers keep the first).
    void defineShapeAgain(uint16_t id, const ShapeBuilder& s, int version = 3);
    // Start and end share their styles (colours and matrices may differ) and edge count.
    uint16_t defineMorph(const ShapeBuilder& start, const ShapeBuilder& end);
    // Pixels as 0xAARRGGBB (premultiplied for DefineBitsLossless2).
    uint16_t defineLossless(int w, int h, const std::vector<uint32_t>& argb, bool withAlpha);
    uint16_t defineLosslessPalette(int w, int h, const std::vector<Rgba>& palette,
                                   const std::vector<uint8_t>& index);
    uint16_t defineJpeg2(const std::vector<uint8_t>& jpeg);
    // DefineBits with the stream's tables put into JPEGTables.
    uint16_t defineJpegWithTables(const std::vector<uint8_t>& jpeg);
    uint16_t defineJpeg3(const std::vector<uint8_t>& jpeg, const std::vector<uint8_t>& alpha);
    // DefineFont2 from glyph outlines drawn on a 1024-unit em square (fill 1), or with version 3
    // DefineFont3, whose em square is 20480 units.
    uint16_t defineFont(const std::vector<ShapeBuilder>& glyphs, const std::string& name = "Glow",
                        int version = 2);
    struct TextRun {
        uint16_t font;
        Rgba color;
        int32_t x, y;                                      // twips
        uint16_t height;                                   // twips
        std::vector<std::pair<uint32_t, int32_t>> glyphs;  // glyph index, advance
    };
    uint16_t defineText(const Matrix& m, const std::vector<TextRun>& runs, bool withAlpha = false);
    uint16_t defineSprite(const TimelineBuilder& t);
    void rawTag(uint16_t code, const std::vector<uint8_t>& body) { main.rawTag(code, body); }

    TimelineBuilder main;
    std::vector<uint8_t> finish(bool compressed);

  private:
    uint16_t next() { return nextId_++; }
    void writeShape(uint16_t id, const ShapeBuilder& s, int version);
    Bounds textBounds(const Matrix& m, const std::vector<TextRun>& runs) const;
    int version_;
    int width_, height_;
    double rate_;
    uint16_t nextId_ = 1;
    struct FontBounds {
        double emUnits = 1024;
        std::vector<Bounds> glyphs;  // in em units
    };
    std::map<uint16_t, FontBounds> glyphBounds_;  // by font
};

// Splits a JPEG stream into its tables (quantisation and Huffman) and the rest.
void splitJpeg(const std::vector<uint8_t>& jpeg, std::vector<uint8_t>& tables, std::vector<uint8_t>& image);

}  // namespace glow::swfw
