/*
 * Exercises video import and the helpers it builds on: the zoom window cut from a picture,
 * per-pixel colour processing, output-colour masks and the check on a From/To frame range. The
 * import tests drive importVideoFrames with a SyntheticVideo that paints a known colour per frame,
 * records its seeks and views, and can be told to run out or fail early. The imported frames are
 * appended after the document's existing ones. A RecordingDelegate logs each written frame and can
 * ask for a stop, so the outcome's frame count, capped, stopped and error fields can be checked
 * against what reached the store.
 */
#include "core/import/VideoImport.h"

#include <gtest/gtest.h>

#include <vector>

#include "ImportFixture.h"

namespace glow {
namespace {

using testing::fillDocument;
using testing::RecordingDelegate;
using testing::storeFrameIs;
using testing::SyntheticVideo;

// One mebibyte, ample for the few small frames these tests write; the capacity case builds its own
// smaller document.
constexpr uint64_t kSmallStore = 1 << 20;
const Geometry kRgb{5, 3, 5};

// Each frame number gets its own red level (n * 20, up to 200 for the ten frames used), so a
// stored frame can be traced back to the video frame it came from.
Color numbered(int64_t n) { return makeColor(static_cast<uint8_t>(n * 20), 100, 200); }

TEST(ZoomWindow, CutsAroundTheCentreInsideThePicture) {
    struct Case {
        int w, h;
        VideoView view;
        CropRect expected;
    };
    // Zoom 1000 is the whole picture and 2000 halves each side: 640 x 480 becomes 320 x 240 at
    // (160, 120), and a centre offset of (100, -50) moves it to (260, 70). An offset of (320, 240)
    // would start it at (480, 360), so it is clamped to the last place that still fits, (320,
    // 240). At 20000 the window is 32 x 24; a 3 x 3 picture still gets one pixel, and a zero-width
    // picture gives an empty window.
    const Case cases[] = {
        {640, 480, {1000, 0, 0}, {0, 0, 640, 480}},
        {640, 480, {2000, 0, 0}, {160, 120, 320, 240}},
        {640, 480, {2000, 100, -50}, {260, 70, 320, 240}},
        {640, 480, {2000, 320, 240}, {320, 240, 320, 240}},  // pushed back inside
        {640, 480, {2000, -1000, 0}, {0, 120, 320, 240}},
        {640, 480, {20000, 0, 0}, {304, 228, 32, 24}},
        {640, 480, {500, 0, 0}, {0, 0, 640, 480}},  // below the bar's range: whole picture
        {3, 3, {20000, 0, 0}, {1, 1, 1, 1}},
        {0, 480, {1000, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zoomWindow(c.w, c.h, c.view), c.expected) << c.view.zoom << " " << c.view.centerX;
}

TEST(VideoProcessing, EachControlOnItsOwnAndTogether) {
    struct Case {
        VideoProcessing p;
        Color in, out;
    };
    // Brightness adds to each channel and clips, so 220 + 50 gives 255. Contrast scales around
    // 128, from flat at -128 to double at +128 (100 becomes 72, 200 clips to 255), and brightness
    // comes first: 100 + 10 = 110, then 128 - 2 * 18 = 92. Saturation -64 and grey scale both give
    // the weighted grey of (200, 100, 50), 124; +64 doubles the distance from it, so 100 becomes
    // 76 and 50 clips to 0. Inversion takes 255 minus each channel, so grey 124 becomes 131.
    const Case cases[] = {
        {{}, makeColor(1, 2, 3), makeColor(1, 2, 3)},
        {{.brightness = 50}, makeColor(100, 220, 0), makeColor(150, 255, 50)},
        {{.brightness = -128}, makeColor(100, 220, 0), makeColor(0, 92, 0)},
        {{.contrast = -128}, makeColor(0, 255, 77), makeColor(128, 128, 128)},
        {{.contrast = 128}, makeColor(100, 200, 60), makeColor(72, 255, 0)},
        {{.brightness = 10, .contrast = 128}, makeColor(100, 0, 0), makeColor(92, 0, 0)},
        {{.saturation = -64}, makeColor(200, 100, 50), makeColor(124, 124, 124)},
        {{.saturation = 64}, makeColor(200, 100, 50), makeColor(255, 76, 0)},
        {{.hue = 120}, makeColor(255, 0, 0), makeColor(0, 255, 0)},
        {{.hue = -120}, makeColor(255, 0, 0), makeColor(0, 0, 255)},
        {{.hue = 180}, makeColor(128, 128, 128), makeColor(128, 128, 128)},  // grey has no hue
        {{.grayScale = true}, makeColor(200, 100, 50), makeColor(124, 124, 124)},
        {{.invertColors = true}, makeColor(0, 100, 255), makeColor(255, 155, 0)},
        {{.grayScale = true, .invertColors = true}, makeColor(200, 100, 50), makeColor(131, 131, 131)},
    };
    for (const Case& c : cases) {
        const VideoProcessor proc(c.p);
        EXPECT_EQ(proc.apply(c.in), c.out) << c.p.brightness << " " << c.p.contrast << " " << c.p.saturation
                                           << " " << c.p.hue << " " << c.p.grayScale << c.p.invertColors;
        // identity() must be true exactly when every setting is at its default, which holds only
        // for the first case.
        EXPECT_EQ(proc.identity(), c.p == VideoProcessing{});
    }
}

TEST(OutputColor, MasksAndOnePlaneChoices) {
    const Color c = makeColor(10, 20, 30);
    // Each output colour keeps its named channels and zeroes the others; White keeps all three.
    const std::pair<OutputColor, Color> masks[] = {
        {OutputColor::Red, makeColor(10, 0, 0)},
        {OutputColor::Green, makeColor(0, 20, 0)},
        {OutputColor::Blue, makeColor(0, 0, 30)},
        {OutputColor::Yellow, makeColor(10, 20, 0)},
        {OutputColor::Fuchsia, makeColor(10, 0, 30)},
        {OutputColor::Aqua, makeColor(0, 20, 30)},
        {OutputColor::White, c},
    };
    for (const auto& [output, expected] : masks)
        EXPECT_EQ(maskOutputColor(c, output), expected) << int(output);

    // The second argument is the document's colour type: type 3 keeps Red but turns Green into
    // White, type 0 turns Aqua into White, and types 5 and 1 keep Green and Blue.
    EXPECT_EQ(allowedOutputColor(OutputColor::Green, 3), OutputColor::White);
    EXPECT_EQ(allowedOutputColor(OutputColor::Aqua, 0), OutputColor::White);
    EXPECT_EQ(allowedOutputColor(OutputColor::Red, 3), OutputColor::Red);
    EXPECT_EQ(allowedOutputColor(OutputColor::Green, 5), OutputColor::Green);
    EXPECT_EQ(allowedOutputColor(OutputColor::Blue, 1), OutputColor::Blue);
}

TEST(VideoRange, FromBelowToWithinTheClip) {
    struct Case {
        int64_t from, to, frames;
        bool ok;
    };
    // From counts from 1 and To is exclusive, so ten frames allow 1 <= From < To <= 11; From 0, To
    // 12, an empty or reversed range, and a clip with no frames are all refused.
    const Case cases[] = {
        {1, 11, 10, true}, {1, 2, 10, true},  {10, 11, 10, true}, {1, 1, 10, false},
        {0, 5, 10, false}, {5, 4, 10, false}, {1, 12, 10, false}, {1, 2, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkVideoRange(c.from, c.to, c.frames).ok(), c.ok) << c.from << ".." << c.to;
    // The message gives the upper bound as frames + 1, here 11.
    EXPECT_EQ(checkVideoRange(1, 12, 10).error().message, "Choose frames with 1 <= From < To <= 11.");
}

// Settings for frames [from, to) with nonLinear off; the first ProcessingFilter case shows that
// turning it on lowers 128 to 125 and 255 to 249.
VideoImportSettings range(int64_t from, int64_t to) {
    VideoImportSettings s;
    s.from = from;
    s.to = to;
    s.nonLinear = false;
    return s;
}

TEST(VideoImport, AppendsFramesFromToInOrder) {
    Document doc(kSmallStore);
    fillDocument(doc, kRgb, 2);
    SyntheticVideo video(10, numbered);
    RecordingDelegate log;
    VideoImportSettings s = range(1, 11);
    s.view = {3000, 4, -2};
    const ImportOutcome out = importVideoFrames(doc, video, s, &log);
    EXPECT_EQ(out.frames, 10u);
    EXPECT_EQ(out.error.code, ErrorCode::None);
    // Two frames were already there and ten are appended; the current frame moves to the last one
    // appended, index 11.
    EXPECT_EQ(doc.frameCount(), 12);
    EXPECT_EQ(doc.frameStore().headerCount(), 12u);
    EXPECT_EQ(doc.currentFrame(), 11);
    // Video frame n lands at store frame 1 + n, directly after the two existing frames.
    for (uint32_t n = 1; n <= 10; ++n)
        EXPECT_TRUE(storeFrameIs(doc.frameStore(), kRgb, 1 + n, numbered(n))) << n;
    EXPECT_EQ(log.written, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // One seek to the From frame, then sequential decoding for the rest of the range.
    EXPECT_EQ(video.seeks, (std::vector<int64_t>{1}));
    EXPECT_EQ(video.views().front(), (VideoView{3000, 4, -2}));

    // A second import appends behind the first; with To exclusive, 4..6 adds frames 4 and 5 only.
    SyntheticVideo again(10, numbered);
    importVideoFrames(doc, again, range(4, 6));
    EXPECT_EQ(doc.frameCount(), 14);
    EXPECT_TRUE(storeFrameIs(doc.frameStore(), kRgb, 12, numbered(4)));
    EXPECT_TRUE(storeFrameIs(doc.frameStore(), kRgb, 13, numbered(5)));
}

TEST(VideoImport, ProcessingFilterThresholdAndOutputColour) {
    struct Case {
        uint16_t colorType;
        bool nonLinear, grey;
        OutputColor output;
        Color in, out;
    };
    // Colour type 5 with nonLinear maps 128 to 125 and 255 to 249 and keeps 0. Types 1 and 2 store
    // only 0 or 255, cutting between 127 and 128. Grey scale turns (200, 100, 50) into 124, and
    // the output colour then zeroes the channels it does not keep, as with Aqua or Red.
    const Case cases[] = {
        {5, true, false, OutputColor::White, makeColor(128, 0, 255), makeColor(125, 0, 249)},
        {5, false, true, OutputColor::Aqua, makeColor(200, 100, 50), makeColor(0, 124, 124)},
        {2, false, false, OutputColor::Yellow, makeColor(128, 200, 255), makeColor(255, 255, 0)},
        {3, false, true, OutputColor::Red, makeColor(200, 100, 50), makeColor(124, 0, 0)},
        {1, false, false, OutputColor::White, makeColor(127, 128, 255), makeColor(0, 255, 0)},
    };
    for (const Case& c : cases) {
        Document doc(kSmallStore);
        const Geometry g{4, 2, c.colorType};
        doc.createBlank(g);
        SyntheticVideo video(3, [&](int64_t) { return c.in; });
        VideoImportSettings s = range(1, 2);
        s.nonLinear = c.nonLinear;
        s.processing.grayScale = c.grey;
        s.output = c.output;
        importVideoFrames(doc, video, s);
        EXPECT_TRUE(storeFrameIs(doc.frameStore(), g, 1, c.out)) << "colour type " << c.colorType;
    }
}

TEST(VideoImport, EndOfStreamAndDecodeErrorsEndTheRunKeepingTheFrames) {
    for (const bool failing : {false, true}) {
        Document doc(kSmallStore);
        fillDocument(doc, kRgb, 1);
        SyntheticVideo video(10, numbered);  // claims ten frames, has seven
        video.decodable = 7;
        video.failing = failing;
        const ImportOutcome out = importVideoFrames(doc, video, range(1, 11));
        EXPECT_EQ(out.frames, 7u);
        // Running out names the first frame that could not be read, 8; a decode failure reports
        // "damaged frame" instead. Either way the seven decoded frames stay, and the current frame
        // is the last of them.
        EXPECT_EQ(out.error.message, failing ? "damaged frame" : "The video ended before frame 8.");
        EXPECT_EQ(doc.frameCount(), 8);
        EXPECT_EQ(doc.currentFrame(), 7);
        EXPECT_TRUE(storeFrameIs(doc.frameStore(), kRgb, 7, numbered(7)));
    }
}

TEST(VideoImport, RefusedRangeCapacityAndStop) {
    {
        Document doc(kSmallStore);
        fillDocument(doc, kRgb, 1);
        SyntheticVideo video(10, numbered);
        // A refused range fails before the video is touched: no seek and no change to the
        // document.
        const ImportOutcome out = importVideoFrames(doc, video, range(1, 1));
        EXPECT_EQ(out.error.code, ErrorCode::InvalidInput);
        EXPECT_TRUE(video.seeks.empty());
        EXPECT_EQ(doc.frameCount(), 1);
    }
    {
        // The store holds exactly four 194-byte frames past 20 bytes; with one frame present only
        // video frames 2, 3 and 4 fit, so the third appended frame, at store index 3, shows
        // numbered(4).
        const Geometry g{8, 8, 5};  // 194 bytes a frame
        Document doc(20 + 4 * 194);
        fillDocument(doc, g, 1);
        SyntheticVideo video(10, numbered);
        const ImportOutcome out = importVideoFrames(doc, video, range(2, 11));
        EXPECT_TRUE(out.capped);
        EXPECT_EQ(out.frames, 3u);
        EXPECT_EQ(doc.frameCount(), 4);
        EXPECT_TRUE(storeFrameIs(doc.frameStore(), g, 3, numbered(4)));
    }
    {
        Document doc(kSmallStore);
        fillDocument(doc, kRgb, 1);
        SyntheticVideo video(10, numbered);
        RecordingDelegate stopper;
        // After three written frames the delegate asks to stop; those frames stay and the current
        // frame is the last of them.
        stopper.stopAfter = 3;
        const ImportOutcome out = importVideoFrames(doc, video, range(1, 11), &stopper);
        EXPECT_TRUE(out.stopped);
        EXPECT_EQ(doc.frameCount(), 4);
        EXPECT_EQ(doc.currentFrame(), 3);
    }
}

}  // namespace
}  // namespace glow
