/*
 * Draws the marks shared by the picture sets onto a Canvas, each as a larger dark shape painted
 * first and a white or coloured shape painted over it. whiteArrows lays every dark edge before any
 * white arrow, pointer draws its triangle twice with a grow margin, and sun paints eight rays and
 * then the disc.
 */
#include "Marks.h"

#include <array>
#include <cmath>

namespace glow::pictures {

namespace {
const Paint4 kEdge = rgb(0x101214);
const Paint4 kMark = rgb(0xffffff);
}  // namespace

void whiteArrows(Canvas& c, const std::vector<Way>& ways, double width, double head, double headLength) {
    for (const Way& w : ways) {
        const Pt a = w.from, b = w.to;
        const double len = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        // The unit direction moves the dark edge 0.75 behind the tail and 1.15 past the tip, so
        // the outline shows at both ends.
        const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
        c.fill(arrow({a.x - ux * 0.75, a.y - uy * 0.75}, {b.x + ux * 1.15, b.y + uy * 1.15}, width + 1.5,
                     head + 2.2, headLength + 1.6),
               kEdge);
    }
    // A second pass, so that no arrow's dark edge is painted over the white of an arrow drawn
    // earlier.
    for (const Way& w : ways) c.fill(arrow(w.from, w.to, width, head, headLength), kMark);
}

void pointer(Canvas& c, Pt tip, Pt dir, double size) {
    // n is dir turned a quarter turn, the direction across the triangle's base.
    const Pt n{-dir.y, dir.x};
    // grow widens the triangle on all sides: with size 4 and grow 0 the base lies 4 behind the tip
    // with half-width 3.2; with grow 1 the tip moves 1 ahead, the base 4.5 behind, and the
    // half-width becomes 4.2.
    auto triangle = [&](double grow) {
        const Pt back{tip.x - dir.x * (size + grow * 0.5), tip.y - dir.y * (size + grow * 0.5)};
        return polygon({{tip.x + dir.x * grow, tip.y + dir.y * grow},
                        {back.x + n.x * (size * 0.8 + grow), back.y + n.y * (size * 0.8 + grow)},
                        {back.x - n.x * (size * 0.8 + grow), back.y - n.y * (size * 0.8 + grow)}});
    };
    c.fill(triangle(1.0), kEdge);
    c.fill(triangle(0), kMark);
}

void sun(Canvas& c, Pt centre, Paint4 body, double radius, double rayFrom, double rayTo, double rayWidth) {
    const std::array<Pt, 8> directions{{{1, 0},
                                        {kDiag, kDiag},
                                        {0, 1},
                                        {-kDiag, kDiag},
                                        {-1, 0},
                                        {-kDiag, -kDiag},
                                        {0, -1},
                                        {kDiag, -kDiag}}};
    for (const Pt& d : directions)
        c.fill(segment({centre.x + d.x * rayFrom, centre.y + d.y * rayFrom},
                       {centre.x + d.x * rayTo, centre.y + d.y * rayTo}, rayWidth),
               body);
    // The disc goes last so that it covers the inner ends of the rays.
    c.fill(disc(centre.x, centre.y, radius), body);
}

}  // namespace glow::pictures
