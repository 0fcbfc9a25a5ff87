/*
 * Tests the frame operations on a Document: insert, delete, cut, copy, paste, moving a frame up or
 * down, deleting every frame, the mask filter and the speed byte. Each result is checked against a
 * whole store image built by the tagged-frame fixture. The tests also cover ThumbStrip, which
 * keeps the current frame inside three thumbnail boxes, and the decoding of stored frames into
 * thumbnail and preview pictures.
 */
#include "core/document/FrameOps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "core/document/ThumbStrip.h"
#include "core/wiring/WiringModel.h"

namespace glow {
namespace {

using testing::expectedStore;
using testing::fillTagged;
using testing::kSmallStore;
using testing::storeBytes;
using testing::storedTags;
using testing::taggedFrame;

// Frame size is 2 prefix bytes + 3 planes * 6 cells = 20.
const Geometry kRgb3x2{3, 2, 5};  // S = 20
constexpr uint8_t kSpeed = 4;

// Each frame operation on four tagged frames, checked against the whole store image: the
// header (count, UsedLength, speed), every frame with its prefix bytes, and zeros after.
TEST(FrameOperations, MoveWholeFramesByteExact) {
    // frames lists the expected tags in store order (-1 is a blank frame); current and
    // currentAfter are the current frame before and after the run; speedAfter is the header speed
    // expected afterwards.
    struct Case {
        const char* name;
        int current;
        std::function<void(Document&, FrameClipboard&)> run;
        std::vector<int> frames;
        int currentAfter;
        uint8_t speedAfter = kSpeed;
    };
    // Insert and paste place the new frame after the current one and make it current. Delete keeps
    // the index unless the last frame went. Up and down swap with the neighbour and follow the
    // moved frame. Delete all leaves one blank frame and resets the speed to 9.
    const std::vector<Case> cases = {
        {"insert", 1, [](Document& d, FrameClipboard&) { ASSERT_TRUE(insertFrame(d)); }, {0, 1, -1, 2, 3}, 2},
        {"insert after last",
         3,
         [](Document& d, FrameClipboard&) { ASSERT_TRUE(insertFrame(d)); },
         {0, 1, 2, 3, -1},
         4},
        {"delete", 1, [](Document& d, FrameClipboard&) { deleteFrame(d); }, {0, 2, 3}, 1},
        {"delete last", 3, [](Document& d, FrameClipboard&) { deleteFrame(d); }, {0, 1, 2}, 2},
        {"cut", 2, [](Document& d, FrameClipboard& c) { cutFrame(d, c); }, {0, 1, 3}, 2},
        {"copy and paste",
         3,
         [](Document& d, FrameClipboard& c) {
             copyFrame(d, c);
             // The copied frame 3 is pasted after frame 0, so it appears twice in the result.
             d.setCurrentFrame(0);
             ASSERT_TRUE(pasteFrame(d, c));
         },
         {0, 3, 1, 2, 3},
         1},
        {"cut and paste",
         0,
         [](Document& d, FrameClipboard& c) {
             cutFrame(d, c);
             // Cutting frame 0 leaves frame 1 current at index 0, and the paste puts frame 0 back
             // after it.
             ASSERT_TRUE(pasteFrame(d, c));
         },
         {1, 0, 2, 3},
         1},
        {"up at first",
         0,
         [](Document& d, FrameClipboard& c) { EXPECT_FALSE(frameUp(d, c)); },
         {0, 1, 2, 3},
         0},
        {"down at last",
         3,
         [](Document& d, FrameClipboard& c) { EXPECT_FALSE(frameDown(d, c)); },
         {0, 1, 2, 3},
         3},
        {"up", 2, [](Document& d, FrameClipboard& c) { EXPECT_TRUE(frameUp(d, c)); }, {0, 2, 1, 3}, 1},
        {"down", 1, [](Document& d, FrameClipboard& c) { EXPECT_TRUE(frameDown(d, c)); }, {0, 2, 1, 3}, 2},
        {"delete all", 2, [](Document& d, FrameClipboard&) { deleteAllFrames(d); }, {-1}, 0, 9},
    };
    // The window covers eight frame sizes, so the zeros past a shrunk document are compared too.
    const size_t window = 20 + 8 * kRgb3x2.frameSize();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc(kSmallStore);
        fillTagged(doc, kRgb3x2, 4, kSpeed);
        doc.setCurrentFrame(c.current);
        FrameClipboard clip;
        c.run(doc, clip);
        EXPECT_EQ(storeBytes(doc, window), expectedStore(kRgb3x2, c.frames, c.speedAfter, window));
        EXPECT_EQ(doc.frameCount(), static_cast<int32_t>(c.frames.size()));
        EXPECT_EQ(doc.frameStore().headerCount(), c.frames.size());
        EXPECT_EQ(doc.frameStore().usedLength(), 20 + c.frames.size() * kRgb3x2.frameSize());
        EXPECT_EQ(doc.currentFrame(), c.currentAfter);
        // fillTagged clears modified, so it must stay false exactly when the frame order is
        // unchanged, as in the refused moves.
        const bool unchanged = c.frames == std::vector<int>{0, 1, 2, 3};
        EXPECT_EQ(doc.modified, !unchanged);
    }
}

TEST(FrameOperations, CopyAndMovesLeaveTheFrameOnTheClipboard) {
    Document doc(kSmallStore);
    fillTagged(doc, kRgb3x2, 4, kSpeed);
    FrameClipboard clip;
    EXPECT_FALSE(clip.holdsFrame());
    doc.setCurrentFrame(3);
    copyFrame(doc, clip);
    EXPECT_EQ(clip.bytes(), taggedFrame(kRgb3x2, 3)) << "prefix bytes included";
    doc.setCurrentFrame(1);
    // Moving a frame replaces the clipboard with the moved frame, so the copy of frame 3 is lost.
    frameDown(doc, clip);
    EXPECT_EQ(clip.bytes(), taggedFrame(kRgb3x2, 1));
}

TEST(FrameOperations, DeletingTheOnlyFrameLeavesOneBlankFrame) {
    for (bool cut : {false, true}) {
        Document doc(kSmallStore);
        fillTagged(doc, kRgb3x2, 1, kSpeed);
        FrameClipboard clip;
        if (cut) {
            cutFrame(doc, clip);
        } else {
            deleteFrame(doc);
        }
        EXPECT_EQ(doc.frameCount(), 1);
        // The blank frame that remains keeps the speed, unlike delete all.
        EXPECT_EQ(storeBytes(doc, 100), expectedStore(kRgb3x2, {-1}, kSpeed, 100));
        if (cut) {
            EXPECT_EQ(clip.bytes(), taggedFrame(kRgb3x2, 0));
        }
    }
}

TEST(FrameOperations, InsertAndPasteIntoAFullStoreChangeNothing) {
    // 20 + 4 * 20 bytes: the store is full after four frames.
    Document doc(20 + 4 * kRgb3x2.frameSize());  // exactly four frames fit
    fillTagged(doc, kRgb3x2, 4, kSpeed);
    FrameClipboard clip;
    copyFrame(doc, clip);
    const auto before = storeBytes(doc, doc.frameStore().capacity());
    const auto insert = insertFrame(doc);
    ASSERT_FALSE(insert.ok());
    EXPECT_EQ(insert.error().message,
              "Not enough memory for more frames: this needs 1 frame, and the store is full.");
    const auto paste = pasteFrame(doc, clip);
    ASSERT_FALSE(paste.ok());
    EXPECT_EQ(paste.error().message,
              "Not enough memory for more frames: this needs 1 frame, and the store is full.");
    // A refusal changes no byte anywhere in the store and leaves modified false.
    EXPECT_EQ(storeBytes(doc, doc.frameStore().capacity()), before);
    EXPECT_EQ(doc.frameCount(), 4);
    EXPECT_FALSE(doc.modified);
}

TEST(FrameOperations, PasteIntoAnotherGeometryIsRefused) {
    // 2 x 3 has the same frame size as 3 x 2, and 6 x 1 the same cell count, yet both are refused
    // along with the change of colour type.
    const Geometry others[] = {{2, 3, 5}, {3, 2, 3}, {6, 1, 5}};
    for (const auto& other : others) {
        Document source(kSmallStore);
        fillTagged(source, kRgb3x2, 2, kSpeed);
        FrameClipboard clip;
        copyFrame(source, clip);
        Document target(kSmallStore);
        fillTagged(target, other, 2, kSpeed);
        const auto before = storeBytes(target, 200);
        const auto refused = pasteFrame(target, clip);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().message, kPasteGeometryMessage);
        EXPECT_EQ(storeBytes(target, 200), before);
    }
}

