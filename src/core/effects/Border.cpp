#include "core/effects/Border.h"

#include <algorithm>
#include <cstring>

namespace glow {

namespace {

bool inside(const Picture& p, int x, int y) { return x >= 0 && y >= 0 && x < p.width && y < p.height; }

void put(Picture& p, int x, int y, Color c) {
    if (inside(p, x, y)) p.at(x, y) = c;
}

// to := from, only when both cells lie in the picture.
void copyCell(Picture& p, int toX, int toY, int fromX, int fromY) {
    if (inside(p, toX, toY) && inside(p, fromX, fromY)) p.at(toX, toY) = p.at(fromX, fromY);
}

void fillRect(Picture& p, int x0, int y0, int x1, int y1, Color c) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, p.width);
    y1 = std::min(y1, p.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) p.at(x, y) = c;
}

// The outline of the rectangle (x0, y0)..(x1, y1), right and bottom exclusive, walked
// clockwise from its top-left cell as a pen draws it.
template <typename Visit>
void walkOutline(int x0, int y0, int x1, int y1, Visit visit) {
    if (x1 <= x0 || y1 <= y0) return;
    uint64_t i = 0;
    for (int x = x0; x < x1; ++x) visit(x, y0, i++);
    for (int y = y0 + 1; y < y1; ++y) visit(x1 - 1, y, i++);
    if (y1 - 1 > y0)
        for (int x = x1 - 2; x >= x0; --x) visit(x, y1 - 1, i++);
    if (x1 - 1 > x0)
        for (int y = y1 - 2; y > y0; --y) visit(x0, y, i++);
}

// Lengths of the bands between the corner squares of `lanes` cells.
int rowBandLength(const Picture& p, int lanes) { return p.width - 2 * lanes; }
int columnBandLength(const Picture& p, int lanes) { return p.height - 2 * lanes; }

// The columns of the ring in each column x: [0, top) and [bottom, H), or the whole column.
template <typename Visit>
void forEachRingSpan(int w, int h, int lanes, Visit visit) {
    const int top = std::clamp(lanes, 0, h);
    const int bottom = std::max(h - lanes, top);
    for (int x = 0; x < w; ++x) {
        if (x < lanes || x >= w - lanes) {
            visit(x, 0, h);
        } else {
            if (top > 0) visit(x, 0, top);
            if (bottom < h) visit(x, bottom, h);
        }
    }
}

enum class RingSource { Ring, Black };

// The ring's cells into the P planes of one frame, column by column as the planes lie; the
// ring is read down its columns.
template <int P>
void ringToPlanes(const Picture& ring, int lanes, uint8_t* red, const Geometry& g) {
    const int w = g.width, h = g.height;
    const uint64_t plane = g.planeSize();
    const size_t stride = static_cast<size_t>(ring.width);
    const int top = std::clamp(lanes, 0, h);
    const int bottom = std::max(h - lanes, top);
    for (int x = 0; x < w; ++x) {
        uint8_t* __restrict r = red + static_cast<uint64_t>(x) * h;
        uint8_t* __restrict gr = r + plane;
        uint8_t* __restrict b = r + 2 * plane;
        const Color* __restrict from = ring.pixels.data() + x;
        auto span = [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const Color c = from[static_cast<size_t>(y) * stride];
                r[y] = static_cast<uint8_t>(c);
                if constexpr (P >= 2) gr[y] = static_cast<uint8_t>(c >> 8);
                if constexpr (P == 3) b[y] = static_cast<uint8_t>(c >> 16);
            }
        };
        if (x < lanes || x >= w - lanes) {
            span(0, h);
        } else {
            span(0, top);
            span(bottom, h);
        }
    }
}

// The ring's cells, or black, into frame k of a store, byte for byte.
void writeRingToStore(const Picture& ring, int lanes, RingSource source, ByteStore& store, const Geometry& g,
                      uint32_t k) {
    uint8_t* red = store.data() + g.frameOffset(k) + 2;
    if (source == RingSource::Black) {
        const uint64_t plane = g.planeSize();
        forEachRingSpan(g.width, g.height, lanes, [&](int x, int y0, int y1) {
            uint8_t* column = red + static_cast<uint64_t>(x) * g.height;
            for (int c = 0; c < g.planes(); ++c)
                std::memset(column + c * plane + y0, 0, static_cast<size_t>(y1 - y0));
        });
        return;
    }
    switch (g.planes()) {
        case 1:
            ringToPlanes<1>(ring, lanes, red, g);
            break;
        case 2:
            ringToPlanes<2>(ring, lanes, red, g);
            break;
        default:
            ringToPlanes<3>(ring, lanes, red, g);
            break;
    }
}

