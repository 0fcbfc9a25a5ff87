// Writes the Ready Effects the program ships (data/swf) from their readable definitions
// (data/readyeffects/effects.txt, block letters in font5x7.txt).
//   glowedit_readyeffects <data/readyeffects> <out dir>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "SwfWriter.h"

using glow::swf::ColorTransform;
using glow::swf::Matrix;
using glow::swf::Rgba;
namespace swfw = glow::swfw;

namespace {

// Stage size in pixels; SWF coordinates are in twips, 20 to the pixel, so W and H come to 5120 by
// 2560 twips.
constexpr int kWidth = 256, kHeight = 128;  // stage pixels
constexpr int kTw = 20;
constexpr int W = kWidth * kTw, H = kHeight * kTw;
// Frames per second handed to every writer.
constexpr double kRate = 20;
constexpr double kPi = 3.14159265358979323846;

using Definition = std::map<std::string, std::string>;

// Strips spaces, tabs and carriage returns from both ends, so "  red \r" gives "red"; a line of
// only those characters gives an empty string.
std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Reads an INI-like file in order: "[name]" opens a new effect, and each "key = value" line fills
// the most recent one, a repeated key keeping its last value. A key line before any header, or a
// line without '=', throws. Lines whose first non-blank character is '#' are skipped.
std::vector<std::pair<std::string, Definition>> readDefinitions(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::pair<std::string, Definition>> out;
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            out.push_back({line.substr(1, line.size() - 2), {}});
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos || out.empty()) throw std::runtime_error("bad line: " + line);
        out.back().second[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return out;
}

using Glyph = std::vector<std::string>;  // 7 rows of 5

// A one-character line starts a new glyph for that character; each following five-character line
// is one row, up to seven per glyph. A row before any glyph line fails through font.at(0), and an
// eighth row throws.
std::map<char, Glyph> readFont(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::map<char, Glyph> font;
    std::string line;
    char current = 0;
    while (std::getline(in, line)) {
        // Comments begin with "# "; rows of cells are '#' and '.' only.
        if (line.empty() || line.rfind("# ", 0) == 0) continue;
        if (line.size() == 1) {
            current = line[0];
            font[current] = {};
            continue;
        }
        if (line.size() != 5 || font.at(current).size() >= 7)
            throw std::runtime_error("bad glyph row: " + line);
        font.at(current).push_back(line);
    }
    return font;
}

// Reads six hex digits as RRGGBB, so "ff8000" gives r 255, g 128, b 0; each channel keeps only its
// low eight bits of the shifted value.
Rgba parseColor(const std::string& hex, uint8_t alpha = 255) {
    const unsigned long v = std::stoul(hex, nullptr, 16);
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v), alpha};
}

// Splits the required "colors" value on whitespace, one hex colour per word, in written order; a
// missing key throws from at().
std::vector<Rgba> colorsOf(const Definition& d) {
    std::vector<Rgba> out;
    std::istringstream in(d.at("colors"));
    std::string word;
    while (in >> word) out.push_back(parseColor(word));
    return out;
}

// Missing keys take the fallback; a present but non-numeric value throws from stoi.
int number(const Definition& d, const std::string& key, int fallback) {
    const auto found = d.find(key);
    return found == d.end() ? fallback : std::stoi(found->second);
}

Rgba withAlpha(Rgba c, uint8_t a) {
    c.a = a;
    return c;
}

// Rounds to the nearest whole twip, halves away from zero.
int32_t tw(double v) { return static_cast<int32_t>(std::lround(v)); }

// Sets only the translation; every other field stays as a default-built Matrix leaves it.
Matrix moved(double x, double y) {
    Matrix m;
    m.tx = x;
    m.ty = y;
    return m;
}

// Rotates by angle radians about the shape's origin, scales evenly, then moves that origin to (x,
// y).
Matrix rotatedAt(double angle, double scale, double x, double y) {
    Matrix m;
    m.a = std::cos(angle) * scale;
    m.b = std::sin(angle) * scale;
    m.c = -std::sin(angle) * scale;
    m.d = std::cos(angle) * scale;
    m.tx = x;
    m.ty = y;
    return m;
}

