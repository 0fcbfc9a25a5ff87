#include "core/effects/LightEffects.h"

#include <algorithm>

#include "core/effects/ChannelCurves.h"
#include "core/effects/FrameRoutines.h"
#include "core/effects/LightEffectRings.h"

namespace glow {

namespace {

using In = LightEffectInput;

// The step capped to a part of the sign (never below 0).
int capped(int step, int limit) { return std::clamp(step, 0, std::max(limit, 0)); }

// ---- moves along the rows: whole columns (every move copies its sources as they were
// before the move, in the order that reads a source before it is overwritten)

void copyColumn(const In& in, int to, int from) {
    if (to != from) std::copy_n(in.work.column(from), in.height, in.work.column(to));
}

void fillColumns(const In& in, int from, int to, Color c) {
    for (int x = std::max(from, 0); x < std::min(to, in.width); ++x)
        std::fill_n(in.work.column(x), in.height, c);
}

// Columns 0..W-a-1 take columns a..W-1.
void columnsLeft(const In& in, int a) {
    for (int x = 0; x + a < in.width; ++x) copyColumn(in, x, x + a);
}

// Columns a..W-1 take columns 0..W-1-a.
void columnsRight(const In& in, int a) {
    for (int x = in.width - 1; x >= a; --x) copyColumn(in, x, x - a);
}

// ---- moves along the columns: the rows of one column

void rowsUp(const In& in, int x, int a) {
    Color* col = in.work.column(x);
    if (a > 0 && a < in.height) std::copy(col + a, col + in.height, col);
}

void rowsDown(const In& in, int x, int a) {
    Color* col = in.work.column(x);
    if (a > 0 && a < in.height) std::copy_backward(col, col + in.height - a, col + in.height);
}

void fillRows(const In& in, int x, int from, int to, Color c) {
    Color* col = in.work.column(x);
    for (int y = std::max(from, 0); y < std::min(to, in.height); ++y) col[y] = c;
}

// ---- moves of one row

void rowLeft(const In& in, int y, int a) {
    for (int x = 0; x + a < in.width; ++x) in.work.at(x, y) = in.work.at(x + a, y);
}

void rowRight(const In& in, int y, int a) {
    for (int x = in.width - 1; x >= a; --x) in.work.at(x, y) = in.work.at(x - a, y);
}

void fillRow(const In& in, int y, int from, int to, Color c) {
    for (int x = std::max(from, 0); x < std::min(to, in.width); ++x) in.work.at(x, y) = c;
}

// Every channel of every cell of the sign through f.
template <typename F>
void eachChannel(const In& in, F f) {
    for (int x = 0; x < in.width; ++x) {
        Color* col = in.work.column(x);
        for (int y = 0; y < in.height; ++y) {
            const Color c = col[y];
            col[y] = makeColor(f(redOf(c)), f(greenOf(c)), f(blueOf(c)));
        }
    }
}

// ---- Move: the whole picture shifts, the colour enters at one edge

void moveLeft(const In& in) {
    const int a = capped(in.step, in.width / 2);
    columnsLeft(in, a);
    fillColumns(in, in.width - a, in.width, in.color);
}

void moveRight(const In& in) {
    const int a = capped(in.step, in.width / 2);
    columnsRight(in, a);
    fillColumns(in, 0, a, in.color);
}

void moveUp(const In& in) {
    const int a = capped(in.step, in.height / 2);
    for (int x = 0; x < in.width; ++x) {
        rowsUp(in, x, a);
        fillRows(in, x, in.height - a, in.height, in.color);
    }
}

void moveDown(const In& in) {
    const int a = capped(in.step, in.height / 2);
    for (int x = 0; x < in.width; ++x) {
        rowsDown(in, x, a);
        fillRows(in, x, 0, a, in.color);
    }
}

void brighten(const In& in) {
    eachChannel(in, [](uint8_t c) { return static_cast<uint8_t>(std::min(c * 105 / 100, 255)); });
}

void darken(const In& in) {
    eachChannel(in, [](uint8_t c) { return static_cast<uint8_t>(c * 95 / 100); });
}

// ---- Doube Side: two halves move together; for an odd size the centre column (row) moves
// with the right (lower) half

void closeColumns(const In& in) {
    const int a = capped(in.step, in.width / 4), m = in.width / 2;
    for (int x = m; x + a <= in.width - 1; ++x) copyColumn(in, x, x + a);
    for (int x = m - 1; x >= a; --x) copyColumn(in, x, x - a);
    fillColumns(in, 0, a, in.color);
    fillColumns(in, in.width - a, in.width, in.color);
}

void openColumns(const In& in) {
    const int a = capped(in.step, in.width / 4), m = in.width / 2;
    for (int i = 0; i <= (in.width - 1) / 2 - a; ++i) {
        copyColumn(in, in.width - 1 - i, in.width - 1 - i - a);
        copyColumn(in, i, i + a);
    }
    fillColumns(in, m, m + a, in.color);
    fillColumns(in, m - a, m, in.color);
}

void openRows(const In& in) {
    const int h = in.height, a = capped(in.step, h / 4), m = h / 2;
    for (int x = 0; x < in.width; ++x) {
        Color* col = in.work.column(x);
        for (int i = 0; i <= (h - 1) / 2 - a; ++i) {
            col[h - 1 - i] = col[h - 1 - i - a];
            col[i] = col[i + a];
        }
        fillRows(in, x, m, m + a, in.color);
        fillRows(in, x, m - a, m, in.color);
    }
}

void closeRows(const In& in) {
    const int h = in.height, a = capped(in.step, h / 4), m = h / 2;
    for (int x = 0; x < in.width; ++x) {
        Color* col = in.work.column(x);
        for (int y = m; y + a <= h - 1; ++y) col[y] = col[y + a];
        for (int y = m - 1; y >= a; --y) col[y] = col[y - a];
        fillRows(in, x, 0, a, in.color);
        fillRows(in, x, h - a, h, in.color);
    }
}

void blendColumn(const In& in, int x, int neighbour) {
    Color* col = in.work.column(x);
    const Color* other = in.work.column(neighbour);
    for (int y = 0; y < in.height; ++y) col[y] = blendColors(col[y], other[y]);
}

// Towards the centre lines each column (row) takes a quarter of its outer neighbour. The
// outermost column (row) of each side has no outer neighbour and is left; on an odd size the
// upper side's outermost is reached one step earlier than the lower side's.
void smearInwards(const In& in) {
    const int w = in.width, h = in.height;
    for (int i = 0, m = w / 2; i <= (w - 1) / 2 - 1; ++i) {
        blendColumn(in, m + i, m + i + 1);
        if (m - 2 - i >= 0) blendColumn(in, m - 1 - i, m - 2 - i);
    }
    for (int x = 0; x < w; ++x) {
        Color* col = in.work.column(x);
        for (int j = 0, m = h / 2; j <= (h - 1) / 2 - 1; ++j) {
            col[m + j] = blendColors(col[m + j], col[m + j + 1]);
            if (m - 2 - j >= 0) col[m - 1 - j] = blendColors(col[m - 1 - j], col[m - 2 - j]);
        }
    }
}

// Towards the edges each row (column) takes a quarter of its inner neighbour.
void smearOutwards(const In& in) {
    const int w = in.width, h = in.height;
    for (int x = 0; x < w; ++x) {
        Color* col = in.work.column(x);
        for (int j = 0; j <= (h - 1) / 2 - 1; ++j) {
            col[h - 1 - j] = blendColors(col[h - 1 - j], col[h - 2 - j]);
            col[j] = blendColors(col[j], col[j + 1]);
        }
    }
    for (int i = 0; i <= (w - 1) / 2 - 1; ++i) {
        blendColumn(in, w - 1 - i, w - 2 - i);
        blendColumn(in, i, i + 1);
    }
}

// ---- Cross: neighbouring rows (columns) move in opposite directions

void crossRows(const In& in, bool evenLeft) {
    const int a = capped(in.step, in.width / 2);
    for (int y = 0; y < in.height; ++y) {
        if ((y % 2 == 0) == evenLeft) {
            rowLeft(in, y, a);
            fillRow(in, y, in.width - a, in.width, in.color);
        } else {
            rowRight(in, y, a);
            fillRow(in, y, 0, a, in.color);
        }
    }
}

void crossColumns(const In& in, bool evenUp) {
    const int a = capped(in.step, in.height / 2);
    for (int x = 0; x < in.width; ++x) {
        if ((x % 2 == 0) == evenUp) {
            rowsUp(in, x, a);
            fillRows(in, x, in.height - a, in.height, in.color);
        } else {
            rowsDown(in, x, a);
            fillRows(in, x, 0, a, in.color);
        }
    }
}

void crossLeft(const In& in) { crossRows(in, true); }
void crossRight(const In& in) { crossRows(in, false); }
void crossUp(const In& in) { crossColumns(in, true); }
void crossDown(const In& in) { crossColumns(in, false); }

// ---- Slant: the picture moves one row while the edge row moves one cell, so the colour
// draws diagonal stripes

void slantUpLeft(const In& in) {
    const int a = capped(in.step, in.height / 2), bottom = in.height - 1;
    for (int x = 0; x < in.width; ++x) rowsUp(in, x, a);
    // A one-line strip has no row above its bottom row: it takes the row that exists.
    const int above = std::max(bottom - 1, 0);
    for (int x = 0; x + 1 < in.width; ++x) in.work.at(x, bottom) = in.work.at(x + 1, above);
    in.work.at(in.width - 1, bottom) = in.color;
}

void slantUpRight(const In& in) {
    const int a = capped(in.step, in.height / 2), bottom = in.height - 1;
    for (int x = 0; x < in.width; ++x) rowsUp(in, x, a);
    rowRight(in, bottom, 1);
    in.work.at(0, bottom) = in.color;
}

void slantDownRight(const In& in) {
    const int a = capped(in.step, in.height / 2);
    for (int x = 0; x < in.width; ++x) rowsDown(in, x, a);
    rowRight(in, 0, 1);
    in.work.at(0, 0) = in.color;
}

void slantDownLeft(const In& in) {
    const int a = capped(in.step, in.height / 2);
    for (int x = 0; x < in.width; ++x) rowsDown(in, x, a);
    rowLeft(in, 0, 1);
    in.work.at(in.width - 1, 0) = in.color;
}

// ---- Radiate W, S, B and F: shapes around the two middle rows. The height is taken as even
// (Hh), so on an odd height row H, just below the sign, is a working row of the work frame
// that keeps its value between presses; F takes the width as even the same way.

struct MiddleRows {
    int hh;      // the height rounded up to even
    int c;       // the middle rows are c - 1 and c
    int source;  // the row the middle rows take their values from: c - 2, or row 0 on a sign
                 // of one or two rows, which has no row above the middle rows
};

MiddleRows middleRows(const In& in) {
    const int hh = in.height + (in.height & 1);
    const int c = hh / 2;
    return {hh, c, std::max(c - 2, 0)};
}

// The upper half moves up one row and the lower half down one row; the middle rows stay.
void verticalOpening(const In& in, const MiddleRows& m) {
    if (m.hh <= 3) return;
    for (int x = 0; x < in.width; ++x) {
        Color* col = in.work.column(x);
        for (int j = 0; j <= m.c - 2; ++j) {
            col[j] = col[j + 1];
            col[m.hh - 1 - j] = col[m.hh - 2 - j];
        }
    }
}

void setMiddle(const In& in, const MiddleRows& m, int x, Color v) {
    in.work.at(x, m.c - 1) = v;
    in.work.at(x, m.c) = v;
}

void arrowLeft(const In& in) {
    const MiddleRows m = middleRows(in);
    verticalOpening(in, m);
    for (int x = 0; x + 1 < in.width; ++x) setMiddle(in, m, x, in.work.at(x + 1, m.source));
    setMiddle(in, m, in.width - 1, in.color);
}

void arrowRight(const In& in) {
    const MiddleRows m = middleRows(in);
    verticalOpening(in, m);
    for (int x = in.width - 1; x >= 1; --x) setMiddle(in, m, x, in.work.at(x - 1, m.source));
    setMiddle(in, m, 0, in.color);
}

void diamondGrowing(const In& in) {
    const MiddleRows m = middleRows(in);
    const int w = in.width;
    verticalOpening(in, m);
    for (int i = 0; i <= w / 2 - 1; ++i) {
        setMiddle(in, m, w - 1 - i, in.work.at(w - 2 - i, m.source));
        setMiddle(in, m, i, in.work.at(i + 1, m.source));
    }
    setMiddle(in, m, w / 2 - 1, in.color);
    setMiddle(in, m, w / 2, in.color);
}

void crossClosing(const In& in) {
    const MiddleRows m = middleRows(in);
    const int hh = m.hh;
    const int ww = std::min(in.width + (in.width & 1), CellGrid::kSide);
    const int d = ww / 2;
    CellGrid& g = in.work;
    // The halves close towards the middle rows; rows 0 and Hh - 1 are rewritten next.
    for (int x = 0; x < ww; ++x) {
        Color* col = g.column(x);
        for (int y = hh / 2; y <= hh - 2; ++y) {
            col[y] = col[y + 1];
            col[hh - 1 - y] = col[hh - 2 - y];
        }
    }
    for (int e = 0; e <= d - 2; ++e) {
        g.at(d + e, 0) = g.at(d + 1 + e, 1);
        g.at(d + e, hh - 1) = g.at(d + 1 + e, hh - 2);
        g.at(d - 1 - e, 0) = g.at(d - 2 - e, 1);
        g.at(d - 1 - e, hh - 1) = g.at(d - 2 - e, hh - 2);
    }
    g.at(0, 0) = in.color;
    g.at(ww - 1, 0) = in.color;
    g.at(0, hh - 1) = in.color;
    g.at(ww - 1, hh - 1) = in.color;
}

// ---- All ON

void allOn(const In& in) { fillColumns(in, 0, in.width, in.color); }

using R = SequencerRule;

}  // namespace

const std::array<LightEffect, kLightEffectCount>& lightEffects() {
    static const std::array<LightEffect, kLightEffectCount> kTable = {{
        {0, "Move left", R::IfMove, moveLeft},
        {1, "Move right", R::IfMove, moveRight},
        {2, "Move up", R::IfMove, moveUp},
        {3, "Move down", R::IfMove, moveDown},
        {4, "Brighten", R::Never, brighten},
        {5, "Darken", R::Never, darken},
        {6, "Close to the middle", R::IfMove, closeColumns},
        {7, "Open from the middle", R::IfMove, openColumns},
        {8, "Open up and down", R::IfMove, openRows},
        {9, "Close up and down", R::IfMove, closeRows},
        {10, "Smear towards the middle", R::Never, smearInwards},
        {11, "Smear towards the edges", R::Never, smearOutwards},
        {12, "Rows apart, even rows left", R::IfMove, crossLeft},
        {13, "Rows apart, even rows right", R::IfMove, crossRight},
        {14, "Columns apart, even columns up", R::IfMove, crossUp},
        {15, "Columns apart, even columns down", R::IfMove, crossDown},
        {16, "Circles inwards", R::IfMove, circlesIn},
        {17, "Circles outwards", R::IfMove, circlesOut},
        {18, "Slant up to the left", R::Always, slantUpLeft},
        {19, "Slant up to the right", R::Always, slantUpRight},
        {20, "Slant down to the right", R::Always, slantDownRight},
        {21, "Slant down to the left", R::Always, slantDownLeft},
        {22, "Circles inwards with corner bands", R::Always, slantCirclesIn},
        {23, "Circles outwards with corner bands", R::Always, slantCirclesOut},
        {24, "Squares inwards", R::IfMove, squaresIn},
        {25, "Squares outwards", R::IfMove, squaresOut},
        {26, "Arrow to the left", R::Always, arrowLeft},
        {27, "Arrow to the right", R::Always, arrowRight},
        {28, "Cross closing on the middle", R::Always, crossClosing},
        {29, "Diamond growing from the middle", R::Always, diamondGrowing},
        {30, "All ON", R::IfMove, allOn},
    }};
    return kTable;
}

bool lightEffectsUsable(const Document& doc) { return doc.exists() && doc.width() >= 2 && doc.height() >= 1; }

Status pressLightEffect(Document& doc, GeneratorFrames& frames, EffectColorRow& colors, int tag,
                        const PressSettings& settings) {
    if (!lightEffectsUsable(doc) || tag < 0 || tag >= kLightEffectCount)
        return makeError(ErrorCode::InvalidInput, "The light effects need a sign at least two columns wide.");
    if (Status room = doc.requireRoomFor(1); !room) return room;
    const LightEffect& effect = lightEffects()[static_cast<size_t>(tag)];
    // The colour shifted in is the one before this press's sequencer step.
    effect.apply({doc.workFrame(), doc.width(), doc.height(), settings.step, colors.effectColor});
    if (effect.sequencer == SequencerRule::Always ||
        (effect.sequencer == SequencerRule::IfMove && settings.colorChangeMove))
        advanceEffectColor(colors, settings.sequencer);
    return frames.insertFrameAfterCurrent();
}

}  // namespace glow
