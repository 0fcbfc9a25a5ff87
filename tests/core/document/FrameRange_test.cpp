/*
 * Checks the frame-range edits (deleting a range, deleting spaced frames, copying frames after a
 * frame, repeating frames, and scaling intensity) against documents filled with tagged frames.
 * Each table row builds a fresh document, runs one call and compares the stored bytes, frame
 * count, current frame and `modified` flag with the expected tag list. Refused calls must return
 * an exact message and leave every one of those untouched. The intensity tests walk the store byte
 * by byte. They check that only plane bytes of frames in the range change, and that they change by
 * the row's percentage with clipping.
 */
#include "core/document/FrameRange.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "FrameFixture.h"

namespace glow {
namespace {

using testing::expectedStore;
using testing::fillTagged;
using testing::kSmallStore;
using testing::storeBytes;
using testing::storedTags;

// The intensity test treats the first 20 store bytes as header and the first 2 bytes of each frame
// as a prefix, so 14 is 2 prefix bytes plus three 2 x 2 planes.
const Geometry kRgb2x2{2, 2, 5};  // S = 14
// Passed both to the fill and to the expected image, so the speed byte never causes a mismatch on
// its own.
constexpr uint8_t kSpeed = 6;

// Ten tagged frames (fewer where a row says so), current frame 5, one range operation; the
// whole document is compared byte by byte with the frames the row lists.
TEST(FrameRangeOperations, ResultingFramesAndPosition) {
    // `after` lists the tags the document must hold in order, and its size is the expected frame
    // count. So "delete all" expects one frame, written as -1, not an empty document. `position`
    // is the expected current frame.
    struct Case {
        const char* name;
        int frames;
        std::function<Status(Document&)> run;
        std::vector<int> after;
        int position;
    };
    const std::vector<Case> cases = {
        {"delete 2..4", 10, [](Document& d) { return deleteFrameRange(d, 2, 4); }, {0, 1, 5, 6, 7, 8, 9}, 2},
        {"delete one",
         10,
         [](Document& d) { return deleteFrameRange(d, 9, 9); },
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         8},
        {"delete all", 10, [](Document& d) { return deleteFrameRange(d, 0, 9); }, {-1}, 0},
        {"spaced 0..9 keep 1",
         10,
         [](Document& d) { return deleteSpacedFrames(d, 0, 9, 1); },
         {0, 2, 4, 6, 8, 9},
         5},
        {"spaced 0..9 keep 0", 10, [](Document& d) { return deleteSpacedFrames(d, 0, 9, 0); }, {0, 9}, 1},
        {"spaced 2..8 keep 2",
         10,
         [](Document& d) { return deleteSpacedFrames(d, 2, 8, 2); },
         {0, 1, 2, 4, 5, 7, 8, 9},
         5},
        {"spaced adjacent",
         10,
         [](Document& d) { return deleteSpacedFrames(d, 3, 4, 1); },
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         5},
        {"spaced huge",
         10,
         [](Document& d) { return deleteSpacedFrames(d, 0, 9, std::numeric_limits<int32_t>::max()); },
         {0, 2, 3, 4, 5, 6, 7, 8, 9},
         5},
        {"copy 1..2 after 1",
         4,
         [](Document& d) { return copyFramesAfter(d, 1, 2, 1); },
         {0, 1, 1, 2, 2, 3},
         2},
        {"copy 2..3 after 0",
         4,
         [](Document& d) { return copyFramesAfter(d, 2, 3, 0); },
         {0, 2, 3, 1, 2, 3},
         1},
        {"copy 0..1 after 3",
         4,
         [](Document& d) { return copyFramesAfter(d, 0, 1, 3); },
         {0, 1, 2, 3, 0, 1},
         4},
        {"copy 0..3 after 2",
         4,
         [](Document& d) { return copyFramesAfter(d, 0, 3, 2); },
         {0, 1, 2, 0, 1, 2, 3, 3},
         3},
        {"repeat 0..1 twice",
         3,
         [](Document& d) { return repeatFrames(d, 0, 1, 2); },
         {0, 0, 0, 1, 1, 1, 2},
         6},
        {"repeat 1..2 once", 4, [](Document& d) { return repeatFrames(d, 1, 2, 1); }, {0, 1, 1, 2, 2, 3}, 5},
        {"repeat none", 3, [](Document& d) { return repeatFrames(d, 0, 2, 0); }, {0, 1, 2}, 2},
    };
    // Compares 20 + 24 x 14 = 356 bytes, which is more than the longest result here (10 frames).
    // Bytes left past the last frame after a shrink are therefore checked too.
    const size_t window = 20 + 24 * kRgb2x2.frameSize();
    for (const auto& c : cases) {
        // Names the failing row, since all rows share these assertions.
        SCOPED_TRACE(c.name);
        Document doc(kSmallStore);
        fillTagged(doc, kRgb2x2, c.frames, kSpeed);
        doc.setCurrentFrame(5);
        const Status s = c.run(doc);
        ASSERT_TRUE(s.ok()) << s.error().message;
        EXPECT_EQ(storeBytes(doc, window), expectedStore(kRgb2x2, c.after, kSpeed, window));
        EXPECT_EQ(doc.frameCount(), static_cast<int32_t>(c.after.size()));
        // A range delete moves the current frame to the range start, clamped to the last remaining
        // frame: 2..4 gives 2, and 9..9 gives 8 because 9 frames remain. The spaced rows instead
        // keep index 5 unless fewer frames remain, as in "keep 0" (2 frames, so 1). In the repeat
        // rows it is the index of the last frame.
        EXPECT_EQ(doc.currentFrame(), c.position);
        std::vector<int> unchanged;
        for (int k = 0; k < c.frames; ++k) unchanged.push_back(k);
        // `modified` must be set only when the tags really changed, so the no-op rows ("spaced
        // adjacent", "repeat none") must leave it false.
        EXPECT_EQ(doc.modified, c.after != unchanged);
    }
}

// Every invalid call must fail with its exact message and leave the bytes, count, current frame
// and `modified` flag as they were. No partial edit is allowed before the refusal.
TEST(FrameRangeOperations, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        uint64_t capacity;
        std::function<Status(Document&)> run;
        const char* message;
    };
    // Room for the header and 12 frames. With 10 filled, 2 more fit. Copying 0..2 needs 3, and
    // repeating 8..9 twice needs 2 x 2 = 4, which the messages report.
    const uint64_t twelveFrames = 20 + 12 * kRgb2x2.frameSize();
    const std::vector<Case> cases = {
        {"delete inverted", kSmallStore, [](Document& d) { return deleteFrameRange(d, 4, 2); },
         "Parameter mistake!"},
        {"spaced inverted", kSmallStore, [](Document& d) { return deleteSpacedFrames(d, 4, 2, 1); },
         "Parameter mistake!"},
        {"copy inverted", kSmallStore, [](Document& d) { return copyFramesAfter(d, 4, 2, 0); },
         "Parameter mistake!"},
        {"repeat inverted", kSmallStore, [](Document& d) { return repeatFrames(d, 4, 2, 1); },
         "Parameter mistake!"},
        {"spacing negative", kSmallStore, [](Document& d) { return deleteSpacedFrames(d, 0, 9, -1); },
         kNegativeSpacingMessage},
        {"repeat negative", kSmallStore, [](Document& d) { return repeatFrames(d, 0, 9, -1); },
         kNegativeRepeatMessage},
        {"copy beyond the store", twelveFrames, [](Document& d) { return copyFramesAfter(d, 0, 2, 4); },
         "Not enough memory for more frames: this needs 3 frames, and the store has room for 2 more."},
        {"repeat beyond the store", twelveFrames, [](Document& d) { return repeatFrames(d, 8, 9, 2); },
         "Not enough memory for more frames: this needs 4 frames, and the store has room for 2 more."},
        {"repeat beyond 64 bits", kSmallStore,
         [](Document& d) { return repeatFrames(d, 0, 9, std::numeric_limits<int64_t>::max() / 4); },
         "Not enough memory for more frames."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc(c.capacity);
        fillTagged(doc, kRgb2x2, 10, kSpeed);
        doc.setCurrentFrame(5);
        // Compares the whole store when it is small (188 bytes for the twelve-frame rows),
        // otherwise its first 4096 bytes.
        const size_t whole = static_cast<size_t>(std::min<uint64_t>(c.capacity, 4096));
        const auto before = storeBytes(doc, whole);
        const Status s = c.run(doc);
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.error().message, c.message);
        EXPECT_EQ(storeBytes(doc, whole), before);
        EXPECT_EQ(doc.frameCount(), 10);
        EXPECT_EQ(doc.currentFrame(), 5);
        EXPECT_FALSE(doc.modified);
    }
}

TEST(FrameRangeOperations, CopyFillingTheStoreExactlyTouchesNothingPastIt) {
    Document doc(20 + 12 * kRgb2x2.frameSize());
    fillTagged(doc, kRgb2x2, 10, kSpeed);
    // Appending 2 frames to 10 in a twelve-frame store uses the last byte exactly. This must
    // succeed rather than be refused as one frame short.
    ASSERT_TRUE(copyFramesAfter(doc, 8, 9, 9).ok());
    EXPECT_EQ(storedTags(doc), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 9}));
    EXPECT_EQ(doc.frameStore().usedLength(), doc.frameStore().capacity());
}

