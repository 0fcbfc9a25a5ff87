#pragma once
// A tiny vector painter for icons: shapes are point predicates in pixel coordinates (pixel
// (i, j) covers [i, i + 1) x [j, j + 1)), filled with 4 x 4 samples per pixel for smooth
// edges, and composited "over" what is there. Everything is plain arithmetic, so the same
// shapes give the same bytes on every machine.
#include <functional>
#include <string>
#include <vector>

#include "Png.h"

namespace glow::pictures {

struct Paint4 {
    double r = 0, g = 0, b = 0, a = 0;  // 0..1, not premultiplied
};

// A colour written as in web pages, 0xRRGGBB.
Paint4 rgb(unsigned hex, double alpha = 1.0);
Paint4 mix(const Paint4& a, const Paint4& b, double t);  // t = 0 gives a, 1 gives b
Paint4 withAlpha(Paint4 c, double alpha);

using Shape = std::function<bool(double x, double y)>;
using Paint = std::function<Paint4(double x, double y)>;

// Shapes.
Shape rect(double x0, double y0, double x1, double y1);
Shape roundRect(double x0, double y0, double x1, double y1, double radius);
Shape ellipse(double cx, double cy, double rx, double ry);
Shape disc(double cx, double cy, double r);
Shape ring(double cx, double cy, double inner, double outer);
struct Pt {
    double x = 0, y = 0;
};
Shape polygon(std::vector<Pt> points);    // non-zero winding
Shape segment(Pt a, Pt b, double width);  // round-capped
Shape polyline(const std::vector<Pt>& points, double width);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
// Arrow along a -> b: a shaft of `width` and a head of `headWidth` x `headLength`.
Shape arrow(Pt a, Pt b, double width, double headWidth, double headLength);

// Paints.
Paint solid(Paint4 c);
Paint linear(Pt from, Paint4 c0, Pt to, Paint4 c1);

class Canvas {
  public:
    Canvas(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    void fill(const Shape& shape, const Paint& paint);
    void fill(const Shape& shape, Paint4 color) { fill(shape, solid(color)); }
    // Covers one whole pixel (no smoothing), for pixel-exact art.
    void pixel(int x, int y, Paint4 color);
    // Text in the built-in 3 x 5 pixel font, top-left at (x, y), one pixel between letters.
    void text(int x, int y, const std::string& s, Paint4 color, int scale = 1);
    // Whether the font's letter `ch` lights its cell (column 0..2, row 0..4).
    static bool glyphLit(char ch, int column, int row);
    static int textWidth(const std::string& s);
    Image image() const;

  private:
    void blend(int x, int y, const Paint4& c, double coverage);
    int w_, h_;
    std::vector<Paint4> px_;
};

}  // namespace glow::pictures
