/*
 * Builds the colour chart once and maps rubber-band drags onto its cells, trims palette and
 * saved-list texts from their end, draws palettes as pictures with one column per colour, and
 * keeps the start cursor over the 200-pixel strip in step with PaletteStart. The cursor's press
 * must come before its moves, since moves do nothing until a press with colours sets dragging.
 */
#include "core/effects/AutoPalette.h"

#include <algorithm>

#include "core/common/PaletteText.h"

namespace glow {

namespace {

constexpr Color kGrid = 0x808080;
// Lit channels of the chart rows: red, yellow, green, aqua, blue, fuchsia, white.
constexpr uint8_t kRowChannels[kChartRows][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1},
                                                 {0, 0, 1}, {1, 0, 1}, {1, 1, 1}};

Picture buildChart() {
    Picture p(kChartWidth, kChartHeight, kGrid);
    for (int r = 0; r < kChartRows; ++r)
        for (int k = 0; k < kChartColumns; ++k) {
            // Brightness falls by 17 per column: column 0 is 255 and column 15 is 255 - 255 = 0.
            const auto level = static_cast<uint8_t>(255 - 17 * k);
            const auto* m = kRowChannels[r];
            const Color c = makeColor(static_cast<uint8_t>(m[0] * level), static_cast<uint8_t>(m[1] * level),
                                      static_cast<uint8_t>(m[2] * level));
            // Each cell fills pixels r*12+1 to r*12+11, which leaves every multiple of 12 as a
            // grey grid line; 16*12+1 gives the width of 193.
            for (int y = r * kChartCell + 1; y < (r + 1) * kChartCell; ++y)
                for (int x = k * kChartCell + 1; x < (k + 1) * kChartCell; ++x) p.at(x, y) = c;
        }
    return p;
}

// Clamping keeps drags off the chart on a real cell: v = 200 gives 16, which becomes 15.
int cellOf(int v, int cells) { return std::clamp(v / kChartCell, 0, cells - 1); }

Picture columnsPicture(const std::vector<Color>& colors, int height) {
    Picture p(std::max<int>(1, static_cast<int>(colors.size())), height, 0);
    for (int x = 0; x < static_cast<int>(colors.size()); ++x)
        for (int y = 0; y < height; ++y) p.at(x, y) = colors[static_cast<size_t>(x)];
    return p;
}

std::vector<Color> colorsOrNone(const std::string& palette) {
    auto colors = parsePalette(palette);
    return colors ? *colors : std::vector<Color>{};
}

}  // namespace

const Picture& colorChart() {
    static const Picture chart = buildChart();
    return chart;
}

std::vector<Color> chartSelection(ChartPoint start, ChartPoint release) {
    const int c0 = cellOf(start.x, kChartColumns), r0 = cellOf(start.y, kChartRows);
    const int c1 = cellOf(release.x, kChartColumns), r1 = cellOf(release.y, kChartRows);
    const int dc = c1 >= c0 ? 1 : -1, dr = r1 >= r0 ? 1 : -1;
    std::vector<Color> out;
    // Both loops include their end cell and stop on equality, so a drag within one cell yields one
    // colour.
    for (int r = r0;; r += dr) {
        for (int c = c0;; c += dc) {
            // The offset of 6 lands inside the cell's 1..11 pixels, away from the grid lines.
            out.push_back(colorChart().at(c * kChartCell + 6, r * kChartCell + 6));
            if (c == c1) break;
        }
        if (r == r1) break;
    }
    return out;
}

std::string deleteLastColor(const std::string& palette) {
    if (palette.size() <= 1) return palette;
    const size_t final = palette.rfind('/');
    if (final == std::string::npos || final == 0) return palette;
    // The text ends in "/", so the cut is the slash before the last one: "/x/y/" keeps "/x/".
    const size_t cut = palette.rfind('/', final - 1);
    if (cut == std::string::npos) return palette;
    return palette.substr(0, cut + 1);
}

std::string removeLastSaved(const std::string& saved) {
    if (saved.size() <= 1) return saved;
    const size_t final = saved.rfind('!');
    if (final == std::string::npos || final == 0) return saved;
    const size_t cut = saved.rfind('!', final - 1);
    if (cut == std::string::npos) return saved;
    return saved.substr(0, cut + 1);
}

std::string savePalette(const std::string& saved, const std::string& palette) {
    // A text with fewer than two "/" holds no colour.
    if (paletteSlashes(palette) < 2) return saved;
    return saved + palette + "!";
}

Picture paletteStrip(const std::string& palette) { return columnsPicture(colorsOrNone(palette), 24); }

Picture savedPalettePicture(const std::string& palette) { return columnsPicture(colorsOrNone(palette), 16); }

void PaletteCursor::rebuilt(const std::string& palette) { paletteSlots = paletteSlashes(palette); }

void PaletteCursor::press(int x, int colors) {
    if (colors <= 0) {
        dragging = false;
        return;
    }
    dragging = true;
    step = std::max(1, kStripWidth / colors);
    paletteSlots = colors;
    // The anchor snaps to a multiple of step, so drags move the cursor by whole slots.
    anchor = left + x - x % step;
}

void PaletteCursor::move(int x) {
    if (!dragging) return;
    const int snapped = left + x - x % step;
    const int newLeft = left + snapped - anchor;
    // A move beyond the strip leaves left unchanged but still updates the anchor.
    if (newLeft >= 0 && newLeft < kStripWidth) left = newLeft;
    anchor = snapped;
    // With left = 100 and 8 slots the start is 100*8/200 = 4; the 64-bit product avoids overflow.
    paletteStart = static_cast<int32_t>(static_cast<int64_t>(left) * paletteSlots / kStripWidth);
}

void PaletteCursor::writeBack(int32_t a) {
    paletteStart = a;
    if (paletteSlots > 0)
        left = std::clamp(static_cast<int>(static_cast<int64_t>(a) * kStripWidth / paletteSlots), 0,
                          kStripWidth - 1);
}

}  // namespace glow