TEST(FrameOperations, PasteWithNothingCopiedDoesNothing) {
    Document doc(kSmallStore);
    fillTagged(doc, kRgb3x2, 2, kSpeed);
    FrameClipboard clip;
    // With nothing copied, paste reports success and inserts no frame.
    EXPECT_TRUE(pasteFrame(doc, clip).ok());
    EXPECT_EQ(storedTags(doc), (std::vector<int>{0, 1}));
}

TEST(MaskFilter, ClearsExactlyTheMaskedCellsInEveryFrame) {
    for (int type : {3, 4, 5}) {
        const Geometry g{3, 2, static_cast<uint16_t>(type)};
        Document doc(kSmallStore);
        fillTagged(doc, g, 3, kSpeed);
        WiringModel wiring;
        wiring.resetForSize(3, 2);
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 2; ++y) wiring.mask(x, y) = 1;
        const auto untouched = storeBytes(doc, 200);
        applyMaskFilter(doc, wiring);
        EXPECT_EQ(storeBytes(doc, 200), untouched) << "a mask of ones changes nothing";

        wiring.mask(2, 1) = 0;
        applyMaskFilter(doc, wiring);
        const auto after = storeBytes(doc, 200);
        std::vector<uint64_t> changed;
        for (size_t i = 0; i < after.size(); ++i)
            if (after[i] != untouched[i]) changed.push_back(i);
        std::vector<uint64_t> expected;
        for (uint32_t k = 0; k < 3; ++k)
            for (int p = 0; p < g.planes(); ++p) expected.push_back(g.cellOffset(k, p, 2, 1));
        EXPECT_EQ(changed, expected) << "type " << type;
        for (uint64_t i : changed) EXPECT_EQ(after[i], 0);
        EXPECT_TRUE(doc.modified);
    }
}

