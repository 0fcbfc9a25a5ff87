/*
 * Converts colours to and from palette text. An entry is a colour name or a number, a palette is a
 * leading character followed by entries each closed by '/', and a saved-palette string is a
 * leading character followed by palettes each closed by '!'. paletteText and defaultSavedPalettes
 * write these forms, while parsePalette, savedPaletteTexts and validateSavedPalettes read them
 * back. The four default palettes are generated once by the build functions and cached both as
 * colours and as text.
 */
#include "core/common/PaletteText.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

namespace glow {

namespace {

struct NamedColor {
    const char* name;
    Color value;
};

// Written by paletteEntry and read by parsePaletteEntry; values follow Color's 0x00BBGGRR layout,
// so clRed is 0x0000FF.
constexpr NamedColor kNamedColors[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
};

// The system-colour names a palette may hold, resolved to the classic desktop scheme's values
// (0x00BBGGRR). They are never written, only read, so one entry has one colour on every machine
// instead of following whatever theme the desktop shows.
constexpr NamedColor kSystemColors[] = {
    {"clScrollBar", 0xC8D0D4},
    {"clBackground", 0x808000},
    {"clActiveCaption", 0x6A240A},
    {"clInactiveCaption", 0x808080},
    {"clMenu", 0xC8D0D4},
    {"clWindow", 0xFFFFFF},
    {"clWindowFrame", 0x000000},
    {"clMenuText", 0x000000},
    {"clWindowText", 0x000000},
    {"clCaptionText", 0xFFFFFF},
    {"clActiveBorder", 0xC8D0D4},
    {"clInactiveBorder", 0xC8D0D4},
    {"clAppWorkSpace", 0x808080},
    {"clHighlight", 0x6A240A},
    {"clHighlightText", 0xFFFFFF},
    {"clBtnFace", 0xC8D0D4},
    {"clBtnShadow", 0x808080},
    {"clGrayText", 0x808080},
    {"clBtnText", 0x000000},
    {"clInactiveCaptionText", 0xC8D0D4},
    {"clBtnHighlight", 0xFFFFFF},
    {"cl3DDkShadow", 0x404040},
    {"cl3DLight", 0xC8D0D4},
    {"clInfoText", 0x000000},
    {"clInfoBk", 0xE1FFFF},
    {"clHotLight", 0x800000},
    {"clGradientActiveCaption", 0xF0CAA6},
    {"clGradientInactiveCaption", 0xC0C0C0},
    {"clMenuHighlight", 0xC56A31},
    {"clMenuBar", 0xC8D0D4},
};

// Case folding covers ASCII letters only. The strings must end together, so a prefix is no match.
bool equalsNoCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i) {
        const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
    }
    return i == a.size() && b[i] == 0;
}

std::optional<uint64_t> parseDigits(const std::string& s, size_t from, int base) {
    // At most 16 digits are taken, so even base 16 fits 64 bits; no digits, a sign or any other
    // character gives nullopt.
    if (from >= s.size() || s.size() - from > 16) return std::nullopt;
    uint64_t v = 0;
    for (size_t i = from; i < s.size(); ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
    return v;
}

// Ramps one channel at a time in steps of 8 (rising from 7 to 247, falling from 248), from red
// through yellow, green, aqua and blue and back towards red: 192 colours.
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

// Red, then red falling 240 to 0, then for each mask a rise from 15 to 255 and a fall from 240 to
// 0 in steps of 16, then red rising: 1 + 16 + 6 * 32 + 16 = 225 colours.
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

// Red, green and blue in Color's layout, each followed by four black slots: 15 entries.
std::vector<Color> buildP3() {
    std::vector<Color> c;
    for (Color lead : {Color{0x0000FF}, Color{0x00FF00}, Color{0xFF0000}}) {
        c.push_back(lead);
        for (int i = 0; i < 4; ++i) c.push_back(0);
    }
    return c;
}

// For each channel, 255 and then 248 down to 0 in steps of 8: 3 * 33 = 99 colours.
std::vector<Color> buildP4() {
    std::vector<Color> c;
    for (int shift = 0; shift <= 16; shift += 8) {
        c.push_back(Color{255} << shift);
        for (int v = 248; v >= 0; v -= 8) c.push_back(static_cast<Color>(v) << shift);
    }
    return c;
}

}  // namespace

