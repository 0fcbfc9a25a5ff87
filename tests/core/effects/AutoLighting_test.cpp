/*
 * Checks runAutoLighting, which paints a run of frames for a numbered pattern into a CellGrid and
 * calls a sink after each frame, along with the pattern table, palette text parsing, and the apply
 * and preview calls that work on a Document. The Runner fixture owns the grid and copies it column
 * by column each time the sink runs. Codes are category x 10 + item, and several tests rebuild the
 * expected frames with the same drawing primitives instead of listing pixels.
 */
#include "core/effects/AutoLighting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/effects/ChannelCurves.h"
#include "core/effects/FrameRoutines.h"
#include "core/effects/Raster.h"

namespace glow {
namespace {

// Frames as the sink sees them: W x H cells, column by column.
using Frame = std::vector<Color>;

struct Runner {
    int w, h;
    CellGrid work;
    std::vector<Frame> frames;

    Runner(int width, int height) : w(width), h(height) {}
    // AutoLightingParams takes width, height, frame count, step, palette and start in that order.
    // The sink always returns an ok Status, so a run never stops early.
    AutoLightingOutcome run(int code, int frameCount, int step, std::vector<Color> palette,
                            int32_t start = 0) {
        AutoLightingParams p{w, h, frameCount, step, std::move(palette), start};
        return runAutoLighting(code, p, work, [&]() {
            Frame f;
            for (int x = 0; x < w; ++x)
                for (int y = 0; y < h; ++y) f.push_back(work.at(x, y));
            frames.push_back(f);
            return Status{};
        });
    }
    // Recorded frames are column-major, so cell (x, y) sits at x x h + y; on a 4 x 2 grid, cell
    // (3, 1) is entry 7.
    Color at(size_t frame, int x, int y) const { return frames[frame][static_cast<size_t>(x) * h + y]; }
    // A frame as rows of cell values, for readable fixtures.
    std::vector<std::vector<Color>> rows(size_t frame) const {
        std::vector<std::vector<Color>> r(static_cast<size_t>(h), std::vector<Color>(static_cast<size_t>(w)));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) r[static_cast<size_t>(y)][static_cast<size_t>(x)] = at(frame, x, y);
        return r;
    }
    // Each value records where it started, 100 + 10x + y, so 121 came from column 2, row 1, and
    // any shift shows up directly in the fixtures.
    void numberCells() {
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) work.at(x, y) = static_cast<Color>(100 + 10 * x + y);
    }
};

using Rows = std::vector<std::vector<Color>>;

// Category 0 has eight items with codes 0..7, so code 8 has no pattern, while 54 is item 4 of
// category 5.
TEST(AutoLightingTable, CodesPicturesAndCategories) {
    const auto& t = autoLightingPatterns();
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].picture, static_cast<int>(i));
    const int sizes[] = {8, 6, 2, 10, 2, 5, 4};
    for (int c = 0; c < kAutoLightingCategoryCount; ++c) {
        const auto items = autoLightingItems(c);
        ASSERT_EQ(static_cast<int>(items.size()), sizes[c]);
        for (size_t k = 0; k < items.size(); ++k) EXPECT_EQ(items[k].code, c * 10 + static_cast<int>(k));
    }
    EXPECT_EQ(autoLightingPattern(8), nullptr);
    EXPECT_STREQ(autoLightingPattern(54)->name, "Transition");
}

TEST(AutoLighting, MovingLeftAlternatesTwoColoursAndEndsFAhead) {
    Runner r(4, 2);
    r.numberCells();
    // Frame f moves every column one place left and fills the freed right column with
    // palette[(start + f) mod 2], which here gives 1, 2, 1.
    auto out = r.run(0, 3, 1, {1, 2});
    ASSERT_EQ(r.frames.size(), 3u);
    EXPECT_EQ(r.rows(0), (Rows{{110, 120, 130, 1}, {111, 121, 131, 1}}));
    EXPECT_EQ(r.rows(1), (Rows{{120, 130, 1, 2}, {121, 131, 1, 2}}));
    EXPECT_EQ(r.rows(2), (Rows{{130, 1, 2, 1}, {131, 1, 2, 1}}));
    ASSERT_TRUE(out.end.has_value());
    EXPECT_EQ(*out.end, 1);  // 3 mod 2 on from 0

    Runner s(16, 16);
    auto big = s.run(0, 7, 1, {5, 6}, 1);
    for (size_t f = 0; f < 7; ++f) EXPECT_EQ(s.at(f, 15, 3), f % 2 == 0 ? 6u : 5u);
    EXPECT_EQ(*big.end, (1 + 7) % 2);
}

