// The light-effect button pictures, 24 x 24: a dark sign with the light in the mode's colour
// where one press after another puts it, and white arrows for the way it travels.
// Numbering: mode x 6 + button, modes "Move", "Doube Side", "Cross", "Slant", "Radiate" and
// buttons A, D, W, S, F, B in this order; 30 is "All ON".
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "Marks.h"
#include "Sets.h"

namespace glow::pictures {

namespace {

constexpr int kSize = 24;
constexpr double kLo = 2.0, kHi = 22.0, kMid = 12.0;  // the lit area of the tile

// One hue per mode, so a glance tells which mode the buttons show.
const std::array<unsigned, 5> kModeLight{0xff4b3e, 0x5ddc3a, 0x3fa7ff, 0xffcf26, 0xe35cff};

struct Look {
    Paint4 on;   // the light
    Paint4 dim;  // the light seen a few presses ago
};

Look lookOf(int mode) {
    const Paint4 on = rgb(kModeLight[static_cast<size_t>(mode)]);
    return {on, mix(rgb(0x1b1e21), on, 0.45)};
}

void whiteArrow(Canvas& c, Pt a, Pt b, double width = 2.0, double head = 6.0, double headLength = 4.0) {
    whiteArrows(c, {{a, b}}, width, head, headLength);
}

void glowRect(Canvas& c, double x0, double y0, double x1, double y1, const Paint& paint) {
    c.fill(rect(x0, y0, x1, y1), paint);
}

// The light fades from `fromColor` at point a to `toColor` at point b.
Paint fade(Pt a, Paint4 fromColor, Pt b, Paint4 toColor) { return linear(a, fromColor, b, toColor); }

// ---- Move: the light enters at one edge; F and B brighten and darken the whole picture.
void moveA(Canvas& c, const Look& l) {
    glowRect(c, 10, kLo, kHi, kHi, fade({10, 0}, l.dim, {kHi, 0}, l.on));
    whiteArrow(c, {19, kMid}, {4, kMid});
}
void moveD(Canvas& c, const Look& l) {
    glowRect(c, kLo, kLo, 14, kHi, fade({14, 0}, l.dim, {kLo, 0}, l.on));
    whiteArrow(c, {5, kMid}, {20, kMid});
}
void moveW(Canvas& c, const Look& l) {
    glowRect(c, kLo, 10, kHi, kHi, fade({0, 10}, l.dim, {0, kHi}, l.on));
    whiteArrow(c, {kMid, 19}, {kMid, 4});
}
void moveS(Canvas& c, const Look& l) {
    glowRect(c, kLo, kLo, kHi, 14, fade({0, 14}, l.dim, {0, kLo}, l.on));
    whiteArrow(c, {kMid, 5}, {kMid, 20});
}
void moveF(Canvas& c, const Look& l) {
    sun(c, {kMid, kMid}, l.on, 5.0, 6.6, 9.4, 2.0);
    c.fill(rect(kMid - 3, kMid - 0.75, kMid + 3, kMid + 0.75), rgb(0xffffff));
    c.fill(rect(kMid - 0.75, kMid - 3, kMid + 0.75, kMid + 3), rgb(0xffffff));
}
void moveB(Canvas& c, const Look& l) {
    sun(c, {kMid, kMid}, mix(rgb(0x1b1e21), l.on, 0.55), 5.0, 6.6, 8.2, 1.4);
    c.fill(rect(kMid - 3, kMid - 0.75, kMid + 3, kMid + 0.75), rgb(0xffffff));
}

// ---- Doube Side: two lights meet in the middle or part from it.
void doubleA(Canvas& c, const Look& l) {
    glowRect(c, kLo, kLo, 8, kHi, fade({8, 0}, l.dim, {kLo, 0}, l.on));
    glowRect(c, 16, kLo, kHi, kHi, fade({16, 0}, l.dim, {kHi, 0}, l.on));
    pointer(c, {11, kMid}, {1, 0}, 4.0);
    pointer(c, {13, kMid}, {-1, 0}, 4.0);
}
void doubleD(Canvas& c, const Look& l) {
    glowRect(c, 7, kLo, kMid, kHi, fade({7, 0}, l.dim, {kMid, 0}, l.on));
    glowRect(c, kMid, kLo, 17, kHi, fade({17, 0}, l.dim, {kMid, 0}, l.on));
    pointer(c, {3, kMid}, {-1, 0}, 4.0);
    pointer(c, {21, kMid}, {1, 0}, 4.0);
}
void doubleW(Canvas& c, const Look& l) {
    glowRect(c, kLo, 7, kHi, kMid, fade({0, 7}, l.dim, {0, kMid}, l.on));
    glowRect(c, kLo, kMid, kHi, 17, fade({0, 17}, l.dim, {0, kMid}, l.on));
    pointer(c, {kMid, 3}, {0, -1}, 4.0);
    pointer(c, {kMid, 21}, {0, 1}, 4.0);
}
void doubleS(Canvas& c, const Look& l) {
    glowRect(c, kLo, kLo, kHi, 8, fade({0, 8}, l.dim, {0, kLo}, l.on));
    glowRect(c, kLo, 16, kHi, kHi, fade({0, 16}, l.dim, {0, kHi}, l.on));
    pointer(c, {kMid, 11}, {0, 1}, 4.0);
    pointer(c, {kMid, 13}, {0, -1}, 4.0);
}
// Smearing: the picture runs soft towards the centre lines (F) or towards the edges (B).
void smear(Canvas& c, const Look& l, bool towardsCentre) {
    const Paint4 clear = withAlpha(l.on, 0.0);
    const double from = towardsCentre ? 0.0 : 1.0,
                 to = 1.0 - from;  // 0 stands for the edge, 1 for the middle
    auto at = [](double edge, double t) { return edge + (kMid - edge) * t; };
    glowRect(c, kLo, kLo, kMid, kHi,
             fade({at(kLo, from), 0}, clear, {at(kLo, to), 0}, withAlpha(l.on, 0.75)));
    glowRect(c, kMid, kLo, kHi, kHi,
             fade({at(kHi, from), 0}, clear, {at(kHi, to), 0}, withAlpha(l.on, 0.75)));
    glowRect(c, kLo, kLo, kHi, kMid, fade({0, at(kLo, from)}, clear, {0, at(kLo, to)}, withAlpha(l.on, 0.6)));
    glowRect(c, kLo, kMid, kHi, kHi, fade({0, at(kHi, from)}, clear, {0, at(kHi, to)}, withAlpha(l.on, 0.6)));
    const std::array<Pt, 4> ways{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (const Pt& w : ways) {
        if (towardsCentre)
            pointer(c, {kMid - w.x * 4, kMid - w.y * 4}, w, 3.5);
        else
            pointer(c, {kMid + w.x * 8, kMid + w.y * 8}, w, 3.5);
    }
}
void doubleF(Canvas& c, const Look& l) { smear(c, l, true); }
void doubleB(Canvas& c, const Look& l) { smear(c, l, false); }

// ---- Cross: every other row (column) runs the other way.
// Four lanes across the tile; lane k lights its entering end and points the way it runs.
void lanes(Canvas& c, const Look& l, bool vertical, bool evenForward) {
    for (int k = 0; k < 4; ++k) {
        const double a = kLo + k * 5.0, b = a + 4.0;
        const bool forward = (k % 2 == 0) == evenForward;  // forward: towards higher x (or y)
        if (!vertical) {
            if (forward) {
                glowRect(c, kLo, a, 13, b, fade({13, 0}, l.dim, {kLo, 0}, l.on));
                pointer(c, {19, (a + b) / 2}, {1, 0}, 3.0);
            } else {
                glowRect(c, 11, a, kHi, b, fade({11, 0}, l.dim, {kHi, 0}, l.on));
                pointer(c, {5, (a + b) / 2}, {-1, 0}, 3.0);
            }
        } else {
            if (forward) {
                glowRect(c, a, kLo, b, 13, fade({0, 13}, l.dim, {0, kLo}, l.on));
                pointer(c, {(a + b) / 2, 19}, {0, 1}, 3.0);
            } else {
                glowRect(c, a, 11, b, kHi, fade({0, 11}, l.dim, {0, kHi}, l.on));
                pointer(c, {(a + b) / 2, 5}, {0, -1}, 3.0);
            }
        }
    }
}
void crossA(Canvas& c, const Look& l) { lanes(c, l, false, false); }
void crossD(Canvas& c, const Look& l) { lanes(c, l, false, true); }
void crossW(Canvas& c, const Look& l) { lanes(c, l, true, false); }
void crossS(Canvas& c, const Look& l) { lanes(c, l, true, true); }

// Rings zooming in (inward) or out; `corners` adds the corner bands of the Slant variants.
void rings(Canvas& c, const Look& l, bool inward, bool corners, bool squares) {
    if (corners) {
        const Shape outside = subtract(rect(kLo, kLo, kHi, kHi), disc(kMid, kMid, 10.5));
        c.fill(outside, l.on);
    }
    auto band = [&](double r0, double r1) -> Shape {
        if (squares)
            return subtract(rect(kMid - r1, kMid - r1, kMid + r1, kMid + r1),
                            rect(kMid - r0, kMid - r0, kMid + r0, kMid + r0));
        return ring(kMid, kMid, r0, r1);
    };
    // The newest light is bright: the outer ring when the rings close in, the centre when
    // they open out.
    if (inward) {
        c.fill(band(7.0, 9.6), l.on);
        c.fill(band(2.6, 4.8), l.dim);
    } else {
        c.fill(band(6.6, 9.0), l.dim);
        c.fill(squares ? rect(kMid - 3.2, kMid - 3.2, kMid + 3.2, kMid + 3.2) : disc(kMid, kMid, 3.4), l.on);
    }
    const std::array<Pt, 4> ways{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
    for (const Pt& w : ways) {
        if (inward)
            pointer(c, {kMid + w.x * 5.4, kMid + w.y * 5.4}, {-w.x, -w.y}, 4.0);
        else
            pointer(c, {kMid + w.x * 10.2, kMid + w.y * 10.2}, w, 4.0);
    }
}
void crossF(Canvas& c, const Look& l) { rings(c, l, true, false, false); }
void crossB(Canvas& c, const Look& l) { rings(c, l, false, false, false); }

// ---- Slant: diagonal stripes travelling from one corner to the opposite one.
void stripes(Canvas& c, const Look& l, Pt towards) {
    // Stripes lie across the travel direction; the bright one leads.
    const double ux = towards.x, uy = towards.y;  // unit-ish diagonal (+-0.707)
    for (int k = 0; k < 3; ++k) {
        const double offset = -6.0 + k * 6.0;  // distance of the stripe from the centre along travel
        const Paint4 col = mix(l.dim, l.on, k / 2.0);
        c.fill(intersect(rect(kLo, kLo, kHi, kHi),
                         [=](double x, double y) {
                             const double t = (x - kMid) * ux + (y - kMid) * uy - offset;
                             return t >= -1.6 && t <= 1.6;
                         }),
               col);
    }
    whiteArrow(c, {kMid - ux * 8.5, kMid - uy * 8.5}, {kMid + ux * 8.5, kMid + uy * 8.5}, 1.8, 5.5, 4.0);
}
void slantA(Canvas& c, const Look& l) { stripes(c, l, {-kDiag, -kDiag}); }
void slantD(Canvas& c, const Look& l) { stripes(c, l, {kDiag, -kDiag}); }
void slantW(Canvas& c, const Look& l) { stripes(c, l, {kDiag, kDiag}); }
void slantS(Canvas& c, const Look& l) { stripes(c, l, {-kDiag, kDiag}); }
void slantF(Canvas& c, const Look& l) { rings(c, l, true, true, false); }
void slantB(Canvas& c, const Look& l) { rings(c, l, false, true, false); }

// ---- Radiate: squares in and out, a "<" or ">" travelling, an X closing, a diamond growing.
void radiateA(Canvas& c, const Look& l) { rings(c, l, true, false, true); }
void radiateD(Canvas& c, const Look& l) { rings(c, l, false, false, true); }
void chevrons(Canvas& c, const Look& l, bool left) {
    const double s = left ? 1.0 : -1.0;
    for (int k = 0; k < 2; ++k) {
        const double tipX = kMid + s * (-6.0 + k * 7.0);
        const Paint4 col = k == 0 ? l.on : l.dim;
        c.fill(polyline({{tipX + s * 7.5, kMid - 8.5}, {tipX, kMid}, {tipX + s * 7.5, kMid + 8.5}}, 3.4),
               col);
    }
}
void radiateW(Canvas& c, const Look& l) {
    chevrons(c, l, true);
    pointer(c, {3.5, kMid}, {-1, 0}, 3.0);
}
void radiateS(Canvas& c, const Look& l) {
    chevrons(c, l, false);
    pointer(c, {20.5, kMid}, {1, 0}, 3.0);
}
void radiateF(Canvas& c, const Look& l) {
    const Paint4 bright = l.on;
    c.fill(segment({kLo + 1, kLo + 1}, {kHi - 1, kHi - 1}, 3.4),
           fade({kLo, kLo}, bright, {kMid, kMid}, l.dim));
    c.fill(segment({kHi - 1, kLo + 1}, {kLo + 1, kHi - 1}, 3.4),
           fade({kHi, kLo}, bright, {kMid, kMid}, l.dim));
    c.fill(segment({kLo + 1, kLo + 1}, {kMid, kMid}, 3.4), fade({kLo, kLo}, bright, {kMid, kMid}, l.dim));
    c.fill(segment({kHi - 1, kHi - 1}, {kMid, kMid}, 3.4), fade({kHi, kHi}, bright, {kMid, kMid}, l.dim));
    pointer(c, {kMid, 8}, {0, 1}, 3.0);
    pointer(c, {kMid, 16}, {0, -1}, 3.0);
    pointer(c, {8, kMid}, {1, 0}, 3.0);
    pointer(c, {16, kMid}, {-1, 0}, 3.0);
}
void radiateB(Canvas& c, const Look& l) {
    auto diamond = [](double r) {
        return polygon({{kMid, kMid - r}, {kMid + r, kMid}, {kMid, kMid + r}, {kMid - r, kMid}});
    };
    c.fill(subtract(diamond(10.5), diamond(7.5)), l.dim);
    c.fill(subtract(diamond(5.5), diamond(2.5)), l.on);
    pointer(c, {kMid - 5.6, kMid - 5.6}, {-kDiag, -kDiag}, 3.0);
    pointer(c, {kMid + 5.6, kMid - 5.6}, {kDiag, -kDiag}, 3.0);
    pointer(c, {kMid - 5.6, kMid + 5.6}, {-kDiag, kDiag}, 3.0);
    pointer(c, {kMid + 5.6, kMid + 5.6}, {kDiag, kDiag}, 3.0);
}

// ---- All ON: every lamp lit.
void allOn(Canvas& c) {
    c.fill(roundRect(kLo, kLo, kHi, kHi, 1.5), linear({0, kLo}, rgb(0xffffff), {0, kHi}, rgb(0xffe9a8)));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) c.fill(disc(4.5 + x * 5.0, 4.5 + y * 5.0, 1.3), rgb(0xffc21a));
}

}  // namespace

void signTile(Canvas& c, double inset) {
    const double s = c.width() - inset;
    c.fill(roundRect(inset, inset, s, s, 3), rgb(0x7c8184));
    c.fill(roundRect(inset + 1, inset + 1, s - 1, s - 1, 2.2), rgb(0x1b1e21));
}

std::vector<Picture> lightEffectPictures() {
    const std::array<void (*)(Canvas&, const Look&), 30> effects{
        moveA,   moveD,   moveW,  moveS,  moveF,    moveB,    doubleA,  doubleD,  doubleW,  doubleS,
        doubleF, doubleB, crossA, crossD, crossW,   crossS,   crossF,   crossB,   slantA,   slantD,
        slantW,  slantS,  slantF, slantB, radiateA, radiateD, radiateW, radiateS, radiateF, radiateB};
    std::vector<Picture> out;
    for (int tag = 0; tag < 30; ++tag) {
        Canvas c(kSize, kSize);
        signTile(c);
        effects[static_cast<size_t>(tag)](c, lookOf(tag / 6));
        out.push_back({"effects/" + std::to_string(tag) + ".png", c.image()});
    }
    Canvas c(kSize, kSize);
    signTile(c);
    allOn(c);
    out.push_back({"effects/30.png", c.image()});
    return out;
}

}  // namespace glow::pictures
