#include "core/signs/SignEffectSteps.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace glow::signfx {

void moveScreenColumns(SignPlayer32& p, int from, int to, int count) {
    if (count <= 0) return;
    for (BandPlane* plane : {&p.ScreenPlanes.a, &p.ScreenPlanes.b, &p.ScreenPlanes.c})
        for (int band = firstBand(p); band < endBand(p); ++band)
            std::memmove(&plane->at(band, to), &plane->at(band, from), static_cast<size_t>(count));
}

void rollLane32(SignPlayer32& p, int entry, int direction, int length, int steps, int t) {
    if (length <= 0) return;
    // Positions 0 .. length - 2 move one position on.
    if (direction > 0)
        moveScreenColumns(p, entry, entry + 1, length - 1);
    else
        moveScreenColumns(p, entry - length + 2, entry - length + 1, length - 1);
    const int q = steps - 1 - t;
    if (q >= 0 && q < length)
        takeSourceRows(p, entry, entry + q * direction, [](int) { return uint8_t{0xFF}; });
    else
        clearScreenColumn(p, entry);
}

void rebuildArea(SignPlayer32& p, std::span<const int> take, std::span<const uint8_t> rows) {
    const int left = p.area.left;
    const int width = std::min(areaColumns(p), static_cast<int>(take.size()));
    const int signWidth = p.Sign32Width;
    const bool masked = rows.size() >= static_cast<size_t>(width);
    // Each band's bytes are gathered from one line: the source row, a dark byte, then the
    // area's screen row as it stood before the step.
    std::vector<uint32_t> index(static_cast<size_t>(width));
    const auto dark = static_cast<uint32_t>(signWidth);
    for (int i = 0; i < width; ++i) {
        const int t = take[static_cast<size_t>(i)];
        uint32_t k = dark;
        if (t >= 0 && t < signWidth) k = static_cast<uint32_t>(t);
        if (t < 0 && t != kDarkColumn && screenColumn(t) - left >= 0 && screenColumn(t) - left < width)
            k = dark + 1 + static_cast<uint32_t>(screenColumn(t) - left);
        index[static_cast<size_t>(i)] = k;
    }
    std::vector<uint8_t> line(static_cast<size_t>(signWidth) + 1 + static_cast<size_t>(width));
    forPlanes(p, [&](BandPlane& screen, BandPlane& source) {
        for (int band = firstBand(p); band < endBand(p); ++band) {
            uint8_t* row = &screen.at(band, left);
            std::copy_n(&source.at(band, 0), signWidth, line.begin());
            line[dark] = 0;
            std::copy_n(row, width, line.begin() + dark + 1);
            if (masked)
                for (int i = 0; i < width; ++i)
                    row[i] = static_cast<uint8_t>(line[index[static_cast<size_t>(i)]] &
                                                  rows[static_cast<size_t>(i)]);
            else
                for (int i = 0; i < width; ++i) row[i] = line[index[static_cast<size_t>(i)]];
        }
    });
}

}  // namespace glow::signfx