// The gradient square mapped onto `length` twips along x (rotated for vertical bars).
Matrix gradientAlong(double length, bool vertical) {
    // The gradient square is 32768 twips across, so this scale makes it span exactly `length`; a
    // 2048-twip bar gives s = 0.0625. The vertical case turns the square a quarter turn.
    const double s = length / 32768;
    Matrix m;
    if (vertical) {
        m.a = 0;
        m.b = s;
        m.c = -s;
        m.d = 0;
    } else {
        m.a = m.d = s;
    }
    return m;
}

// Fades in from a transparent copy of the first colour at ratio 0, spreads the colours evenly
// between ratios 40 and 215, and fades out to a transparent last colour at 255. With three colours
// the ratios are 40, 127 and 215; a single colour sits at 128.
std::vector<swfw::Stop> softBar(const std::vector<Rgba>& colors) {
    std::vector<swfw::Stop> stops{{0, withAlpha(colors.front(), 0)}};
    const size_t n = colors.size();
    for (size_t i = 0; i < n; ++i) {
        const int ratio = n == 1 ? 128 : static_cast<int>(40 + (175 * i) / (n - 1));
        stops.push_back({static_cast<uint8_t>(ratio), colors[i]});
    }
    stops.push_back({255, withAlpha(colors.back(), 0)});
    return stops;
}

void sweep(swfw::SwfWriter& w, const Definition& d) {
    const auto colors = colorsOf(d);
    const std::string dir = d.at("direction");
    // Only "up" and "down" give a vertical bar; every other value runs horizontally, and only
    // "left" and "up" reverse it.
    const bool vertical = dir == "up" || dir == "down";
    const bool backwards = dir == "left" || dir == "up";
    const int frames = number(d, "frames", 40);
    const double travel = vertical ? H : W;
    // The bar is 40 % of the travel, 2048 twips wide when horizontal, and its shape is centred on
    // its own origin.
    const double bar = travel * 0.4;
    swfw::ShapeBuilder s;
    const int f = s.linear(gradientAlong(bar, vertical), softBar(colors));
    if (vertical)
        s.rect(-W / 2, tw(-bar / 2), W / 2, tw(bar / 2), f);
    else
        s.rect(tw(-bar / 2), -H / 2, tw(bar / 2), H / 2, f);
    const uint16_t id = w.defineShape(s);
    for (int k = 0; k < frames; ++k) {
        double t = static_cast<double>(k) / frames;
        if (backwards) t = 1 - t;
        // Runs the bar's centre from -bar/2, where its leading edge just touches the stage edge,
        // towards travel + bar/2, where it has fully left. Horizontally that is -1024 up to nearly
        // 6144 twips; backwards starts from the far end.
        const double at = -bar / 2 + t * (travel + bar);
        const Matrix m = vertical ? moved(W / 2.0, at) : moved(at, H / 2.0);
        // Only the first frame binds the shape to depth 1; later frames just move what is already
        // there.
        if (k == 0)
            w.main.place(1, {.character = id, .matrix = m});
        else
            w.main.place(1, {.move = true, .matrix = m});
        w.main.showFrame();
    }
}

swfw::ShapeBuilder ringShape(Rgba c, double radius, uint8_t alpha) {
    swfw::ShapeBuilder s;
    Matrix g;
    // A radial gradient square spans -16384 to 16384, so radius/16384 maps its edge to `radius`
    // around the stage centre.
    g.a = g.d = radius / 16384;
    g.tx = W / 2.0;
    g.ty = H / 2.0;
    // Transparent up to ratio 150, peaking at 215 and fading again by 255, so the fill shows as a
    // soft ring inside the circle's edge.
    const int f = s.radial(
        g,
        {{0, withAlpha(c, 0)}, {150, withAlpha(c, 0)}, {215, withAlpha(c, alpha)}, {255, withAlpha(c, 0)}});
    s.ellipse(W / 2, H / 2, tw(radius), tw(radius), f);
    return s;
}

