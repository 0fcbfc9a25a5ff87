/*
 * Checks the preview player's pure pieces. These are the window and cell sizes chosen for a frame
 * size and an optional screen limit, the delay derived from a speed byte, and the frame order a
 * `PreviewRound` steps through. The remaining pieces are the conversion of stored planes into
 * padded RGB scan lines and the enlargement of each pixel into a block. A `PreviewRound` is
 * bounded by the header's frame count, the whole frames inside the used length and the store size,
 * and wraps to frame 0 after the last one it may show.
 */
#include "core/document/PreviewPlayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace glow {
namespace {

TEST(PreviewLayout, WindowAndPanelSizes) {
    struct Case {
        int w, h;
        int windowW, windowH, cellW, cellH;
    };
    // Window sizes are cells times cell size plus 42. For example, 6 x 4 at 12-pixel cells gives
    // 72 + 42 = 114 by 48 + 42 = 90, and 384 x 128 at 3 gives 1194 by 426. From width 385, cells
    // become 1 wide and 10 tall, as in 1000 x 1 giving 1042 by 52.
    const Case cases[] = {
        {6, 4, 114, 90, 12, 12},     {1000, 1, 1042, 52, 1, 10}, {8, 8, 66, 66, 3, 3},
        {384, 128, 1194, 426, 3, 3}, {7, 16, 126, 90, 12, 3},  // each direction on its own
        {385, 16, 427, 202, 1, 10},                            // the wide rule starts at 385
    };
    for (const auto& c : cases) {
        const PreviewLayout l = previewLayout(c.w, c.h);
        EXPECT_EQ(l.windowWidth, c.windowW) << c.w << "x" << c.h;
        EXPECT_EQ(l.windowHeight, c.windowH) << c.w << "x" << c.h;
        EXPECT_EQ(l.cellWidth, c.cellW) << c.w << "x" << c.h;
        EXPECT_EQ(l.cellHeight, c.cellH) << c.w << "x" << c.h;
        // The frame area is 14 pixels narrower than the window, and the picture area is 28 pixels
        // shorter.
        EXPECT_EQ(l.frameWidth, c.windowW - 14);
        EXPECT_EQ(l.pictureHeight, c.windowH - 28);
    }
}

TEST(PreviewLayout, CellsShrinkToTheRoomGiven) {
    struct Case {
        int w, h, mostW, mostH;
        int cellW, cellH;
    };
    // Shrinking follows the same 42-pixel rule. For example, 500 x 60 at 10-pixel-tall cells would
    // be 642 high against 400, while 5 gives 342, which fits.
    const Case cases[] = {
        {384, 128, 1020, 764, 2, 2},  // 1194 wide at 3 x 3: too wide for 1024 x 768
        {384, 128, 1194, 426, 3, 3},  // just room
        {384, 128, 300, 200, 1, 1},   // never below one pixel
        {8, 100, 2000, 300, 2, 2},    // too tall: square cells stay square
        {1000, 2, 1020, 764, 1, 10},  // a wide strip cannot get narrower cells
        {500, 60, 2000, 400, 1, 5},   // a strip's tall cells shrink on their own
    };
    for (const auto& c : cases) {
        const PreviewLayout l = previewLayout(c.w, c.h, c.mostW, c.mostH);
        EXPECT_EQ(l.cellWidth, c.cellW) << c.w << "x" << c.h;
        EXPECT_EQ(l.cellHeight, c.cellH) << c.w << "x" << c.h;
        EXPECT_EQ(l.windowWidth, c.w * c.cellW + 42) << c.w << "x" << c.h;
        EXPECT_EQ(l.windowHeight, c.h * c.cellH + 42) << c.w << "x" << c.h;
    }
}

TEST(PreviewDelay, FromTheSpeedByteWithLargeBytesClamped) {
    // The rows fit 101 - 10 x speed for bytes 0 to 10 (8 gives 21). Bytes 11 and 255 also give the
    // 1 ms floor.
    const std::pair<int, int> cases[] = {{0, 101}, {1, 91}, {8, 21}, {9, 11}, {10, 1}, {11, 1}, {255, 1}};
    for (auto [speed, ms] : cases) EXPECT_EQ(previewFrameDelay(static_cast<uint8_t>(speed)), ms) << speed;
}

// Takes the round by value, so the caller's round does not advance. Each entry is read before
// advancing, so the first is the starting frame.
std::vector<uint32_t> firstFrames(PreviewRound round, int n) {
    std::vector<uint32_t> shown;
    for (int i = 0; i < n; ++i) {
        shown.push_back(round.index());
        round.advance();
    }
    return shown;
}

TEST(PreviewRound, EndsAtTheCountOrTheUsedLengthWhicheverComesFirst) {
    const Geometry g{4, 2, 5};  // 26-byte frames
    const uint64_t store = 1 << 20;
    struct Case {
        uint32_t count, usedFrames;
        std::vector<uint32_t> shown;
    };
    // The round ends at the smaller of the count and the whole frames used: count 5 with 3 frames
    // used gives 0, 1, 2 and then back to 0.
    const Case cases[] = {
        {2, 2, {0, 1, 0, 1}},
        {5, 3, {0, 1, 2, 0}},
        {2, 5, {0, 1, 0, 1}},
        {1, 1, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        PreviewRound round(g, c.count, static_cast<uint32_t>(g.usedLengthFor(c.usedFrames)), store);
        EXPECT_EQ(firstFrames(round, static_cast<int>(c.shown.size())), c.shown)
            << c.count << "/" << c.usedFrames;
    }
    // positions follow the frames
    PreviewRound round(g, 3, static_cast<uint32_t>(g.usedLengthFor(3)), store);
    round.advance();
    // After one step, the position is the 20 header bytes plus one 26-byte frame, which is 46.
    EXPECT_EQ(round.position(), 20u + 26);
}

TEST(PreviewRound, NeverReadsPastTheStoreOrAPartFrame) {
    const Geometry g{4, 2, 5};
    // a UsedLength that ends inside frame 2: only frames 0 and 1 are whole
    PreviewRound partial(g, 9, static_cast<uint32_t>(g.usedLengthFor(2) + 10), 1 << 20);
    EXPECT_EQ(firstFrames(partial, 3), (std::vector<uint32_t>{0, 1, 0}));
    // a header that claims more than the store holds
    PreviewRound capped(g, 1000, 0xFFFFFFFF, g.usedLengthFor(3));
    EXPECT_EQ(firstFrames(capped, 4), (std::vector<uint32_t>{0, 1, 2, 0}));
    // nothing to show
    EXPECT_TRUE(PreviewRound(g, 0, 5000, 1 << 20).empty());
    // A used length of 20 covers the header only, so no whole frame exists and the round is empty,
    // as it is with a count of 0.
    EXPECT_TRUE(PreviewRound(g, 3, 20, 1 << 20).empty());
    EXPECT_FALSE(PreviewRound(g, 1, static_cast<uint32_t>(g.usedLengthFor(1)), 1 << 20).empty());
}

TEST(PreviewRound, ReadsTheOutputStoreHeader) {
    Document doc(1 << 16);
    doc.createBlank({4, 2, 5});
    doc.setFrameCount(4);
    doc.copyToOutputStore();
    // The round must use this count of 2 from the output store's header, not the document's 4
    // frames.
    doc.outputStore().setHeaderCount(2);
    EXPECT_EQ(firstFrames(PreviewRound::forOutputStore(doc), 3), (std::vector<uint32_t>{0, 1, 0}));
}

TEST(ReadPreviewFrame, PlanesBecomeRgbScanLines) {
    struct Case {
        uint16_t type;
        uint8_t green, blue;
    };
    // Green appears only from type 4 and blue only from type 5. The rows expect 0 for a colour the
    // type has no plane for.
    for (const Case& c : {Case{3, 0, 0}, Case{4, 0x22, 0}, Case{5, 0x22, 0x33}}) {
        Document doc(1 << 16);
        const Geometry g{3, 2, c.type};
        doc.createBlank(g);
        doc.setFrameCount(2);
        const int p = g.planes();
        for (int plane = 0; plane < p; ++plane)
            for (int x = 0; x < 3; ++x)
                for (int y = 0; y < 2; ++y)
                    doc.frameStore()[g.cellOffset(1, plane, x, y)] =
                        static_cast<uint8_t>(0x11 * (plane + 1) + x * 16 + y);
        // Three pixels take 9 bytes, so bytes 9 to 11 of each line are padding that must stay
        // 0xEE.
        const size_t stride = 12;  // padded scan lines, as an image may have
        std::vector<uint8_t> rgb(stride * 2, 0xEE);
        readPreviewFrame(doc.frameStore(), g, g.frameOffset(1), rgb.data(), stride);
        // pixel (2, 1): red 0x11 + 33, green 0x22 + 33, blue 0x33 + 33
        EXPECT_EQ(rgb[stride + 6], 0x11 + 33) << c.type;
        EXPECT_EQ(rgb[stride + 7], c.green ? c.green + 33 : 0) << c.type;
        EXPECT_EQ(rgb[stride + 8], c.blue ? c.blue + 33 : 0) << c.type;
        // Pixel (0, 0) red is 0x11 + 0 + 0.
        EXPECT_EQ(rgb[0], 0x11) << c.type;
        EXPECT_EQ(rgb[9], 0xEE) << "padding untouched";
    }
}

TEST(EnlargeByCells, EveryPixelBecomesABlockOfItsOwnColour) {
    // Two pixels, red and green, at cells of 3 x 2: byte-exact blocks, padding untouched.
    const uint8_t rgb[] = {0xFF, 0x00, 0x00, 0x00, 0x80, 0x01};
    const size_t outStride = 20;
    std::vector<uint8_t> out(outStride * 2, 0xEE);
    // The arguments give a 2 x 1 image, 6 bytes long, and cells of 3 x 2. Each output line then
    // has 18 pixel bytes followed by 2 padding bytes in a 20-byte stride.
    enlargeByCells(rgb, sizeof rgb, 2, 1, 3, 2, out.data(), outStride);
    const std::vector<uint8_t> line = {0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0,    0,
                                       0x80, 1, 0, 0x80, 1, 0, 0x80, 1, 0xEE, 0xEE};
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + outStride), line);
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + outStride, out.end()), line);
}

}  // namespace
}  // namespace glow
