/*
 * Checks the automatic effects in autoEffects(): how many frames each one makes for a sign size,
 * what each frame paints, and how AutoEffectRun appends a whole run to a Document. bars() and
 * fade() build settings whose function field indexes that table, 0 for moving bars and 1 for the
 * fade. The run tests build the same frames twice, once through AutoEffectRun and once by
 * inserting each frame after the current one, and compare the two stores byte for byte.
 */
#include "core/effects/AutoEffect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/effects/FrameRoutines.h"

namespace glow {
namespace {

// The two colours differ in every channel, so each cell a bar frame paints reads back as 'F' or
// 'B', and anything else shows as '?'.
constexpr Color kFore = makeColor(200, 100, 50);
constexpr Color kBack = makeColor(5, 6, 7);

// In the frame-count table below, step is the d and division the e of ceil(W / (d x e)): step 3
// with division 2 on 20 columns gives ceil(20 / 6) = 4 frames.
AutoEffectSettings bars(BarDirection mode, int step, int division) {
    AutoEffectSettings s;
    s.function = 0;
    s.mode = mode;
    s.step = step;
    s.division = division;
    s.fore = kFore;
    s.back = kBack;
    return s;
}

// The fade's frame count depends only on step, as ceil(256 / step), so step 3 gives 86 frames on
// any sign.
AutoEffectSettings fade(int step, Color fore = kFore, Color back = kBack) {
    AutoEffectSettings s;
    s.function = 1;
    s.step = step;
    s.fore = fore;
    s.back = back;
    return s;
}

TEST(AutoEffectFrames, CountsOfARun) {
    struct Case {
        AutoEffectSettings settings;
        int width, height;
        int64_t frames;
    };
    using D = BarDirection;
    // For UpToDown 3, 2 on height 4, the caps come from the width 20 (half is 10), so neither
    // factor shrinks and ceil(4 / 6) = 1.
    const Case cases[] = {
        {bars(D::RightToLeft, 1, 1), 20, 4, 20},   // ceil(W / (d x e))
        {bars(D::LeftToRight, 3, 2), 20, 4, 4},    // ceil(20 / 6)
        {bars(D::RightToLeft, 1, 50), 20, 4, 2},   // e capped at W div 2 = 10
        {bars(D::RightToLeft, 100, 1), 20, 4, 2},  // d capped at 10
        {bars(D::DownToUp, 1, 1), 20, 4, 4},       // ceil(H / (d x e))
        {bars(D::UpToDown, 3, 2), 20, 4, 1},       // d and e capped by the width, not the height
        {bars(D::RightToLeft, 1, 1), 1, 4, 0},     // one column: nothing advances
        {fade(100), 8, 2, 3},                      // ceil(256 / s)
        {fade(1), 8, 2, 256},
        {fade(3), 8, 2, 86},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            autoEffects()[static_cast<size_t>(c.settings.function)].frameCount(c.settings, c.width, c.height),
            c.frames)
            << c.width << " x " << c.height << " step " << c.settings.step << " div " << c.settings.division;
}

// 'F' foreground, 'B' background, one string per frame, row by row ('/' between rows).
std::vector<std::string> runFrames(const AutoEffectSettings& s, int w, int h) {
    auto work = std::make_unique<CellGrid>();
    const AutoEffect& e = autoEffects()[static_cast<size_t>(s.function)];
    std::vector<std::string> frames;
    for (int i = 0; i < e.frameCount(s, w, h); ++i) {
        e.frame(s, i, *work, w, h);
        std::string f;
        for (int y = 0; y < h; ++y) {
            if (y) f += '/';
            for (int x = 0; x < w; ++x)
                f += work->at(x, y) == kFore ? 'F' : work->at(x, y) == kBack ? 'B' : '?';
        }
        frames.push_back(f);
    }
    return frames;
}

// With division 2 the sign splits into segments that fill at the same time: on 6 columns the right
// column of each 3-wide segment turns F first, and after ceil(6 / 2) = 3 frames every cell is F.
TEST(AutoMoveBars, BarsMarchInAndFillTheSign) {
    using D = BarDirection;
    using F = std::vector<std::string>;
    EXPECT_EQ(runFrames(bars(D::RightToLeft, 1, 2), 6, 1), (F{"BBFBBF", "BFFBFF", "FFFFFF"}));
    EXPECT_EQ(runFrames(bars(D::LeftToRight, 1, 2), 6, 1), (F{"FBBFBB", "FFBFFB", "FFFFFF"}));
    EXPECT_EQ(runFrames(bars(D::DownToUp, 1, 1), 2, 4),
              (F{"BB/BB/BB/FF", "BB/BB/FF/FF", "BB/FF/FF/FF", "FF/FF/FF/FF"}));
    EXPECT_EQ(runFrames(bars(D::UpToDown, 1, 2), 4, 4), (F{"FFFF/BBBB/FFFF/BBBB", "FFFF/FFFF/FFFF/FFFF"}));
    // Two columns at a time on 5: the bar enters two columns wide, the last frame is full.
    EXPECT_EQ(runFrames(bars(D::RightToLeft, 2, 1), 5, 1), (F{"BBBFF", "BFFFF", "FFFFF"}));
    // Wider steps than the height shift nothing and paint what lies inside the sign.
    EXPECT_EQ(runFrames(bars(D::DownToUp, 4, 1), 8, 2), (F{"FFFFFFFF/FFFFFFFF"}));
}

TEST(AutoMoveBars, TwentyColumnsStepOneMakeTwentyFramesTheLastAllForeground) {
    const auto frames = runFrames(bars(BarDirection::RightToLeft, 1, 1), 20, 1);
    ASSERT_EQ(frames.size(), 20u);
    EXPECT_EQ(frames[0], "BBBBBBBBBBBBBBBBBBBF");
    EXPECT_EQ(frames[19], std::string(20, 'F'));
}

TEST(AutoFade, StepHundredGivesBackgroundTwiceThenAThirdOfTheWay) {
    const Color back = makeColor(10, 200, 0), fore = makeColor(255, 0, 100);
    const AutoEffectSettings s = fade(100, fore, back);
    auto work = std::make_unique<CellGrid>();
    const AutoEffect& e = autoEffects()[1];
    ASSERT_EQ(e.frameCount(s, 3, 2), 3);
    std::vector<Color> seen;
    for (int i = 0; i < 3; ++i) {
        e.frame(s, i, *work, 3, 2);
        seen.push_back(work->at(2, 1));
        // Every cell of a fade frame holds the same colour, checked here between opposite corners.
        EXPECT_EQ(work->at(0, 0), work->at(2, 1));
    }
    // Delta (245, -200, 100) x 100 div 256, truncated towards zero: 95, -78, 39.
    EXPECT_EQ(seen, (std::vector<Color>{back, back, makeColor(105, 122, 39)}));
    // Step 1: frame k >= 1 is back + delta x (k - 1) div 256; the last stops short.
    const AutoEffectSettings one = fade(1, fore, back);
    // Frame 255 is the last of the 256 frames that step 1 makes. With delta (245, -200, 100), the
    // expected colour works out to (10 + 243, 200 - 198, 99) = (253, 2, 99), still short of the
    // foreground.
    e.frame(one, 255, *work, 3, 2);
    EXPECT_EQ(work->at(0, 0), makeColor(10 + 245 * 254 / 256, 200 - 200 * 254 / 256, 100 * 254 / 256));
}

// ---- the run in the document

constexpr Geometry kSign{6, 2, 5};

// Frames of distinct bytes and prefixes.
void fill(Document& doc, uint32_t frames) {
    // Byte i of frame k holds k x 37 + i mod 256, so neighbouring frames differ at every offset
    // and a frame landing in the wrong slot changes the compared bytes.
    doc.setFrameCount(frames);
    for (uint32_t k = 0; k < frames; ++k) {
        uint8_t* f = doc.frame(k);
        for (uint32_t i = 0; i < doc.frameSize(); ++i) f[i] = static_cast<uint8_t>(k * 37 + i);
    }
}

// The same run inserted frame by frame after the current frame.
void runFrameByFrame(Document& doc, const AutoEffectSettings& s) {
    // The count is taken once from the document's size. Each frame is painted into the work frame
    // and then inserted; a failed insert ends this helper and fails the test.
    GeneratorFrames frames(doc);
    const AutoEffect& e = autoEffects()[static_cast<size_t>(s.function)];
    const int64_t n = e.frameCount(s, doc.width(), doc.height());
    for (int i = 0; i < n; ++i) {
        e.frame(s, i, doc.workFrame(), doc.width(), doc.height());
        ASSERT_TRUE(frames.insertFrameAfterCurrent());
    }
}

// Copies from the start of the store up to usedLength, so the bytes before frame 0 take part in
// every comparison along with the frames.
std::vector<uint8_t> used(const Document& doc) {
    return {doc.frameStore().data(), doc.frameStore().data() + doc.frameStore().usedLength()};
}

TEST(AutoEffectRun, OneShiftGivesTheBytesOfInsertingFrameByFrame) {
    struct Case {
        Geometry g;
        AutoEffectSettings s;
    };
    const Case cases[] = {
        {kSign, bars(BarDirection::LeftToRight, 1, 2)},
        {kSign, fade(40)},
        // One plane: the run keeps only the red channel, as a reloaded frame would.
        {Geometry{5, 3, 3}, bars(BarDirection::DownToUp, 1, 1)},
        {Geometry{5, 3, 4}, fade(90, makeColor(1, 250, 9), makeColor(200, 3, 77))},
    };
    for (const Case& c : cases) {
        Document a(1 << 20), b(1 << 20);
        // Both documents get the same sign, four filled frames and current frame 1, so the run
        // goes in between old frames 1 and 2, and the old frames 2 and 3 must move up in both.
        for (Document* d : {&a, &b}) {
            d->createBlank(c.g);
            fill(*d, 4);
            d->setCurrentFrame(1);
            d->loadWorkFrame();
        }
        AutoEffectRun run(a, c.s);
        while (run.next()) {
        }
        EXPECT_TRUE(run.storeLimit());
        runFrameByFrame(b, c.s);
        EXPECT_EQ(a.frameCount(), b.frameCount());
        EXPECT_EQ(a.currentFrame(), b.currentFrame());
        EXPECT_EQ(used(a), used(b)) << "colour type " << c.g.colorType;
        for (int x = 0; x < c.g.width; ++x)
            for (int y = 0; y < c.g.height; ++y) ASSERT_EQ(a.workFrame().at(x, y), b.workFrame().at(x, y));
    }
}

TEST(AutoEffectRun, StopsAtTheStoreLimitKeepingWhatItMade) {
    const uint32_t size = kSign.frameSize();
    // The offsets checked below treat the first 20 bytes as coming before frame 0, with seven
    // frame sizes after them.
    Document doc(20 + 7 * size);  // room for 7 frames
    doc.createBlank(kSign);
    fill(doc, 3);
    doc.setCurrentFrame(0);
    const std::vector<uint8_t> old = used(doc);
    AutoEffectRun run(doc, fade(100));  // 3 frames wanted
    ASSERT_EQ(run.frames(), 3);
    EXPECT_TRUE(run.storeLimit());
    while (run.next()) {
    }

    // The first run left six frames, with frame 3 current, so only one of the 256 wanted frames
    // fits. frames() reports what fits and storeLimit() holds a NoRoom error, yet that one frame
    // is still made.
    AutoEffectRun second(doc, fade(1));  // 256 wanted, 1 fits
    EXPECT_EQ(second.frames(), 1);
    ASSERT_FALSE(second.storeLimit());
    EXPECT_EQ(second.storeLimit().error().code, ErrorCode::NoRoom);
    EXPECT_EQ(second.storeLimit().error().message, kNoRoomMessage);
    while (second.next()) {
    }
    EXPECT_EQ(second.made(), 1);
    EXPECT_EQ(doc.frameCount(), 7);
    // The second run's frame went in after frame 3 and became frame 4. The old frames 1 and 2,
    // which the first run had already pushed to 4 and 5, now sit at 5 and 6.
    EXPECT_EQ(doc.currentFrame(), 4);
    // Frame 0 and the old frames 1, 2 (now 5, 6) are as they were.
    const std::vector<uint8_t> now = used(doc);
    EXPECT_TRUE(std::equal(old.begin() + 20, old.begin() + 20 + size, now.begin() + 20));
    EXPECT_TRUE(std::equal(old.begin() + 20 + size, old.end(), now.begin() + 20 + 5 * size));

    AutoEffectRun none(doc, fade(100));
    EXPECT_EQ(none.frames(), 0);
    EXPECT_FALSE(none.storeLimit());
    EXPECT_FALSE(none.next());
    EXPECT_EQ(doc.frameCount(), 7);
}

TEST(AutoEffectRun, NothingWithoutAUsableSign) {
    Document doc(1 << 16);
    AutoEffectRun run(doc, fade(100));
    EXPECT_EQ(run.frames(), 0);
    EXPECT_FALSE(run.next());
    // After the empty document, a one-column sign also yields no frames and leaves only the single
    // blank frame that createBlank made.
    doc.createBlank(Geometry{1, 3, 5});
    AutoEffectRun narrow(doc, fade(100));
    EXPECT_EQ(narrow.frames(), 0);
    EXPECT_EQ(doc.frameCount(), 1);
}

}  // namespace
}  // namespace glow
