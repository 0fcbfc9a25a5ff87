#include "core/effects/LightEffectRings.h"

#include <algorithm>

#include "core/common/Picture.h"
#include "core/effects/Raster.h"

namespace glow {

namespace {

constexpr Color kWhite = 0xFFFFFF;

// The S x S picture the rings are drawn on, and where their colours come from.
class RingCanvas {
  public:
    explicit RingCanvas(const LightEffectInput& in)
        : in_(in), s_(std::min(in.width, in.height)), picture_(s_, s_, kWhite) {}

    int size() const { return s_; }
    const LightEffectInput& input() const { return in_; }

    // The colour k cells in from the edge along the centre line: down the column left of the
    // middle on a wide sign, along the row above the middle otherwise. On a one-line strip
    // (S = 1) a distance past the sign takes the last cell that exists.
    Color distance(int k) const {
        if (in_.height < in_.width) return in_.work.at(in_.width / 2 - 1, std::min(k, in_.height - 1));
        return in_.work.at(std::min(k, in_.width - 1), in_.height / 2 - 1);
    }

    // The box grown by `k` on every side: (-k, -k, S + k, S + k).
    void ellipseAround(int k, Color c) { fillEllipse(picture_, -k, -k, s_ + k, s_ + k, c); }
    // Shape(r): corners (r, r) and (S - r, S - r).
    void ellipseInset(int r, Color c) { fillEllipse(picture_, r, r, s_ - r, s_ - r, c); }
    void squareInset(int r, Color c) { fillRectangle(picture_, r, r, s_ - r, s_ - r, c); }
    // The small shape the outward effects put in the middle.
    void centreEllipse(Color c) { fillEllipse(picture_, s_ / 2 - 2, s_ / 2 - 2, s_ / 2 + 2, s_ / 2 + 2, c); }
    void centreSquare(Color c) { fillRectangle(picture_, s_ / 2 - 2, s_ / 2 - 2, s_ / 2 + 2, s_ / 2 + 2, c); }

    // The picture stretched over the sign's W x H cells of the work frame.
    void readBack() {
        Picture sign(in_.width, in_.height);
        stretchNearest(picture_, sign);
        for (int x = 0; x < in_.width; ++x)
            for (int y = 0; y < in_.height; ++y) in_.work.at(x, y) = sign.at(x, y);
    }

  private:
    const LightEffectInput& in_;
    int s_;
    Picture picture_;
};

// Each ring takes the colour of the ring outside it: the picture moves one ring inwards.
void ringsInwards(RingCanvas& g) {
    for (int k = 0; k <= g.size() / 2 - 3; ++k) g.ellipseInset(k + 1, g.distance(k));
}

// Each ring takes the colour two rings further in, and the colour appears in the middle.
void ringsOutwards(RingCanvas& g) {
    for (int k = 0; k <= g.size() / 2 - 2; ++k) g.ellipseInset(k + 1, g.distance(k + 2));
    g.centreEllipse(g.input().color);
}

// The part outside the rings of the slanting circles: the colour outermost, then the corner
// cell, then five bands in the colours of the runs along the top row.
void slantOuterBands(RingCanvas& g) {
    const LightEffectInput& in = g.input();
    g.ellipseAround(7, in.color);
    g.ellipseAround(6, in.work.at(0, 0));
    const int half = in.width / 2;
    int s = 0;
    for (int k = 5; k >= 0; --k) {
        while (s < half && in.work.at(s, 0) == in.work.at(s + 1, 0)) ++s;
        // Past the sign's last column a band takes that column.
        g.ellipseAround(k, in.work.at(std::min(s + 1, in.width - 1), 0));
        ++s;
    }
}

}  // namespace

void circlesIn(const LightEffectInput& in) {
    RingCanvas g(in);
    for (int k = 7; k >= 0; --k) g.ellipseAround(k, in.color);
    ringsInwards(g);
    g.readBack();
}

void circlesOut(const LightEffectInput& in) {
    RingCanvas g(in);
    const Color outer = g.distance(1);
    for (int k = 7; k >= 0; --k) g.ellipseAround(k, outer);
    ringsOutwards(g);
    g.readBack();
}

void slantCirclesIn(const LightEffectInput& in) {
    RingCanvas g(in);
    slantOuterBands(g);
    ringsInwards(g);
    g.readBack();
}

void slantCirclesOut(const LightEffectInput& in) {
    RingCanvas g(in);
    slantOuterBands(g);
    ringsOutwards(g);
    g.readBack();
}

void squaresIn(const LightEffectInput& in) {
    RingCanvas g(in);
    g.squareInset(0, in.color);
    for (int k = 0; k <= g.size() / 2 - 3; ++k) g.squareInset(k + 1, g.distance(k));
    g.readBack();
}

void squaresOut(const LightEffectInput& in) {
    RingCanvas g(in);
    g.squareInset(0, g.distance(1));
    for (int k = 0; k <= g.size() / 2 - 2; ++k) g.squareInset(k + 1, g.distance(k + 2));
    g.centreSquare(in.color);
    g.readBack();
}

}  // namespace glow
