// The wiring-pattern glyphs: each shows the chain that its pattern lays over a 3 x 3 block,
// taken from the editor's own ordering, so the picture cannot drift from what the button does.
// Runs between neighbouring cells are solid, jumps back to the start of the next line dotted;
// the chain starts at the green dot and ends at the arrowhead.
#include <cmath>
#include <string>

#include "Sets.h"
#include "core/wiring/WiringPattern.h"

namespace glow::pictures {

namespace {

constexpr int kSize = 24;
constexpr double kOrigin = 4.5, kPitch = 7.5;

Pt centreOf(const GridPoint& g) { return {kOrigin + g.x * kPitch, kOrigin + g.y * kPitch}; }

Image wiringGlyph(int pattern) {
    Canvas c(kSize, kSize);
    c.fill(roundRect(0, 0, kSize, kSize, 3), rgb(0x888a85));
    c.fill(roundRect(1, 1, kSize - 1, kSize - 1, 2.5), rgb(0xf6f6f4));
    const auto order = patternOrder(pattern, DragClass::BR, CellRange{0, 0, 2, 2});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const Pt p = centreOf({x, y});
            c.fill(disc(p.x, p.y, 1.6), rgb(0xbabdb6));
        }
    const Paint4 chain = rgb(0x204a87);
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        const Pt a = centreOf(order[i]), b = centreOf(order[i + 1]);
        const bool neighbours =
            std::abs(order[i].x - order[i + 1].x) + std::abs(order[i].y - order[i + 1].y) == 1;
        if (neighbours) {
            const bool last = i + 2 == order.size();
            if (last) {
                c.fill(arrow(a, b, 2.0, 6.0, 4.0), chain);
            } else {
                c.fill(segment(a, b, 2.0), chain);
            }
        } else {
            // A jump: short dots from the end of one line to the start of the next.
            const int dots = 6;
            for (int k = 1; k < dots; ++k) {
                const double t = static_cast<double>(k) / dots;
                c.fill(disc(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0.7), rgb(0x729fcf));
            }
        }
    }
    const Pt start = centreOf(order.front());
    c.fill(disc(start.x, start.y, 2.8), rgb(0x2e7d06));
    c.fill(disc(start.x, start.y, 2.0), rgb(0x73d216));
    return c.image();
}

}  // namespace

std::vector<Picture> wiringPictures() {
    std::vector<Picture> out;
    for (int p = 0; p < kWiringPatterns; ++p)
        out.push_back({"wiring/SBM" + std::to_string(p + 1) + ".png", wiringGlyph(p)});
    return out;
}

}  // namespace glow::pictures