TEST(Speed, WritesTheHeaderByteWithinOneToTen) {
    Document doc(kSmallStore);
    fillTagged(doc, kRgb3x2, 1, kSpeed);
    // Speeds below 1 are stored as 1 and speeds above 10 as 10.
    for (auto [in, out] : {std::pair{7, 7}, {1, 1}, {10, 10}, {0, 1}, {11, 10}}) {
        setSpeed(doc, in);
        EXPECT_EQ(doc.frameStore()[9], out);
    }
    EXPECT_TRUE(doc.modified);
}

TEST(ThumbStripSelect, KeepsTheMarkedFrameInTheThreeBoxes) {
    struct Step {
        int32_t index;
        bool force;
        int32_t frameCount;
        bool ran;
        int32_t firstThumb, current;
    };
    ThumbStrip strip;
    // select returns false only when asked for the current frame without force. Moving forward
    // puts the frame in the third box and moving back puts it in the first; the index is clamped
    // to 0 .. frameCount - 1, which is -1 when there are no frames.
    const Step steps[] = {
        {10, false, 20, true, 8, 10},                                 // forward: the third box
        {2, false, 20, true, 2, 2},                                   // back: the first box
        {3, false, 20, true, 2, 3},                                   // already visible: no scroll
        {3, false, 20, false, 2, 3},                                  // same frame, not forced
        {3, true, 20, true, 2, 3},    {50, false, 20, true, 17, 19},  // clamped to the last frame
        {-5, false, 20, true, 0, 0},                                  // never negative
        {0, true, 0, true, 0, -1},                                    // no frames: the strip stays at 0
    };
    for (const auto& s : steps) {
        EXPECT_EQ(strip.select(s.index, s.force, s.frameCount), s.ran) << s.index;
        EXPECT_EQ(strip.firstThumb, s.firstThumb) << s.index;
        EXPECT_EQ(strip.currentFrame, s.current) << s.index;
    }
}

