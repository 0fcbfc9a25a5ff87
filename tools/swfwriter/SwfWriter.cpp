/*
 * Builds SWF movie files in memory. BitWriter packs fields most-significant-bit first into bytes,
 * writes integers little-endian and pads to a byte boundary before every byte-sized field.
 * ShapeBuilder collects style groups and drawing ops relative to its pen, and later turns them
 * into shape records and bounds in twips. TimelineBuilder turns placements, removals and frame
 * ends into tagged bytes. SwfWriter hands out character ids, writes definition tags for shapes,
 * morphs, bitmaps, JPEGs, fonts, text and sprites, and finish() puts the frame header before the
 * main timeline's tags, with optional zlib compression.
 */
#include "SwfWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace glow::swfw {

// Bits go out from the highest of the given width down. A byte is pushed each time eight have
// gathered. For example, ub(5, 3) appends 1, 0, 1. Any partial byte stays in acc_ until align or
// further bits fill it.
void BitWriter::ub(uint32_t v, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
        acc_ = (acc_ << 1) | ((v >> i) & 1u);
        if (++count_ == 8) {
            out_.push_back(static_cast<uint8_t>(acc_));
            acc_ = 0;
            count_ = 0;
        }
    }
}

// The low `bits` bits of the two's-complement value are written, so v must fit the width
// signedBits gives.
void BitWriter::sb(int32_t v, int bits) { ub(static_cast<uint32_t>(v), bits); }

void BitWriter::align() {
    // This pads with zeros to the byte edge. After 3 pending bits, 5 zero bits are written.
    if (count_ > 0) ub(0, 8 - count_);
}

// u8 aligns first, so every byte field starts on a byte boundary even right after bit fields. The
// wider integers build on it low byte first.
void BitWriter::u8(uint8_t v) {
    align();
    out_.push_back(v);
}
void BitWriter::u16(uint16_t v) {
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
}
void BitWriter::u32(uint32_t v) {
    u16(static_cast<uint16_t>(v));
    u16(static_cast<uint16_t>(v >> 16));
}
void BitWriter::bytes(const std::vector<uint8_t>& b) {
    align();
    out_.insert(out_.end(), b.begin(), b.end());
}
void BitWriter::string(const std::string& s) {
    for (char c : s) u8(static_cast<uint8_t>(c));
    // Zero-terminated, so a character 0 inside s ends the string early for a reader.
    u8(0);
}

// The smallest two's-complement width that holds v, never below 1. Examples: 0 and -1 take 1 bit,
// 1 takes 2, 255 and -256 take 9.
int signedBits(int64_t v) {
    int bits = 1;
    while (v < -(int64_t{1} << (bits - 1)) || v >= (int64_t{1} << (bits - 1))) ++bits;
    return bits;
}

void BitWriter::rect(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax) {
    align();
    // All four values share one width, taken from the widest. The stage rect (0, 6400, 0, 4800)
    // needs 14 bits for 6400, so each value is written in 14 bits after the 5-bit count.
    const int n = std::max({signedBits(xMin), signedBits(xMax), signedBits(yMin), signedBits(yMax)});
    ub(static_cast<uint32_t>(n), 5);
    for (int32_t v : {xMin, xMax, yMin, yMax}) sb(v, n);
    align();
}

void BitWriter::matrix(const Matrix& m) {
    align();
    // Scale and rotate/skew are 16.16 fixed point, so 0.5 becomes 32768 and needs 17 bits. The
    // translation is rounded to whole units.
    auto fixed = [](double v) { return static_cast<int32_t>(std::lround(v * 65536)); };
    if (m.a != 1 || m.d != 1) {
        const int32_t a = fixed(m.a), d = fixed(m.d);
        const int n = std::max(signedBits(a), signedBits(d));
        ub(1, 1);
        ub(static_cast<uint32_t>(n), 5);
        sb(a, n);
        sb(d, n);
    } else {
        ub(0, 1);
    }
    if (m.b != 0 || m.c != 0) {
        const int32_t b = fixed(m.b), c = fixed(m.c);
        const int n = std::max(signedBits(b), signedBits(c));
        ub(1, 1);
        ub(static_cast<uint32_t>(n), 5);
        sb(b, n);
        sb(c, n);
    } else {
        ub(0, 1);
    }
    const auto tx = static_cast<int32_t>(std::lround(m.tx)), ty = static_cast<int32_t>(std::lround(m.ty));
    // With no translation the width is 0, and the two sb calls then write nothing.
    const int n = (tx == 0 && ty == 0) ? 0 : std::max(signedBits(tx), signedBits(ty));
    ub(static_cast<uint32_t>(n), 5);
    sb(tx, n);
    sb(ty, n);
    align();
}

