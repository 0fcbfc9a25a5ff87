#include "core/effects/ScrollText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/effects/FrameCodec.h"

namespace glow {
namespace {

constexpr uint64_t kSmallStore = 1 << 20;

// A fixed glyph bitmap standing in for rendered text: column c, row y holds a colour of its
// own; columns from `width` on are background (black).
Picture glyphStrip(int width, int rows, int stripWidth = 8) {
    Picture strip(stripWidth, rows, 0);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < rows; ++y)
            strip.at(x, y) = makeColor(uint8_t(0x10 + x), uint8_t(0x40 + y), uint8_t(0x80 + x + y));
    return strip;
}

// Which text column each sign column of a frame shows, '.' for black: "..01".
std::string columnsShown(const Document& doc, const ByteStore& store, uint32_t k, const Picture& strip,
                         int a) {
    const Picture frame = decodeStoreFrame(store, doc.geometry(), k);
    std::string shown;
    for (int j = 0; j < frame.width; ++j) {
        char c = '?';
        bool black = true;
        for (int y = 0; y < frame.height; ++y) black = black && frame.at(j, y) == 0;
        if (black) c = '.';
        for (int t = 0; t < a && c == '?'; ++t) {
            bool same = true;
            for (int y = 0; y < frame.height; ++y) same = same && frame.at(j, y) == strip.at(t, y);
            if (same) c = static_cast<char>('0' + t);
        }
        shown += c;
    }
    return shown;
}

MoveTextPlanes planesOf(const Picture& strip, int a, int rows) {
    MoveTextPlanes planes;
    planes.render(strip, a, rows);
    return planes;
}

TEST(ScrollText, RunLengthBySpeed) {
    struct Case {
        int item, a, w;
        uint32_t count;
    };
    const Case cases[] = {
        {0, 3, 4, 28},   // "1/4": every position held 4 frames
        {1, 3, 4, 21},   // "1/3"
        {2, 3, 4, 14},   // "1/2"
        {3, 3, 4, 7},    // "1"
        {3, 0, 4, 4},    // empty text: W + 1 black frames
        {4, 3, 4, 3},    // "2": (a + W) div 2
        {4, 3, 5, 4},    // "2", a + W even
        {5, 96, 4, 33},  // "3", a + W = 100
        {6, 96, 4, 25},  // "4", a + W = 100
        {5, 97, 4, 34},  // "3", a + W = 101: one position more than (a + W) div 3, or the text stays
        {6, 6, 4, 3},    // "4", a + W = 10: likewise
        {6, 7, 4, 3},    // "4", a + W = 11
    };
    for (const Case& c : cases)
        EXPECT_EQ((ScrollRun{scrollSpeed(c.item), ScrollDirection::Left, c.a, c.w}.count()), c.count)
            << "item " << c.item << " a " << c.a << " W " << c.w;
    EXPECT_EQ(scrollSpeed(-1).step, 1);
    EXPECT_EQ(scrollSpeed(7).hold, 1);
}

TEST(ScrollText, TheTextLeavesTheSignAtEverySpeed) {
    // Left: the first frame shows the text's first column in the last sign column, the last
    // frame is black; Right runs the same positions backwards. Every position is held `hold`
    // frames and moves `step` columns on.
    for (int item = 0; item < 7; ++item)
        for (int a = 0; a <= 9; ++a)
            for (int w = 2; w <= 7; ++w) {
                const ScrollSpeed speed = scrollSpeed(item);
                const ScrollRun left{speed, ScrollDirection::Left, a, w},
                    right{speed, ScrollDirection::Right, a, w};
                const uint32_t n = left.count();
                EXPECT_EQ(left.textColumn(0, w - 1), 0) << item << " " << a << " " << w;
                EXPECT_GE(left.textColumn(n, 0), a) << item << " " << a << " " << w;
                EXPECT_GE(right.textColumn(0, 0), a) << item << " " << a << " " << w;
                EXPECT_EQ(right.textColumn(n, w - 1), 0) << item << " " << a << " " << w;
                for (uint32_t k = 1; k <= n; ++k) {
                    const int64_t moved = left.textColumn(k, 0) - left.textColumn(k - 1, 0);
                    EXPECT_EQ(moved, k % speed.hold == 0 ? speed.step : 0) << item << " frame " << k;
                }
            }
}

TEST(ScrollText, FourColumnSignThreeColumnText) {
    const Picture strip = glyphStrip(3, 2);
    const MoveTextPlanes planes = planesOf(strip, 3, 2);
    const std::vector<std::string> left{"...0", "..01", ".012", "012.", "12..", "2...", "....", "...."};
    struct Case {
        ScrollDirection direction;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {ScrollDirection::Left, left},
        {ScrollDirection::Right, std::vector<std::string>(left.rbegin(), left.rend())},
    };
    for (const Case& c : cases) {
        Document doc(kSmallStore);
        doc.createBlank({4, 2, 5});
        ASSERT_TRUE(appendScrollText(doc, planes, scrollSpeed(3), c.direction).ok());
        ASSERT_EQ(doc.frameCount(), 9);  // the blank frame and the 8 new ones
        for (uint32_t k = 0; k < 8; ++k)
            EXPECT_EQ(columnsShown(doc, doc.frameStore(), 1 + k, strip, 3), c.frames[k]) << "frame " << k;
    }
}

TEST(ScrollText, SlowSpeedsHoldEachPosition) {
    const Picture strip = glyphStrip(2, 3);
    Document doc(kSmallStore);
    doc.createBlank({3, 3, 5});
    doc.setFrameCount(0);
    ASSERT_TRUE(appendScrollText(doc, planesOf(strip, 2, 3), scrollSpeed(0), ScrollDirection::Left).ok());
    ASSERT_EQ(doc.frameCount(), (2 + 3) * 4 + 1);
    const char* positions[] = {"..0", ".01", "01.", "1..", "...", "..."};
    for (uint32_t k = 0; k < 21; ++k)
        EXPECT_EQ(columnsShown(doc, doc.frameStore(), k, strip, 2), positions[k / 4]) << "frame " << k;
}

TEST(ScrollText, PlanesByColourType) {
    // Red levels take only the red plane of the text, RGB levels all three.
    const Picture strip = glyphStrip(1, 2);
    struct Case {
        uint16_t type;
        std::vector<uint8_t> frame;  // frame 0 of a 2 x 2 sign, planes after the prefix
    };
    const Case cases[] = {
        {3, {0, 0, 0x10, 0x10}},
        {4, {0, 0, 0x10, 0x10, 0, 0, 0x40, 0x41}},
        {5, {0, 0, 0x10, 0x10, 0, 0, 0x40, 0x41, 0, 0, 0x80, 0x81}},
        {0, {0, 0, 0x10, 0x10}},
    };
    for (const Case& c : cases) {
        Document doc(kSmallStore);
        doc.createBlank({2, 2, c.type});
        doc.setFrameCount(0);
        ASSERT_TRUE(appendScrollText(doc, planesOf(strip, 1, 2), scrollSpeed(3), ScrollDirection::Left).ok());
        const std::vector<uint8_t> got(doc.frame(0) + 2, doc.frame(0) + doc.frameSize());
        EXPECT_EQ(got, c.frame) << "type " << c.type;
    }
}

TEST(ScrollText, TextWiderThanTheStripOrThePlanesIsCut) {
    struct Case {
        int stripWidth, textWidth, planeWidth;
    };
    const Case cases[] = {
        {kMoveStripWidth, 2500, kMoveStripWidth},
        {kMoveStripWidth, 150, 150},
        {12000, 20000, kMovePlaneColumns},
        {8, -3, 0},
    };
    for (const Case& c : cases) {
        const Picture strip = glyphStrip(std::min(c.stripWidth, 20), 2, c.stripWidth);
        const MoveTextPlanes planes = planesOf(strip, c.textWidth, 2);
        EXPECT_EQ(planes.width(), c.planeWidth) << c.stripWidth << " " << c.textWidth;
    }
    // Rows beyond the strip read as black; rows beyond the planes are not kept.
    const MoveTextPlanes tall = planesOf(glyphStrip(2, 2), 2, 4);
    EXPECT_EQ(tall.rows(), 4);
    EXPECT_EQ(tall.column(0, 1)[1], 0x10 + 1);
    EXPECT_EQ(tall.column(0, 1)[3], 0);
    EXPECT_EQ(planesOf(glyphStrip(2, 200), 2, 200).rows(), kMovePlaneRows);
}

TEST(ScrollText, CorrectContourByChoice) {
    constexpr Color text = 0x0000FF, back = 0x00FF00, edge = 0x00807F;
    struct Case {
        ContourMode mode;
        std::vector<Color> row;
    };
    const Case cases[] = {
        {ContourMode::Disable, {text, edge, back, edge}},
        {ContourMode::TextColor, {text, text, back, edge}},
        {ContourMode::Black, {text, 0, back, edge}},
    };
    for (const Case& c : cases) {
        Picture strip(4, 1);
        strip.pixels = {text, edge, back, edge};
        correctContour(strip, 3, text, back, c.mode);  // the text is 3 columns wide
        EXPECT_EQ(strip.pixels, c.row) << static_cast<int>(c.mode);
    }
}

TEST(ScrollText, ApplyAppendsAfterTheLastFrame) {
    const Picture strip = glyphStrip(3, 2);
    Document doc(kSmallStore);
    doc.createBlank({4, 2, 5});
    doc.setFrameCount(2);
    doc.setCurrentFrame(0);
    doc.frame(0)[2] = 0x55;
    ASSERT_TRUE(appendScrollText(doc, planesOf(strip, 3, 2), scrollSpeed(6), ScrollDirection::Left).ok());
    // "4": ceil((3 + 4 - 1) / 4) = 2 positions, 3 frames.
    EXPECT_EQ(doc.frameCount(), 5);
    EXPECT_EQ(doc.frameStore().headerCount(), 5u);
    EXPECT_EQ(doc.frameStore().usedLength(), doc.geometry().usedLengthFor(5));
    EXPECT_EQ(doc.currentFrame(), 4);
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(doc.frame(0)[2], 0x55);
    EXPECT_EQ(columnsShown(doc, doc.frameStore(), 2, strip, 3), "...0");
    EXPECT_EQ(columnsShown(doc, doc.frameStore(), 3, strip, 3), "12..");
    EXPECT_EQ(columnsShown(doc, doc.frameStore(), 4, strip, 3), "....");
}

TEST(ScrollText, NearFullStoreIsRefused) {
    // A store with room for exactly 10 frames of 4 x 2 RGB (26 bytes each) after the header.
    const Geometry g{4, 2, 5};
    Document doc(20 + 10 * 26);
    doc.createBlank(g);
    doc.setFrameCount(3);
    const Picture strip = glyphStrip(3, 2);
    const MoveTextPlanes planes = planesOf(strip, 3, 2);  // speed "1" needs 8 frames: 11 > 10
    std::vector<uint8_t> before(doc.frameStore().data(),
                                doc.frameStore().data() + doc.frameStore().capacity());
    const Status refused = appendScrollText(doc, planes, scrollSpeed(3), ScrollDirection::Left);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, ErrorCode::NoRoom);
    EXPECT_EQ(refused.error().message, noRoomForMessage(8, 7));  // 7 fit after the 3 there
    EXPECT_EQ(doc.frameCount(), 3);
    EXPECT_EQ(0, std::memcmp(before.data(), doc.frameStore().data(), before.size()));