void rings(swfw::SwfWriter& w, const Definition& d) {
    const auto colors = colorsOf(d);
    const int count = number(d, "count", 3);
    const int frames = number(d, "frames", 45);
    std::vector<uint16_t> morphs;
    for (const Rgba& c : colors)
        morphs.push_back(w.defineMorph(ringShape(c, W * 0.03, 255), ringShape(c, W * 0.7, 0)));
    for (int k = 0; k < frames; ++k) {
        for (int i = 0; i < count; ++i) {
            // Rings are staggered by i/count of the loop and wrap back to small through fmod. With
            // count 3 at frame 0 the phases are 0, 1/3 and 2/3, giving morph ratios 0, 21845 and
            // 43690.
            const double phase =
                std::fmod(static_cast<double>(k) / frames + static_cast<double>(i) / count, 1.0);
            const auto ratio = static_cast<uint16_t>(std::lround(phase * 65535));
            const auto depth = static_cast<uint16_t>(i + 1);
            if (k == 0)
                w.main.place(depth,
                             {.character = morphs[static_cast<size_t>(i) % morphs.size()], .ratio = ratio});
            else
                w.main.place(depth, {.move = true, .ratio = ratio});
        }
        w.main.showFrame();
    }
}

// A small linear congruential generator, so the places are the same on every machine.
struct Lcg {
    uint32_t seed;
    double next() {
        // Unsigned arithmetic wraps the state modulo 2^32.
        seed = seed * 134775813u + 1u;
        // The top 24 bits divided by 2^24 give a value in [0, 1).
        return (seed >> 8) / 16777216.0;
    }
};

void sparkles(swfw::SwfWriter& w, const Definition& d) {
    const auto colors = colorsOf(d);
    const int count = number(d, "count", 24);
    const int frames = number(d, "frames", 40);
    Lcg random{static_cast<uint32_t>(number(d, "seed", 1))};
    // A four-pointed white star; each sparkle tints it with its colour.
    swfw::ShapeBuilder star;
    const int f = star.solid({255, 255, 255, 255});
    // Star points reach 10 pixels (200 twips); the waist is 2 pixels out.
    const int r = 10 * kTw, q = 2 * kTw;
    star.polygon({{0, -r}, {q, -q}, {r, 0}, {q, q}, {0, r}, {-q, q}, {-r, 0}, {-q, -q}}, f);
    const uint16_t id = w.defineShape(star);
    struct Spark {
        double x, y, phase, size;
        Rgba c;
    };
    std::vector<Spark> sparks;
    for (int i = 0; i < count; ++i)
        sparks.push_back({random.next() * W, random.next() * H, random.next(), 0.6 + random.next(),
                          colors[static_cast<size_t>(i) % colors.size()]});
    for (int k = 0; k < frames; ++k) {
        for (int i = 0; i < count; ++i) {
            const Spark& s = sparks[static_cast<size_t>(i)];
            // One sine period per loop, shifted by the spark's phase, so the sparkles twinkle out
            // of step.
            const double wave = std::sin(2 * kPi * (static_cast<double>(k) / frames + s.phase));
            // Squaring the positive half sharpens the flash; the negative half is clamped to 0,
            // leaving each star dark for half the loop.
            const double b = wave > 0 ? wave * wave : 0;
            ColorTransform cx;
            // The white star takes its colour from the multipliers, scaled by brightness b, so it
            // fades to black as b drops to 0; alpha stays at 256.
            cx.mult = {std::round(s.c.r * b), std::round(s.c.g * b), std::round(s.c.b * b), 256};
            // At full brightness the star turns 45 degrees and reaches its full size; when dark it
            // shrinks to 30 %.
            const Matrix m = rotatedAt(b * kPi / 4, s.size * (0.3 + 0.7 * b), s.x, s.y);
            const auto depth = static_cast<uint16_t>(i + 1);
            if (k == 0)
                w.main.place(depth, {.character = id, .matrix = m, .cx = cx});
            else
                w.main.place(depth, {.move = true, .matrix = m, .cx = cx});
        }
        w.main.showFrame();
    }
}