void BitWriter::cxform(const ColorTransform& cx, bool withAlpha) {
    align();
    const int channels = withAlpha ? 4 : 3;
    // A multiplier of 256 means unchanged and an add of 0 means none, so either group is left out
    // when all its channels hold those values. The count has only 4 bits, so each value must fit
    // 15 bits.
    bool hasMult = false, hasAdd = false;
    int n = 1;
    for (int i = 0; i < channels; ++i) {
        if (cx.mult[i] != 256) hasMult = true;
        if (cx.add[i] != 0) hasAdd = true;
        n = std::max({n, signedBits(std::lround(cx.mult[i])), signedBits(std::lround(cx.add[i]))});
    }
    // The add flag comes first in the bits, but the multipliers are written before the adds.
    ub(hasAdd, 1);
    ub(hasMult, 1);
    ub(static_cast<uint32_t>(n), 4);
    if (hasMult)
        for (int i = 0; i < channels; ++i) sb(static_cast<int32_t>(std::lround(cx.mult[i])), n);
    if (hasAdd)
        for (int i = 0; i < channels; ++i) sb(static_cast<int32_t>(std::lround(cx.add[i])), n);
    align();
}

void BitWriter::rgb(Rgba c) {
    u8(c.r);
    u8(c.g);
    u8(c.b);
}
void BitWriter::rgba(Rgba c) {
    rgb(c);
    u8(c.a);
}

// ---- shapes

int ShapeBuilder::solid(Rgba c) {
    // Fills join the current, last style group. The returned count is the index that style()
    // refers to, with 0 meaning no fill.
    Fill f;
    f.color = c;
    groups_.back().fills.push_back(f);
    return fillCount();
}

int ShapeBuilder::linear(const Matrix& m, const std::vector<Stop>& stops, uint8_t spread, bool linearRgb) {
    // The type bytes are the SWF fill types: 0x10 linear, 0x12 radial, 0x13 focal radial gradient.
    groups_.back().fills.push_back({0x10, {}, m, stops, spread, 0, 0, linearRgb});
    return fillCount();
}

int ShapeBuilder::radial(const Matrix& m, const std::vector<Stop>& stops, uint8_t spread) {
    groups_.back().fills.push_back({0x12, {}, m, stops, spread, 0, 0});
    return fillCount();
}

int ShapeBuilder::focal(const Matrix& m, const std::vector<Stop>& stops, double focalPoint) {
    groups_.back().fills.push_back({0x13, {}, m, stops, 0, focalPoint, 0});
    return fillCount();
}

int ShapeBuilder::bitmap(uint16_t id, const Matrix& m, bool repeat, bool smooth) {
    // 0x40 and 0x41 repeat the bitmap and 0x42 and 0x43 clip it. The odd types are the unsmoothed
    // ones.
    const uint8_t type = repeat ? (smooth ? 0x40 : 0x42) : (smooth ? 0x41 : 0x43);
    groups_.back().fills.push_back({type, {}, m, {}, 0, 0, id});
    return fillCount();
}

int ShapeBuilder::line(int widthTwips, Rgba c, swf::Cap startCap, swf::Cap endCap) {
    groups_.back().lines.push_back({widthTwips, c, startCap, endCap});
    // Returns the 1-based index of the line within the current group. Index 0 in a style change
    // means no line.
    return static_cast<int>(groups_.back().lines.size());
}

void ShapeBuilder::newStyles() {
    // The new group is matched to this op by position. records() takes the next group each time it
    // meets a NewStyles op.
    groups_.emplace_back();
    ops_.push_back({Op::NewStyles, 0, 0, 0, 0});
}

void ShapeBuilder::style(int fill0, int fill1, int line) {
    ops_.push_back({Op::Style, fill0, fill1, line, 0});
}

void ShapeBuilder::moveTo(int32_t x, int32_t y) {
    ops_.push_back({Op::Move, x, y, 0, 0});
    x_ = x;
    y_ = y;
}

void ShapeBuilder::lineTo(int32_t x, int32_t y) {
    // Edges store the step from the pen, not the end point.
    ops_.push_back({Op::Edge, x - x_, y - y_, 0, 0});
    x_ = x;
    y_ = y;
}

void ShapeBuilder::curveTo(int32_t cx, int32_t cy, int32_t x, int32_t y) {
    // The control point is stored relative to the pen and the end point relative to the control
    // point, which is how SWF curved edges are laid out.
    ops_.push_back({Op::Curve, cx - x_, cy - y_, x - cx, y - cy});
    x_ = x;
    y_ = y;
}

void ShapeBuilder::rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int fill, int line) {
    // The fill goes on the fill1 side. The outline closes with a fifth edge back to the corner it
    // started from.
    style(0, fill, line);
    moveTo(x0, y0);
    lineTo(x1, y0);
    lineTo(x1, y1);
    lineTo(x0, y1);
    lineTo(x0, y0);
}

