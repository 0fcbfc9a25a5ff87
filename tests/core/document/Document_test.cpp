/*
 * Tests the byte layout of the frame store and the Document built on it. The store starts with a
 * 20-byte header; each frame follows as 2 prefix bytes and then one plane per colour channel,
 * cells in column order. The tests also cover the work frame round trip, colour snapping per type,
 * the room checks with their messages, the memory-use line, the output-store copy and clamping of
 * the current frame.
 */
#include "core/document/Document.h"

#include <gtest/gtest.h>

#include <cstring>

namespace glow {
namespace {

// Small stores keep the tests light; the layout is the same at any capacity.
constexpr uint64_t kSmallStore = 1 << 20;

// The offset is 20 + frame * frameSize + 2 + plane * w * h + x * h + y; for 3 x 2 type 5, cell (1,
// 0) of plane 0 is 20 + 2 + 1 * 2 = 24, and each further plane adds 6.
TEST(StoreLayout, CellOffsetsFollowColumnOrderAndPlanes) {
    struct Case {
        Geometry g;
        uint32_t frame;
        int plane, x, y;
        uint64_t offset;
    };
    const Case cases[] = {
        {{3, 2, 5}, 0, 0, 1, 0, 24},
        {{3, 2, 5}, 0, 1, 1, 0, 30},
        {{3, 2, 5}, 0, 2, 1, 0, 36},
        {{3, 2, 5}, 1, 0, 0, 0, 20 + 20 + 2},
        {{1000, 1, 3}, 0, 0, 999, 0, 22 + 999},
        {{1000, 1, 3}, 2, 0, 0, 0, 20 + 2 * 1002 + 2},
        // last byte of the last frame of a full 384 x 128 RGB document
        {{384, 128, 5}, 1819, 2, 383, 127, 20 + 1820ull * (3 * 384 * 128 + 2) - 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.g.cellOffset(c.frame, c.plane, c.x, c.y), c.offset)
            << c.g.width << "x" << c.g.height << " type " << c.g.colorType;
    }
    // 1820 such frames still fit in the 256 MB store, one more does not.
    Geometry big{384, 128, 5};
    // Each 384 x 128 RGB frame takes 2 + 3 * 49152 = 147458 bytes, so 1820 frames need 268,373,580
    // bytes and 1821 need 268,521,038.
    EXPECT_LE(big.usedLengthFor(1820), ByteStore::kDefaultCapacity);
    EXPECT_GT(big.usedLengthFor(1821), ByteStore::kDefaultCapacity);
}

TEST(StoreLayout, NewDocumentHeader) {
    Document doc(kSmallStore);
    doc.createBlank({64, 32, 5});
    const ByteStore& s = doc.frameStore();
    EXPECT_EQ(s[0], 0);
    // Byte 0 is 0; the frame count is held in bytes 1 to 4, the used length in bytes 5 to 8 and
    // the speed in byte 9, and the new document's speed is 9.
    EXPECT_EQ(s.headerCount(), 1u);
    EXPECT_EQ(s.usedLength(), 6166u);
    EXPECT_EQ(s.speed(), 9);
    EXPECT_EQ(doc.frameCount(), 1);
    // little-endian on the wire
    EXPECT_EQ(s[5], 6166 & 0xFF);
    // 6166 is 0x1816, so byte 5 holds 0x16 and byte 6 holds 0x18.
    EXPECT_EQ(s[6], 6166 >> 8);
    for (int i = 10; i < 20; ++i) EXPECT_EQ(s[i], 0) << i;
}

TEST(StoreLayout, NewAfterLongerDocumentStartsClean) {
    Document doc(kSmallStore);
    doc.createBlank({8, 8, 5});
    doc.setFrameCount(20);
    std::memset(doc.frameStore().data() + 20, 0xAB, 20 * doc.frameSize());
    std::memset(doc.outputStore().data(), 0xCD, 4096);
    doc.setCurrentFrame(15);
    // A smaller new document must not inherit the 0xAB frame bytes, the 0xCD output bytes or the
    // current frame 15 of the one before it.
    doc.createBlank({4, 4, 3});
    EXPECT_EQ(doc.frameCount(), 1);
    EXPECT_EQ(doc.currentFrame(), 0);
    // Type 3 has one plane: 20 header bytes + 2 prefix bytes + 16 cells.
    EXPECT_EQ(doc.frameStore().usedLength(), 4u * 4 + 22);
    for (uint32_t i = 20; i < doc.frameStore().usedLength(); ++i) ASSERT_EQ(doc.frameStore()[i], 0) << i;
    EXPECT_EQ(doc.outputStore()[100], 0);
}

TEST(StoreLayout, FrameCountUsesAllFourHeaderBytes) {
    Document doc(ByteStore::kDefaultCapacity);
    doc.createBlank({2, 1, 3});  // 4-byte frames
    doc.setFrameCount(70000);
    EXPECT_EQ(doc.frameStore().headerCount(), 70000u);
    EXPECT_EQ(doc.frameStore()[3], 1);  // 70000 = 0x011170
    // A 2 x 1 type 3 frame is 2 prefix bytes + 2 cells = 4 bytes.
    EXPECT_EQ(doc.frameStore().usedLength(), 20u + 70000u * 4);
}

TEST(WorkFrame, RoundTripPerPlaneCount) {
    for (int type : {0, 1, 2, 3, 4, 5}) {
        Document doc(kSmallStore);
        doc.createBlank({5, 3, static_cast<uint16_t>(type)});
        // Types 0 and 3 store one plane, types 1 and 4 two, and types 2 and 5 three.
        const int p = planesFor(type);
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 3; ++y) doc.workFrame().at(x, y) = makeColor(10 * x + y, 100 + x, 200 + y);
        doc.workFrame().at(5, 0) = 0x123456;  // outside the sign: never stored
        doc.storeWorkFrame();
        EXPECT_TRUE(doc.modified);
        doc.workFrame().clear();
        doc.workFrame().at(5, 0) = 0x777777;
        doc.loadWorkFrame();
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 3; ++y) {
                // Plane 0 holds the low byte, plane 1 the next (shift 8) and plane 2 the top byte
                // (shift 16); the bytes of planes the type lacks read back as 0.
                Color expected = redOf(makeColor(10 * x + y, 0, 0));
                if (p >= 2) expected |= static_cast<Color>(100 + x) << 8;
                if (p == 3) expected |= static_cast<Color>(200 + y) << 16;
                ASSERT_EQ(doc.workFrame().at(x, y), expected) << "type " << type << " cell " << x << "," << y;
            }
        EXPECT_EQ(doc.workFrame().at(5, 0), 0x777777u) << "cells outside the sign keep what they held";
        // prefix bytes untouched, nothing written past the frame
        EXPECT_EQ(doc.frame(0)[0], 0);
        EXPECT_EQ(doc.frame(0)[1], 0);
        // The byte just past the used length stays 0, so nothing was written beyond the frame.
        EXPECT_EQ(doc.frameStore()[doc.frameStore().usedLength()], 0);
    }
}