// The first matching name wins. Other colours become '$' and eight upper-case hex digits, so
// 0x123456 gives $00123456; system names are only read.
std::string paletteEntry(Color c) {
    for (const auto& n : kNamedColors)
        if (n.value == c) return n.name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(c));
    return buf;
}

Result<Color> parsePaletteEntry(const std::string& entry) {
    // Names are tried before numbers, ignoring case; '0x' alone falls through to decimal and
    // fails.
    for (const auto& n : kNamedColors)
        if (equalsNoCase(entry, n.name)) return n.value;
    for (const auto& n : kSystemColors)
        if (equalsNoCase(entry, n.name)) return n.value;
    std::optional<uint64_t> v;
    if (!entry.empty() && entry[0] == '$')
        v = parseDigits(entry, 1, 16);
    else if (entry.size() > 2 && entry[0] == '0' && (entry[1] == 'x' || entry[1] == 'X'))
        v = parseDigits(entry, 2, 16);
    else
        v = parseDigits(entry, 0, 10);
    // Values above 0xFFFFFF are refused, so every parsed colour fits 24 bits.
    if (!v || *v > 0xFFFFFFu)
        return makeError(ErrorCode::InvalidInput, "'" + entry + "' is not a valid integer value");
    return static_cast<Color>(*v);
}

Result<std::vector<Color>> parsePalette(const std::string& text) {
    std::vector<Color> colors;
    // Index 1 skips the leading character unchecked. Text after the last '/' is ignored, an empty
    // text gives no colours, and an empty entry between two slashes is an error.
    size_t start = 1;
    while (start <= text.size()) {
        const size_t slash = text.find('/', start);
        if (slash == std::string::npos) break;
        Result<Color> c = parsePaletteEntry(text.substr(start, slash - start));
        // The first bad entry fails the whole palette.
        if (!c) return c.error();
        colors.push_back(*c);
        start = slash + 1;
    }
    return colors;
}

int paletteSlashes(const std::string& text) {
    // For paletteText's output this is the colour count plus one.
    return static_cast<int>(std::count(text.begin(), text.end(), '/'));
}

std::vector<std::string> savedPaletteTexts(const std::string& saved) {
    std::vector<std::string> out;
    size_t start = 1;
    // Splits on '!' from index 1. A last piece with no closing '!' is still returned, and two '!'
    // in a row give an empty text.
    while (start < saved.size()) {
        size_t bang = saved.find('!', start);
        if (bang == std::string::npos) bang = saved.size();
        out.push_back(saved.substr(start, bang - start));
        start = bang + 1;
    }
    return out;
}

Status validateSavedPalettes(const std::string& saved) {
    for (const std::string& p : savedPaletteTexts(saved)) {
        // Empty palette texts pass; errors are reported as a bad file.
        if (!p.empty() && p[0] != '/')
            return makeError(ErrorCode::BadFile, "A saved palette does not start with \"/\".");
        if (auto colors = parsePalette(p); !colors)
            return makeError(ErrorCode::BadFile, colors.error().message);
    }
    return {};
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
    // Built on the first call and kept for the rest of the run.
    static const std::array<std::vector<Color>, 4> palettes = {buildP1(), buildP2(), buildP3(), buildP4()};
    return palettes;
}

const std::array<std::string, 4>& defaultPalettes() {
    static const std::array<std::string, 4> texts = [] {
        std::array<std::string, 4> t;
        // The texts come from defaultPaletteColors, so both caches hold the same palettes.
        for (size_t i = 0; i < 4; ++i) t[i] = paletteText(defaultPaletteColors()[i]);
        return t;
    }();
    return texts;
}

std::string defaultSavedPalettes() {
    // This is the form savedPaletteTexts splits back into the four default texts.
    std::string s = "!";
    for (const auto& p : defaultPalettes()) {
        s += p;
        s += '!';
    }
    return s;
}

}  // namespace glow