void ShapeBuilder::ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int fill, int line) {
    style(0, fill, line);
    // Eight quadratic arcs; the control points lie on the tangents at ±22.5 degrees.
    const double k = 1.0 / std::cos(M_PI / 8);
    auto at = [&](double angle, double scale) {
        return std::pair<int32_t, int32_t>{
            static_cast<int32_t>(std::lround(cx + rx * scale * std::cos(angle))),
            static_cast<int32_t>(std::lround(cy + ry * scale * std::sin(angle)))};
    };
    const auto start = at(0, 1);
    moveTo(start.first, start.second);
    for (int i = 0; i < 8; ++i) {
        const auto c = at((i + 0.5) * M_PI / 4, k);
        const auto e = at((i + 1) * M_PI / 4, 1);
        curveTo(c.first, c.second, e.first, e.second);
    }
}

void ShapeBuilder::polygon(const std::vector<std::pair<int32_t, int32_t>>& points, int fill, int line) {
    // An empty point list adds nothing, not even a style change.
    if (points.empty()) return;
    style(0, fill, line);
    moveTo(points[0].first, points[0].second);
    for (size_t i = 1; i < points.size(); ++i) lineTo(points[i].first, points[i].second);
    lineTo(points[0].first, points[0].second);
}

namespace {
// The width needed to write any index from 0 to count: 1 style takes 1 bit, 3 take 2, and 4 take
// 3. With no styles the width is 0.
int indexBits(size_t count) {
    int bits = 0;
    while ((size_t{1} << bits) <= count) ++bits;
    return count == 0 ? 0 : bits;
}

void writeFill(BitWriter& w, const ShapeBuilder::Fill& f, int version) {
    w.u8(f.type);
    if (f.type == 0) {
        // Shape versions 3 and up carry alpha in their colours.
        if (version >= 3)
            w.rgba(f.color);
        else
            w.rgb(f.color);
    } else if (f.type >= 0x40) {
        w.u16(f.bitmapId);
        w.matrix(f.matrix);
    } else {
        w.matrix(f.matrix);
        // Spread goes in the top two bits, the interpolation flag in bit 4, and the stop count in
        // the low four bits.
        w.u8(static_cast<uint8_t>(f.spread << 6 | (f.linearRgb ? 1 : 0) << 4 | (f.stops.size() & 15)));
        for (const Stop& s : f.stops) {
            w.u8(s.ratio);
            if (version >= 3)
                w.rgba(s.color);
            else
                w.rgb(s.color);
        }
        // The focal point is 8.8 fixed point, so 0.5 is written as 128.
        if (f.type == 0x13) w.s16(static_cast<int16_t>(std::lround(f.focal * 256)));
    }
}

// A style group's fill and line style arrays.
void writeStyles(BitWriter& w, const std::vector<ShapeBuilder::Fill>& fills,
                 const std::vector<ShapeBuilder::Line>& lines, int version) {
    auto count = [&](size_t n) {
        // Counts under 255 take one byte. Larger ones write 0xFF and then 16 bits, so 300 becomes
        // FF 2C 01.
        if (n < 0xFF) {
            w.u8(static_cast<uint8_t>(n));
        } else {
            w.u8(0xFF);
            w.u16(static_cast<uint16_t>(n));
        }
    };
    count(fills.size());
    for (const ShapeBuilder::Fill& f : fills) writeFill(w, f, version);
    count(lines.size());
    for (const ShapeBuilder::Line& l : lines) {
        w.u16(static_cast<uint16_t>(l.width));
        if (version >= 4) {
            // Round joins, no fill, scaling, closed; the caps at either end.
            w.ub(static_cast<uint32_t>(l.startCap), 2);
            // With the 12 middle bits all zero, the joins are round and the no-fill, scaling and
            // closing flags stay clear.
            w.ub(0, 12);
            w.ub(static_cast<uint32_t>(l.endCap), 2);
            w.rgba(l.color);
        } else if (version >= 3) {
            w.rgba(l.color);
        } else {
            w.rgb(l.color);
        }
    }
}
}  // namespace