TEST(WorkFrame, RedLevelsStoreOnlyTheRedByte) {
    Document doc(kSmallStore);
    doc.createBlank({3, 2, 3});
    doc.workFrame().at(0, 0) = makeColor(0x40, 0x80, 0xFF);
    doc.storeWorkFrame();
    // Byte 22 is cell (0, 0) of the single plane; byte 23 is cell (0, 1), still 0, and the 0x80
    // and 0xFF bytes are dropped. Used length 28 = 20 + 2 + 6.
    EXPECT_EQ(doc.frameStore()[22], 0x40);
    EXPECT_EQ(doc.frameStore()[23], 0);
    EXPECT_EQ(doc.frameStore().usedLength(), 28u);
}

TEST(SnapColorTable, ReducesToWhatTheTypeShows) {
    struct Case {
        int type;
        Color in, out;
    };
    // Types 0 to 2 are on/off: each shown byte becomes 0xFF from 0x80 up and 0 below. Types 3 to 5
    // keep levels. Bytes the type lacks are cleared, and in types 2 and 5 the top byte loses its
    // lowest bit, so 0x010101 becomes 0x000101.
    const Case cases[] = {
        {0, 0xFFFFFF, 0xFF},     {1, 0xFFFFFF, 0xFFFF},   {2, 0xFFFFFF, 0xFEFFFF}, {3, 0xFFFFFF, 0xFF},
        {4, 0xFFFFFF, 0xFFFF},   {5, 0xFFFFFF, 0xFEFFFF}, {2, 0x808080, 0xFEFFFF}, {2, 0x7F7F7F, 0},
        {0, 0x00007F, 0},        {0, 0x000080, 0xFF},     {1, 0x008000, 0xFF00},   {1, 0xFF0000, 0},
        {2, 0xFF0000, 0xFE0000}, {5, 0xFF00FF, 0xFE00FF}, {5, 0xFFFF00, 0xFEFF00}, {3, 0x123456, 0x56},
        {4, 0x123456, 0x3456},   {5, 0x010101, 0x000101},
    };
    for (const auto& c : cases)
        EXPECT_EQ(snapColor(c.type, c.in), c.out) << "type " << c.type << " colour " << std::hex << c.in;
}

TEST(Room, RefusesWhatDoesNotFitWithTheStoreMessage) {
    // A 2 x 2 RGB frame is 2 + 3 * 4 = 14 bytes.
    Document doc(20 + 3 * 14);  // room for exactly three 2 x 2 RGB frames
    doc.createBlank({2, 2, 5});
    // The blank document already holds one frame, so two more fit and a third does not.
    EXPECT_TRUE(doc.requireRoomFor(2).ok());
    auto refused = doc.requireRoomFor(3);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "Not enough memory for more frames.");
    EXPECT_EQ(refused.error().code, ErrorCode::NoRoom);
}

