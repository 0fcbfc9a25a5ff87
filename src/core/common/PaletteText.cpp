#include "core/common/PaletteText.h"

#include <cstdio>
#include <utility>

namespace glow {

namespace {

struct NamedColor {
    const char* name;
    Color value;
};

constexpr NamedColor kNamedColors[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
};

std::vector<Color> buildP1() {
    std::vector<Color> c;
    c.push_back(makeColor(255, 0, 0));
    for (int g = 7; g <= 247; g += 8) c.push_back(makeColor(255, static_cast<uint8_t>(g), 0));
    c.push_back(makeColor(255, 255, 0));
    for (int r = 248; r >= 0; r -= 8) c.push_back(makeColor(static_cast<uint8_t>(r), 255, 0));
    for (int b = 7; b <= 247; b += 8) c.push_back(makeColor(0, 255, static_cast<uint8_t>(b)));
    c.push_back(makeColor(0, 255, 255));
    for (int g = 248; g >= 0; g -= 8) c.push_back(makeColor(0, static_cast<uint8_t>(g), 255));
    for (int r = 7; r <= 247; r += 8) c.push_back(makeColor(static_cast<uint8_t>(r), 0, 255));
    c.push_back(0x00F800FE);
    for (int b = 248; b >= 8; b -= 8) c.push_back(makeColor(255, 0, static_cast<uint8_t>(b)));
    return c;
}

std::vector<Color> buildP2() {
    std::vector<Color> c;
    c.push_back(makeColor(255, 0, 0));
    for (int r = 240; r >= 0; r -= 16) c.push_back(makeColor(static_cast<uint8_t>(r), 0, 0));
    // yellow, green, aqua, blue, fuchsia, white as lit-channel masks (r, g, b)
    const int lit[6][3] = {{1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}};
    for (const auto& m : lit) {
        auto level = [&](int v) {
            return makeColor(static_cast<uint8_t>(m[0] * v), static_cast<uint8_t>(m[1] * v),
                             static_cast<uint8_t>(m[2] * v));
        };
        for (int v = 15; v <= 255; v += 16) c.push_back(level(v));
        for (int v = 240; v >= 0; v -= 16) c.push_back(level(v));
    }
    for (int r = 15; r <= 255; r += 16) c.push_back(makeColor(static_cast<uint8_t>(r), 0, 0));
    return c;
}

std::vector<Color> buildP3() {
    std::vector<Color> c;
    for (Color lead : {Color{0x0000FF}, Color{0x00FF00}, Color{0xFF0000}}) {
        c.push_back(lead);
        for (int i = 0; i < 4; ++i) c.push_back(0);
    }
    return c;
}

std::vector<Color> buildP4() {
    std::vector<Color> c;
    for (int shift = 0; shift <= 16; shift += 8) {
        c.push_back(Color{255} << shift);
        for (int v = 248; v >= 0; v -= 8) c.push_back(static_cast<Color>(v) << shift);
    }
    return c;
}

}  // namespace

std::string paletteEntry(Color c) {
    for (const auto& n : kNamedColors)
        if (n.value == c) return n.name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(c));
    return buf;
}

std::string paletteText(const std::vector<Color>& colors) {
    std::string s = "/";
    for (Color c : colors) {
        s += paletteEntry(c);
        s += '/';
    }
    return s;
}

const std::array<std::vector<Color>, 4>& defaultPaletteColors() {
    static const std::array<std::vector<Color>, 4> palettes = {buildP1(), buildP2(), buildP3(), buildP4()};
    return palettes;
}

const std::array<std::string, 4>& defaultPalettes() {
    static const std::array<std::string, 4> texts = [] {
        std::array<std::string, 4> t;
        for (size_t i = 0; i < 4; ++i) t[i] = paletteText(defaultPaletteColors()[i]);
        return t;
    }();
    return texts;
}

std::string defaultSavedPalettes() {
    std::string s = "!";
    for (const auto& p : defaultPalettes()) {
        s += p;
        s += '!';
    }
    return s;
}

}  // namespace glow