void ShapeBuilder::records(BitWriter& w, int fillBits, int lineBits, int version) const {
    // These widths size the style indices. They change whenever a NewStyles op brings new arrays.
    w.ub(static_cast<uint32_t>(fillBits), 4);
    w.ub(static_cast<uint32_t>(lineBits), 4);
    size_t group = 0;
    for (const Op& op : ops_) {
        switch (op.kind) {
            case Op::NewStyles: {
                // The first group is written by withStyles, so each NewStyles op moves to the next
                // one. at() throws if there are more NewStyles ops than extra groups.
                const Styles& styles = groups_.at(++group);
                w.ub(0, 1);
                w.ub(0b10000, 5);
                writeStyles(w, styles.fills, styles.lines, version);
                fillBits = indexBits(styles.fills.size());
                lineBits = indexBits(styles.lines.size());
                w.ub(static_cast<uint32_t>(fillBits), 4);
                w.ub(static_cast<uint32_t>(lineBits), 4);
                break;
            }
            case Op::Style:
                w.ub(0, 1);
                // These flags mark a change of line style, fill1 and fill0. The three indices
                // follow in fill0, fill1, line order, and all three are always written.
                w.ub(0b01110, 5);
                w.ub(static_cast<uint32_t>(op.a), fillBits);
                w.ub(static_cast<uint32_t>(op.b), fillBits);
                w.ub(static_cast<uint32_t>(op.c), lineBits);
                break;
            case Op::Move: {
                w.ub(0, 1);
                w.ub(0b00001, 5);
                const int n = std::max(signedBits(op.a), signedBits(op.b));
                w.ub(static_cast<uint32_t>(n), 5);
                w.sb(op.a, n);
                w.sb(op.b, n);
                break;
            }
            case Op::Edge: {
                // The width is stored as n - 2 in four bits, so it lies between 2 and 17. A step
                // of 1000 units needs 11 bits and is stored as 9. Anything wider than 17 bits
                // throws.
                const int n = std::max({signedBits(op.a), signedBits(op.b), 2});
                if (n > 17) throw std::runtime_error("edge too long");
                w.ub(1, 1);
                w.ub(1, 1);
                w.ub(static_cast<uint32_t>(n - 2), 4);
                if (op.a != 0 && op.b != 0) {
                    w.ub(1, 1);
                    w.sb(op.a, n);
                    w.sb(op.b, n);
                } else if (op.a == 0) {
                    w.ub(0, 1);
                    w.ub(1, 1);
                    w.sb(op.b, n);
                } else {
                    w.ub(0, 1);
                    w.ub(0, 1);
                    w.sb(op.a, n);
                }
                break;
            }
            case Op::Curve: {
                const int n =
                    std::max({signedBits(op.a), signedBits(op.b), signedBits(op.c), signedBits(op.d), 2});
                if (n > 17) throw std::runtime_error("curve too long");
                w.ub(1, 1);
                w.ub(0, 1);
                w.ub(static_cast<uint32_t>(n - 2), 4);
                w.sb(op.a, n);
                w.sb(op.b, n);
                w.sb(op.c, n);
                w.sb(op.d, n);
                break;
            }
        }
    }
    // Six zero bits: a non-edge record with no flags set ends the shape.
    w.ub(0, 6);  // end record
    w.align();
}

std::vector<uint8_t> ShapeBuilder::withStyles(int version) const {
    BitWriter w;
    // The first group's arrays go in front of the records. Later groups are written inline by
    // records().
    const Styles& first = groups_.front();
    writeStyles(w, first.fills, first.lines, version);
    records(w, indexBits(first.fills.size()), indexBits(first.lines.size()), version);
    return w.data();
}

std::vector<uint8_t> ShapeBuilder::recordsOnly(int fillBits, int lineBits) const {
    BitWriter w;
    // With no style arrays in front, the caller gives the index widths. Glyphs use 1 and 0, and
    // morph end edges use 0 and 0.
    records(w, fillBits, lineBits, 1);
    return w.data();
}

namespace {
// The least and greatest coordinate of a quadratic curve from p0 over c to p1 along one axis.
void curveExtent(double p0, double c, double p1, double& lo, double& hi) {
    lo = std::min(p0, p1);
    hi = std::max(p0, p1);
    // The curve's derivative is zero at t = (p0 - c) / (p0 - 2c + p1), and only a turn strictly
    // inside the curve can pass its end points. For p0 = 0, c = 10, p1 = 0, t is 0.5 and the peak
    // is 5.
    const double denominator = p0 - 2 * c + p1;
    if (denominator == 0) return;
    const double t = (p0 - c) / denominator;
    if (t <= 0 || t >= 1) return;
    const double v = (1 - t) * (1 - t) * p0 + 2 * t * (1 - t) * c + t * t * p1;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
}
}  // namespace

Bounds ShapeBuilder::edgeBounds() const {
    bool any = false;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    auto cover = [&](double x0, double x1, double y0, double y1) {
        if (!any) {
            xMin = x0;
            xMax = x1;
            yMin = y0;
            yMax = y1;
            any = true;
            return;
        }
        xMin = std::min(xMin, x0);
        xMax = std::max(xMax, x1);
        yMin = std::min(yMin, y0);
        yMax = std::max(yMax, y1);
    };
    // The pen starts at 0,0 as in the records. A move only shifts the pen, so a shape with no
    // edges gets all-zero bounds.
    int64_t x = 0, y = 0;
    for (const Op& op : ops_) {
        switch (op.kind) {
            case Op::Move:
                x = op.a;
                y = op.b;
                break;
            case Op::Edge: {
                const int64_t ex = x + op.a, ey = y + op.b;
                cover(static_cast<double>(std::min(x, ex)), static_cast<double>(std::max(x, ex)),
                      static_cast<double>(std::min(y, ey)), static_cast<double>(std::max(y, ey)));
                x = ex;
                y = ey;
                break;
            }
            case Op::Curve: {
                const int64_t cx = x + op.a, cy = y + op.b, ex = cx + op.c, ey = cy + op.d;
                double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
                curveExtent(static_cast<double>(x), static_cast<double>(cx), static_cast<double>(ex), x0, x1);
                curveExtent(static_cast<double>(y), static_cast<double>(cy), static_cast<double>(ey), y0, y1);
                cover(x0, x1, y0, y1);
                x = ex;
                y = ey;
                break;
            }
            case Op::Style:
            case Op::NewStyles:
                break;
        }
    }
    return {static_cast<int32_t>(std::floor(xMin)), static_cast<int32_t>(std::ceil(xMax)),
            static_cast<int32_t>(std::floor(yMin)), static_cast<int32_t>(std::ceil(yMax))};
}

