#pragma once
// What the importer window tests share: reading a frame of the document back.
#include "ui/support/Controls.h"

namespace glow::testing {

// Every cell of frame k of the document shows colour c (0xBBGGRR, the planes it has).
inline bool frameShows(TMainForm& main, uint32_t k, uint32_t c) {
    const Document& doc = main.document();
    const Geometry& g = doc.geometry();
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y)
            for (int p = 0; p < g.planes(); ++p)
                if (doc.frameStore()[g.cellOffset(k, p, x, y)] != ((c >> (8 * p)) & 0xFF)) return false;
    return true;
}

}  // namespace glow::testing