TEST(AutoLighting, MovingDiagonalAndStepLargerThanTheSign) {
    Runner r(3, 3);
    r.numberCells();
    r.run(4, 1, 1, {9});  // Left Up: shift left, then the right column moves up, X at its bottom
    EXPECT_EQ(r.rows(0), (Rows{{110, 120, 121}, {111, 121, 122}, {112, 122, 9}}));
    Runner s(3, 2);
    s.numberCells();
    s.run(3, 1, 5, {7});  // Down with a step past the height: all X
    EXPECT_EQ(s.rows(0), (Rows{{7, 7, 7}, {7, 7, 7}}));
}

TEST(AutoLighting, SymmetryOpenAndClose) {
    Runner open(5, 1);
    for (int x = 0; x < 5; ++x) open.work.at(x, 0) = static_cast<Color>(x);
    open.run(10, 1, 1, {7});
    // Code 10 with X = 7 on 0..4: the two middle columns take 7 while each half slides outward one
    // cell, pushing 0 and 4 off the ends.
    EXPECT_EQ(open.rows(0), (Rows{{1, 7, 7, 2, 3}}));
    Runner close(5, 1);
    for (int x = 0; x < 5; ++x) close.work.at(x, 0) = static_cast<Color>(x);
    close.run(11, 1, 1, {7});
    // Code 11 fills both end columns with X, and the inner cells move one place toward the middle.
    EXPECT_EQ(close.rows(0), (Rows{{7, 0, 3, 4, 7}}));
    Runner v(1, 4);
    for (int y = 0; y < 4; ++y) v.work.at(0, y) = static_cast<Color>(y + 1);
    v.run(12, 1, 1, {7});  // Vertical Open: rows 1..2 take X, the halves move out
    EXPECT_EQ(v.rows(0), (Rows{{2}, {7}, {7}, {3}}));
}

TEST(AutoLighting, InterleavingMovesRowsBothWays) {
    Runner r(3, 2);
    r.numberCells();
    // Here row 0 moves left and takes X at its right end, while row 1 moves right and takes X at
    // its left end.
    r.run(20, 1, 1, {9});
    EXPECT_EQ(r.rows(0), (Rows{{110, 120, 9}, {9, 101, 111}}));
}

TEST(AutoLighting, RhombusDiffuseGrowsADiamond) {
    Runner r(4, 4);
    // The grid starts all zero. Frame 0 paints the central 2 x 2 cells in 5; frame 1 repaints them
    // in 6 and adds a ring of 5 around them, leaving the corners.
    r.run(34, 2, 1, {5, 6});
    EXPECT_EQ(r.rows(0), (Rows{{0, 0, 0, 0}, {0, 5, 5, 0}, {0, 5, 5, 0}, {0, 0, 0, 0}}));
    EXPECT_EQ(r.rows(1), (Rows{{0, 5, 5, 0}, {5, 6, 6, 5}, {5, 6, 6, 5}, {0, 5, 5, 0}}));
}