void banner(swfw::SwfWriter& w, const Definition& d, const std::map<char, Glyph>& font) {
    const std::string text = d.at("text");
    const Rgba c = colorsOf(d).front();
    const int frames = number(d, "frames", 60);
    // Each lit cell of a letter is a square of 128 em units; letters stand on the baseline.
    std::map<char, uint32_t> index;
    std::vector<swfw::ShapeBuilder> glyphs;
    for (char ch : text) {
        // Each distinct non-space character gets one glyph, indexed by first appearance; a
        // character missing from the font throws from at().
        if (ch == ' ' || index.count(ch)) continue;
        const Glyph& g = font.at(ch);
        swfw::ShapeBuilder s;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g[static_cast<size_t>(row)][static_cast<size_t>(col)] == '#')
                    s.rect(col * 128, (row - 7) * 128, (col + 1) * 128, (row - 6) * 128, 1);
        index[ch] = static_cast<uint32_t>(glyphs.size());
        glyphs.push_back(s);
    }
    const uint16_t fontId = w.defineFont(glyphs, "GlowBlock");
    // A font height of 2048 twips scales the 896-unit letter to 1792 twips, 70 % of the 2560-twip
    // stage.
    const int height = H * 1024 * 7 / 10 / 896;  // letters 70 % of the stage high
    // Six cells of advance, five of letter and one gap: 1536 twips at this height.
    const int advance = 768 * height / 1024;
    // The baseline sits at 17/20 of the stage height, 2176 twips.
    swfw::SwfWriter::TextRun run{fontId, c, 0, H * 17 / 20, static_cast<uint16_t>(height), {}};
    int32_t pending = 0;
    for (char ch : text) {
        // A space adds its advance to the preceding letter; spaces before the first letter or
        // after the last are never added, so they take no room in the run.
        if (ch == ' ') {
            pending += advance;
            continue;
        }
        if (!run.glyphs.empty()) run.glyphs.back().second += pending;
        pending = 0;
        run.glyphs.push_back({index.at(ch), advance});
    }
    const uint16_t id = w.defineText(Matrix{}, {run});
    // Counts every character, spaces included, so the scroll distance allows for them.
    const double length = static_cast<double>(advance) * static_cast<double>(text.size());
    for (int k = 0; k < frames; ++k) {
        // Slides from x = W, text just off the right, to -length at the last frame, text just off
        // the left; with 60 frames each step is (W + length)/59.
        const double x = W - (W + length) * k / (frames - 1);
        if (k == 0)
            w.main.place(1, {.character = id, .matrix = moved(x, 0)});
        else
            w.main.place(1, {.move = true, .matrix = moved(x, 0)});
        w.main.showFrame();
    }
}

void wash(swfw::SwfWriter& w, const Definition& d) {
    const auto colors = colorsOf(d);
    const int frames = number(d, "frames", 40);
    swfw::ShapeBuilder s;
    // A plain white rectangle, so the colour multipliers below alone decide its colour.
    s.rect(0, 0, W, H, s.solid({255, 255, 255, 255}));
    const uint16_t id = w.defineShape(s);
    const size_t n = colors.size();
    for (int k = 0; k < frames; ++k) {
        // Walks once through all n colours per loop and returns to the first. With two colours and
        // 40 frames, frame 10 gives at 0.5: halfway from colour 0 to colour 1.
        const double at = static_cast<double>(k) * n / frames;
        const size_t i = static_cast<size_t>(at) % n;
        const double t = at - std::floor(at);
        const Rgba a = colors[i], b = colors[(i + 1) % n];
        // The bytes promote to int, so q - p may be negative without wrapping.
        auto mix = [t](uint8_t p, uint8_t q) { return std::round(p + (q - p) * t); };
        ColorTransform cx;
        cx.mult = {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 256};
        if (k == 0)
            w.main.place(1, {.character = id, .cx = cx});
        else
            w.main.place(1, {.move = true, .cx = cx});
        w.main.showFrame();
    }
}

