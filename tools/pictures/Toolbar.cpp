// The toolbar pictures that the Tango icons do not supply, 24 x 24, drawn in the Tango
// manner (soft gradients, one-pixel darker outlines, the Tango palette) so that they sit well
// beside the copied ones.
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "Sets.h"

namespace glow::pictures {

namespace {

constexpr int kSize = 24;

// The Tango palette.
const Paint4 kButter1 = rgb(0xfce94f), kButter2 = rgb(0xedd400), kButter3 = rgb(0xc4a000);
const Paint4 kOrange1 = rgb(0xfcaf3e), kOrange3 = rgb(0xce5c00);
const Paint4 kChocolate1 = rgb(0xe9b96e), kChocolate3 = rgb(0x8f5902);
const Paint4 kChameleon1 = rgb(0x8ae234), kChameleon3 = rgb(0x4e9a06);
const Paint4 kSky1 = rgb(0x729fcf), kSky2 = rgb(0x3465a4), kSky3 = rgb(0x204a87);
const Paint4 kRed1 = rgb(0xef2929), kRed2 = rgb(0xcc0000), kRed3 = rgb(0xa40000);
const Paint4 kAlu1 = rgb(0xeeeeec), kAlu2 = rgb(0xd3d7cf), kAlu4 = rgb(0x888a85), kAlu5 = rgb(0x555753),
             kAlu6 = rgb(0x2e3436);
const Paint4 kWhite = rgb(0xffffff);

// A rounded box: outline, then a gradient body one pixel in.
void box(Canvas& c, double x0, double y0, double x1, double y1, double r, Paint4 edge, Paint4 top,
         Paint4 bottom) {
    c.fill(roundRect(x0, y0, x1, y1, r), edge);
    c.fill(roundRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, r > 1 ? r - 1 : r),
           linear({0, y0}, top, {0, y1}, bottom));
}

// A sheet of paper with a soft shadow line at its foot.
void card(Canvas& c, double x0, double y0, double x1, double y1) {
    box(c, x0, y0, x1, y1, 1.0, kAlu4, kWhite, kAlu1);
}

// A small coloured label with white letters, bottom right.
void badge(Canvas& c, const std::string& text, Paint4 fillTop, Paint4 fillBottom, Paint4 edge) {
    const int w = Canvas::textWidth(text) + 4;
    const double x0 = kSize - w - 0.0, y0 = 14.0;
    box(c, x0, y0, kSize, y0 + 9, 1.5, edge, fillTop, fillBottom);
    c.text(static_cast<int>(x0) + 2, static_cast<int>(y0) + 2, text, kWhite);
}

void selectArea(Canvas& c) {
    c.fill(rect(3, 5, 21, 19), rgb(0x729fcf, 0.30));
    // Marching ants: the outline one pixel wide, two dark and two light pixels in turn.
    int k = 0;
    auto ant = [&](int x, int y) {
        c.pixel(x, y, (k / 2) % 2 == 0 ? kAlu6 : kWhite);
        ++k;
    };
    for (int x = 3; x < 21; ++x) ant(x, 5);
    for (int y = 6; y < 19; ++y) ant(20, y);
    for (int x = 19; x >= 3; --x) ant(x, 18);
    for (int y = 17; y > 5; --y) ant(3, y);
}

void pen(Canvas& c) {
    // Along the axis from the point (bottom left) to the top end (top right).
    const Pt tip{3.0, 21.0};
    auto at = [&](double along, double across) {
        const double k = 0.70710678118654752;
        return Pt{tip.x + along * k + across * k, tip.y - along * k + across * k};
    };
    const double half = 2.9;
    // Wooden cone with its lead.
    c.fill(polygon({at(0, 0), at(6, -half), at(6, half)}), kAlu6);
    c.fill(polygon({at(0.9, 0), at(5.6, -half + 0.6), at(5.6, half - 0.6)}), kChocolate1);
    c.fill(polygon({at(0, 0), at(2.4, -1.2), at(2.4, 1.2)}), kAlu6);
    // The painted body in three facets.
    c.fill(polygon({at(6, -half), at(20, -half), at(20, half), at(6, half)}), kChocolate3);
    c.fill(polygon({at(6.4, -half + 0.8), at(19.6, -half + 0.8), at(19.6, -0.6), at(6.4, -0.6)}), kButter1);
    c.fill(polygon({at(6.4, -0.6), at(19.6, -0.6), at(19.6, half - 0.8), at(6.4, half - 0.8)}), kButter2);
    // The end: a metal band and the eraser.
    c.fill(polygon({at(17.4, -half), at(19.8, -half), at(19.8, half), at(17.4, half)}), kAlu4);
    c.fill(
        polygon({at(17.8, -half + 0.8), at(19.4, -half + 0.8), at(19.4, half - 0.8), at(17.8, half - 0.8)}),
        kAlu2);
    c.fill(polygon({at(19.8, -half), at(22.4, -half), at(22.4, half), at(19.8, half)}), kRed3);
    c.fill(
        polygon({at(20.2, -half + 0.8), at(22.0, -half + 0.8), at(22.0, half - 0.8), at(20.2, half - 0.8)}),
        rgb(0xef8f8f));
}

void handle(Canvas& c, double x, double y) {
    c.fill(rect(x - 2, y - 2, x + 2, y + 2), kAlu6);
    c.fill(rect(x - 1, y - 1, x + 1, y + 1), kWhite);
}

void line(Canvas& c) {
    c.fill(segment({5, 19}, {19, 5}, 2.2), kSky3);
    handle(c, 5, 19);
    handle(c, 19, 5);
}

void rectangle(Canvas& c) {
    c.fill(subtract(rect(3, 5, 21, 19), rect(5, 7, 19, 17)), kSky3);
    c.fill(subtract(rect(4, 6, 20, 18), rect(5, 7, 19, 17)), kSky2);
}

void filledRectangle(Canvas& c) {
    c.fill(rect(3, 5, 21, 19), kSky3);
    c.fill(rect(4, 6, 20, 18), linear({0, 6}, kSky1, {0, 18}, kSky2));
    c.fill(rect(4, 6, 20, 7), rgb(0xffffff, 0.35));
}

void magnifier(Canvas& c, bool plus) {
    const double cx = 9.5, cy = 9.5;
    c.fill(segment({cx + 5.2, cy + 5.2}, {20.5, 20.5}, 4.4), kAlu6);
    c.fill(segment({cx + 5.6, cy + 5.6}, {20.2, 20.2}, 2.6), kAlu5);
    c.fill(disc(cx, cy, 7.4), kAlu6);
    c.fill(disc(cx, cy, 6.4), kAlu4);
    c.fill(disc(cx, cy, 5.2), linear({cx - 5, cy - 5}, rgb(0xffffff), {cx + 5, cy + 5}, rgb(0xb4cde8)));
    c.fill(rect(cx - 3.2, cy - 0.9, cx + 3.2, cy + 0.9), kSky3);
    if (plus) c.fill(rect(cx - 0.9, cy - 3.2, cx + 0.9, cy + 3.2), kSky3);
}

void zoomOut(Canvas& c) { magnifier(c, false); }
void zoomIn(Canvas& c) { magnifier(c, true); }

// Program select: the controller's list of stored programs, one of them chosen.
void programSelect(Canvas& c) {
    card(c, 3, 2, 21, 22);
    const char* const names[3] = {"P1", "P2", "P3"};
    for (int i = 0; i < 3; ++i) {
        const double y = 4.0 + i * 6.0;
        if (i == 1) c.fill(rect(4, y - 0.5, 20, y + 6.0), linear({0, y}, kSky1, {0, y + 6}, kSky2));
        c.text(6, static_cast<int>(y) + 0, names[i], i == 1 ? kWhite : kAlu5);
        c.fill(rect(14, y + 2, 19, y + 3), i == 1 ? kWhite : kAlu4);
    }
}

// Border: a sign whose outer lamps form a ring of red and black runs, as a border strip
// stamps it.
void border(Canvas& c) {
    c.fill(roundRect(1, 1, 23, 23, 1.5), kAlu4);
    c.fill(rect(2, 2, 22, 22), rgb(0x1b1e21));
    constexpr int lo = 3, hi = 20, width = 3, run = 3;
    for (int y = lo; y <= hi; ++y)
        for (int x = lo; x <= hi; ++x) {
            const int top = y - lo, right = hi - x, bottom = hi - y, left = x - lo;
            const int d = std::min(std::min(top, right), std::min(bottom, left));
            if (d >= width) continue;
            // The place along the ring, clockwise from the top-left corner.
            const int side = hi - lo;
            int along = 0;
            if (d == top)
                along = x - lo;
            else if (d == right)
                along = side + (y - lo);
            else if (d == bottom)
                along = 2 * side + (hi - x);
            else
                along = 3 * side + (hi - y);
            c.pixel(x, y, (along / run) % 2 == 0 ? kRed1 : rgb(0x1b1e21));
        }
}

// Effect: one picture wiped into another along a diagonal, with a sparkle.
void transitionEffect(Canvas& c) {
    card(c, 2, 3, 22, 21);
    const Shape inside = rect(3, 4, 21, 20);
    c.fill(intersect(inside, [](double x, double y) { return x + y < 25; }),
           linear({3, 4}, kSky1, {21, 20}, kSky2));
    c.fill(intersect(inside, [](double x, double y) { return x + y >= 25; }),
           linear({3, 4}, kOrange1, {21, 20}, kOrange3));
    c.fill(segment({21, 4}, {4, 21}, 1.2), kWhite);
    const Shape star =
        polygon({{7, 3.5}, {8.3, 7.7}, {12.5, 9}, {8.3, 10.3}, {7, 14.5}, {5.7, 10.3}, {1.5, 9}, {5.7, 7.7}});
    c.fill(star, kButter3);
    c.fill(polygon({{7, 5}, {7.9, 8.1}, {11, 9}, {7.9, 9.9}, {7, 13}, {6.1, 9.9}, {3, 9}, {6.1, 8.1}}),
           kButter1);
}

// The dark lamp panel of a sign.
void signPanel(Canvas& c, double x0, double y0, double x1, double y1) {
    c.fill(roundRect(x0, y0, x1, y1, 1.5), kAlu6);
    c.fill(roundRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 1.0), rgb(0x1b1e21));
}