TEST(AutoLighting, GradualChanging) {
    Runner t(2, 2);
    auto out = t.run(54, 3, 1, {0xFF, 0xFF00, 0xFF0000}, 2);  // Transition ignores the start
    EXPECT_EQ(t.at(0, 1, 1), 0xFFu);
    EXPECT_EQ(t.at(1, 0, 0), 0xFF00u);
    EXPECT_EQ(t.at(2, 1, 0), 0xFF0000u);
    EXPECT_FALSE(out.end.has_value());

    Runner b(1, 1);
    b.work.at(0, 0) = makeColor(0, 100, 255);
    b.run(50, 2, 1, {1});
    EXPECT_EQ(b.at(0, 0, 0), makeColor(1, 105, 255));
    EXPECT_EQ(b.at(1, 0, 0), makeColor(2, 110, 255));
    Runner d(1, 1);
    d.work.at(0, 0) = makeColor(100, 20, 1);
    d.run(51, 1, 1, {1});
    EXPECT_EQ(d.at(0, 0, 0), makeColor(95, 19, 0));

    Runner inf(1, 4);  // Inflate in one column of 4: rows 3, 0, then 2, 1 from the new values
    const Color c[4] = {0x00, 0x40, 0x80, 0xC0};
    for (int y = 0; y < 4; ++y) inf.work.at(0, y) = c[y];
    inf.run(52, 1, 1, {1});
    // Rows 3 and 0 blend with their inner neighbours' original colours. Then row 2 blends with the
    // original row 1, and row 1 blends with the new row 2.
    const Color r3 = blendColors(c[3], c[2]), r0 = blendColors(c[0], c[1]);
    const Color r2 = blendColors(c[2], c[1]), r1 = blendColors(c[1], r2);
    EXPECT_EQ(inf.rows(0), (Rows{{r0}, {r1}, {r2}, {r3}}));
}

TEST(AutoLighting, ShapesEdgeFrames) {
    Runner c(6, 4);
    c.numberCells();
    const Frame before = [&] {
        Frame f;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 4; ++y) f.push_back(c.work.at(x, y));
        return f;
    }();
    c.run(30, 2, 1, {1, 2});
    EXPECT_EQ(c.frames[0], before);  // radius 0 draws nothing

    Runner s(6, 4);
    s.numberCells();
    s.run(39, 1, 1, {1, 2});  // Rectangle Shrink, F = 1: radius 0 on a black square
    for (Color v : s.frames[0]) EXPECT_EQ(v, 0u);
}

// The shapes as the drawing order paints them: radius f*s down to 1, the colour stepping after
// every s radii, on a kept picture.
std::vector<Frame> drawnShapes(int code, int w, int h, int frames, int s, const std::vector<Color>& pal,
                               int start, const CellGrid& first) {
    // Codes 32, 33, 38 and 39 draw on a black S x S square, where S is the shorter side, centred
    // at S / 2 and stretched onto the sign for each frame. The other codes draw on a copy of the
    // first grid. Codes up to 33 draw ellipses; the rest draw rectangles.
    const bool small = code == 32 || code == 33 || code == 38 || code == 39;
    const bool round = code <= 33;
    const int S = std::min(w, h);
    Picture pic = small ? Picture(S, S, 0) : Picture(w, h, 0);
    if (!small)
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) pic.at(x, y) = first.at(x, y);
    const int cx = small ? S / 2 : w / 2, cy = small ? S / 2 : h / 2;
    const int n = static_cast<int>(pal.size());
    std::vector<Frame> out;
    for (int k = 0; k < frames; ++k) {
        // Even codes grow with the frame index, and odd codes run the same radii in reverse, from
        // frames - 1 down to 0.
        const int f = code % 2 == 0 ? k : frames - 1 - k;
        int a = start;
        // Each frame restarts the colour at start and draws from radius f x s down to 1. It moves
        // to the next colour, wrapping at the end, each time r reaches a multiple of s: with s = 3
        // and f = 2, radii 6..4 use palette[start] and 3..1 the next colour.
        for (int r = f * s; r >= 1;) {
            if (round)
                fillEllipse(pic, cx - r, cy - r, cx + r, cy + r, pal[static_cast<size_t>(a)]);
            else
                fillRectangle(pic, cx - r, cy - r, cx + r, cy + r, pal[static_cast<size_t>(a)]);
            --r;
            if (r % s == 0) a = a + 1 >= n ? 0 : a + 1;
        }
        // pic is never reset, so each frame draws over the previous frame's shapes.
        Picture shown = pic;
        if (small) {
            shown = Picture(w, h, 0);
            stretchNearest(pic, shown);
        }
        Frame fr;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) fr.push_back(shown.at(x, y));
        out.push_back(fr);
    }
    return out;
}