void wipe(swfw::SwfWriter& w, const Definition& d) {
    const auto colors = colorsOf(d);
    const int frames = number(d, "frames", 30);
    swfw::ShapeBuilder under, over, mask;
    // Needs at least two colours; at() throws otherwise.
    under.rect(0, 0, W, H, under.solid(colors.at(0)));
    over.rect(0, 0, W, H, over.solid(colors.at(1)));
    mask.rect(0, 0, W, H, mask.solid({255, 255, 255, 255}));
    const uint16_t a = w.defineShape(under), b = w.defineShape(over), m = w.defineShape(mask);
    for (int k = 0; k < frames; ++k) {
        Matrix grow;
        // Widens the mask from the stage's left edge, since the rectangle starts at x = 0,
        // reaching full width on the last frame; 1/64 keeps the first frame's scale above zero.
        grow.a = std::max(1.0 / 64, static_cast<double>(k + 1) / frames);
        if (k == 0) {
            w.main.place(1, {.character = a});
            // The mask at depth 2 clips depths up to 3, so the second colour at depth 3 shows only
            // inside the growing mask over the first.
            w.main.place(2, {.character = m, .matrix = grow, .clipDepth = uint16_t{3}});
            w.main.place(3, {.character = b});
        } else {
            w.main.place(2, {.move = true, .matrix = grow});
        }
        w.main.showFrame();
    }
}

void spin(swfw::SwfWriter& w, const Definition& d) {
    const auto colors = colorsOf(d);
    const int count = number(d, "count", 4);
    const int frames = number(d, "frames", 40);
    // The bars in a sprite of one frame, turned as a whole.
    swfw::TimelineBuilder inner;
    const double length = W * 0.6;
    for (int i = 0; i < count; ++i) {
        const Rgba c = colors[static_cast<size_t>(i) % colors.size()];
        swfw::ShapeBuilder bar;
        Matrix g = gradientAlong(length, false);
        // The gradient square is centred on x = 0, so shifting it by half the length makes the bar
        // opaque at the hub and transparent at its tip.
        g.tx = length / 2;
        const int f = bar.linear(g, {{0, c}, {255, withAlpha(c, 0)}});
        // Each bar runs from the hub outward and is H/7 thick.
        bar.rect(0, -H / 14, tw(length), H / 14, f);
        const uint16_t id = w.defineShape(bar);
        // Bar i is turned i/count of a full turn, spacing the bars evenly around the sprite's
        // origin.
        inner.place(static_cast<uint16_t>(i + 1),
                    {.character = id, .matrix = rotatedAt(2 * kPi * i / count, 1, 0, 0)});
    }
    inner.showFrame();
    const uint16_t sprite = w.defineSprite(inner);
    for (int k = 0; k < frames; ++k) {
        // Over the loop the sprite turns through one bar spacing; with count 4 and 40 frames that
        // is 90 degrees, 2.25 per frame.
        const Matrix m = rotatedAt(2 * kPi * k / frames / count, 1, W / 2.0, H / 2.0);
        if (k == 0)
            w.main.place(1, {.character = sprite, .matrix = m});
        else
            w.main.place(1, {.move = true, .matrix = m});
        w.main.showFrame();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data/readyeffects> <out dir>\n", argv[0]);
        return 2;
    }
    try {
        const std::string data = argv[1], out = argv[2];
        // The font is read before any effect, so a missing font file stops every effect, not only
        // banners.
        const auto font = readFont(data + "/font5x7.txt");
        for (const auto& [name, d] : readDefinitions(data + "/effects.txt")) {
            swfw::SwfWriter w(8, kWidth, kHeight, kRate);
            w.background({0, 0, 0, 255});
            // A definition without "kind" throws from at() and stops the whole run.
            const std::string kind = d.at("kind");
            if (kind == "sweep")
                sweep(w, d);
            else if (kind == "rings")
                rings(w, d);
            else if (kind == "sparkles")
                sparkles(w, d);
            else if (kind == "banner")
                banner(w, d, font);
            else if (kind == "wash")
                wash(w, d);
            else if (kind == "wipe")
                wipe(w, d);
            else if (kind == "spin")
                spin(w, d);
            else
                throw std::runtime_error("unknown kind " + kind + " in " + name);
            // Plain (uncompressed) files, so they come out byte for byte the same everywhere.
            const std::vector<uint8_t> bytes = w.finish(false);
            // The output name is the section name, so a later section with the same name
            // overwrites the earlier file.
            std::ofstream file(out + "/" + name + ".swf", std::ios::binary);
            file.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            // The stream's state covers both a failed open and a failed write.
            if (!file) throw std::runtime_error("cannot write " + name);
            std::printf("%s.swf: %zu bytes\n", name.c_str(), bytes.size());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
