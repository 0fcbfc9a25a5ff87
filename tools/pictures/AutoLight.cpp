// The automatic-lighting list pictures, 16 x 16: a dark sign with bands of palette colours laid
// out as the effect lays them, and a white arrow or pointers for the way they travel.
// Numbering: the list pictures in list order, 0..36 (Moving 0..7, Symmetry 8..13, Interleaving
// 14..15, Diffusing 16..25, Rotation 26..27, Gradual Changing 28..32, V Shape 33..36); the
// equalizer's list shows 0..3.
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "Marks.h"
#include "Sets.h"

namespace glow::pictures {

namespace {

constexpr int kSize = 16;
constexpr double kLo = 1.5, kHi = 14.5, kMid = 8.0;

// A palette of the kind the effects paint with.
const std::array<unsigned, 4> kRainbow{0xff3b30, 0xffd60a, 0x34c759, 0x3d7bff};

Paint4 band(int k) {
    const int n = static_cast<int>(kRainbow.size());
    return rgb(kRainbow[static_cast<size_t>(((k % n) + n) % n)]);
}

const Shape& lit() {
    static const Shape s = rect(kLo, kLo, kHi, kHi);
    return s;
}

// Paints the lit area with bands: the colour of a point is band(floor(key(x, y) / width)).
void bands(Canvas& c, const std::function<double(double, double)>& key, double width, int phase = 0) {
    for (int k = -12; k < 12; ++k) {
        c.fill(intersect(lit(),
                         [=](double x, double y) {
                             const double v = key(x, y) / width;
                             return v >= k && v < k + 1;
                         }),
               band(k + phase));
    }
}

void whiteArrows(Canvas& c, const std::vector<Way>& ways) { pictures::whiteArrows(c, ways, 1.5, 5.0, 3.4); }
void whiteArrow(Canvas& c, Pt a, Pt b) { whiteArrows(c, {{a, b}}); }

// Two arrows along `dir` through the centre: heads at the ends (opening out) or meeting in the
// middle (closing in).
void twoWays(Canvas& c, Pt dir, bool out, double reach = 6.0) {
    const Pt end1{kMid + dir.x * reach, kMid + dir.y * reach},
        end2{kMid - dir.x * reach, kMid - dir.y * reach};
    if (out) {
        whiteArrows(c, {{{kMid + dir.x * 0.5, kMid + dir.y * 0.5}, end1},
                        {{kMid - dir.x * 0.5, kMid - dir.y * 0.5}, end2}});
    } else {
        whiteArrows(c, {{end1, {kMid + dir.x * 0.9, kMid + dir.y * 0.9}},
                        {end2, {kMid - dir.x * 0.9, kMid - dir.y * 0.9}}});
    }
}

// ---- Moving: bands across the travel direction, the arrow along it.
void moving(Canvas& c, Pt dir) {
    bands(
        c, [=](double x, double y) { return (x - kMid) * dir.x + (y - kMid) * dir.y; }, 3.25);
    whiteArrow(c, {kMid - dir.x * 5.2, kMid - dir.y * 5.2}, {kMid + dir.x * 5.6, kMid + dir.y * 5.6});
}

// ---- Symmetry: bands mirrored about the middle line.
void mirrored(Canvas& c, bool horizontal, bool open) {
    bands(
        c, [=](double x, double y) { return std::abs(horizontal ? x - kMid : y - kMid) + 1.6; }, 3.2,
        open ? 0 : 2);
    twoWays(c, horizontal ? Pt{1, 0} : Pt{0, 1}, open);
}

void twinCorner(Canvas& c, bool open) {
    bands(
        c, [](double x, double y) { return std::abs(x - kMid) + std::abs(y - kMid) + 1.0; }, 2.6,
        open ? 0 : 2);
    twoWays(c, {kDiag, kDiag}, open, 6.6);
    twoWays(c, {kDiag, -kDiag}, open, 6.6);
}

// ---- Interleaving: every other lane runs the other way.
void interleaving(Canvas& c, bool horizontal) {
    for (int k = 0; k < 4; ++k) {
        const double a = kLo + k * 3.25, b = a + 2.6;
        const bool forward = k % 2 == 1;
        for (int s = 0; s < 4; ++s) {
            const double p0 = kLo + s * 3.25, p1 = p0 + 3.25;
            const Paint4 col = band(forward ? s + k : 3 - s + k);
            if (horizontal)
                c.fill(rect(p0, a, p1, b), col);
            else
                c.fill(rect(a, p0, b, p1), col);
        }
    }
    if (horizontal) {
        whiteArrow(c, {12.5, 4.6}, {3.0, 4.6});
        whiteArrow(c, {3.5, 11.2}, {13.0, 11.2});
    } else {
        whiteArrow(c, {4.6, 12.5}, {4.6, 3.0});
        whiteArrow(c, {11.2, 3.5}, {11.2, 13.0});
    }
}

// ---- Diffusing: concentric shapes of palette bands, growing out or shrinking in.
void diffusing(Canvas& c, const std::function<double(double, double)>& radius, bool out) {
    bands(
        c, [&](double x, double y) { return radius(x - kMid, y - kMid); }, 2.0, out ? 0 : 2);
    // Small pointers in two corners, where they hide least of the shape.
    if (out) {
        pointer(c, {2.2, 2.2}, {-kDiag, -kDiag}, 3.2);
        pointer(c, {13.8, 13.8}, {kDiag, kDiag}, 3.2);
    } else {
        pointer(c, {5.4, 5.4}, {kDiag, kDiag}, 3.2);
        pointer(c, {10.6, 10.6}, {-kDiag, -kDiag}, 3.2);
    }
}
double circleRadius(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }
double ellipseRadius(double dx, double dy) { return std::sqrt(dx * dx * 0.45 + dy * dy * 1.5); }
double rhombusRadius(double dx, double dy) { return (std::abs(dx) + std::abs(dy)) * 0.75; }
double squareRadius(double dx, double dy) { return std::max(std::abs(dx), std::abs(dy)); }
double rectangleRadius(double dx, double dy) { return std::max(std::abs(dx) * 0.6, std::abs(dy) * 1.4); }

// ---- Rotation: eight palette sectors around the centre and a curved arrow.
int octant(double dx, double dy) {
    const double ax = std::abs(dx), ay = std::abs(dy);
    if (dy < 0) {  // upper half, counted clockwise from 12 o'clock
        if (dx >= 0) return ax < ay ? 0 : 1;
        return ax < ay ? 7 : 6;
    }
    if (dx >= 0) return ax < ay ? 3 : 2;
    return ax < ay ? 4 : 5;
}
void rotation(Canvas& c, bool clockwise) {
    for (int k = 0; k < 8; ++k)
        c.fill(intersect(lit(), [=](double x, double y) { return octant(x - kMid, y - kMid) == k; }),
               band(k));
    // A three-quarter arc with its head where the turn goes.
    const Shape arc =
        subtract(ring(kMid, kMid, 3.4, 5.2), [](double x, double y) { return x > kMid && y < kMid; });
    const Shape arcEdge =
        subtract(ring(kMid, kMid, 2.5, 6.1), [](double x, double y) { return x > kMid && y < kMid; });
    c.fill(arcEdge, rgb(0x101214));
    c.fill(arc, rgb(0xffffff));
    if (clockwise)
        pointer(c, {kMid + 3.2, kMid - 4.3}, {1, 0}, 3.0);  // the arc's top end heads right
    else
        pointer(c, {kMid + 4.3, kMid - 3.2}, {0, -1}, 3.0);  // its right end heads up
}

// ---- Gradual Changing.
void sunburst(Canvas& c, Paint4 body, bool plus) {
    sun(c, {kMid, kMid}, body, 3.6, 4.6, 6.2, 1.4);
    c.fill(rect(kMid - 2.2, kMid - 0.6, kMid + 2.2, kMid + 0.6), rgb(0xffffff));
    if (plus) c.fill(rect(kMid - 0.6, kMid - 2.2, kMid + 0.6, kMid + 2.2), rgb(0xffffff));
}
void blur(Canvas& c, bool out) {
    c.fill(lit(), [](double x, double y) {
        const double d = std::sqrt((x - kMid) * (x - kMid) + (y - kMid) * (y - kMid)) / 7.5;
        return withAlpha(mix(band(1), band(0), std::min(d, 1.0)), std::max(0.0, 1.0 - d * d));
    });
    const std::array<Pt, 4> ways{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
    for (const Pt& w : ways) {
        if (out)
            pointer(c, {kMid + w.x * 6.4, kMid + w.y * 6.4}, w, 2.6);
        else
            pointer(c, {kMid + w.x * 2.2, kMid + w.y * 2.2}, {-w.x, -w.y}, 2.6);
    }
}
void transition(Canvas& c) {
    c.fill(rect(2.0, 2.0, 9.0, 9.0), band(0));
    c.fill(rect(4.5, 4.5, 11.5, 11.5), rgb(0x101214));
    c.fill(rect(5.0, 5.0, 11.5, 11.5), band(3));
    c.fill(rect(7.5, 7.5, 14.0, 14.0), rgb(0x101214));
    c.fill(rect(8.0, 8.0, 14.0, 14.0), band(5));
}

// ---- V Shape: palette chevrons marching one way.
void vShape(Canvas& c, Pt dir) {
    bands(
        c,
        [=](double x, double y) {
            const double along = (x - kMid) * dir.x + (y - kMid) * dir.y;
            const double across = std::abs((x - kMid) * -dir.y + (y - kMid) * dir.x);
            return -along - across;
        },
        2.2);
}

}  // namespace

std::vector<Picture> autoLightPictures() {
    using Draw = std::function<void(Canvas&)>;
    const std::vector<Draw> pictures{
        // Moving
        [](Canvas& c) {
            moving(c, {-1, 0});
        },
        [](Canvas& c) {
            moving(c, {1, 0});
        },
        [](Canvas& c) {
            moving(c, {0, -1});
        },
        [](Canvas& c) {
            moving(c, {0, 1});
        },
        [](Canvas& c) {
            moving(c, {-kDiag, -kDiag});
        },
        [](Canvas& c) {
            moving(c, {-kDiag, kDiag});
        },
        [](Canvas& c) {
            moving(c, {kDiag, -kDiag});
        },
        [](Canvas& c) {
            moving(c, {kDiag, kDiag});
        },
        // Symmetry
        [](Canvas& c) { mirrored(c, true, true); },
        [](Canvas& c) { mirrored(c, true, false); },
        [](Canvas& c) { mirrored(c, false, true); },
        [](Canvas& c) { mirrored(c, false, false); },
        [](Canvas& c) { twinCorner(c, true); },
        [](Canvas& c) { twinCorner(c, false); },
        // Interleaving
        [](Canvas& c) { interleaving(c, true); },
        [](Canvas& c) { interleaving(c, false); },
        // Diffusing
        [](Canvas& c) { diffusing(c, circleRadius, true); },
        [](Canvas& c) { diffusing(c, circleRadius, false); },
        [](Canvas& c) { diffusing(c, ellipseRadius, true); },
        [](Canvas& c) { diffusing(c, ellipseRadius, false); },
        [](Canvas& c) { diffusing(c, rhombusRadius, true); },
        [](Canvas& c) { diffusing(c, rhombusRadius, false); },
        [](Canvas& c) { diffusing(c, squareRadius, true); },
        [](Canvas& c) { diffusing(c, squareRadius, false); },
        [](Canvas& c) { diffusing(c, rectangleRadius, true); },
        [](Canvas& c) { diffusing(c, rectangleRadius, false); },
        // Rotation
        [](Canvas& c) { rotation(c, false); },
        [](Canvas& c) { rotation(c, true); },
        // Gradual Changing
        [](Canvas& c) { sunburst(c, rgb(0xffd60a), true); },
        [](Canvas& c) { sunburst(c, rgb(0x8a7420), false); },
        [](Canvas& c) { blur(c, true); },
        [](Canvas& c) { blur(c, false); },
        [](Canvas& c) { transition(c); },
        // V Shape
        [](Canvas& c) {
            vShape(c, {-1, 0});
        },
        [](Canvas& c) {
            vShape(c, {1, 0});
        },
        [](Canvas& c) {
            vShape(c, {0, -1});
        },
        [](Canvas& c) {
            vShape(c, {0, 1});
        },
    };
    std::vector<Picture> out;
    for (size_t i = 0; i < pictures.size(); ++i) {
        Canvas c(kSize, kSize);
        signTile(c);
        pictures[i](c);
        out.push_back({"autolight/" + std::to_string(i) + ".png", c.image()});
    }
    return out;
}

}  // namespace glow::pictures