// Move: text running along a sign, its first letter already half gone at the left edge.
void moveText(Canvas& c) {
    signPanel(c, 1, 3, 23, 21);
    Canvas letters(kSize, kSize);
    letters.text(-2, 5, "ABC", kOrange1, 2);
    const Image lit = letters.image();
    for (int y = 4; y < 20; ++y)
        for (int x = 2; x < 22; ++x) {
            const Rgba& p = lit.at(x, y);
            if (p.a > 0) c.pixel(x, y, rgb((static_cast<unsigned>(p.r) << 16) | (p.g << 8) | p.b));
        }
    c.fill(arrow({20.0, 18.0}, {4.0, 18.0}, 1.6, 4.6, 3.6), kWhite);
}

// Tesra Vinto: the message-sign editors — a sign board on two posts with lines of text.
void messageSign(Canvas& c) {
    c.fill(rect(5, 15, 7, 22), kAlu5);
    c.fill(rect(17, 15, 19, 22), kAlu5);
    signPanel(c, 1, 3, 23, 17);
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 9; ++x) {
            const bool on = row == 0 ? (x != 3 && x != 7) : (x < 6 && x != 2);
            c.fill(disc(4.0 + x * 2.0, 7.0 + row * 4.0, 0.95), on ? rgb(0xff4b3e) : rgb(0x44484c));
        }
}

