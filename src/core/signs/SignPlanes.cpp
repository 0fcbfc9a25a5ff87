/*
 * Resets and grows the planes that the renderers write. Page and line planes only ever grow, never
 * shrink, and columns added by growth are dark; band planes have a fixed size with range-checked
 * access.
 */
#include "core/signs/SignPlanes.h"

#include <algorithm>

namespace glow {

void SignPage16::clear() {
    // Keeps element 0, so that page column k stays a[k] after a clear.
    a.assign(1, 0);
    b.assign(1, 0);
    width = 0;
    glyphWidths.clear();
    previewOffset = 0;
}

void SignPage16::reserveColumns(size_t lastColumn) {
    // A fresh page has size 1, so lastColumn 5 resizes to 6, giving indices 0..5.
    if (a.size() <= lastColumn) {
        a.resize(lastColumn + 1, 0);
        b.resize(lastColumn + 1, 0);
    }
}

void SignLine32::clear() {
    a.clear();
    b.clear();
    c.clear();
    textWidth = 0;
}

void SignLine32::reserveColumns(size_t count) {
    if (a.size() < count) {
        a.resize(count, 0);
        b.resize(count, 0);
        c.resize(count, 0);
    }
}

BandPlane::BandPlane(int bands, int columns)
    : bands_(std::max(bands, 0)),
      columns_(std::max(columns, 0)),
      bytes_(static_cast<size_t>(bands_) * static_cast<size_t>(columns_), 0) {}

uint8_t BandPlane::get(int band, int column) const {
    if (band < 0 || band >= bands_ || column < 0 || column >= columns_) return 0;
    return at(band, column);
}

void BandPlane::set(int band, int column, uint8_t value) {
    if (band < 0 || band >= bands_ || column < 0 || column >= columns_) return;
    at(band, column) = value;
}

void BandPlane::clear() { std::fill(bytes_.begin(), bytes_.end(), 0); }

void BandPlanes::clear() {
    a.clear();
    b.clear();
    c.clear();
}

}  // namespace glow