TEST(FrameRangeOperations, SpacedDeleteReportsProgressUpToHundred) {
    Document doc(kSmallStore);
    fillTagged(doc, kRgb2x2, 10, kSpeed);
    std::vector<int> seen;
    // Spacing 1 over 0..9 deletes frames 1, 3, 5 and 7. The callback must see four steps ending at
    // 100.
    ASSERT_TRUE(deleteSpacedFrames(doc, 0, 9, 1, [&](int p) { seen.push_back(p); }).ok());
    EXPECT_EQ(seen, (std::vector<int>{25, 50, 75, 100}));
}

TEST(Intensity, ScalesClipsAndKeepsPrefixBytes) {
    struct Case {
        const char* name;
        uint16_t type;
        IntensityPercent percent;
        // `expect` gives the new value of a byte from its plane index and old value.
        std::function<uint8_t(int plane, uint8_t before)> expect;
    };
    const std::vector<Case> cases = {
        {"200 percent",
         5,
         {200, 200, 200},
         [](int, uint8_t b) { return static_cast<uint8_t>(std::min(255, b * 2)); }},
        {"0 percent", 5, {0, 0, 0}, [](int, uint8_t) { return uint8_t{0}; }},
        {"per channel",
         5,
         {50, 100, 150},
         [](int p, uint8_t b) {
             // Integer scaling, then clipping: a byte of 200 at 150 percent gives 300, which is
             // stored as 255, while 201 at 50 percent gives 100.
             return static_cast<uint8_t>(std::min(255, b * (p == 0 ? 50 : p == 1 ? 100 : 150) / 100));
         }},
        {"one plane: only red", 3, {50, 0, 0}, [](int, uint8_t b) { return static_cast<uint8_t>(b / 2); }},
        {"on/off stays on/off",
         2,
         {60, 100, 200},
         [](int p, uint8_t b) {
             // Scaled as in the other rows, then forced back to off or on: 0xFF at 60 percent
             // gives 153, so it stays 0xFF, but 0x80 at 60 percent gives 76, so it becomes 0.
             const int v = std::min(255, b * (p == 0 ? 60 : p == 1 ? 100 : 200) / 100);
             return static_cast<uint8_t>(v > 0x7F ? 0xFF : 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Geometry g{2, 2, c.type};
        Document doc(kSmallStore);
        fillTagged(doc, g, 5, kSpeed);
        // Reads one frame more than the five filled, so the bytes following the last frame must
        // also stay.
        const auto before = storeBytes(doc, 20 + 6 * g.frameSize());
        changeIntensity(doc, 1, 3, c.percent);
        const auto after = storeBytes(doc, before.size());
        for (uint64_t i = 0; i < before.size(); ++i) {
            // Frames 1 to 3 inclusive span from the offset of frame 1 up to, but not including,
            // the offset of frame 4.
            const bool inRange = i >= g.frameOffset(1) && i < g.frameOffset(4);
            const uint64_t inFrame = (i - 20) % g.frameSize();
            // Header bytes, frame prefixes and frames outside the range must keep their old
            // values.
            if (!inRange || i < 20 || inFrame < 2) {
                ASSERT_EQ(after[i], before[i]) << "byte " << i << " is outside the range's planes";
                continue;
            }
            // Counts planes from the byte after the 2-byte prefix. With 4-byte planes, frame bytes
            // 2..5 are plane 0, 6..9 plane 1 and 10..13 plane 2.
            const int plane = static_cast<int>((inFrame - 2) / g.planeSize());
            ASSERT_EQ(after[i], c.expect(plane, before[i])) << "byte " << i;
        }
    }
}

TEST(Intensity, InvertedRangeChangesNothing) {
    Document doc(kSmallStore);
    fillTagged(doc, kRgb2x2, 5, kSpeed);
    const auto before = storeBytes(doc, 200);
    // Zero percent would clear every plane byte if it were applied, so any change to the range
    // would show in the comparison.
    changeIntensity(doc, 3, 1, {0, 0, 0});
    EXPECT_EQ(storeBytes(doc, 200), before);
}

}  // namespace
}  // namespace glow