TEST(AutoLighting, ShapesMatchTheirDrawingOrder) {
    const std::vector<Color> pal = {11, 22, 33, 44, 55};
    // The sizes include a 1 x 6 sign, and with start 2 in a five-colour palette the larger radii
    // wrap past the palette's end.
    for (int code : {30, 31, 32, 33, 36, 37, 38, 39})
        for (auto [w, h] : {std::pair{9, 7}, std::pair{16, 8}, std::pair{5, 12}, std::pair{1, 6}})
            for (int s : {1, 3}) {
                SCOPED_TRACE(std::to_string(code) + " " + std::to_string(w) + "x" + std::to_string(h) + " s" +
                             std::to_string(s));
                Runner r(w, h);
                r.numberCells();
                const auto expected = drawnShapes(code, w, h, 6, s, pal, 2, r.work);
                r.run(code, 6, s, pal, 2);
                ASSERT_EQ(r.frames.size(), expected.size());
                for (size_t f = 0; f < expected.size(); ++f)
                    EXPECT_EQ(r.frames[f], expected[f]) << "frame " << f;
            }
}

TEST(AutoLighting, RotationMatchesItsLines) {
    const std::vector<Color> pal = {1, 2, 3};
    for (int code : {40, 41})
        for (const auto& size : {std::pair{7, 5}, std::pair{8, 8}, std::pair{3, 1}}) {
            const int w = size.first, h = size.second;
            SCOPED_TRACE(std::to_string(code) + " " + std::to_string(w) + "x" + std::to_string(h));
            Runner r(w, h);
            r.numberCells();
            const int F = 4;
            r.run(code, F, 1, pal);
            // The far end of each line walks once around a path one cell outside the sign, N + 1
            // points long, starting at (w / 2, -1). It goes right to (w, -1), down to (w, h), left
            // to (-1, h), up to (-1, -1), then right again, ending at (w / 2 + 1, -1). For 7 x 5,
            // N = 28 and half = 4.
            const int N = 2 * w + 2 * h + 4, half = w - w / 2;
            for (int j = 0; j < F; ++j) {
                Picture pic(w, h, 0);
                int px = w / 2, py = -1;
                for (int k = 0; k <= N; ++k) {
                    const int n = 3;
                    const int i = k == 0       ? j % n
                                  : code == 40 ? (k * n / (N + 1) + F - j) % n
                                               : (j + k * n / (N + 1)) % n;
                    forEachLinePixel(w / 2, h / 2, px, py, [&](int x, int y) {
                        if (x >= 0 && y >= 0 && x < w && y < h) pic.at(x, y) = pal[static_cast<size_t>(i)];
                    });
                    const int next = k + 1;
                    if (next <= half)
                        ++px;
                    else if (next < half + h + 2)
                        ++py;
                    else if (next < half + h + w + 3)
                        --px;
                    else if (next < half + 2 * h + w + 4)
                        --py;
                    else
                        ++px;
                    if (k == N) {
                        EXPECT_EQ(std::pair(px, py), std::pair(w / 2 + 1, -1));
                    }
                }
                for (int x = 0; x < w; ++x)
                    for (int y = 0; y < h; ++y) EXPECT_EQ(r.at(static_cast<size_t>(j), x, y), pic.at(x, y));
            }
        }
}