// A framed picture: sky, a hill and a sun.
void picture(Canvas& c) {
    card(c, 1, 3, 21, 19);
    const Shape inside = rect(3, 5, 19, 17);
    c.fill(inside, linear({0, 5}, kSky1, {0, 17}, rgb(0xcadcef)));
    c.fill(intersect(inside, ellipse(13, 21, 11, 8)), kChameleon3);
    c.fill(intersect(inside, ellipse(13, 21.5, 10, 7)), kChameleon1);
    c.fill(disc(7, 9, 2.2), kButter1);
}

void loadGif(Canvas& c) {
    picture(c);
    badge(c, "GIF", kChameleon1, kChameleon3, rgb(0x2e5c04));
}

void loadSwf(Canvas& c) {
    card(c, 1, 3, 21, 19);
    c.fill(rect(3, 5, 19, 17), linear({0, 5}, rgb(0x3a3d40), {0, 17}, rgb(0x1b1e21)));
    c.fill(polygon({{8, 7}, {15, 11}, {8, 15}}), kWhite);
    badge(c, "SWF", kRed1, kRed2, kRed3);
}

}  // namespace

std::vector<Picture> drawnToolbarPictures(const std::vector<std::string>& names, std::string& error) {
    const std::map<std::string, std::function<void(Canvas&)>> drawings{
        {"SBSel", selectArea},
        {"SBPen", pen},
        {"SBLine", line},
        {"SBRect", rectangle},
        {"SBFillrect", filledRectangle},
        {"SBZoomOut", zoomOut},
        {"SBZoomin", zoomIn},
        {"SBClock", programSelect},
        {"BBorder", border},
        {"BBEffect", transitionEffect},
        {"BBMove", moveText},
        {"BBTesra", messageSign},
        {"BBLoadgif", loadGif},
        {"BBLoadSWF", loadSwf},
    };
    std::vector<Picture> out;
    for (const std::string& name : names) {
        const auto it = drawings.find(name);
        if (it == drawings.end()) {
            error = "no drawing for toolbar picture " + name;
            return {};
        }
        Canvas c(kSize, kSize);
        it->second(c);
        out.push_back({"toolbar/" + name + ".png", c.image()});
    }
    return out;
}

}  // namespace glow::pictures