Status checkRing(const Document& doc, const Picture& ring, uint32_t first, uint32_t last) {
    if (ring.width != doc.width() || ring.height != doc.height())
        return makeError(ErrorCode::InvalidInput, "The border does not fit the sign.");
    if (first > last || last >= static_cast<uint32_t>(std::max(doc.frameCount(), 0)))
        return makeError(ErrorCode::InvalidInput, "The frame range lies outside the document.");
    return {};
}

}  // namespace

bool borderPenDraws(BorderPen pen, uint64_t i) {
    // On and off runs, starting with a dash: cells of a one-pixel line.
    static constexpr int kDash[] = {6, 3};
    static constexpr int kDot[] = {1, 1};
    static constexpr int kDashDot[] = {6, 2, 1, 2};
    static constexpr int kDashDotDot[] = {6, 2, 1, 2, 1, 2};
    auto draws = [i](const auto& runs) {
        int period = 0;
        for (int r : runs) period += r;
        int at = static_cast<int>(i % static_cast<uint64_t>(period));
        for (size_t k = 0; k < std::size(runs); ++k) {
            if (at < runs[k]) return k % 2 == 0;
            at -= runs[k];
        }
        return false;
    };
    switch (pen) {
        case BorderPen::Dash:
            return draws(kDash);
        case BorderPen::Dot:
            return draws(kDot);
        case BorderPen::DashDot:
            return draws(kDashDot);
        case BorderPen::DashDotDot:
            return draws(kDashDotDot);
        case BorderPen::Solid:
            break;
    }
    return true;
}

void drawSimpleBorder(Picture& ring, int lines, Color line, Color gap, BorderPen pen) {
    const int w = ring.width, h = ring.height, p = lines;
    // The outline at inset p - 1, and black all the way inside it.
    walkOutline(p - 1, p - 1, w + 1 - p, h + 1 - p,
                [&](int x, int y, uint64_t i) { put(ring, x, y, borderPenDraws(pen, i) ? line : gap); });
    fillRect(ring, p, p, w - p, h - p, 0);
    // Each outer layer a copy of the one inside it, so the pattern lines up straight outward.
    for (int j = p - 2; j >= 0; --j) {
        for (int x = j + 1; x <= w - 2 - j; ++x) {
            copyCell(ring, x, j, x, j + 1);
            copyCell(ring, x, h - 1 - j, x, h - 2 - j);
        }
        for (int y = j; y <= h - 1; ++y) {
            copyCell(ring, j, y, j + 1, y);
            copyCell(ring, w - 1 - j, y, w - 2 - j, y);
        }
    }
}

BorderPattern borderPattern(const Picture& strip, int thickness, BorderMode mode,
                            const std::array<Color, 4>& keys) {
    BorderPattern pattern;
    pattern.width = std::max(strip.width, 1);
    pattern.rows = std::max(thickness, 0);
    pattern.cells.assign(static_cast<size_t>(pattern.width) * pattern.rows, kPatternSkip);
    const int top = borderStripBandTop(thickness);
    for (int r = 0; r < pattern.rows; ++r) {
        const int y = top + r;
        if (y < 0 || y >= strip.height) continue;
        for (int x = 0; x < strip.width; ++x) {
            Color c = strip.at(x, y) & 0xFFFFFF;
            if (mode == BorderMode::Colored) {
                switch (c) {
                    case kStripRed:
                        c = keys[0];
                        break;
                    case kStripGreen:
                        c = keys[1];
                        break;
                    case kStripYellow:
                        c = keys[2];
                        break;
                    case kStripBlack:
                        c = keys[3];
                        break;
                    default:
                        c = kPatternSkip;
                        break;
                }
            }
            pattern.cells[static_cast<size_t>(r) * pattern.width + x] = c;
        }
    }
    return pattern;
}

void drawPatternBorder(Picture& ring, const BorderPattern& pattern) {
    const int w = ring.width, h = ring.height, b = pattern.rows;
    if (b <= 0 || pattern.width <= 0) return;
    uint64_t i = 0;
    auto lay = [&](int x, int y, int r) {
        const Color c = pattern.at(i, r);
        if (c != kPatternSkip) put(ring, x, y, c);
    };
    if (rowBandLength(ring, b) > 0)
        for (int x = b; x <= w - 1 - b; ++x, ++i)
            for (int r = 0; r < b; ++r) lay(x, r, r);
    if (columnBandLength(ring, b) > 0)
        for (int y = b; y <= h - 1 - b; ++y, ++i)
            for (int r = 0; r < b; ++r) lay(w - 1 - r, y, r);
    if (rowBandLength(ring, b) > 0)
        for (int x = w - 1 - b; x >= b; --x, ++i)
            for (int r = 0; r < b; ++r) lay(x, h - 1 - r, r);
    if (columnBandLength(ring, b) > 0)
        for (int y = h - 1 - b; y >= b; --y, ++i)
            for (int r = 0; r < b; ++r) lay(r, y, r);
    mitreBorderCorners(ring, b);
}

