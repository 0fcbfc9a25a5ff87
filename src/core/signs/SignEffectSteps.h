#pragma once
// What the transition effects of both sign families build on: the step (show, wait, stop), the
// start pictures, and the column and band operations of the 32 family's work area.
//
// 16 family: work column 0 is the rightmost LED, bit 0 of a column word the top row; effects
// move WorkPlanes towards TargetPlanes over the display's width. 32 family: columns grow to
// the right, rows are bits of the band bytes; effects move ScreenPlanes towards SourcePlanes
// inside the work area, carrying plane C along with A and B.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "core/signs/SignPlayer16.h"
#include "core/signs/SignPlayer32.h"

namespace glow::signfx {

inline constexpr int kBandRows = 8;

// ---- 16 family

inline int speed16(const SignPlayer16& p) { return effectSpeed(p.EffectParam); }

// One step: the working planes shown (and recorded), then the wait. False once a stop has been
// asked for: the routine returns.
inline bool step16(SignPlayer16& p, int delay) {
    p.ShowStep();
    p.StepDelay(delay);
    return !p.stopped();
}

// "Dark": the page saved as the target and the sign cleared, whatever Clear Screen says.
inline void startDark16(SignPlayer16& p) {
    p.CopyPlanes(21);
    p.ClearShownAndWork();
}

inline uint16_t targetA(const SignPlayer16& p, int column) {
    return p.TargetPlanes.a[static_cast<size_t>(column)];
}
inline uint16_t targetB(const SignPlayer16& p, int column) {
    return p.TargetPlanes.b[static_cast<size_t>(column)];
}

// A page column's words of both planes, or dark outside the display.
struct Column16 {
    uint16_t a = 0;
    uint16_t b = 0;
};
inline Column16 targetColumn(const SignPlayer16& p, int column) {
    if (column < 0 || column >= p.width()) return {};
    return {targetA(p, column), targetB(p, column)};
}
inline Column16 workColumn(const SignPlayer16& p, int column) {
    if (column < 0 || column >= p.width()) return {};
    return {p.WorkPlanes.a[static_cast<size_t>(column)], p.WorkPlanes.b[static_cast<size_t>(column)]};
}
inline void setColumn(SignPlayer16& p, int column, Column16 c) {
    if (column < 0 || column >= p.width()) return;
    p.SetWorkColumn(column, c.a, c.b);
}

// A lane of columns: position q at work column start + q (forwards) or start - q.
struct Lane16 {
    int start = 0;
    bool forwards = true;
    int column(int q) const { return forwards ? start + q : start - q; }
};
// Positions from .. from + count - 1 of the lane copied onto positions to .. to + count - 1, as
// one block (the two may overlap). Inside the sign that is a move of plane words; a column
// beyond the sign reads dark and takes nothing.
inline void moveLane16(SignPlayer16& p, Lane16 lane, int from, int to, int count) {
    if (count <= 0) return;
    const int src = lane.forwards ? lane.column(from) : lane.column(from + count - 1);
    const int dst = lane.forwards ? lane.column(to) : lane.column(to + count - 1);
    if (std::min(src, dst) >= 0 && std::max(src, dst) + count <= p.width()) {
        p.MoveWorkColumns(src, dst, count);
        return;
    }
    if (to > from)
        for (int k = count - 1; k >= 0; --k)
            setColumn(p, lane.column(to + k), workColumn(p, lane.column(from + k)));
    else
        for (int k = 0; k < count; ++k)
            setColumn(p, lane.column(to + k), workColumn(p, lane.column(from + k)));
}
// Everything along a lane of `length` columns moves one position on (towards the higher
// positions) and position 0 takes `in`.
inline void pushLane16(SignPlayer16& p, int length, Lane16 lane, Column16 in) {
    moveLane16(p, lane, 0, 1, length - 1);
    if (length > 0) setColumn(p, lane.column(0), in);
}
// Step t of a roll of `steps` steps along a lane entered at position 0: the entry takes the
// page column that belongs at position steps - 1 - t, so after the last step every position
// holds its own page column (a position beyond the lane feeds dark).
inline void rollLane16(SignPlayer16& p, int length, int steps, int t, Lane16 lane) {
    const int q = steps - 1 - t;
    pushLane16(p, length, lane, q >= 0 && q < length ? targetColumn(p, lane.column(q)) : Column16{});
}

// ---- 32 family

inline int speed32(const SignPlayer32& p) { return effectSpeed(p.CurrentEffectFlags); }

inline bool step32(SignPlayer32& p, int delay) {
    p.ShowStep();
    p.StepDelay(delay);
    return !p.stopped();
}

// Every 32 routine starts here: the work area clamped to the sign (the player clamps it when
// it loads a slot; a routine never trusts that), false when the sign has no planes to draw.
// After it the area's bands and columns may be read and written unchecked.
inline bool areaReady(SignPlayer32& p) {
    if (p.BandCount <= 0 || p.Sign32Width <= 0 || p.ScreenPlanes.a.bands() != p.BandCount ||
        p.ScreenPlanes.a.columns() != p.Sign32Width)
        return false;
    p.area = clampWorkArea(p.area, p.Sign32Width, p.Sign32Height);
    return true;
}

// The slot's Clear Screen (flags bit 0): the work area starts dark.
inline void clearIfAsked32(SignPlayer32& p) {
    if (p.CurrentEffectFlags & 1) p.ClearWorkArea();
}

// The bands of the work area: [firstBand, endBand).
inline int firstBand(const SignPlayer32& p) { return p.area.top / kBandRows; }
inline int endBand(const SignPlayer32& p) { return std::max(p.area.bottom / kBandRows, firstBand(p)); }
inline int areaColumns(const SignPlayer32& p) { return std::max(p.area.right - p.area.left, 0); }
inline int areaRows(const SignPlayer32& p) { return std::max(p.area.bottom - p.area.top, 0); }

// Both plane sets' three planes, paired screen with source.
template <class F>
void forPlanes(SignPlayer32& p, F&& f) {
    f(p.ScreenPlanes.a, p.SourcePlanes.a);
    f(p.ScreenPlanes.b, p.SourcePlanes.b);
    f(p.ScreenPlanes.c, p.SourcePlanes.c);
}

// Screen column `column` takes the rows of `mask(band)` from source column `from` (every band
// of the area), keeping its other rows. Columns inside the sign only (areaReady).
template <class Mask>
void takeSourceRows(SignPlayer32& p, int column, int from, Mask&& mask) {
    forPlanes(p, [&](BandPlane& screen, BandPlane& source) {
        for (int band = firstBand(p); band < endBand(p); ++band) {
            const uint8_t m = mask(band);
            uint8_t& v = screen.at(band, column);
            v = static_cast<uint8_t>((v & ~m) | (source.at(band, from) & m));
        }
    });
}
inline void takeSourceColumn(SignPlayer32& p, int column) {
    takeSourceRows(p, column, column, [](int) { return uint8_t{0xFF}; });
}
// Screen column `to` takes the rows of `mask(band)` from screen column `from`.
template <class Mask>
void takeScreenRows(SignPlayer32& p, int to, int from, Mask&& mask) {
    for (BandPlane* plane : {&p.ScreenPlanes.a, &p.ScreenPlanes.b, &p.ScreenPlanes.c})
        for (int band = firstBand(p); band < endBand(p); ++band) {
            const uint8_t m = mask(band);
            uint8_t& v = plane->at(band, to);
            v = static_cast<uint8_t>((v & ~m) | (plane->at(band, from) & m));
        }
}
inline void copyScreenColumn(SignPlayer32& p, int from, int to) {
    takeScreenRows(p, to, from, [](int) { return uint8_t{0xFF}; });
}
inline void clearScreenColumn(SignPlayer32& p, int column) {
    for (BandPlane* plane : {&p.ScreenPlanes.a, &p.ScreenPlanes.b, &p.ScreenPlanes.c})
        for (int band = firstBand(p); band < endBand(p); ++band) plane->at(band, column) = 0;
}
// Screen columns [from, from + count) moved to [to, to + count) in every band of the area, all
// three planes; the two runs may overlap. Columns inside the sign only.
void moveScreenColumns(SignPlayer32& p, int from, int to, int count);

// The 32 lanes: position q at column entry + q x direction (direction +1 or -1). As
// rollLane16: everything moves one position on and the entry takes the source column that
// belongs at position steps - 1 - t (dark beyond the lane).
void rollLane32(SignPlayer32& p, int entry, int direction, int length, int steps, int t);

// What an area column shows after a step (rebuildArea): a source column, a screen column as
// it stood before the step, or dark.
inline constexpr int kDarkColumn = INT_MIN;
constexpr int sourceColumn(int column) { return column; }
constexpr int screenColumn(int column) { return -1 - column; }
// Every column of the area rebuilt in one pass over the bands: column left + i takes take[i];
// with `rows`, only the rows of rows[i] (the others dark).
void rebuildArea(SignPlayer32& p, std::span<const int> take, std::span<const uint8_t> rows = {});

// Row `row` (a sign row) of every column of the area taken from the source.
inline void takeSourceRow(SignPlayer32& p, int row) {
    if (row < p.area.top || row >= p.area.bottom) return;
    const int band = row / kBandRows;
    const auto m = static_cast<uint8_t>(1u << (row % kBandRows));
    forPlanes(p, [&](BandPlane& screen, BandPlane& source) {
        for (int c = p.area.left; c < p.area.right; ++c) {
            uint8_t& v = screen.at(band, c);
            v = static_cast<uint8_t>((v & ~m) | (source.at(band, c) & m));
        }
    });
}

// The rows of a band that lie in the upper half of the work area: whole bands above the
// middle, none below it, rows 0-3 of a band that holds the middle (an odd number of bands).
inline uint8_t upperHalfRows(const SignPlayer32& p, int band) {
    const int middle = p.area.top + areaRows(p) / 2;
    const int bandTop = band * kBandRows;
    if (bandTop + kBandRows <= middle) return 0xFF;
    if (bandTop >= middle) return 0x00;
    return static_cast<uint8_t>((1u << (middle - bandTop)) - 1u);
}

// A glyph of a 32 message that an effect feeds into the area itself: its columns (column 0
// its rightmost) and the size it is put into the area with.
struct MovingGlyph {
    std::vector<uint32_t> a, b;
    int size = Size16;
    bool space = false;
};
// The glyphs of a 32 message (through its end byte) drawn one by one with the attributes in
// force, a random font drawn again for every record, as the line layout draws them. Records
// are read before any reordering, so each glyph keeps the attributes it was typed with.
std::vector<MovingGlyph> movingGlyphs(SignPlayer32& p, std::span<const uint8_t> message);
// The order the glyphs enter the area in: as they stand, or word by word (a word ends at a
// space followed by a glyph, or at the message's end) with each word from its last glyph to
// its first.
std::vector<size_t> glyphEntryOrder(const std::vector<MovingGlyph>& glyphs, bool wordByWord);

}  // namespace glow::signfx