TEST(NoRoom, MessageSaysHowManyFramesWereAdded) {
    EXPECT_EQ(noRoomMessage(0), "Not enough memory for more frames. No frames were added.");
    EXPECT_EQ(noRoomMessage(1), "Not enough memory for more frames. 1 frame was added.");
    // The count is wider than 32 bits and is printed in full.
    EXPECT_EQ(noRoomMessage(4294967296u), "Not enough memory for more frames. 4294967296 frames were added.");
}

TEST(NoRoom, RefusalOfARunSaysWhatItNeedsAndWhatFits) {
    EXPECT_EQ(noRoomForMessage(43521, 8734),
              "Not enough memory for more frames: this needs 43521 frames, and the store has room for 8734 "
              "more.");
    EXPECT_EQ(noRoomForMessage(1, 0),
              "Not enough memory for more frames: this needs 1 frame, and the store is full.");
    EXPECT_EQ(noRoomForMessage(2, 1),
              "Not enough memory for more frames: this needs 2 frames, and the store has room for 1 more.");

    Document doc(20 + 5 * 14);  // room for exactly five 2 x 2 RGB frames
    doc.createBlank({2, 2, 5});
    // Five frames fit and one is already there, leaving room for 4.
    EXPECT_EQ(doc.roomForFrames(), 4u);
    EXPECT_TRUE(doc.requireRoomForRun(4).ok());
    const Status run = doc.requireRoomForRun(9);
    ASSERT_FALSE(run.ok());
    EXPECT_EQ(run.error().code, ErrorCode::NoRoom);
    EXPECT_EQ(run.error().message, noRoomForMessage(9, 4));
    // A preview movie takes the place of the one there: the whole store is its room.
    doc.setPreviewFrameCount(3);
    EXPECT_TRUE(doc.requireRoomForPreviewMovie(5).ok());
    const Status movie = doc.requireRoomForPreviewMovie(6);
    ASSERT_FALSE(movie.ok());
    EXPECT_EQ(movie.error().message, noRoomForMessage(6, 5));
    doc.setFrameCount(5);
    EXPECT_EQ(doc.roomForFrames(), 0u);
    // With no room left, the message takes its "store is full" form.
    EXPECT_EQ(doc.requireRoomForRun(1).error().message, noRoomForMessage(1, 0));
}

TEST(MemoryUse, LineIsComputedIn64Bits) {
    Document doc(ByteStore::kDefaultCapacity);
    doc.createBlank({64, 32, 5});
    // The figure in brackets is the used length divided by 1024 and rounded down: 6166 gives 6,
    // and 268,373,580 gives 262,083.
    EXPECT_EQ(doc.memoryUseLine(), "0% memory used (6)KBytse");
    doc.createBlank({384, 128, 5});
    doc.setFrameCount(1820);  // 268,373,580 bytes: 32-bit x 100 would overflow
    EXPECT_EQ(doc.memoryUseLine(), "99% memory used (262083)KBytse");
}

TEST(OutputStore, DemoCopyTakesTheDocumentAndClearsByteZero) {
    Document doc(kSmallStore);
    doc.createBlank({3, 2, 5});
    doc.frameStore()[0] = 7;
    doc.frameStore()[25] = 0x5A;
    doc.outputStore()[doc.frameStore().usedLength() + 1] = 0x11;
    // The copy covers the used length only; byte 0 of the output is cleared whatever the frame
    // store holds there.
    doc.copyToOutputStore();
    EXPECT_EQ(doc.outputStore()[0], 0);
    EXPECT_EQ(doc.outputStore()[25], 0x5A);
    EXPECT_EQ(doc.outputStore().usedLength(), doc.frameStore().usedLength());
    EXPECT_EQ(doc.outputStore()[doc.frameStore().usedLength() + 1], 0x11)
        << "nothing past the document is copied";
}

TEST(CurrentFrame, ClampedToTheDocument) {
    Document doc(kSmallStore);
    doc.createBlank({2, 2, 5});
    doc.setFrameCount(3);
    doc.setCurrentFrame(10);
    EXPECT_EQ(doc.currentFrame(), 2);
    // Out-of-range frames are clamped to 0 .. frameCount - 1, and shrinking the frame count pulls
    // the current frame back with it.
    doc.setCurrentFrame(-1);
    EXPECT_EQ(doc.currentFrame(), 0);
    doc.setCurrentFrame(2);
    doc.setFrameCount(1);
    EXPECT_EQ(doc.currentFrame(), 0);
}

}  // namespace
}  // namespace glow
