// The custom transition's run of frames: written from the style functions byte for byte, the
// later frames moved back intact, and refused without a trace when the store has no room.
#include "core/transitions/CustomTransition.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/document/FrameOps.h"

namespace glow {
namespace {

// A document of `frames` frames whose every byte, prefix included, tells its frame apart.
Document& fillFrames(Document& doc, Geometry g, uint32_t frames) {
    // The document starts with one blank frame; openFrames adds frames-1 after it.
    doc.createBlank(g);
    EXPECT_TRUE(openFrames(doc, 1, frames - 1));
    uint32_t v = 7;
    for (uint32_t k = 0; k < frames; ++k) {
        uint8_t* f = doc.frame(k);
        // The two prefix bytes differ per frame, so a record moved to the wrong place changes
        // them.
        f[0] = static_cast<uint8_t>(0xA0 + k);
        f[1] = static_cast<uint8_t>(0x50 + k);
        // The body is the top byte of a linear congruential generator, so frames share no
        // repeating pattern and any shifted or overwritten byte shows.
        for (uint32_t i = 2; i < doc.frameSize(); ++i)
            f[i] = static_cast<uint8_t>((v = v * 1664525u + 1013904223u) >> 24);
    }
    return doc;
}

// Returns a copy of frame k's whole record, prefix included, for comparing before and after the
// write.
std::vector<uint8_t> record(const Document& doc, uint32_t k) {
    return {doc.frame(k), doc.frame(k) + doc.frameSize()};
}

// The record a picture makes, written out here from the layout: the prefix, then the red,
// green and blue planes the colour type has, each column by column.
std::vector<uint8_t> encoded(const Picture& p, const Geometry& g, uint8_t prefix0, uint8_t prefix1) {
    std::vector<uint8_t> r{prefix0, prefix1};
    // Plane 0 takes bits 0-7 of each colour, plane 1 bits 8-15 and plane 2 bits 16-23. Columns are
    // the outer loop and rows run inside each column.
    for (int plane = 0; plane < g.planes(); ++plane)
        for (int x = 0; x < g.width; ++x)
            for (int y = 0; y < g.height; ++y) r.push_back(static_cast<uint8_t>(p.at(x, y) >> (8 * plane)));
    return r;
}

// Each channel varies with x or y in its own way, so a swapped plane, column or row changes the
// bytes the test compares.
Picture edited(const Geometry& g) {
    Picture p(g.width, g.height);
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y)
            p.at(x, y) = static_cast<Color>((x * 53 + y * 101) & 0xFF) | (static_cast<Color>(x * 7) << 8) |
                         (static_cast<Color>(255 - y * 9) << 16);
    return p;
}

// position is the frame the run replaces; style is passed straight to the style functions.
struct RunCase {
    const char* what;
    Geometry geometry;
    uint32_t frames, position;
    int style;
};

class CustomRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(CustomRun, IsTheStyleFunctionsPicturesFrameByFrame) {
    const RunCase& c = GetParam();
    const Geometry& g = c.geometry;
    Document doc(64 << 20);
    fillFrames(doc, g, c.frames);
    std::vector<std::vector<uint8_t>> before;
    for (uint32_t k = 0; k < c.frames; ++k) before.push_back(record(doc, k));
    // The run starts from the frame before position, or from frame 0 when position is 0.
    const uint32_t oldFrame = customOldFrame(c.position);
    EXPECT_EQ(oldFrame, c.position ? c.position - 1 : 0);
    const Picture oldPicture = decodeStoreFrame(doc.frameStore(), g, oldFrame);
    const Picture newPicture = edited(g);

    // The expected frames below are composed from a generator built with the same seed, so random
    // styles draw the same numbers.
    TransitionRandom random = TransitionRandom::forNewImage(0x1234);
    std::vector<int> reported;
    ASSERT_TRUE(writeCustomTransition(doc, c.position, c.style, oldPicture, newPicture, random,
                                      [&](int percent) { reported.push_back(percent); }));

    // The run of kCustomRunFrames frames replaces one frame, so the count grows by
    // kCustomRunFrames - 1. In the "middle" case that is 10 + 54 = 64.
    const uint32_t count = c.frames + kCustomRunFrames - 1;
    EXPECT_EQ(doc.frameCount(), static_cast<int32_t>(count));
    EXPECT_EQ(doc.frameStore().headerCount(), count);
    // The used length is 20 bytes ahead of the frames plus one frameSize per frame.
    EXPECT_EQ(doc.frameStore().usedLength(), 20 + count * g.frameSize());
    for (uint32_t k = 0; k < c.position; ++k) EXPECT_EQ(record(doc, k), before[k]) << "frame " << k;

    // The same transition composed here, step by step, from its own generator.
    TransitionRandom expectedRandom = TransitionRandom::forNewImage(0x1234);
    const Bitmap32 oldImage = bitmapFromPicture(oldPicture), newImage = bitmapFromPicture(newPicture);
    Bitmap32 screen;
    StyleWorkspace work;
    for (int i = 0; i < kCustomRunFrames; ++i) {
        // Progress climbs 2, 4, ... and reaches 100 at i = 49. The remaining frames up to the last
        // stay at 100.
        const int progress = i < 50 ? 2 * (i + 1) : 100;
        composeTransitionFrame(screen, oldImage, newImage, c.style, progress, expectedRandom, work);
        // Run frames carry a zero prefix; only the last takes the prefix of the frame it replaced.
        const bool last = i == kCustomRunFrames - 1;
        const auto& replaced = before[c.position];
        EXPECT_EQ(record(doc, c.position + i),
                  encoded(pictureFromBitmap(screen), g, last ? replaced[0] : 0, last ? replaced[1] : 0))
            << "frame " << c.position + i << " at progress " << progress;
    }
    // At progress 100 the last frame must equal the new picture itself, not just a composed
    // approximation of it.
    EXPECT_EQ(record(doc, c.position + kCustomRunFrames - 1),
              encoded(newPicture, g, before[c.position][0], before[c.position][1]));
    // Frames after position keep their bytes and move later by kCustomRunFrames - 1.
    for (uint32_t k = c.position + 1; k < c.frames; ++k)
        EXPECT_EQ(record(doc, k + kCustomRunFrames - 1), before[k]) << "old frame " << k;
    // Nothing past the document.
    const uint8_t* end = doc.frameStore().data() + doc.frameStore().usedLength();
    // The next frameSize bytes past the used length must stay zero, so nothing was written beyond
    // the document.
    EXPECT_TRUE(std::all_of(end, end + g.frameSize(), [](uint8_t b) { return b == 0; }));

