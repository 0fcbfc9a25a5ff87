/*
 * Checks runEqualizer and applyEqualizer against a replay of their random draws. EqRunner runs the
 * generator on a small grid and snapshots the work grid each time the generator calls back, so a
 * test can count the lit cells of each bar and read single colours frame by frame. The first test
 * redraws every bar's target, length, direction and speed from the same seed and steps them frame
 * by frame. The others check frame counts, colour modes, the grouping of thick bars, and how
 * applyEqualizer appends frames to a document until its store is full.
 */
#include "core/effects/Equalizer.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/effects/FrameRoutines.h"

namespace glow {
namespace {

using Frame = std::vector<Color>;

// Holds the parameters, the work grid the generator draws into, and every frame the callback
// captured, in capture order; p must be set before run.
struct EqRunner {
    EqualizerParams p;
    CellGrid work;
    std::vector<Frame> frames;
    // Seeds a fresh Random so that a replay from the same seed sees the same draws; the callback
    // copies the grid with x outer and y inner and always reports success, so the test never stops
    // the run.
    AutoLightingOutcome run(int direction, uint32_t seed) {
        Random random(seed);
        return runEqualizer(direction, p, random, work, [&]() {
            Frame f;
            for (int x = 0; x < p.width; ++x)
                for (int y = 0; y < p.height; ++y) f.push_back(work.at(x, y));
            frames.push_back(f);
            return Status{};
        });
    }
    // Reads cell (x, y) of captured frame f with the same x * height + y layout the callback used.
    Color at(size_t f, int x, int y) const { return frames[f][static_cast<size_t>(x) * p.height + y]; }
    // The lit cells of line `line` in frame f, counted from the bars' edge.
    int lit(size_t f, int direction, int line) const {
        int n = 0;
        // Directions 0 and 1 lay bars along rows, so a bar spans the width and line is a row; 2
        // and 3 lay them along columns. k counts from the bars' edge: from the right for 0, the
        // left for 1, the bottom for 2 and the top for 3. Every non-zero cell on the line counts,
        // wherever it lies.
        const int E = direction <= 1 ? p.width : p.height;
        for (int k = 0; k < E; ++k) {
            int x = direction == 0 ? p.width - 1 - k : direction == 1 ? k : line;
            int y = direction <= 1 ? line : direction == 2 ? p.height - 1 - k : k;
            if (at(f, x, y) != 0) ++n;
        }
        return n;
    }
};

// The bars the Part's order of draws gives, replayed from the same seed.
struct Bar {
    uint32_t target, length, speed;
    bool rising;
};

TEST(Equalizer, DrawsInTheFixedOrderInEveryDirection) {
    for (int d = 0; d < 4; ++d) {
        SCOPED_TRACE(d);
        EqRunner r;
        r.p = {8, 4, 3, 1, 2, 1, 0, {0x11, 0x22, 0x33}};
        r.run(d, 12345);
        ASSERT_EQ(r.frames.size(), 4u);
        // E is a bar's full extent and M the number of bars: 8 and 4 when bars lie along rows of
        // the 8 x 4 grid, 4 and 8 when they lie along columns.
        const int E = d <= 1 ? 8 : 4, M = d <= 1 ? 4 : 8;
        Random replay(12345);
        std::vector<Bar> bars(static_cast<size_t>(M));
        // Per bar: a target below E, a length below the target, rising or falling, and a speed of
        // 1 or 2. A bar shows length + 1 cells, so length 0 still lights one.
        for (Bar& b : bars) {
            b.target = replay.next(static_cast<uint32_t>(E));
            b.length = replay.next(b.target);
            b.rising = replay.next(2) != 0;
            b.speed = replay.next(2) + 1;
        }
        for (int l = 0; l < M; ++l)
            EXPECT_EQ(r.lit(0, d, l), static_cast<int>(bars[static_cast<size_t>(l)].length) + 1);
        // Example step: target 5, length 3, speed 2, rising. 3 + 2 is not below 5, so the bar
        // turns to falling and stays at 3. Next, 3 - 2 = 1 > 0 gives 1. Then 1 - 2 is not above 0,
        // so it restarts rising at length 0, drawing a new target and then a new speed. The int
        // casts keep 1 - 2 from wrapping as unsigned.
        for (size_t f = 1; f < 4; ++f) {
            for (Bar& b : bars) {
                if (b.rising) {
                    if (b.length + b.speed < b.target)
                        b.length += b.speed;
                    else
                        b.rising = false;
                } else if (static_cast<int>(b.length) - static_cast<int>(b.speed) > 0) {
                    b.length -= b.speed;
                } else {
                    b.rising = true;
                    b.target = replay.next(static_cast<uint32_t>(E));
                    b.length = 0;
                    b.speed = replay.next(2) + 1;
                }
            }
            for (int l = 0; l < M; ++l)
                EXPECT_EQ(r.lit(f, d, l), static_cast<int>(bars[static_cast<size_t>(l)].length) + 1) << f;
        }
        // "Regular": the tip has colour 0, the colours run back to the edge.
        for (int l = 0; l < M; ++l) {
            // lit - 1 is the bar's length, the distance from the edge to the tip; x and y place it
            // on the grid the same way lit walks.
            const int len = r.lit(3, d, l) - 1;
            const int x = d == 0 ? 7 - len : d == 1 ? len : l;
            const int y = d <= 1 ? l : d == 2 ? 3 - len : len;
            EXPECT_EQ(r.at(3, x, y), 0x11u);
        }
    }
}

TEST(Equalizer, FrameCountAndColourModes) {
    EqRunner one;
    // The third value is F; the generator captures F + 1 frames, so 1 gives 2 and 3 gives 4.
    one.p = {8, 4, 1, 1, 1, 1, 0, {1}};
    one.run(1, 7);
    EXPECT_EQ(one.frames.size(), 2u);

    EqRunner rainbow;
    rainbow.p = {8, 4, 2, 1, 1, 1, 1, {1, 2, 3}};
    rainbow.run(1, 99);
    // In rainbow mode bar l starts with palette entry l mod 3 at its edge cell, so bar 3 wraps
    // back to colour 1.
    for (int l = 0; l < 4; ++l) EXPECT_EQ(rainbow.at(0, 0, l), static_cast<Color>(1 + l % 3));

    EqRunner left;
    left.p = {8, 4, 3, 1, 1, 1, 2, {1, 2, 3, 4, 5}};
    left.run(1, 5);
    // In this mode the edge cell of bar 0 moves one palette entry per frame from frame 1 on,
    // wrapping after five.
    for (size_t f = 1; f < 4; ++f) EXPECT_EQ(left.at(f, 0, 0), static_cast<Color>(1 + (f - 1) % 5));

    EqRunner right;  // "Move Right": bar 0 on the bottom row, bar 15 on the top row
    right.p = {64, 16, 2, 1, 1, 1, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}};
    right.run(1, 3);
    EXPECT_EQ(right.at(0, 0, 15), 1u);
    EXPECT_EQ(right.at(0, 0, 0), 16u);

