#include "core/import/VideoFrameIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glow {
namespace {

using Packet = VideoFrameIndex::Packet;
constexpr int64_t kNone = VideoFrameIndex::kNoTime;

// A stream written as its pictures in decoding order: "I0" is a key picture shown at time 0,
// "P3" a picture shown at 3, "B-" a picture without a time; a picture order count follows a
// slash ("P/8"), and "x" marks a picture that is decoded but never shown ("Bx4").
VideoFrameIndex indexOf(const std::vector<std::string>& pictures, bool usePictureOrder = false) {
    VideoFrameIndex index;
    int64_t pos = 0;
    for (const std::string& text : pictures) {
        Packet p;
        p.pos = pos;
        p.size = 10;
        pos += 10;
        p.key = text[0] == 'I';
        size_t at = 1;
        if (at < text.size() && text[at] == 'x') {
            p.shown = false;
            ++at;
        }
        if (at < text.size() && text[at] == '/') {
            p.pictureOrder = std::stoi(text.substr(at + 1));
            p.pictureOrderKnown = true;
        } else if (at < text.size() && text[at] != '-') {
            p.time = std::stoll(text.substr(at));
        }
        EXPECT_TRUE(index.add(p).ok());
    }
    index.number(usePictureOrder);
    return index;
}

std::vector<int64_t> framesOf(const VideoFrameIndex& index) {
    std::vector<int64_t> frames;
    for (size_t k = 0; k < index.packets(); ++k) frames.push_back(index.frameOf(k));
    return frames;
}

using Frames = std::vector<int64_t>;

TEST(VideoFrameIndex, NumbersFramesInTheOrderTheyAreShown) {
    struct Case {
        const char* what;
        std::vector<std::string> pictures;
        bool pictureOrder;
        Frames frames;
    };
    const Case cases[] = {
        {"times of their own", {"I0", "P3", "B1", "B2", "I6", "B4", "B5"}, false, {1, 4, 2, 3, 7, 5, 6}},
        {"times that start again at a key picture (joined recordings)",
         {"I0", "P3", "B1", "B2", "I0", "P3", "B1", "B2"},
         false,
         {1, 4, 2, 3, 5, 8, 6, 7}},
        {"times win over picture counts", {"I0", "P3", "B1", "B2"}, true, {1, 4, 2, 3}},
        {"no times: picture counts, again from each key picture",
         {"I/0", "P/8", "B/4", "B/2", "B/6", "I/0", "P/4", "B/2"},
         true,
         {1, 5, 3, 2, 4, 6, 8, 7}},
        {"an open group: pictures before a key picture, shown before it, decoded after",
         {"I/0", "P/6", "B/2", "B/4", "I/12", "B/8", "B/10", "P/14"},
         true,
         {1, 4, 2, 3, 7, 5, 6, 8}},
        {"a picture without a count follows the one before", {"I/0", "P/4", "B-", "B/2"}, true, {1, 3, 4, 2}},
        {"some times missing, no picture counts: each follows the one before",
         {"I0", "P-", "B1", "B2", "P6", "B4"},
         false,
         {1, 2, 3, 4, 6, 5}},
        {"two pictures at one time keep their decoding order", {"I0", "P5", "P5", "P7"}, false, {1, 2, 3, 4}},
        {"pictures never shown are no frames", {"Ix0", "Bx1", "I2", "P4", "B3"}, false, {0, 0, 1, 3, 2}},
    };
    for (const Case& c : cases) {
        const VideoFrameIndex index = indexOf(c.pictures, c.pictureOrder);
        EXPECT_EQ(framesOf(index), c.frames) << c.what;
        int64_t count = 0;
        for (int64_t f : c.frames) count += f > 0;
        EXPECT_EQ(index.frames(), count) << c.what;
    }
}

TEST(VideoFrameIndex, DecodingStartsAtTheLastKeyPictureShownNoLater) {
    // I0 P3 B1 B2 | I6 B4 B5 P9 B7 B8: the two pictures after I6 are shown before it.
    const VideoFrameIndex index = indexOf({"I0", "P3", "B1", "B2", "I6", "B4", "B5", "P9", "B7", "B8"});
    EXPECT_EQ(index.firstKey(), 0u);
    EXPECT_EQ(index.lastKey(), 4u);
    const std::optional<size_t> expected[] = {{}, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4};
    for (int64_t n = 0; n <= 11; ++n) EXPECT_EQ(index.startFor(n), expected[n]) << "frame " << n;
    EXPECT_EQ(index.keyBefore(4), 0u);
    EXPECT_EQ(index.keyBefore(3), 0u);
    EXPECT_EQ(index.keyBefore(0), std::nullopt);
}

TEST(VideoFrameIndex, TheStartOfACutRecordingCountsWhatDecodingDelivers) {
    // Cut inside a group: P-pictures and B-pictures whose references are gone, a key picture,
    // two B-pictures shown before it that refer to the lost group, then whole pictures.
    const std::vector<std::string> cut = {"P5",  "B3", "B4",  "P8",  "B6", "B7",
                                          "I11", "B9", "B10", "P14", "B12"};
    {
        // Decoding gives the key picture first: everything shown before it is gone.
        VideoFrameIndex index = indexOf(cut);
        index.settleStart({6}, false);
        EXPECT_EQ(framesOf(index), (Frames{0, 0, 0, 0, 0, 0, 1, 0, 0, 3, 2}));
        EXPECT_EQ(index.frames(), 3);
        EXPECT_EQ(index.startFor(1), 6u);
    }
    {
        // A decoder that shows the first P-pictures as best it can: they are frames.
        VideoFrameIndex index = indexOf(cut);
        index.settleStart({0, 3, 6}, false);
        EXPECT_EQ(framesOf(index), (Frames{1, 0, 0, 2, 0, 0, 3, 0, 0, 5, 4}));
        EXPECT_EQ(index.startFor(2), std::nullopt);
        EXPECT_EQ(index.startFor(3), 6u);
    }
    {
        // Frames after the last one delivered are not judged until the video ends.
        VideoFrameIndex index = indexOf(cut);
        index.settleStart({}, false);
        EXPECT_EQ(index.frames(), 11);
        index.settleStart({6, 10, 9}, true);
        EXPECT_EQ(framesOf(index), (Frames{0, 0, 0, 0, 0, 0, 1, 0, 0, 3, 2}));
    }
    VideoFrameIndex nothing = indexOf(cut);
    nothing.settleStart({}, true);
    EXPECT_EQ(nothing.frames(), 0);
    EXPECT_EQ(nothing.startFor(1), std::nullopt);
    EXPECT_EQ(nothing.firstKey(), std::nullopt);
}

TEST(VideoFrameIndex, ADamagedEndCountsWhatDecodingDelivers) {
    // The last pictures lost with a damaged last packet; frames before the judged part stay.
    VideoFrameIndex index = indexOf({"I0", "P3", "B1", "B2", "I6", "B4", "B5", "P9", "B7", "B8"});
    index.settle(4, index.packets(), {5, 6, 4, 8});
    EXPECT_EQ(framesOf(index), (Frames{1, 4, 2, 3, 7, 5, 6, 0, 8, 0}));
    EXPECT_EQ(index.frames(), 8);
    EXPECT_EQ(index.startFor(8), 4u);
}

TEST(VideoFrameIndex, DamageInsideTakesTheOrderAndTheFramesDecodingDelivers) {
    // Three groups; the middle one damaged: of its pictures, the decoder delivers P12 before
    // B10 (its references lost) and never B11. The groups around it keep their frames, and
    // those after close up behind the one lost.
    const std::vector<std::string> pictures = {"I0",  "P3",  "B1",  "B2",  "I6",  "P9",  "B7", "B8",
                                               "P12", "B10", "B11", "I15", "P18", "B16", "B17"};
    VideoFrameIndex index = indexOf(pictures);
    ASSERT_EQ(index.keyAfter(4), 11u);
    // Decoded from the key packet before, on to the first frame of the group after.
    index.settle(4, 11, {2, 3, 1, 4, 6, 7, 5, 8, 9, 13});
    EXPECT_EQ(framesOf(index), (Frames{1, 4, 2, 3, 5, 8, 6, 7, 9, 10, 0, 11, 14, 12, 13}));
    EXPECT_EQ(index.frames(), 14);
    EXPECT_EQ(index.startFor(11), 11u);
    EXPECT_EQ(index.startFor(10), 4u);
    EXPECT_EQ(index.keyAfter(11), std::nullopt);
}

}  // namespace
}  // namespace glow