TEST(ThumbStripSelect, LabelsOnlyForFramesThatExist) {
    ThumbStrip strip;
    // Frame 4 goes in the third box, so firstThumb is 2; labels are one-based, and box 2 shows
    // frame 4 as 5.
    strip.select(4, true, 5);
    EXPECT_EQ(strip.firstThumb, 2);
    EXPECT_TRUE(strip.showsFrame(2, 5));
    EXPECT_EQ(strip.labelNumber(2), 5);
    strip.select(1, true, 5);
    strip.select(4, true, 5);  // 2, 3, 4
    strip.firstThumb = 3;      // as a shorter document leaves it: 3, 4, past the end
    EXPECT_TRUE(strip.showsFrame(1, 5));
    // With firstThumb 3 in a five-frame document, box 2 would hold frame 5, which does not exist.
    EXPECT_FALSE(strip.showsFrame(2, 5));
    EXPECT_TRUE(strip.isMarked(1, 5));
    EXPECT_FALSE(strip.isMarked(0, 5));
}

TEST(Thumbnails, DecodeRowsAndLeaveBoxesPastTheEndBlank) {
    Document doc(kSmallStore);
    fillTagged(doc, kRgb3x2, 2, kSpeed);
    ThumbBuffers thumbs;
    thumbs.buffer(2)[0] = 0x123456;  // leftover of an earlier document
    // Box 0 gets frame 1; box 1 would be frame 2, past the end, and box 2 must be cleared of its
    // leftover.
    thumbs.load(doc, 1);
    const Geometry& g = kRgb3x2;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) {
            const uint32_t expected = doc.frameStore()[g.cellOffset(1, 0, x, y)] |
                                      doc.frameStore()[g.cellOffset(1, 1, x, y)] << 8 |
                                      doc.frameStore()[g.cellOffset(1, 2, x, y)] << 16;
            // Rows are kColumns wide; plane 0 gives the low byte of the pixel, plane 1 the next
            // and plane 2 the third.
            EXPECT_EQ(thumbs.buffer(0)[y * ThumbBuffers::kColumns + x], expected) << x << "," << y;
            EXPECT_EQ(thumbs.buffer(1)[y * ThumbBuffers::kColumns + x], 0u);
            EXPECT_EQ(thumbs.buffer(2)[y * ThumbBuffers::kColumns + x], 0u);
        }
}

TEST(Thumbnails, StoreFramePreviewReadsOnlyThePlanesOfTheType) {
    Document doc(kSmallStore);
    const Geometry g{3, 2, 4};  // red and green levels
    fillTagged(doc, g, 2, kSpeed);
    const Picture pic = showStoreFrame(doc, 1);
    ASSERT_EQ(pic.width, 3);
    ASSERT_EQ(pic.height, 2);
    // Type 4 has two planes, so the pixel holds only red and green bytes.
    EXPECT_EQ(pic.at(2, 1), static_cast<uint32_t>(doc.frameStore()[g.cellOffset(1, 0, 2, 1)] |
                                                  doc.frameStore()[g.cellOffset(1, 1, 2, 1)] << 8));
    // A frame index past the end gives a picture whose pixels are all zero.
    const Picture past = showStoreFrame(doc, 2);
    for (uint32_t px : past.pixels) EXPECT_EQ(px, 0u);
}

}  // namespace
}  // namespace glow
