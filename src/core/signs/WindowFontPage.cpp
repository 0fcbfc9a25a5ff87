/*
 * Turns a drawn preview into LED column words and back. imageToColumns reads the top 16 rows into
 * one 16-bit word per column, drawImageColumns paints those words as a double-size LED view, and
 * StoreGraphicPage packs them with the settings into a page's bytes. firstInkRow separately finds
 * the top row of ink. lastLitColumn bounds both the view and the stored page, so words past the
 * last non-zero one are neither shown nor stored.
 */
#include "core/signs/WindowFontPage.h"

#include <algorithm>

namespace glow {

namespace {
constexpr int kRowsRead = 16;
constexpr uint8_t kRedThreshold = 128;
constexpr int kLeds = 291;
constexpr uint32_t kLedOn = 0x0000FF;
constexpr size_t kMaxFontName = 255;

// Writes value as two bytes, low byte first; bits above 16 are dropped.
void put16(std::vector<uint8_t>& b, size_t at, size_t value) {
    b[at] = static_cast<uint8_t>(value & 0xFF);
    b[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}
}  // namespace

std::optional<int> firstInkRow(const Picture& preview) {
    const int rows = std::min(preview.height, kWindowFontPreviewHeight);
    const int columns = std::min(preview.width, kWindowFontPreviewWidth);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            if ((preview.at(x, y) & 0xFFFFFF) == kWindowFontInk) return y;
    return std::nullopt;
}

WindowFontColumns imageToColumns(const Picture& preview, bool invertRed) {
    WindowFontColumns words{};
    const int rows = std::min(preview.height, kRowsRead);
    const int columns = std::min(preview.width, kWindowFontColumnsRead);
    int last = -1;
    // Stops at the first column from the right with any non-black pixel in the top 16 rows; when
    // there is none, last stays -1 and every word stays 0, even with invertRed.
    for (int x = columns - 1; x >= 0 && last < 0; --x)
        for (int y = 0; y < rows; ++y)
            if ((preview.at(x, y) & 0xFFFFFF) != 0) {
                last = x;
                break;
            }
    for (int x = 0; x <= last; ++x) {
        uint16_t w = 0;
        for (int y = 0; y < rows; ++y)
            if ((preview.at(x, y) & 0xFF) > kRedThreshold) w = static_cast<uint16_t>(w | (1u << y));
        words[static_cast<size_t>(x)] = invertRed ? static_cast<uint16_t>(~w) : w;
    }
    return words;
}

std::optional<int> lastLitColumn(const WindowFontColumns& columns) {
    for (int x = kWindowFontWords - 1; x >= 0; --x)
        if (columns[static_cast<size_t>(x)] != 0) return x;
    return std::nullopt;
}

Picture drawImageColumns(const WindowFontColumns& columns) {
    Picture led(kWindowFontPreviewWidth, kWindowFontPreviewHeight, 0);
    // With no lit column, last is -1 and the loop ends at once, leaving a black view. For last =
    // 5, LED 0 shows column 5 at x 579-580 and LED 5 shows column 0 at x 569-570.
    const int last = std::min(lastLitColumn(columns).value_or(-1), kWindowFontPreviewWidth - 1);
    for (int k = 0; k < kLeds; ++k) {
        const int column = last - k;
        if (column < 0) break;
        const uint16_t w = columns[static_cast<size_t>(column)];
        for (int r = 0; r < kRowsRead; ++r) {
            if (!(w & (1u << r))) continue;
            // The last LED's left half falls just off the preview's left edge.
            for (int dx = 0; dx < 2; ++dx) {
                const int x = 579 - 2 * k + dx;
                if (x < 0) continue;
                for (int dy = 0; dy < 2; ++dy) led.at(x, 2 * r + dy) = kLedOn;
            }
        }
    }
    return led;
}

std::vector<uint8_t> StoreGraphicPage(const WindowFontSettings& s, const WindowFontColumns& columns) {
    const std::string name = s.fontName.substr(0, std::min(s.fontName.size(), kMaxFontName));
    const size_t l = name.size();
    // A page with no lit column still carries two (zero) words.
    const size_t last = static_cast<size_t>(lastLitColumn(columns).value_or(1));
    // Each of the last + 1 words takes two bytes after 15 + l header bytes, so the page ends
    // exactly at total - 1. With a 5-character name and last = 10, total is 42 and the words fill
    // bytes 20..41.
    const size_t total = 17 + l + 2 * last;
    std::vector<uint8_t> b(total, 0);
    b[0] = 0xFE;
    b[1] = 0x00;
    b[2] = 0x80;
    put16(b, 3, total);
    b[5] = static_cast<uint8_t>(std::clamp(s.fontSize, 1, 40));
    b[6] = static_cast<uint8_t>(std::clamp(s.fontStyle, 0, 3));
    b[7] = s.underline ? 1 : 0;
    b[8] = 0x80;
    b[9] = static_cast<uint8_t>(std::clamp(s.shift, -32, 32) + 32);
    b[10] = static_cast<uint8_t>(std::clamp(s.colour, 0, 255));
    b[11] = s.invertRed ? 1 : 0;
    b[12] = static_cast<uint8_t>(l);
    std::copy(name.begin(), name.end(), b.begin() + 13);
    put16(b, 13 + l, last);
    for (size_t x = 0; x <= last; ++x) put16(b, 15 + l + 2 * x, columns[x]);
    return b;
}

}  // namespace glow
