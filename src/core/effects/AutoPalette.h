#pragma once
// The palette editor of the "Auto Lighting" and "Sound Wave" tabs: the colour chart and its
// rubber-band selection, the current palette's strip, the saved list and the start cursor.
// The palette texts themselves are core/common/PaletteText.h.
#include <cstdint>
#include <string>
#include <vector>

#include "core/common/Color.h"
#include "core/common/Picture.h"

namespace glow {

// The colour chart: 7 rows x 16 columns of 12 x 12 cells between grey grid lines.
inline constexpr int kChartWidth = 193;
inline constexpr int kChartHeight = 85;
inline constexpr int kChartCell = 12;
inline constexpr int kChartColumns = 16;
inline constexpr int kChartRows = 7;
const Picture& colorChart();

struct ChartPoint {
    int x = 0;
    int y = 0;
};
// The colours a drag from `start` to `release` adds: row by row from the start cell's row
// towards the release cell's, and in each row from the start cell's column towards the release
// cell's, each cell's centre pixel. Points beyond the cells (outside the chart, on its last
// grid line) count as the nearest cell, so no entry ever reads outside the chart.
std::vector<Color> chartSelection(ChartPoint start, ChartPoint release);

// "Delete": the last colour goes ("/" stays "/").
std::string deleteLastColor(const std::string& palette);
// "Remove": the last saved palette goes ("!" stays "!").
std::string removeLastSaved(const std::string& saved);
// "Save": an empty palette is never stored (the list comes back unchanged).
std::string savePalette(const std::string& saved, const std::string& palette);
// The strip: colour i in column i, one black column for an empty palette (unreadable entries
// show black too: the strip only shows what is there).
Picture paletteStrip(const std::string& palette);
// An item picture of the saved list: m x 16, the palette's colours in its columns.
Picture savedPalettePicture(const std::string& palette);

// The automatic-lighting state that outlives documents: where palette runs start and the start
// cursor above the 200-pixel strip.
struct PaletteCursor {
    static constexpr int kStripWidth = 200;
    int32_t paletteStart = 0;  // PaletteStart
    int32_t paletteSlots = 0;  // PaletteSlots
    int32_t step = 1;          // PaletteCursorStep
    int left = 0;              // the cursor's left edge over the strip
    bool dragging = false;
    int anchor = 0;

    // RebuildPaletteList's part: PaletteSlots := number of "/".
    void rebuilt(const std::string& palette);
    // The cursor's mouse, x in the cursor's own pixels. A palette without colours has no
    // positions to choose from: the press is ignored and so are the moves after it.
    void press(int x, int colors);
    void move(int x);
    void release() { dragging = false; }
    // After an apply: the run's final index becomes the start, the cursor follows it.
    void writeBack(int32_t a);
};

}  // namespace glow