    // The same run at speed "2" needs 4 frames and fits exactly.
    EXPECT_TRUE(appendScrollText(doc, planes, scrollSpeed(4), ScrollDirection::Left).ok());
    EXPECT_EQ(doc.frameCount(), 7);

    // The preview store of the same size holds 10 frames: speed "1/2" (15) is refused and
    // leaves the movie there; speed "1" (8) fits.
    doc.outputStore()[30] = 0x77;
    const Status demo = buildScrollDemo(doc, planes, scrollSpeed(2), ScrollDirection::Left);
    ASSERT_FALSE(demo.ok());
    EXPECT_EQ(demo.error().message, noRoomForMessage(15, 10));
    EXPECT_EQ(doc.outputStore()[30], 0x77);
    EXPECT_TRUE(buildScrollDemo(doc, planes, scrollSpeed(3), ScrollDirection::Left).ok());
    EXPECT_EQ(doc.outputStore().headerCount(), 8u);
}

TEST(ScrollText, DemoBuildsThePreviewMovie) {
    const Picture strip = glyphStrip(3, 2);
    Document doc(kSmallStore);
    doc.createBlank({4, 2, 5});
    doc.frameStore().setSpeed(6);
    doc.outputStore()[200000] = 1;
    const std::vector<uint8_t> document(doc.frameStore().data(), doc.frameStore().data() + 100);
    ASSERT_TRUE(buildScrollDemo(doc, planesOf(strip, 3, 2), scrollSpeed(3), ScrollDirection::Right).ok());
    const ByteStore& out = doc.outputStore();
    EXPECT_EQ(out.headerCount(), 8u);
    EXPECT_EQ(out.usedLength(), doc.geometry().usedLengthFor(8));
    EXPECT_EQ(out.speed(), 6);
    EXPECT_EQ(out[200000], 0);  // the first 10,000,001 bytes (here the whole store) emptied
    EXPECT_EQ(columnsShown(doc, out, 2, strip, 3), "2...");
    EXPECT_EQ(columnsShown(doc, out, 7, strip, 3), "...0");
    EXPECT_EQ(doc.frameCount(), 1);
    EXPECT_EQ(0, std::memcmp(document.data(), doc.frameStore().data(), document.size()));
}

}  // namespace
}  // namespace glow