void mitreBorderCorners(Picture& ring, int lanes) {
    const int w = ring.width, h = ring.height, b = lanes;
    const bool rows = rowBandLength(ring, b) > 0;        // top and bottom bands
    const bool columns = columnBandLength(ring, b) > 0;  // left and right bands
    // A corner cell takes the end cell of its band in its own lane; a band with no length
    // has no end cell to give.
    auto fromRowBand = [&](int x, int y, int bandX) {
        if (rows) copyCell(ring, x, y, bandX, y);
    };
    auto fromColumnBand = [&](int x, int y, int bandY) {
        if (columns) copyCell(ring, x, y, x, bandY);
    };
    for (int dy = 0; dy < b; ++dy) {
        for (int dx = 0; dx < b; ++dx) {
            // dx, dy: distances from the side and from the top or bottom edge.
            const int left = dx, right = w - 1 - dx, top = dy, bottom = h - 1 - dy;
            if (dy <= dx)
                fromRowBand(left, top, b);  // top left: the diagonal goes with the top band
            else
                fromColumnBand(left, top, b);
            if (dx <= dy)
                fromColumnBand(right, top, b);  // top right: with the right band
            else
                fromRowBand(right, top, w - 1 - b);
            if (dy <= dx)
                fromRowBand(right, bottom, w - 1 - b);  // bottom right: with the bottom band
            else
                fromColumnBand(right, bottom, h - 1 - b);
            if (dx <= dy)
                fromColumnBand(left, bottom, h - 1 - b);  // bottom left: with the left band
            else
                fromRowBand(left, bottom, b);
        }
    }
}

namespace {

// One lane's bands, moved one cell along: each cell of a row band takes its neighbour at
// `from` (-1 left, +1 right), each cell of a column band its neighbour above (-1) or below.
// Lanes and bands outside the picture are left out; inside, the loops run unchecked.
void shiftRow(Picture& ring, int y, int x0, int x1, int from) {
    if (y < 0 || y >= ring.height || x1 <= x0) return;
    Color* row = &ring.at(0, y);
    if (from < 0)
        std::memmove(row + x0 + 1, row + x0, static_cast<size_t>(x1 - x0) * sizeof(Color));
    else
        std::memmove(row + x0, row + x0 + 1, static_cast<size_t>(x1 - x0) * sizeof(Color));
}

void shiftColumn(Picture& ring, int x, int y0, int y1, int from) {
    if (x < 0 || x >= ring.width || y1 <= y0) return;
    const size_t stride = static_cast<size_t>(ring.width);
    Color* cell = ring.pixels.data() + x;
    if (from < 0)
        for (int y = y1; y > y0; --y) cell[y * stride] = cell[(y - 1) * stride];
    else
        for (int y = y0; y < y1; ++y) cell[y * stride] = cell[(y + 1) * stride];
}

}  // namespace

void rotateBorderClockwise(Picture& ring, int lanes) {
    const int w = ring.width, h = ring.height, p = lanes;
    const bool rows = rowBandLength(ring, p) > 0;
    const bool columns = columnBandLength(ring, p) > 0;
    for (int r = 0; r < p; ++r) {
        // The cell leaving each band waits on the diagonal of the corner ahead of it.
        if (columns) copyCell(ring, r, r, r, p);
        if (rows) copyCell(ring, w - 1 - r, r, w - p - 1, r);
        if (columns) copyCell(ring, w - 1 - r, h - 1 - r, w - 1 - r, h - p - 1);
        if (rows) copyCell(ring, r, h - 1 - r, p, h - 1 - r);
        // Top right, right down, bottom left, left up.
        if (rows) {
            shiftRow(ring, r, p, w - 1 - p, -1);
            shiftRow(ring, h - 1 - r, p, w - 1 - p, +1);
        }
        if (columns) {
            shiftColumn(ring, w - 1 - r, p, h - 1 - p, -1);
            shiftColumn(ring, r, p, h - 1 - p, +1);
        }
        // Each band's first cell comes from the corner behind it.
        if (rows) copyCell(ring, p, r, r, r);
        if (columns) copyCell(ring, w - 1 - r, p, w - 1 - r, r);
        if (rows) copyCell(ring, w - 1 - p, h - 1 - r, w - 1 - r, h - 1 - r);
        if (columns) copyCell(ring, r, h - 1 - p, r, h - 1 - r);
    }
    mitreBorderCorners(ring, p);
}