TEST(AutoLighting, EveryPatternStaysInsideTheSign) {
    const std::vector<Color> pal = {0x10, 0x20, 0x30};
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 5}, {5, 1},  {2, 2}, {3, 3},
                                         {7, 5}, {8, 4}, {16, 1}, {2, 7}};
    constexpr Color kOutside = 0xABCDEF;
    for (const auto& p : autoLightingPatterns())
        for (auto [w, h] : sizes)
            for (int s : {1, 3, 10}) {
                SCOPED_TRACE(std::to_string(p.code) + " " + std::to_string(w) + "x" + std::to_string(h));
                Runner r(w, h);
                // The grid is one cell wider and taller than the sign, with kOutside in the extra
                // column and row. Those cells must stay kOutside through every pattern, and every
                // recorded value must fit in 24 bits.
                for (int x = 0; x <= w; ++x)
                    for (int y = 0; y <= h; ++y) r.work.at(x, y) = (x == w || y == h) ? kOutside : 0x55;
                auto out = r.run(p.code, 5, s, pal, 1);
                EXPECT_TRUE(out.status.ok());
                EXPECT_EQ(r.frames.size(), 5u);
                for (int x = 0; x <= w; ++x) EXPECT_EQ(r.work.at(x, h), kOutside);
                for (int y = 0; y <= h; ++y) EXPECT_EQ(r.work.at(w, y), kOutside);
                for (const Frame& f : r.frames)
                    for (Color v : f) EXPECT_TRUE(v == 0x55 || v <= 0xFFFFFF) << v;
            }
}

TEST(AutoLighting, EmptyPaletteAndStartPastTheEnd) {
    Runner r(4, 4);
    auto out = r.run(0, 5, 1, {});
    EXPECT_FALSE(out.status.ok());
    EXPECT_TRUE(r.frames.empty());
    // runPalette rejects text with no colours or with a name it cannot read, while "/clRed/" gives
    // one colour.
    EXPECT_FALSE(runPalette("/").ok());
    EXPECT_FALSE(runPalette("/clRed/Oops/").ok());
    EXPECT_EQ(runPalette("/clRed/")->size(), 1u);

    Runner s(2, 1);
    s.run(0, 1, 1, {7, 8}, 5);  // a start not below n starts at colour 0
    EXPECT_EQ(s.at(0, 1, 0), 7u);
}

TEST(AutoLighting, ApplyAppendsWritesBackAndStopsAtTheLimit) {
    const Geometry g{4, 2, 5};
    Document doc(ByteStore::kHeaderSize + 5 * static_cast<uint64_t>(g.frameSize()));
    doc.createBlank(g);
    GeneratorFrames frames(doc);
    PaletteCursor cursor;
    cursor.rebuilt("/clRed/clLime/");
    doc.loadWorkFrame();
    // Code 0 for three frames after the one blank frame gives four frames, with the last one
    // current. The end colour (0 + 3) mod 2 = 1 is written back to the cursor as its palette
    // start.
    auto out = applyAutoLighting(doc, frames, 0, {4, 2, 3, 1, {0xFF, 0xFF00}, 0}, cursor);
    EXPECT_TRUE(out.status.ok());
    EXPECT_EQ(doc.frameCount(), 4);
    EXPECT_EQ(doc.currentFrame(), 3);
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(cursor.paletteStart, 1);
    EXPECT_EQ(cursor.left, 66);

    doc.loadWorkFrame();
    out = applyAutoLighting(doc, frames, 54, {4, 2, 10, 1, {0xFF}, 0}, cursor);
    EXPECT_FALSE(out.status.ok());  // the store holds 5 frames: one more is written, then the refusal
    EXPECT_EQ(out.framesMade, 1);
    EXPECT_EQ(doc.frameCount(), 5);
    EXPECT_EQ(cursor.paletteStart, 1);  // Transition writes nothing back

    const int before = doc.frameCount();
    doc.loadWorkFrame();
    // Preview puts its three frames in the output store, one header each, and leaves the
    // document's frame count as it was.
    auto preview = previewAutoLighting(doc, frames, 30, {4, 2, 3, 1, {0xFF}, 0});
    EXPECT_TRUE(preview.status.ok());
    EXPECT_EQ(doc.outputStore().headerCount(), 3u);
    EXPECT_EQ(doc.frameCount(), before);
}

}  // namespace
}  // namespace glow