Bounds ShapeBuilder::bounds() const {
    int widest = 0;
    for (const Styles& g : groups_)
        for (const Line& l : g.lines) widest = std::max(widest, l.width);
    Bounds b = edgeBounds();
    // Half the width on each side; an odd width rounds outwards.
    const int32_t half = (widest + 1) / 2;
    return {b.xMin - half, b.xMax + half, b.yMin - half, b.yMax + half};
}

// ---- timeline

std::vector<uint8_t> tag(uint16_t code, const std::vector<uint8_t>& body, bool forceLong) {
    BitWriter w;
    // The short header holds lengths up to 62 in the low six bits. For example, ShowFrame, code 1
    // with no body, becomes 0x0040, written 40 00. Otherwise 0x3F marks a following 32-bit length.
    if (body.size() < 0x3F && !forceLong) {
        w.u16(static_cast<uint16_t>(code << 6 | body.size()));
    } else {
        w.u16(static_cast<uint16_t>(code << 6 | 0x3F));
        w.u32(static_cast<uint32_t>(body.size()));
    }
    w.bytes(body);
    return w.data();
}

void TimelineBuilder::rawTag(uint16_t code, const std::vector<uint8_t>& body, bool forceLong) {
    const auto t = tag(code, body, forceLong);
    tags_.insert(tags_.end(), t.begin(), t.end());
}

void TimelineBuilder::place(uint16_t depth, const Place& p) {
    BitWriter w;
    uint8_t flags = 0;
    // Each optional field sets its flag bit, and the fields follow the depth in the fixed order
    // the format gives them.
    if (p.move) flags |= 0x01;
    if (p.character) flags |= 0x02;
    if (p.matrix) flags |= 0x04;
    if (p.cx) flags |= 0x08;
    if (p.ratio) flags |= 0x10;
    if (p.clipDepth) flags |= 0x40;
    w.u8(flags);
    w.u16(depth);
    if (p.character) w.u16(*p.character);
    if (p.matrix) w.matrix(*p.matrix);
    if (p.cx) w.cxform(*p.cx, true);
    if (p.ratio) w.u16(*p.ratio);
    if (p.clipDepth) w.u16(*p.clipDepth);
    rawTag(26, w.data());
}

void TimelineBuilder::placeV1(uint16_t depth, uint16_t character, const Matrix& m,
                              const std::optional<ColorTransform>& cx) {
    BitWriter w;
    w.u16(character);
    w.u16(depth);
    w.matrix(m);
    // The first placement tag writes its colour transform without alpha.
    if (cx) w.cxform(*cx, false);
    rawTag(4, w.data());
}

void TimelineBuilder::remove(uint16_t depth) {
    BitWriter w;
    w.u16(depth);
    rawTag(28, w.data());
}

void TimelineBuilder::showFrame() {
    rawTag(1, {});
    ++frames_;
}

// The body is a single zero byte, which ends the action list at once.
void TimelineBuilder::action() { rawTag(12, {0x00}); }

// ---- movie

std::vector<uint8_t> deflate(const std::vector<uint8_t>& data) {
    // compressBound makes the buffer large enough for any input, and size is cut back to what
    // compress2 used.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9) != Z_OK)
        throw std::runtime_error("zlib compress failed");
    out.resize(size);
    return out;
}

SwfWriter::SwfWriter(int version, int widthPx, int heightPx, double frameRate)
    : version_(version), width_(widthPx), height_(heightPx), rate_(frameRate) {}

void SwfWriter::background(Rgba c) {
    BitWriter w;
    w.rgb(c);
    rawTag(9, w.data());
}

namespace {
void writeBounds(BitWriter& w, const Bounds& b) { w.rect(b.xMin, b.xMax, b.yMin, b.yMax); }
}  // namespace

uint16_t SwfWriter::defineShape(const ShapeBuilder& s, int version) {
    // A new shape gets a fresh id. defineShapeAgain writes another definition under an id already
    // handed out.
    const uint16_t id = next();
    writeShape(id, s, version);
    return id;
}

void SwfWriter::defineShapeAgain(uint16_t id, const ShapeBuilder& s, int version) {
    writeShape(id, s, version);
}

