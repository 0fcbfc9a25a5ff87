/*
 * Rasterises vector-style drawings into an RGBA image. Shapes are point predicates and paints are
 * functions from a position to a colour; both are built here as lambdas and combined by unite,
 * subtract and intersect. Canvas::fill samples a shape 16 times per pixel to get coverage, then
 * source-over blends the paint's colour into a buffer of double-precision, unpremultiplied
 * colours. A 3 x 5 bitmap font draws short labels. image() converts the buffer to 8-bit pixels at
 * the end.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace glow::pictures {

// Reads 0xRRGGBB; for example, 0xFF8000 gives r 1.0, g 128/255 (about 0.502) and b 0.
Paint4 rgb(unsigned hex, double alpha) {
    return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha};
}

Paint4 mix(const Paint4& a, const Paint4& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Paint4 withAlpha(Paint4 c, double alpha) {
    c.a = alpha;
    return c;
}

// The rectangle is half-open, so two rectangles that share an edge never both claim the same
// sample point.
Shape rect(double x0, double y0, double x1, double y1) {
    return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

// Clamps the point into the rectangle shrunk by radius and tests its distance from that clamped
// point. Inner points clamp to themselves. With edges 0..10 and radius 2, the point (0.1, 0.1)
// clamps to (2, 2), lies about 2.69 away and so falls outside the cut corner.
Shape roundRect(double x0, double y0, double x1, double y1, double radius) {
    return [=](double x, double y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
        const double cx = std::clamp(x, x0 + radius, x1 - radius);
        const double cy = std::clamp(y, y0 + radius, y1 - radius);
        const double dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= radius * radius;
    };
}

Shape ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
}

Shape disc(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }

// Compares squared distances to avoid a square root; both radii are inclusive.
Shape ring(double cx, double cy, double inner, double outer) {
    return [=](double x, double y) {
        const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= outer * outer && d >= inner * inner;
    };
}

// Uses the nonzero winding rule, so either vertex order works and self-overlapping areas count as
// filled. side is the cross product: positive when the point is left of edge a->b. An upward
// crossing with the point on the left adds one; a downward crossing with it on the right subtracts
// one.
Shape polygon(std::vector<Pt> pts) {
    return [pts = std::move(pts)](double x, double y) {
        int winding = 0;
        const size_t n = pts.size();
        for (size_t i = 0; i < n; ++i) {
            const Pt& a = pts[i];
            const Pt& b = pts[(i + 1) % n];
            const double side = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
            if (a.y <= y) {
                if (b.y > y && side > 0) ++winding;
            } else if (b.y <= y && side < 0) {
                --winding;
            }
        }
        return winding != 0;
    };
}

// Builds a capsule. The point is projected onto a->b, and t is clamped to the segment, which
// rounds both ends. A zero-length segment becomes a disc of radius width/2 around a.
Shape segment(Pt a, Pt b, double width) {
    const double half = width / 2;
    return [=](double x, double y) {
        const double vx = b.x - a.x, vy = b.y - a.y;
        const double len2 = vx * vx + vy * vy;
        double t = len2 > 0 ? ((x - a.x) * vx + (y - a.y) * vy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double dx = x - (a.x + t * vx), dy = y - (a.y + t * vy);
        return dx * dx + dy * dy <= half * half;
    };
}

// The round caps overlap at the joints and so round them. Fewer than two points give a shape that
// contains nothing.
Shape polyline(const std::vector<Pt>& points, double width) {
    std::vector<Shape> parts;
    for (size_t i = 0; i + 1 < points.size(); ++i) parts.push_back(segment(points[i], points[i + 1], width));
    return [parts = std::move(parts)](double x, double y) {
        return std::any_of(parts.begin(), parts.end(), [&](const Shape& s) { return s(x, y); });
    };
}

// Each combinator captures copies of its operands; || and && short-circuit, so b is not evaluated
// when a already decides the result.
Shape unite(Shape a, Shape b) {
    return [=](double x, double y) { return a(x, y) || b(x, y); };
}
Shape subtract(Shape a, Shape b) {
    return [=](double x, double y) { return a(x, y) && !b(x, y); };
}
Shape intersect(Shape a, Shape b) {
    return [=](double x, double y) { return a(x, y) && b(x, y); };
}

// neck lies headLength back from the tip b. The shaft is a width-wide quad from a to neck, and the
// head is a triangle headWidth across at neck. When the head is at least as long as the arrow,
// only the head is drawn.
Shape arrow(Pt a, Pt b, double width, double headWidth, double headLength) {
    const double len = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;  // along
    const double nx = -uy, ny = ux;                               // across
    const Pt neck{b.x - ux * headLength, b.y - uy * headLength};
    const double s = width / 2, h = headWidth / 2;
    Shape shaft = polygon({{a.x + nx * s, a.y + ny * s},
                           {neck.x + nx * s, neck.y + ny * s},
                           {neck.x - nx * s, neck.y - ny * s},
                           {a.x - nx * s, a.y - ny * s}});
    Shape head = polygon({{neck.x + nx * h, neck.y + ny * h}, b, {neck.x - nx * h, neck.y - ny * h}});
    if (headLength >= len) return head;
    return unite(shaft, head);
}

Paint solid(Paint4 c) {
    return [c](double, double) { return c; };
}

// Projects the point onto from->to and clamps t, so points beyond either end take c0 or c1
// exactly. From (0,0) to (10,0), the point (5,3) gets t = 0.5.
Paint linear(Pt from, Paint4 c0, Pt to, Paint4 c1) {
    return [=](double x, double y) {
        const double vx = to.x - from.x, vy = to.y - from.y;
        const double len2 = vx * vx + vy * vy;
        const double t = len2 > 0 ? std::clamp(((x - from.x) * vx + (y - from.y) * vy) / len2, 0.0, 1.0) : 0;
        return mix(c0, c1, t);
    };
}

// Pixels are stored row-major, w * h value-initialised Paint4s.
Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}

// Performs source-over blending with straight alpha. sa is the source alpha scaled by coverage,
// and the colour is weighted by alpha, then divided by the result alpha oa so the buffer stays
// unpremultiplied. For example, an opaque colour at coverage 0.5 over a transparent pixel gives oa
// 0.5 and keeps the colour unchanged. Points off the canvas are ignored.
void Canvas::blend(int x, int y, const Paint4& c, double coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
    Paint4& d = px_[static_cast<size_t>(y) * w_ + x];
    const double sa = c.a * coverage;
    const double oa = sa + d.a * (1 - sa);
    // oa is zero only when both source and destination are transparent; clearing here avoids
    // dividing by zero.
    if (oa <= 0) {
        d = {};
        return;
    }
    d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
    d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
    d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
    d.a = oa;
}

// Tests a 4 x 4 grid of sample centres inside each pixel, so coverage is hits/16. The paint is
// evaluated once, at the pixel centre. Every pixel of the canvas is tested, which costs w * h * 16
// shape calls.
void Canvas::fill(const Shape& shape, const Paint& paint) {
    constexpr int kSamples = 4;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            int hits = 0;
            for (int j = 0; j < kSamples; ++j)
                for (int i = 0; i < kSamples; ++i)
                    if (shape(x + (i + 0.5) / kSamples, y + (j + 0.5) / kSamples)) ++hits;
            if (hits > 0)
                blend(x, y, paint(x + 0.5, y + 0.5), static_cast<double>(hits) / (kSamples * kSamples));
        }
}

// Uses full coverage, but the colour's own alpha still blends.
void Canvas::pixel(int x, int y, Paint4 color) { blend(x, y, color, 1.0); }

namespace {
// 3 x 5 letters, five rows of three columns each, '#' lit.
const std::map<char, const char*>& font() {
    // Each glyph is 15 characters, read row by row. The map is built once, on first use.
    static const std::map<char, const char*> glyphs = {
        {'0',
         "###"
         "#.#"
         "#.#"
         "#.#"
         "###"},
        {'1',
         ".#."
         "##."
         ".#."
         ".#."
         "###"},
        {'2',
         "##."
         "..#"
         ".#."
         "#.."
         "###"},
        {'3',
         "##."
         "..#"
         ".#."
         "..#"
         "##."},
        {'A',
         ".#."
         "#.#"
         "###"
         "#.#"
         "#.#"},
        {'B',
         "##."
         "#.#"
         "##."
         "#.#"
         "##."},
        {'C',
         ".##"
         "#.."
         "#.."
         "#.."
         ".##"},
        {'D',
         "##."
         "#.#"
         "#.#"
         "#.#"
         "##."},
        {'E',
         "###"
         "#.."
         "##."
         "#.."
         "###"},
        {'F',
         "###"
         "#.."
         "##."
         "#.."
         "#.."},
        {'G',
         ".##"
         "#.."
         "#.#"
         "#.#"
         ".##"},
        {'I',
         "###"
         ".#."
         ".#."
         ".#."
         "###"},
        {'P',
         "##."
         "#.#"
         "##."
         "#.."
         "#.."},
        {'S',
         ".##"
         "#.."
         ".#."
         "..#"
         "##."},
        {'T',
         "###"
         ".#."
         ".#."
         ".#."
         ".#."},
        {'W',
         "#.#"
         "#.#"
         "#.#"
         "###"
         "#.#"},
        {'+',
         "..."
         ".#."
         "###"
         ".#."
         "..."},
        {'-',
         "..."
         "..."
         "###"
         "..."
         "..."},
    };
    return glyphs;
}
}  // namespace

// Each character takes 3 columns plus a 1-column gap, and the trailing gap is dropped: "AB" gives
// 7. This matches text() only at scale 1.
int Canvas::textWidth(const std::string& s) { return s.empty() ? 0 : static_cast<int>(s.size()) * 4 - 1; }

// (x, y) is the top-left corner. Each lit cell becomes a scale x scale block. Characters missing
// from the font draw nothing but still advance by 4 * scale.
void Canvas::text(int x, int y, const std::string& s, Paint4 color, int scale) {
    for (char ch : s) {
        const auto it = font().find(ch);
        if (it != font().end())
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 3; ++c)
                    if (it->second[r * 3 + c] == '#')
                        for (int j = 0; j < scale; ++j)
                            for (int i = 0; i < scale; ++i)
                                pixel(x + c * scale + i, y + r * scale + j, color);
        x += 4 * scale;
    }
}

// Unknown characters and cells outside the 3 x 5 grid report unlit.
bool Canvas::glyphLit(char ch, int column, int row) {
    const auto it = font().find(ch);
    if (it == font().end() || column < 0 || column > 2 || row < 0 || row > 4) return false;
    return it->second[row * 3 + column] == '#';
}

// Clamps each channel to 0..1 and rounds it to a byte. A pixel whose alpha rounds to 0 becomes a
// default Rgba, so its colour is discarded. The output keeps straight, not premultiplied, alpha.
Image Canvas::image() const {
    Image out(w_, h_);
    auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    for (size_t i = 0; i < px_.size(); ++i) {
        const Paint4& p = px_[i];
        const uint8_t a = byte(p.a);
        out.pixels[i] = a == 0 ? Rgba{} : Rgba{byte(p.r), byte(p.g), byte(p.b), a};
    }
    return out;
}

}  // namespace glow::pictures
