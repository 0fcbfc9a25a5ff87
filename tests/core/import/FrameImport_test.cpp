/*
 * Tests how frames from a source movie are brought into a Document's frame store, and the pixel
 * steps used along the way: grey mapping, the brightness test, foreground and background overlays
 * with a black halo, and mixing. NewMovie imports append after the document's last frame and stop
 * when the store is full. Mix and OverlayForeground rewrite existing frames from `first` on, going
 * back to source frame 0 when the source runs out. previewImport builds the same frames in the
 * output store and leaves the document as it was. Pictures are written as letter grids through
 * kLegend, and the player-button rules come last.
 */
#include "core/import/FrameImport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "core/effects/ChannelCurves.h"
#include "core/import/PlayerButtons.h"

namespace glow {
namespace {

using testing::fillDocument;
using testing::RecordingDelegate;
using testing::SolidFrames;
using testing::sourceColor;
using testing::sourceColors;
using testing::storeFrameIs;

// A 1 MiB store; the cap tests build smaller documents of their own.
constexpr uint64_t kSmallStore = 1 << 20;
const Geometry kRgb{6, 4, 5};

// Pixel fixtures: one letter per cell.
const std::map<char, Color> kLegend = {
    {'.', 0},                       // black
    {'d', makeColor(20, 30, 40)},   // a dim document cell
    {'B', makeColor(200, 10, 10)},  // a lit document cell
    {'m', makeColor(40, 45, 50)},   // a dim movie cell
    {'S', makeColor(10, 220, 10)},  // a lit movie cell
    {'e', makeColor(51, 0, 0)},     // just lit
    {'g', makeColor(50, 50, 50)},   // just not lit
};

// Width comes from the first row, so every row must be that long; a letter missing from kLegend
// makes map::at throw.
Picture grid(const std::vector<std::string>& rows) {
    Picture p(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.at(x, y) = kLegend.at(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]);
    return p;
}

// Any colour not in the legend stays '?', so a wrong pixel shows up in the failure message. The
// legend colours are distinct, so each pixel matches at most one letter.
std::vector<std::string> rowsOf(const Picture& p) {
    std::vector<std::string> rows(static_cast<size_t>(p.height),
                                  std::string(static_cast<size_t>(p.width), '?'));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            for (const auto& [letter, color] : kLegend)
                if (p.at(x, y) == color) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = letter;
    return rows;
}

// 60 is the sum of 30, 60 and 90 divided by three; each type copies that level into the channels
// it names and zeroes the rest.
TEST(GreyType, EveryItemOfTheList) {
    const Color c = makeColor(30, 60, 90);  // w = 60
    const std::pair<GreyType, Color> cases[] = {
        {GreyType::None, c},
        {GreyType::White, makeColor(60, 60, 60)},
        {GreyType::Red, makeColor(60, 0, 0)},
        {GreyType::Green, makeColor(0, 60, 0)},
        {GreyType::Blue, makeColor(0, 0, 60)},
        {GreyType::Yellow, makeColor(60, 60, 0)},
        {GreyType::Fuchsia, makeColor(60, 0, 60)},
        {GreyType::Aqua, makeColor(0, 60, 60)},
    };
    for (const auto& [type, expected] : cases) EXPECT_EQ(applyGreyType(c, type), expected) << int(type);
    // the sum of the three bytes does not overflow a byte
    EXPECT_EQ(applyGreyType(0xFFFFFF, GreyType::White), 0xFFFFFFu);
}

// The threshold is per channel, so one channel at 51 is enough; 'e' and 'g' in the legend sit just
// either side of it.
TEST(Bright, AnyChannelAboveFifty) {
    EXPECT_TRUE(isBright(makeColor(51, 0, 0)));
    EXPECT_TRUE(isBright(makeColor(0, 0, 51)));
    EXPECT_FALSE(isBright(makeColor(50, 50, 50)));
}

// Lit movie cells ('S', 'e') are copied, and their eight neighbours turn black; the dim 'g' next
// to 'S' is blacked by the halo. The lit 'S' and 'e' touch and both stay lit, so halos never cover
// lit cells. Dim movie cells outside any halo leave the document cell ('d').
TEST(OverlaySteps, ForegroundDrawsLitMovieCellsWithABlackHalo) {
    Picture work = grid({"dddddd", "dddddd", "dddddd", "dddddd"});
    const Picture movie = grid({"S.....", "......", "...Sgm", "...e.."});
    overlayForeground(work, movie);
    const std::vector<std::string> expected = {"S.dddd", ".....d", "dd.S.d", "dd.e.d"};
    EXPECT_EQ(rowsOf(work), expected);
}

// The result starts from the movie; lit document cells are copied with a black ring around them.
// The ring of the 'B' at (4,2) also blacks out the movie's lit 'S' at (5,3), so the movie's
// brightness does not protect it.
TEST(OverlaySteps, BackgroundPutsLitDocumentCellsWithAHaloOverTheMovie) {
    Picture work = grid({"Bddddd", "dddddd", "ddddBd", "dddddd"});
    Picture movie = grid({"mmmmmm", "mmmmmm", "mmmmmm", "mmmmmS"});
    overlayBackground(work, movie);
    const std::vector<std::string> expected = {"B.mmmm", "..m...", "mmm.B.", "mmm..."};
    EXPECT_EQ(rowsOf(work), expected);
}

// Rates run from 0 (document only) to 20 (movie only). In mixPixel the movie channel comes first
// and the document channel second, so red here is mixPixel(111, 200, ...).
TEST(OverlaySteps, MixAtRatesZeroAndTwentyKeepsOneSide) {
    const Picture movie = grid({"Sm", "m."});
    Picture work = grid({"dB", "Bd"});
    mixFrame(work, movie, 0, false);
    EXPECT_EQ(rowsOf(work), (std::vector<std::string>{"dB", "Bd"}));
    mixFrame(work, movie, 20, false);
    EXPECT_EQ(rowsOf(work), (std::vector<std::string>{"Sm", "m."}));
    Picture half = Picture(1, 1, makeColor(200, 10, 0));
    mixFrame(half, Picture(1, 1, makeColor(111, 200, 0)), 10, true);
    EXPECT_EQ(half.at(0, 0),
              makeColor(mixPixel(111, 200, 10, true), mixPixel(200, 10, 10, true), mixPixel(0, 0, 10, true)));
}

// fillDocument gives frame k the grey 0x30 + k, as the check on frame 2 shows. The count 13 is
// stored at byte 1 with bytes 2 to 4 zero, and the current frame moves to the last one appended.
TEST(NewMovie, AppendsEveryFrameAndTheLastBecomesCurrent) {
    Document doc(kSmallStore);
    fillDocument(doc, kRgb, 3);
    SolidFrames gif(sourceColors(10));
    const ImportOutcome out = importFrames(doc, gif, {});
    EXPECT_EQ(out.frames, 10u);
    EXPECT_FALSE(out.capped || out.stopped);
    EXPECT_EQ(doc.frameCount(), 13);
    const ByteStore& s = doc.frameStore();
    EXPECT_EQ(s[1], 13);
    EXPECT_EQ(s[2] | s[3] | s[4], 0);
    EXPECT_EQ(s.usedLength(), kRgb.usedLengthFor(13));
    EXPECT_EQ(doc.currentFrame(), 12);
    for (uint32_t k = 0; k < 10; ++k) EXPECT_TRUE(storeFrameIs(s, kRgb, 3 + k, sourceColor(int(k)))) << k;
    EXPECT_TRUE(storeFrameIs(s, kRgb, 2, 0x323232));  // the document's own frames stay
}

// Colour type 5 keeps full levels, and the non-linear filter turns 128 into 125 and 255 into 249.
// Colour type 2 sets each channel to 255 at 128 or more and to 0 below that, so after the filter
// 128 drops to 0 and 129 (now 128) stays lit. Colour type 3 keeps only red, with its level
// unchanged.
TEST(NewMovie, FilterAndThresholdPerColourType) {
    struct Case {
        uint16_t colorType;
        bool nonLinear;
        Color in, out;
    };
    const Case cases[] = {
        {5, false, makeColor(128, 127, 255), makeColor(128, 127, 255)},
        {5, true, makeColor(128, 0, 255), makeColor(125, 0, 249)},
        {2, false, makeColor(128, 127, 200), makeColor(255, 0, 255)},
        {2, true, makeColor(128, 129, 0), makeColor(0, 255, 0)},  // 128 -> 125, 129 -> 128
        {3, false, makeColor(77, 200, 200), makeColor(77, 0, 0)},
        {0, false, makeColor(128, 0, 0), makeColor(255, 0, 0)},
    };
    for (const Case& c : cases) {
        Document doc(kSmallStore);
        const Geometry g{3, 2, c.colorType};
        doc.createBlank(g);
        SolidFrames gif({c.in});
        ImportSettings s;
        s.nonLinear = c.nonLinear;
        importFrames(doc, gif, s);
        EXPECT_TRUE(storeFrameIs(doc.frameStore(), g, 1, c.out)) << "colour type " << c.colorType;
    }
}

// (30,60,90) turns Yellow (60,60,0) and then falls below the threshold to black; (200,220,240)
// turns (220,220,0) and becomes (255,255,0).
TEST(NewMovie, GreyTypeComesBeforeTheThreshold) {
    Document doc(kSmallStore);
    const Geometry g{3, 2, 2};
    doc.createBlank(g);
    SolidFrames swf({makeColor(30, 60, 90), makeColor(200, 220, 240)});
    ImportSettings s;
    s.grey = GreyType::Yellow;
    importFrames(doc, swf, s);
    EXPECT_TRUE(storeFrameIs(doc.frameStore(), g, 1, 0));
    EXPECT_TRUE(storeFrameIs(doc.frameStore(), g, 2, makeColor(255, 255, 0)));
}

// 20 header bytes, room for 6 frames of 194 bytes, and 100 spare bytes that are too few for a
// seventh. Two frames are already there, so 4 are imported, and the source is asked for only those
// 4.
TEST(NewMovie, CapsToTheRoomLeftAndSaysSo) {
    const Geometry g{8, 8, 5};  // 194 bytes a frame
    Document doc(20 + 6 * 194 + 100);
    fillDocument(doc, g, 2);
    SolidFrames gif(sourceColors(9));
    const ImportOutcome out = importFrames(doc, gif, {});
    EXPECT_TRUE(out.capped);
    EXPECT_EQ(out.frames, 4u);
    EXPECT_EQ(doc.frameCount(), 6);
    EXPECT_EQ(doc.currentFrame(), 5);
    EXPECT_EQ(gif.asked, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(storeFrameIs(doc.frameStore(), g, 5, sourceColor(3)));
}

// Both ways of ending keep the frames already written: stopping after 2 leaves 1 + 2, and a
// failure at source frame 3 leaves 1 + 3. The source's error message is passed on as it is.
TEST(NewMovie, StopAndSourceFailureKeepWhatWasWritten) {
    {
        Document doc(kSmallStore);
        fillDocument(doc, kRgb, 1);
        SolidFrames gif(sourceColors(6));
        RecordingDelegate stopper;
        stopper.stopAfter = 2;
        const ImportOutcome out = importFrames(doc, gif, {}, &stopper);
        EXPECT_TRUE(out.stopped);
        EXPECT_EQ(doc.frameCount(), 3);
        EXPECT_EQ(doc.currentFrame(), 2);
        EXPECT_TRUE(stopper.percents.empty());  // the GIF shows no progress for a new movie
    }
    {
        Document doc(kSmallStore);
        fillDocument(doc, kRgb, 1);
        SolidFrames gif(sourceColors(6));
        gif.failAt = 3;
        const ImportOutcome out = importFrames(doc, gif, {});
        EXPECT_EQ(out.error.message, "frame unreadable");
        EXPECT_EQ(doc.frameCount(), 4);
    }
}

// With newMovieProgress, frame k of n reports k * 100 / (n - 1), so five frames give steps of 25.
// A single frame reports 100 straight away.
TEST(NewMovie, FlashProgressCountsFramesAndAOneFrameMovieReachesAHundred) {
    Document doc(kSmallStore);
    fillDocument(doc, kRgb, 1);
    RecordingDelegate d;
    ImportSettings s;
    s.newMovieProgress = true;
    SolidFrames five(sourceColors(5));
    importFrames(doc, five, s, &d);
    EXPECT_EQ(d.percents, (std::vector<int>{0, 25, 50, 75, 100}));
    d.percents.clear();
    SolidFrames one(sourceColors(1));
    importFrames(doc, one, s, &d);
    EXPECT_EQ(d.percents, (std::vector<int>{100}));
}

// An empty source leaves both the document and the frame count as they were, for import and
// preview alike.
TEST(NewMovie, NoFramesWritesNothing) {
    Document doc(kSmallStore);
    fillDocument(doc, kRgb, 2);
    SolidFrames empty({});
    EXPECT_EQ(importFrames(doc, empty, {}).frames, 0u);
    EXPECT_EQ(previewImport(doc, empty, {}).frames, 0u);
    EXPECT_EQ(doc.frameCount(), 2);
}

// Frames 2 to 9 inclusive make 8 writes, and the 4-frame source is read twice in turn. At rate 20
// each frame takes the source colour. Progress is (i + 1) * 100 / 8 cut down to a whole number:
// 12, 25, 37, and so on.
TEST(RangeModes, BackgroundMixWrapsTheSourceAndReportsProgress) {
    Document doc(kSmallStore);
    fillDocument(doc, kRgb, 11);
    SolidFrames gif(sourceColors(4));
    ImportSettings s;
    s.mode = ImportMode::Mix;
    s.mixRate = 20;
    s.first = 2;
    s.last = 9;
    RecordingDelegate d;
    const ImportOutcome out = importFrames(doc, gif, s, &d);
    EXPECT_EQ(out.frames, 8u);
    EXPECT_EQ(gif.asked, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
    for (uint32_t i = 2; i <= 9; ++i)
        EXPECT_TRUE(storeFrameIs(doc.frameStore(), kRgb, i, sourceColor(int(i - 2) % 4))) << i;
    // fillDocument marks each frame's prefix with 0xA5; mixing writes only the plane bytes after
    // it.
    EXPECT_EQ(doc.frame(5)[0], 0xA5);  // prefix bytes stay
    EXPECT_TRUE(storeFrameIs(doc.frameStore(), kRgb, 10, 0x3A3A3A));
    EXPECT_EQ(doc.frameCount(), 11);
    EXPECT_EQ(doc.frameStore().usedLength(), kRgb.usedLengthFor(11));
    EXPECT_EQ(d.percents, (std::vector<int>{12, 25, 37, 50, 62, 75, 87, 100}));
}

// With `first` left at its default, frames 0 to 3 are mixed at rate 0 and each keeps its grey 0x30
// + i.
TEST(RangeModes, MixAtRateZeroLeavesTheDocument) {
    Document doc(kSmallStore);
    fillDocument(doc, kRgb, 4);
    SolidFrames gif(sourceColors(2));
    ImportSettings s;
    s.mode = ImportMode::Mix;
    s.mixRate = 0;
    s.last = 3;
    importFrames(doc, gif, s);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(storeFrameIs(doc.frameStore(), kRgb, i, 0x303030 + 0x010101 * i));
}

// The overlay covers one document frame per source frame from `first` on (5, 6, 7), and `last` has
// no effect. The black source frame shows document frame 5, and frame 8 is not touched.
TEST(RangeModes, ForegroundRunsOverTheMovieLengthWhateverLastSays) {
    Document doc(kSmallStore);
    fillDocument(doc, kRgb, 10);
    SolidFrames swf({makeColor(0, 0, 0), makeColor(200, 0, 0), makeColor(0, 90, 0)});
    ImportSettings s;
    s.mode = ImportMode::OverlayForeground;
    s.first = 5;
    s.last = 5;
    RecordingDelegate d;
    EXPECT_EQ(importFrames(doc, swf, s, &d).frames, 3u);
    EXPECT_EQ(swf.asked, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(d.percents.back(), 100);
    EXPECT_TRUE(storeFrameIs(doc.frameStore(), kRgb, 5, 0x353535));  // a dark movie frame shows the document
    EXPECT_TRUE(storeFrameIs(doc.frameStore(), kRgb, 6, makeColor(200, 0, 0)));
    EXPECT_TRUE(storeFrameIs(doc.frameStore(), kRgb, 7, makeColor(0, 90, 0)));
    EXPECT_TRUE(storeFrameIs(doc.frameStore(), kRgb, 8, 0x383838));

    // movie frames past the document's end are left out: the overlay never adds frames
    swf.asked.clear();
    // Starting at 8, only frames 8 and 9 exist, so the third source frame is dropped.
    s.first = 8;
    EXPECT_EQ(importFrames(doc, swf, s).frames, 2u);
    EXPECT_EQ(doc.frameCount(), 10);
}

// With the filter off and White grey, (30,60,90) becomes 60 on every channel, which is below 128,
// so the frame turns black. (130,60,200) is thresholded to (255,0,255).
TEST(RangeModes, GreyTypeAndThresholdWithoutTheFilter) {
    Document doc(kSmallStore);
    const Geometry g{4, 3, 2};
    fillDocument(doc, g, 2);
    SolidFrames swf({makeColor(30, 60, 90)});
    ImportSettings s;
    s.mode = ImportMode::Mix;
    s.mixRate = 20;
    s.nonLinear = false;
    s.grey = GreyType::White;
    s.last = 1;
    importFrames(doc, swf, s);
    EXPECT_TRUE(storeFrameIs(doc.frameStore(), g, 0, 0));  // grey 60, below the threshold
    s.grey = GreyType::None;
    SolidFrames bright({makeColor(130, 60, 200)});
    importFrames(doc, bright, s);
    EXPECT_TRUE(storeFrameIs(doc.frameStore(), g, 1, makeColor(255, 0, 255)));
}

// Document frames 3 to 7 become output frames 0 to 4, and the document's speed of 4 is copied into
// the output header. The document bytes are compared with the copy taken before the preview.
TEST(Demo, BuildsTheRangeAsAPreviewMovieAndLeavesTheDocument) {
    Document doc(kSmallStore);
    fillDocument(doc, kRgb, 9);
    doc.frameStore().setSpeed(4);
    const std::vector<uint8_t> before(doc.frameStore().data(),
                                      doc.frameStore().data() + kRgb.usedLengthFor(9));
    SolidFrames gif(sourceColors(2));
    ImportSettings s;
    s.mode = ImportMode::Mix;
    s.mixRate = 20;
    s.first = 3;
    s.last = 7;
    RecordingDelegate d;
    EXPECT_EQ(previewImport(doc, gif, s, &d).frames, 5u);
    const ByteStore& out = doc.outputStore();
    EXPECT_EQ(out.headerCount(), 5u);
    EXPECT_EQ(out.usedLength(), kRgb.usedLengthFor(5));
    EXPECT_EQ(out.speed(), 4);
    for (uint32_t k = 0; k < 5; ++k) EXPECT_TRUE(storeFrameIs(out, kRgb, k, sourceColor(int(k) % 2))) << k;
    EXPECT_EQ(d.percents.back(), 100);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), doc.frameStore().data()));
    EXPECT_EQ(doc.frameCount(), 9);

    // A NewMovie preview also starts at output frame 0, however many frames the document holds,
    // and the current frame stays where it was.
    s.mode = ImportMode::NewMovie;
    SolidFrames ten(sourceColors(10));
    EXPECT_EQ(previewImport(doc, ten, s).frames, 10u);
    EXPECT_EQ(out.headerCount(), 10u);
    EXPECT_TRUE(storeFrameIs(out, kRgb, 9, sourceColor(9)));
    EXPECT_EQ(doc.frameCount(), 9);
    EXPECT_EQ(doc.currentFrame(), 0);
}

// The output store has the same capacity as the document's store: 20 + 3 * 194 holds exactly 3
// frames. The cap is reached even though the document holds one frame, so the preview does not
// count the document's frames.
TEST(Demo, CapsToTheOutputStore) {
    const Geometry g{8, 8, 5};
    Document doc(20 + 3 * 194);
    fillDocument(doc, g, 1);
    SolidFrames gif(sourceColors(5));
    const ImportOutcome out = previewImport(doc, gif, {});
    EXPECT_TRUE(out.capped);
    EXPECT_EQ(out.frames, 3u);
    EXPECT_EQ(doc.outputStore().headerCount(), 3u);
}

// In these cases, with one frame or none every button is off. Play is on only when not playing and
// stop only while playing. Rewind needs c > 0, and forward needs c < n - 1. Back and next also
// turn on at the ends when looping.
TEST(PlayerButtons, EnabledStatesFollowPositionPlayAndLoop) {
    struct Case {
        int n, c;
        bool playing, loop;
        PlayerButtons expected;  // play, stop, rewind, back, next, forward
    };
    const Case cases[] = {
        {0, 0, false, false, {false, false, false, false, false, false}},
        {1, 0, false, true, {false, false, false, false, false, false}},
        {5, 0, false, false, {true, false, false, false, true, true}},
        {5, 0, false, true, {true, false, false, true, true, true}},
        {5, 4, true, false, {false, true, true, true, false, false}},
        {5, 4, false, true, {true, false, true, true, true, false}},
        {5, 2, true, true, {false, true, true, true, true, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playerButtons(c.n, c.c, c.playing, c.loop), c.expected) << c.n << " " << c.c;
}

// At the first or last frame, a step wraps to the other end only when looping; otherwise it stays
// put.
TEST(PlayerButtons, StepsWrapOnlyWhenLooping) {
    EXPECT_EQ(backFrame(0, 5, true), 4);
    EXPECT_EQ(backFrame(0, 5, false), 0);
    EXPECT_EQ(backFrame(3, 5, false), 2);
    EXPECT_EQ(nextFrame(4, 5, true), 0);
    EXPECT_EQ(nextFrame(4, 5, false), 4);
    EXPECT_EQ(nextFrame(1, 5, false), 2);
}

}  // namespace
}  // namespace glow