void SwfWriter::writeShape(uint16_t id, const ShapeBuilder& s, int version) {
    BitWriter w;
    w.u16(id);
    writeBounds(w, s.bounds());
    if (version >= 4) {
        writeBounds(w, s.edgeBounds());
        // Version 4 adds the edge bounds and a flags byte, where 0x04 asks for the non-zero
        // winding fill rule.
        w.u8(s.windingFill() ? 0x04 : 0);
    }
    w.bytes(s.withStyles(version));
    static constexpr uint16_t kCodes[5] = {0, 2, 22, 32, 83};
    // Shape versions 1 to 4 map to tag codes 2, 22, 32 and 83. Versions outside that range take
    // the nearest of them.
    rawTag(kCodes[std::clamp(version, 1, 4)], w.data());
}

uint16_t SwfWriter::defineMorph(const ShapeBuilder& start, const ShapeBuilder& end) {
    const uint16_t id = next();
    BitWriter w;
    w.u16(id);
    writeBounds(w, start.bounds());
    writeBounds(w, end.bounds());
    BitWriter styles;
    const auto& a = start.fills();
    const auto& b = end.fills();
    styles.u8(static_cast<uint8_t>(a.size()));
    for (size_t i = 0; i < a.size(); ++i) {
        const auto& f = a[i];
        // Start and end styles are paired by index. A start style with no partner at the end
        // morphs into itself.
        const auto& g = i < b.size() ? b[i] : a[i];
        styles.u8(f.type);
        if (f.type == 0) {
            styles.rgba(f.color);
            styles.rgba(g.color);
        } else if (f.type >= 0x40) {
            styles.u16(f.bitmapId);
            styles.matrix(f.matrix);
            styles.matrix(g.matrix);
        } else {
            styles.matrix(f.matrix);
            styles.matrix(g.matrix);
            styles.u8(static_cast<uint8_t>(f.stops.size()));
            for (size_t k = 0; k < f.stops.size(); ++k) {
                const Stop& e = k < g.stops.size() ? g.stops[k] : f.stops[k];
                styles.u8(f.stops[k].ratio);
                styles.rgba(f.stops[k].color);
                styles.u8(e.ratio);
                styles.rgba(e.color);
            }
        }
    }
    styles.u8(static_cast<uint8_t>(start.lines().size()));
    for (size_t i = 0; i < start.lines().size(); ++i) {
        const auto& l = start.lines()[i];
        const auto& m = i < end.lines().size() ? end.lines()[i] : l;
        styles.u16(static_cast<uint16_t>(l.width));
        styles.u16(static_cast<uint16_t>(m.width));
        styles.rgba(l.color);
        styles.rgba(m.color);
    }
    auto bits = [](size_t n) {
        int b = 0;
        while ((size_t{1} << b) <= n) ++b;
        return n == 0 ? 0 : b;
    };
    // The start edges use index widths sized to the style counts written above. The end edges are
    // written with zero-width indices.
    const auto startEdges = start.recordsOnly(bits(a.size()), bits(start.lines().size()));
    const auto endEdges = end.recordsOnly(0, 0);
    const auto& s = styles.data();
    // This offset is measured from the end of this field, so it skips the styles and the start
    // edges and lands on the end edges.
    w.u32(static_cast<uint32_t>(s.size() + startEdges.size()));
    w.bytes(s);
    w.bytes(startEdges);
    w.bytes(endEdges);
    rawTag(46, w.data());
    return id;
}

uint16_t SwfWriter::defineLossless(int w, int h, const std::vector<uint32_t>& argb, bool withAlpha) {
    const uint16_t id = next();
    std::vector<uint8_t> pixels;
    pixels.reserve(argb.size() * 4);
    for (uint32_t c : argb) {
        // Without alpha every pixel is written as opaque. For example, 0x80FF0000 becomes 80 FF 00
        // 00 with alpha and FF FF 00 00 without.
        pixels.push_back(withAlpha ? static_cast<uint8_t>(c >> 24) : 0xFF);
        pixels.push_back(static_cast<uint8_t>(c >> 16));
        pixels.push_back(static_cast<uint8_t>(c >> 8));
        pixels.push_back(static_cast<uint8_t>(c));
    }
    BitWriter b;
    b.u16(id);
    // Format 5 is 32-bit pixels, and tags 36 and 20 are the alpha and non-alpha lossless bitmaps.
    b.u8(5);
    b.u16(static_cast<uint16_t>(w));
    b.u16(static_cast<uint16_t>(h));
    b.bytes(deflate(pixels));
    main.rawTag(withAlpha ? 36 : 20, b.data(), true);  // bitmaps always take the long header
    return id;
}

uint16_t SwfWriter::defineLosslessPalette(int w, int h, const std::vector<Rgba>& palette,
                                          const std::vector<uint8_t>& index) {
    const uint16_t id = next();
    std::vector<uint8_t> data;
    for (const Rgba& c : palette) {
        data.push_back(c.r);
        data.push_back(c.g);
        data.push_back(c.b);
    }
    // Rows of palette indices are padded with zeros to a multiple of 4 bytes, so a width of 5
    // gives rows of 8. index must hold w * h entries.
    const int stride = (w + 3) & ~3;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < stride; ++x) data.push_back(x < w ? index[static_cast<size_t>(y) * w + x] : 0);
    BitWriter b;
    b.u16(id);
    b.u8(3);
    b.u16(static_cast<uint16_t>(w));
    b.u16(static_cast<uint16_t>(h));
    // The count is stored as entries minus one, so the palette needs 1 to 256 entries.
    b.u8(static_cast<uint8_t>(palette.size() - 1));
    b.bytes(deflate(data));
    rawTag(20, b.data());
    return id;
}

