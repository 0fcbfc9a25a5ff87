#pragma once
// A small movie the SWF tests write themselves: 64 x 32 pixels on black, 5 frames at 10 fps.
// Cells are laid out in 16 x 16 pixel quarters so a probe at a cell's centre knows its colour:
//   top row    : red shape (depth 1) | grey gradient (2) | green bitmap (3) | sprite (4)
//   bottom row : morph (5) | mask (6) over white (7) | colour transform (8) | text (9)
// Frame by frame: the sprite flips blue / yellow; the morph grows from 8 to 16 pixels wide and
// from red to white; the colour transform turns its white square red, then green from frame
// 2 on; the red shape is removed on frame 3 and placed again, in blue, on frame 4.
#include <cstdint>
#include <vector>

#include "SwfWriter.h"

namespace glow::testing {

inline constexpr int kTw = 20;  // twips per pixel

inline swfw::ShapeBuilder rectShape(int x0, int y0, int x1, int y1, swf::Rgba c) {
    swfw::ShapeBuilder s;
    const int f = s.solid(c);
    s.rect(x0 * kTw, y0 * kTw, x1 * kTw, y1 * kTw, f);
    return s;
}

// A sprite of two frames: a red square `pixels` wide, then a green one.
inline uint16_t redGreenSprite(swfw::SwfWriter& w, int pixels) {
    swfw::TimelineBuilder t;
    t.place(1, {.character = w.defineShape(rectShape(0, 0, pixels, pixels, {255, 0, 0, 255}))});
    t.showFrame();
    t.place(1, {.character = w.defineShape(rectShape(0, 0, pixels, pixels, {0, 255, 0, 255})), .move = true});
    t.showFrame();
    return w.defineSprite(t);
}

inline swf::ColorTransform tint(double r, double g, double b) {
    swf::ColorTransform cx;
    cx.mult = {r * 256, g * 256, b * 256, 256};
    return cx;
}

inline std::vector<uint8_t> fixtureMovie(bool compressed = false) {
    using swf::Rgba;
    swfw::SwfWriter w(8, 64, 32, 10);
    w.background({0, 0, 0, 255});
    const uint16_t red = w.defineShape(rectShape(0, 0, 16, 16, {255, 0, 0, 255}));

    swfw::ShapeBuilder grad;
    // The gradient square (32768 twips) squeezed onto 16 pixels, centred on x = 24.
    swf::Matrix gm;
    gm.a = 16.0 * kTw / 32768;
    gm.d = 16.0 * kTw / 32768;
    gm.tx = 24 * kTw;
    gm.ty = 8 * kTw;
    const int gf = grad.linear(gm, {{0, {0, 0, 0, 255}}, {255, {255, 255, 255, 255}}});
    grad.rect(16 * kTw, 0, 32 * kTw, 16 * kTw, gf);
    const uint16_t gradient = w.defineShape(grad);

    std::vector<uint32_t> green(16, 0xFF00FF00u);
    const uint16_t bits = w.defineLossless(4, 4, green, false);
    swfw::ShapeBuilder pic;
    swf::Matrix bm;
    bm.a = bm.d = 4.0 * kTw;  // one bitmap pixel is 4 stage pixels
    bm.tx = 32 * kTw;
    const int bf = pic.bitmap(bits, bm, false, false);
    pic.rect(32 * kTw, 0, 48 * kTw, 16 * kTw, bf);
    const uint16_t bitmap = w.defineShape(pic);

    const uint16_t blue = w.defineShape(rectShape(0, 0, 16, 16, {0, 0, 255, 255}));
    const uint16_t yellow = w.defineShape(rectShape(0, 0, 16, 16, {255, 255, 0, 255}));
    swfw::TimelineBuilder inner;
    inner.place(1, {.character = blue});
    inner.showFrame();
    inner.place(1, {.character = yellow, .move = true});
    inner.showFrame();
    const uint16_t sprite = w.defineSprite(inner);

    swfw::ShapeBuilder from = rectShape(0, 16, 8, 32, {255, 0, 0, 255});
    swfw::ShapeBuilder to = rectShape(0, 16, 16, 32, {255, 255, 255, 255});
    const uint16_t morph = w.defineMorph(from, to);

    const uint16_t mask = w.defineShape(rectShape(16, 16, 24, 32, {255, 0, 255, 255}));
    const uint16_t white = w.defineShape(rectShape(16, 16, 40, 32, {255, 255, 255, 255}));
    const uint16_t square = w.defineShape(rectShape(40, 16, 48, 32, {255, 255, 255, 255}));

    swfw::ShapeBuilder glyph;
    glyph.rect(0, -1024, 1024, 0, 1);
    const uint16_t font = w.defineFont({glyph});
    const uint16_t text = w.defineText(
        swf::Matrix{}, {{font, {255, 255, 0, 255}, 48 * kTw, 24 * kTw, 8 * kTw, {{0, 8 * kTw}}}});

    swf::Matrix spriteAt;
    spriteAt.tx = 48 * kTw;
    for (int k = 0; k < 5; ++k) {
        auto& t = w.main;
        if (k == 0) {
            t.place(1, {.character = red});
            t.place(2, {.character = gradient});
            t.place(3, {.character = bitmap});
            t.place(4, {.character = sprite, .matrix = spriteAt});
            t.place(5, {.character = morph, .ratio = uint16_t{0}});
            t.place(6, {.character = mask, .clipDepth = uint16_t{7}});
            t.place(7, {.character = white});
            t.place(8, {.character = square, .cx = tint(1, 0, 0)});
            t.place(9, {.character = text});
        } else {
            t.place(5, {.move = true, .ratio = static_cast<uint16_t>(k * 65535 / 4)});
        }
        if (k == 2) t.place(8, {.move = true, .cx = tint(0, 1, 0)});
        if (k == 3) t.remove(1);
        if (k == 4) {
            swf::ColorTransform toBlue = tint(0, 0, 0);
            toBlue.add = {0, 0, 255, 0};
            t.place(1, {.character = red, .cx = toBlue});
        }
        if (k == 1) t.action();
        t.showFrame();
    }
    return w.finish(compressed);
}

}  // namespace glow::testing
