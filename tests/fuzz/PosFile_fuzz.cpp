// Feeds arbitrary bytes to the position-file reader, for a sign whose size the first two
// bytes choose. Whatever it accepts must stay within what the design view makes, write back
// to the same records, and play in the run view (on a small canvas, so markers are clipped).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/output/PosFile.h"
#include "core/output/RunView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    glow::PixelPositions positions;
    positions.resize(1 + data[0] % 24, 1 + data[1] % 24);
    const std::span<const uint8_t> file(data + 2, size - 2);
    if (!glow::decodePosFile(file, positions)) return 0;

    for (int x = 0; x < positions.width(); ++x)
        for (int y = 0; y < positions.height(); ++y)
            if (!positions.at(x, y).withinDesignLimits()) __builtin_trap();
    glow::PixelPositions again;
    again.resize(positions.width(), positions.height());
    if (!glow::decodePosFile(glow::encodePosFile(positions), again)) __builtin_trap();
    for (int x = 0; x < positions.width(); ++x)
        for (int y = 0; y < positions.height(); ++y)
            if (!(again.at(x, y) == positions.at(x, y))) __builtin_trap();

    glow::Picture canvas(97, 61);
    const glow::Geometry g{static_cast<uint16_t>(positions.width()),
                           static_cast<uint16_t>(positions.height()), 5};
    std::vector<uint8_t> planes(static_cast<size_t>(g.planes()) * g.planeSize(), 0x5A);
    glow::drawRunFrame(planes.data(), g, positions, canvas);
    return 0;
}