    // Progress is reported once per frame, never goes down, and ends at 100.
    ASSERT_EQ(reported.size(), static_cast<size_t>(kCustomRunFrames));
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_EQ(reported.back(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CustomRun,
    ::testing::Values(
        // 10 frames at position 3: 0..2 stay, 3..57 the run, 58..63 the old frames 4..9.
        RunCase{"middle", {6, 3, 5}, 10, 3, styleByName("Fade")},
        RunCase{"first frame starts from itself", {5, 4, 5}, 4, 0, 1},
        RunCase{"last frame ends the document", {7, 2, 4}, 5, 4, styleByName("Uneven shred from right")},
        RunCase{"red levels", {8, 5, 3}, 3, 1, 128},
        RunCase{"on/off red keeps blended levels", {4, 4, 0}, 2, 1, styleByName("Fade")},
        RunCase{"seeded pattern", {9, 6, 2}, 3, 2, 169}, RunCase{"single frame", {3, 3, 1}, 1, 0, 163},
        RunCase{"long strip", {1000, 2, 5}, 2, 1, 60}),
    [](const ::testing::TestParamInfo<RunCase>& info) {
        // Characters that are not letters or digits in the description become '_', so each
        // description can serve as the test's name.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(CustomRunChannels, OnOffDocumentsTakeTheBlendAsItIs) {
    const Geometry g{4, 4, 0};
    Document doc(1 << 20);
    doc.createBlank(g);
    Picture white(4, 4, 0xFFFFFF);
    TransitionRandom random = TransitionRandom::forNewImage(1);
    // Fades from the default picture, black per the comment below, to white, starting at frame 0.
    ASSERT_TRUE(writeCustomTransition(doc, 0, styleByName("Fade"), Picture(4, 4), white, random));
    // Half way through a fade from black to white: neither off nor fully on.
    const uint8_t middle = doc.frame(24)[2];
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, 255);
}

// The store is sized for exactly frames + spare frames. The run needs 54 more, so 53 spare must be
// refused and 54 must fit.
TEST(CustomRunRoom, NearAFullStoreRefusesAndChangesNothing) {
    const Geometry g{16, 8, 5};
    for (const uint32_t frames : {1u, 7u}) {
        SCOPED_TRACE(frames);
        // Room for 53 more frames only, then for exactly the 54 the run adds.
        for (const uint64_t spare : {53u, 54u}) {
            Document doc(g.usedLengthFor(frames + spare));
            fillFrames(doc, g, frames);
            // The whole capacity is snapshotted, so the refusal must also leave the bytes past the
            // used length untouched.
            const std::vector<uint8_t> store(doc.frameStore().data(),
                                             doc.frameStore().data() + doc.frameStore().capacity());
            TransitionRandom random = TransitionRandom::forNewImage(5);
            bool heard = false;
            // The run replaces the last frame, so no later frames have to move.
            const Status s =
                writeCustomTransition(doc, frames - 1, 1, decodeStoreFrame(doc.frameStore(), g, 0), edited(g),
                                      random, [&](int) { heard = true; });
            if (spare == 53) {
                ASSERT_FALSE(s);
                EXPECT_EQ(s.error().message, noRoomForMessage(54, 53));
                // The progress callback never runs, so the room check comes before any frame is
                // composed or written.
                EXPECT_FALSE(heard);
                EXPECT_EQ(doc.frameCount(), static_cast<int32_t>(frames));
                EXPECT_EQ(0, std::memcmp(store.data(), doc.frameStore().data(), store.size()));
            } else {
                ASSERT_TRUE(s);
                EXPECT_EQ(doc.frameCount(), static_cast<int32_t>(frames + 54));
            }
        }
    }
}

TEST(CustomRunInput, PicturesOfAnotherSizeOrNoFrameAreRefused) {
    const Geometry g{6, 3, 5};
    Document doc(1 << 20);
    fillFrames(doc, g, 2);
    const std::vector<uint8_t> used(doc.frameStore().data(),
                                    doc.frameStore().data() + doc.frameStore().usedLength());
    TransitionRandom random = TransitionRandom::forNewImage(5);
    // A new picture of 5x3 against a 6x3 document is refused.
    EXPECT_FALSE(writeCustomTransition(doc, 0, 1, Picture(6, 3), Picture(5, 3), random));
    // Position 2 in a two-frame document names no frame to replace.
    EXPECT_FALSE(writeCustomTransition(doc, 2, 1, Picture(6, 3), Picture(6, 3), random));
    EXPECT_EQ(doc.frameCount(), 2);
    // After both refusals, the frame count and every used byte are unchanged.
    EXPECT_EQ(0, std::memcmp(used.data(), doc.frameStore().data(), used.size()));
}

}  // namespace
}  // namespace glow