uint16_t SwfWriter::defineJpeg2(const std::vector<uint8_t>& jpeg) {
    const uint16_t id = next();
    BitWriter b;
    b.u16(id);
    // The erroneous end-start pair old encoders wrote before the stream, which readers skip.
    b.bytes({0xFF, 0xD9, 0xFF, 0xD8});
    b.bytes(jpeg);
    rawTag(21, b.data());
    return id;
}

uint16_t SwfWriter::defineJpegWithTables(const std::vector<uint8_t>& jpeg) {
    std::vector<uint8_t> tables, image;
    // Quantisation and Huffman tables go into the shared tables tag, written ahead of the image
    // that needs them.
    splitJpeg(jpeg, tables, image);
    rawTag(8, tables);
    const uint16_t id = next();
    BitWriter b;
    b.u16(id);
    b.bytes(image);
    rawTag(6, b.data());
    return id;
}

uint16_t SwfWriter::defineJpeg3(const std::vector<uint8_t>& jpeg, const std::vector<uint8_t>& alpha) {
    const uint16_t id = next();
    BitWriter b;
    b.u16(id);
    // The JPEG length tells a reader where the deflated alpha data starts.
    b.u32(static_cast<uint32_t>(jpeg.size()));
    b.bytes(jpeg);
    b.bytes(deflate(alpha));
    rawTag(35, b.data());
    return id;
}

uint16_t SwfWriter::defineFont(const std::vector<ShapeBuilder>& glyphs, const std::string& name,
                               int version) {
    const uint16_t id = next();
    std::vector<std::vector<uint8_t>> shapes;
    // The glyph boxes are kept per font id so textBounds can measure text set in this font.
    // DefineFont3 outlines use a 20480 em and the others 1024.
    auto& bounds = glyphBounds_[id];
    bounds.emUnits = version == 3 ? 20480 : 1024;
    for (const ShapeBuilder& g : glyphs) {
        // Each glyph is written as records only, with 1-bit fill indices and no line styles.
        shapes.push_back(g.recordsOnly(1, 0));
        bounds.glyphs.push_back(g.edgeBounds());
    }
    BitWriter b;
    b.u16(id);
    b.u8(version == 3 ? 0x0C : 0x08);  // wide offsets (and the wide codes DefineFont3 requires)
    b.u8(1);
    b.u8(static_cast<uint8_t>(name.size()));
    for (char c : name) b.u8(static_cast<uint8_t>(c));
    b.u16(static_cast<uint16_t>(glyphs.size()));
    // Offsets are measured from the start of the offset table, which holds one 4-byte entry per
    // glyph plus the code-table offset. With 3 glyphs the first glyph starts at 16.
    uint32_t offset = static_cast<uint32_t>(4 * glyphs.size() + 4);
    for (const auto& s : shapes) {
        b.u32(offset);
        offset += static_cast<uint32_t>(s.size());
    }
    b.u32(offset);  // code table
    for (const auto& s : shapes) b.bytes(s);
    // Glyph i is mapped to character 'A' + i.
    for (size_t i = 0; i < glyphs.size(); ++i) b.u16(static_cast<uint16_t>('A' + i));
    rawTag(version == 3 ? 75 : 48, b.data());
    return id;
}

Bounds SwfWriter::textBounds(const Matrix& m, const std::vector<TextRun>& runs) const {
    // The glyphs' outlines where the runs put them, then through the text's matrix.
    bool any = false;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (const TextRun& r : runs) {
        const auto font = glyphBounds_.find(r.font);
        // Runs in a font not defined here are bounded by the whole stage, in twips.
        if (font == glyphBounds_.end()) return {0, width_ * 20, 0, height_ * 20};  // not ours: the stage
        // A run of height 240 in a 1024 em font scales each outline unit by about 0.234.
        const double scale = r.height / font->second.emUnits;
        double x = r.x;
        // A glyph index past the font's glyphs adds no bounds, but its advance still moves the
        // pen. With no glyphs at all the bounds stay at zero.
        for (const auto& [index, advance] : r.glyphs) {
            if (index < font->second.glyphs.size()) {
                const Bounds& g = font->second.glyphs[index];
                for (const double gx : {static_cast<double>(g.xMin), static_cast<double>(g.xMax)})
                    for (const double gy : {static_cast<double>(g.yMin), static_cast<double>(g.yMax)}) {
                        const double px = x + gx * scale, py = r.y + gy * scale;
                        const double tx = m.a * px + m.c * py + m.tx, ty = m.b * px + m.d * py + m.ty;
                        xMin = any ? std::min(xMin, tx) : tx;
                        xMax = any ? std::max(xMax, tx) : tx;
                        yMin = any ? std::min(yMin, ty) : ty;
                        yMax = any ? std::max(yMax, ty) : ty;
                        any = true;
                    }
            }
            x += advance;
        }
    }
    return {static_cast<int32_t>(std::floor(xMin)), static_cast<int32_t>(std::ceil(xMax)),
            static_cast<int32_t>(std::floor(yMin)), static_cast<int32_t>(std::ceil(yMax))};
}