    EqRunner none;
    none.p = {8, 4, 3, 1, 1, 1, 0, {1}};
    // Direction 4 captures nothing yet reports success, while an empty palette is refused before
    // any frame is captured.
    EXPECT_TRUE(none.run(4, 1).status.ok());
    EXPECT_TRUE(none.frames.empty());
    none.p.palette.clear();
    EXPECT_FALSE(none.run(0, 1).status.ok());
    EXPECT_TRUE(none.frames.empty());
}

TEST(Equalizer, ThickBarsAndTheLastGroup) {
    EqRunner r;
    r.p = {6, 16, 1, 3, 1, 1, 1, {1, 2, 3, 4, 5, 6}};  // Rainbow: one colour per bar
    r.run(1, 2024);
    // With the fourth value at 3, the 16 rows group in threes, and the last group is row 15 alone.
    // Each group takes the colour indexed by its first row mod 6: rows 3 to 5 get 1 + 3 = 4, rows
    // 6 to 8 wrap to 1, and row 15 gets 1 + 15 mod 6 = 4.
    for (int y = 0; y < 16; ++y) EXPECT_EQ(r.at(0, 0, y), static_cast<Color>(1 + (y / 3 * 3) % 6)) << y;
}

TEST(Equalizer, ApplyAppendsFPlusOneFrames) {
    const Geometry g{8, 4, 5};
    Document doc(ByteStore::kHeaderSize + 20 * static_cast<uint64_t>(g.frameSize()));
    doc.createBlank(g);
    GeneratorFrames frames(doc);
    Random random(1);
    doc.loadWorkFrame();
    // The document starts with one blank frame; F = 5 appends six, giving seven, and the last one
    // becomes current.
    auto out = applyEqualizer(doc, frames, 2, {8, 4, 5, 1, 1, 1, 0, {0xFF}}, random);
    EXPECT_TRUE(out.status.ok());
    EXPECT_EQ(doc.frameCount(), 7);
    EXPECT_EQ(doc.currentFrame(), 6);
    EXPECT_TRUE(doc.modified);
    doc.loadWorkFrame();
    // Fifty-one more frames do not fit in a store sized for 20, so the run fails, but the frames
    // written before the store filled stay.
    out = applyEqualizer(doc, frames, 2, {8, 4, 50, 1, 1, 1, 0, {0xFF}}, random);
    EXPECT_FALSE(out.status.ok());
    EXPECT_EQ(doc.frameCount(), 20);  // stopped at the limit, what it wrote kept
}

}  // namespace
}  // namespace glow