void rotateBorderAntiClockwise(Picture& ring, int lanes) {
    const int w = ring.width, h = ring.height, p = lanes;
    const bool rows = rowBandLength(ring, p) > 0;
    const bool columns = columnBandLength(ring, p) > 0;
    for (int r = 0; r < p; ++r) {
        // Top left, right up, bottom right, left down.
        if (rows) {
            shiftRow(ring, r, p, w - 1 - p, +1);
            shiftRow(ring, h - 1 - r, p, w - 1 - p, -1);
        }
        if (columns) {
            shiftColumn(ring, w - 1 - r, p, h - 1 - p, +1);
            shiftColumn(ring, r, p, h - 1 - p, -1);
        }
        // The mitred diagonal behind each band already holds the end cell leaving the band
        // before it.
        if (rows) copyCell(ring, w - 1 - p, r, w - 1 - r, r);
        if (columns) copyCell(ring, w - 1 - r, h - 1 - p, w - 1 - r, h - 1 - r);
        if (rows) copyCell(ring, p, h - 1 - r, r, h - 1 - r);
        if (columns) copyCell(ring, r, p, r, r);
    }
    mitreBorderCorners(ring, p);
}

void turnBorder(Picture& ring, int lanes, const BorderMotion& motion) {
    if (motion.type != BorderType::Clock && motion.type != BorderType::AntiClock) return;
    for (int s = 0; s < motion.step; ++s) {
        if (motion.type == BorderType::Clock)
            rotateBorderClockwise(ring, lanes);
        else
            rotateBorderAntiClockwise(ring, lanes);
    }
}

bool nextBorderFrame(Picture& ring, int lanes, BorderMotion& motion) {
    bool showsRing = true;
    if (motion.type == BorderType::Flash)
        showsRing = motion.phase < motion.period / 2;
    else
        turnBorder(ring, lanes, motion);
    if (++motion.phase >= motion.period) motion.phase = 0;
    return showsRing;
}

void copyBorderRing(const Picture& ring, int lanes, Picture& frame) {
    const int w = std::min(frame.width, ring.width), h = std::min(frame.height, ring.height);
    forEachRingSpan(w, h, lanes, [&](int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y) frame.at(x, y) = ring.at(x, y);
    });
}

void blackBorderRing(int lanes, Picture& frame) {
    forEachRingSpan(frame.width, frame.height, lanes, [&](int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y) frame.at(x, y) = 0;
    });
}

void stampBorder(Picture& frame, Picture& ring, int lanes, BorderMotion& motion) {
    if (nextBorderFrame(ring, lanes, motion))
        copyBorderRing(ring, lanes, frame);
    else
        blackBorderRing(lanes, frame);
}

Status stampBorderFrames(Document& doc, uint32_t first, uint32_t last, Picture& ring, int lanes,
                         BorderMotion& motion, const ProgressReport& progress) {
    if (auto ok = checkRing(doc, ring, first, last); !ok) return ok;
    // A Demo movie still playing is emptied.
    doc.outputStore().clearPrefix(PreviewMovie::kDialogClear);
    const uint64_t total = static_cast<uint64_t>(last) - first + 1;
    for (uint32_t i = first;; ++i) {
        const RingSource source = nextBorderFrame(ring, lanes, motion) ? RingSource::Ring : RingSource::Black;
        writeRingToStore(ring, lanes, source, doc.frameStore(), doc.geometry(), i);
        if (progress) progress(static_cast<int>((static_cast<uint64_t>(i) - first + 1) * 100 / total));
        if (i == last) break;
    }
    return {};
}

Status buildBorderDemo(Document& doc, uint32_t first, uint32_t last, Picture& ring, int lanes,
                       BorderMotion& motion, const ProgressReport& progress) {
    if (auto ok = checkRing(doc, ring, first, last); !ok) return ok;
    PreviewMovie movie(doc, PreviewMovie::kDialogClear);
    const Geometry& g = doc.geometry();
    const uint64_t total = static_cast<uint64_t>(last) - first + 1;
    for (uint32_t i = first;; ++i) {
        auto room = movie.appendWritten([&](ByteStore& store, uint32_t k) {
            const RingSource source =
                nextBorderFrame(ring, lanes, motion) ? RingSource::Ring : RingSource::Black;
            std::memcpy(store.data() + g.frameOffset(k) + 2, doc.frame(i) + 2, g.frameSize() - 2);
            writeRingToStore(ring, lanes, source, store, g, k);
        });
        if (!room) return room;
        if (progress) progress(static_cast<int>((static_cast<uint64_t>(i) - first + 1) * 100 / total));
        if (i == last) break;
    }
    return {};
}

}  // namespace glow