uint16_t SwfWriter::defineText(const Matrix& m, const std::vector<TextRun>& runs, bool withAlpha) {
    const uint16_t id = next();
    BitWriter b;
    b.u16(id);
    writeBounds(b, textBounds(m, runs));
    b.matrix(m);
    int glyphBits = 1, advanceBits = 1;
    for (const auto& r : runs)
        for (const auto& [g, adv] : r.glyphs) {
            while ((1u << glyphBits) <= g) ++glyphBits;
            advanceBits = std::max(advanceBits, signedBits(adv));
        }
    b.u8(static_cast<uint8_t>(glyphBits));
    b.u8(static_cast<uint8_t>(advanceBits));
    for (const auto& r : runs) {
        // Each run is a text record that sets font, colour, y and x, so every field below is
        // always present.
        b.u8(0x80 | 0x08 | 0x04 | 0x02 | 0x01);
        b.u16(r.font);
        if (withAlpha)
            b.rgba(r.color);
        else
            b.rgb(r.color);
        b.s16(static_cast<int16_t>(r.x));
        b.s16(static_cast<int16_t>(r.y));
        b.u16(r.height);
        // The glyph count is a single byte, so a run holds at most 255 glyphs.
        b.u8(static_cast<uint8_t>(r.glyphs.size()));
        for (const auto& [g, adv] : r.glyphs) {
            b.ub(g, glyphBits);
            b.sb(adv, advanceBits);
        }
        // Each run's glyph bits are padded to a byte before the next record. The zero byte after
        // the loop ends the text.
        b.align();
    }
    b.u8(0);
    rawTag(withAlpha ? 33 : 11, b.data());
    return id;
}

uint16_t SwfWriter::defineSprite(const TimelineBuilder& t) {
    const uint16_t id = next();
    BitWriter b;
    b.u16(id);
    b.u16(static_cast<uint16_t>(t.frames()));
    b.bytes(t.tags());
    // The sprite's tags are closed with an End tag, the two bytes 0 0.
    b.bytes({0, 0});  // End
    rawTag(39, b.data());
    return id;
}

std::vector<uint8_t> SwfWriter::finish(bool compressed) {
    BitWriter body;
    // The stage size is given in twips, 20 per pixel.
    body.rect(0, width_ * 20, 0, height_ * 20);
    // The frame rate is 8.8 fixed point, so 24 frames per second is stored as 6144.
    body.u16(static_cast<uint16_t>(std::lround(rate_ * 256)));
    body.u16(static_cast<uint16_t>(main.frames()));
    body.bytes(main.tags());
    body.bytes({0, 0});
    std::vector<uint8_t> plain = body.data();
    BitWriter file;
    file.u8(compressed ? 'C' : 'F');
    file.u8('W');
    file.u8('S');
    file.u8(static_cast<uint8_t>(version_));
    // The stored length is the uncompressed length plus the 8-byte header, also when compressed. A
    // 100-byte body gives 108. Only the part after the header is deflated.
    file.u32(static_cast<uint32_t>(plain.size() + 8));
    file.bytes(compressed ? deflate(plain) : plain);
    return file.data();
}

void splitJpeg(const std::vector<uint8_t>& jpeg, std::vector<uint8_t>& tables, std::vector<uint8_t>& image) {
    // Both outputs begin with their own SOI marker, and the tables part is closed with an EOI
    // below.
    tables = {0xFF, 0xD8};
    image = {0xFF, 0xD8};
    size_t i = 2;
    // The walk reads marker segments until the start of scan, or until a byte is not a marker.
    // Each length counts its own two bytes, so the next segment begins at i + 2 + len.
    while (i + 3 < jpeg.size() && jpeg[i] == 0xFF) {
        const uint8_t m = jpeg[i + 1];
        if (m == 0xDA) break;
        const size_t len = static_cast<size_t>(jpeg[i + 2]) << 8 | jpeg[i + 3];
        // DQT and DHT segments go to the tables, and every other segment stays with the image.
        auto& to = (m == 0xDB || m == 0xC4) ? tables : image;
        to.insert(to.end(), jpeg.begin() + static_cast<long>(i),
                  jpeg.begin() + static_cast<long>(i + 2 + len));
        i += 2 + len;
    }
    tables.push_back(0xFF);
    tables.push_back(0xD9);
    // Everything from the start of scan to the end, including the scan data, is copied after the
    // image's header segments.
    image.insert(image.end(), jpeg.begin() + static_cast<long>(i), jpeg.end());
}

}  // namespace glow::swfw
