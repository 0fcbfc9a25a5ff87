/*
 * Exercises the routines that pack cells into a document's frame store, and the GeneratorFrames
 * helper that generators write through. A frame is a two-byte prefix followed by one byte per cell
 * per plane, cells column by column, after a 20-byte store header that holds the frame count and
 * used length. GeneratorFrames keeps its own staging grid: a snapshot or copy fills it from the
 * work frame, and an append packs it after the last frame and clears it. insertFrameAfterCurrent
 * instead packs the work frame after the current frame. A refusal on a full store leaves the
 * document as it was, and previews go to the separate output store.
 */
#include "core/effects/FrameRoutines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/effects/DialogPanels.h"

namespace glow {
namespace {

// One mebibyte, far more than the small documents built here need.
constexpr uint64_t kSmallStore = 1 << 20;

// A document whose frame k holds byte 0x10 + k in every plane byte and prefix (0xA0 + k, k).
void fillFrames(Document& doc, uint32_t n) {
    // The count is set first so that frame(k) addresses a frame within it for each k below n.
    doc.setFrameCount(n);
    for (uint32_t k = 0; k < n; ++k) {
        uint8_t* f = doc.frame(k);
        f[0] = static_cast<uint8_t>(0xA0 + k);
        f[1] = static_cast<uint8_t>(k);
        std::memset(f + 2, 0x10 + static_cast<int>(k), doc.frameSize() - 2);
    }
}

// Paints only the document's width x height; the rest of the work frame keeps what it held.
void paintWorkFrame(Document& doc, Color c) {
    for (int x = 0; x < doc.width(); ++x)
        for (int y = 0; y < doc.height(); ++y) doc.workFrame().at(x, y) = c;
}

// True only when both prefix bytes match and every plane byte from offset 2 to the frame's end
// equals fill.
bool frameIs(const Document& doc, uint32_t k, uint8_t p0, uint8_t p1, uint8_t fill) {
    const uint8_t* f = doc.frame(k);
    if (f[0] != p0 || f[1] != p1) return false;
    for (uint32_t i = 2; i < doc.frameSize(); ++i)
        if (f[i] != fill) return false;
    return true;
}

// Reads the generator's staging grid, not the document's selection copy, over the document's area.
bool stageIsClear(GeneratorFrames& gen, const Document& doc) {
    for (int x = 0; x < doc.width(); ++x)
        for (int y = 0; y < doc.height(); ++y)
            if (gen.selectionCopy().at(x, y) != 0) return false;
    return true;
}

TEST(InsertFrameAfterCurrent, ShiftsLaterFramesAndMakesTheNewOneCurrent) {
    Document doc(kSmallStore);
    doc.createBlank({4, 3, 0});  // one plane: a frame is 12 + 2 bytes
    fillFrames(doc, 4);
    doc.setCurrentFrame(1);
    paintWorkFrame(doc, 0x77);
    GeneratorFrames gen(doc);

    // Frame 1 is current, so the new frame goes to index 2, and the old frames 2 and 3 move up to
    // 3 and 4.
    ASSERT_TRUE(gen.insertFrameAfterCurrent().ok());

    EXPECT_EQ(doc.frameCount(), 5);
    EXPECT_EQ(doc.frameStore().headerCount(), 5u);
    // A 20-byte header plus five 14-byte frames makes 90.
    EXPECT_EQ(doc.frameStore().usedLength(), 20u + 5 * 14);
    EXPECT_EQ(doc.currentFrame(), 2);
    EXPECT_TRUE(doc.modified);
    EXPECT_TRUE(frameIs(doc, 0, 0xA0, 0, 0x10));
    EXPECT_TRUE(frameIs(doc, 1, 0xA1, 1, 0x11));
    EXPECT_TRUE(frameIs(doc, 2, 0, 0, 0x77));  // the new frame, prefix 00 00
    EXPECT_TRUE(frameIs(doc, 3, 0xA2, 2, 0x12));
    EXPECT_TRUE(frameIs(doc, 4, 0xA3, 3, 0x13));
    EXPECT_EQ(doc.workFrame().at(3, 2), 0x77u);  // reloaded from the new frame
    EXPECT_TRUE(stageIsClear(gen, doc));
}

TEST(InsertFrameAfterCurrent, OnTheLastFrameAppendsAndRepeatsIntoASequence) {
    Document doc(kSmallStore);
    doc.createBlank({2, 2, 5});
    fillFrames(doc, 2);
    doc.setCurrentFrame(1);
    GeneratorFrames gen(doc);
    // Each insert makes the new frame current, and current is already the last frame, so the three
    // colours land at 2, 3 and 4 in order. Every channel of 0x010101 is 1, so every plane byte of
    // frame 2 is 1.
    for (Color c : {0x010101u, 0x020202u, 0x030303u}) {
        paintWorkFrame(doc, c);
        ASSERT_TRUE(gen.insertFrameAfterCurrent().ok());
    }
    EXPECT_EQ(doc.frameCount(), 5);
    EXPECT_EQ(doc.currentFrame(), 4);
    EXPECT_EQ(doc.frameStore().usedLength(), 20u + 5 * 14);
    EXPECT_TRUE(frameIs(doc, 1, 0xA1, 1, 0x11));
    for (uint32_t k = 2; k < 5; ++k) EXPECT_TRUE(frameIs(doc, k, 0, 0, static_cast<uint8_t>(k - 1))) << k;
}

TEST(InsertFrameAfterCurrent, FullStoreRefusesAndChangesNothing) {
    Document doc(20 + 3 * 14);  // room for exactly three 4 x 3 one-plane frames
    doc.createBlank({4, 3, 0});
    fillFrames(doc, 3);
    doc.setCurrentFrame(0);
    paintWorkFrame(doc, 0x55);
    GeneratorFrames gen(doc);
    // The three frames already fill all 62 bytes, so a fourth is refused; the count, current
    // frame, modified flag and later frames stay as they were.
    const Status s = gen.insertFrameAfterCurrent();
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message, kNoRoomMessage);
    EXPECT_EQ(doc.frameCount(), 3);
    EXPECT_EQ(doc.currentFrame(), 0);
    EXPECT_FALSE(doc.modified);
    EXPECT_TRUE(frameIs(doc, 1, 0xA1, 1, 0x11));
    EXPECT_TRUE(frameIs(doc, 2, 0xA2, 2, 0x12));
}

TEST(Generators, NeverTouchTheEditorsClipboard) {
    Document doc(kSmallStore);
    doc.createBlank({3, 3, 5});
    // Marks the document's own selection copy; staging and packing through the generator must
    // leave this cell alone.
    doc.selectionCopy().at(1, 1) = 0xABCDEF;
    paintWorkFrame(doc, 0x123456);
    GeneratorFrames gen(doc);
    gen.copyWorkFrameToSelectionCopy();
    ASSERT_TRUE(gen.appendEffectFrame().ok());
    ASSERT_TRUE(gen.insertFrameAfterCurrent().ok());
    EXPECT_EQ(doc.selectionCopy().at(1, 1), 0xABCDEFu);
}

TEST(AppendEffectFrame, PacksAfterTheLastFrameAndClearsTheStage) {
    Document doc(kSmallStore);
    doc.createBlank({2, 3, 5});
    GeneratorFrames gen(doc);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 3; ++y) doc.workFrame().at(x, y) = makeColor(x * 10 + y, 100 + y, 200 + x);
    doc.workFrame().at(2, 0) = 0xFFFFFF;  // outside the effect area: not staged
    // Stages only the 2 x 3 effect area from the work frame.
    gen.snapshotWorkFrame(2, 3);
    ASSERT_TRUE(gen.appendEffectFrame().ok());

    EXPECT_EQ(doc.frameCount(), 2);
    EXPECT_EQ(doc.frameStore().headerCount(), 2u);
    // With three planes, a frame is 2 x 3 x 3 + 2 = 20 bytes, appended after the blank frame 0.
    EXPECT_EQ(doc.frameStore().usedLength(), 20u + 2 * 20);
    const std::vector<uint8_t> expected = {0,   0,                       // prefix as the store held it
                                           0,   1,   2,   10,  11,  12,  // red, column by column
                                           100, 101, 102, 100, 101, 102, 200, 200, 200, 201, 201, 201};
    // Planes follow in the order red, green, blue, each column by column: green is 100 + y and
    // blue is 200 + x.
    EXPECT_EQ(std::vector<uint8_t>(doc.frame(1), doc.frame(1) + 20), expected);
    EXPECT_TRUE(stageIsClear(gen, doc));
    EXPECT_EQ(gen.selectionCopy().at(2, 0), 0u);
}

TEST(AppendEffectFrame, ASmallerSnapshotAfterPackingSeesAClearStage) {
    Document doc(kSmallStore);
    doc.createBlank({3, 2, 5});
    GeneratorFrames gen(doc);
    paintWorkFrame(doc, 0x0A0B0C);
    gen.snapshotWorkFrame(3, 2);
    ASSERT_TRUE(gen.appendEffectFrame().ok());
    gen.snapshotWorkFrame(1, 1);  // only cell (0, 0) staged; the rest must pack as black
    ASSERT_TRUE(gen.appendEffectFrame().ok());
    // Frame 2 is the second appended frame; (2, 1) and (1, 0) decode as black because the first
    // append cleared the stage.
    const Picture second = decodeStoreFrame(doc.frameStore(), doc.geometry(), 2);
    EXPECT_EQ(second.at(0, 0), 0x0A0B0Cu);
    EXPECT_EQ(second.at(2, 1), 0u);
    EXPECT_EQ(second.at(1, 0), 0u);
    ASSERT_TRUE(gen.appendEffectFrame().ok());  // nothing staged since: a black frame
    EXPECT_EQ(decodeStoreFrame(doc.frameStore(), doc.geometry(), 3).at(0, 0), 0u);
}

TEST(AppendEffectFrame, CountCrosses65536WithAllFourBytes) {
    Document doc(ByteStore::kDefaultCapacity);
    doc.createBlank({1, 1, 0});  // 3-byte frames
    // 65535 frames of 3 bytes; three appends carry the count to 65538 = 0x10002.
    doc.setFrameCount(65535);
    GeneratorFrames gen(doc);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(gen.appendEffectFrame().ok());
    EXPECT_EQ(doc.frameCount(), 65538);
    EXPECT_EQ(doc.frameStore().headerCount(), 65538u);
    // The count is stored little-endian from header byte 1, so bytes 1 to 4 read 02 00 01 00 and
    // byte 3 is 1.
    EXPECT_EQ(doc.frameStore()[3], 1);
    EXPECT_EQ(doc.frameStore().usedLength(), 20u + 65538u * 3);
}

TEST(AppendEffectFrame, RunStopsCleanlyWhenTheStoreIsFull) {
    Document doc(20 + 5 * 14 + 10);  // five frames and a bit
    doc.createBlank({4, 3, 0});
    GeneratorFrames gen(doc);
    int written = 0;
    Status last;
    // The blank frame uses 34 bytes and each append adds 14, so appends 1 to 4 reach 90. The fifth
    // would need 104 of the 100 bytes and is refused.
    for (int i = 0; i < 10; ++i) {
        paintWorkFrame(doc, static_cast<Color>(i + 1));
        gen.copyWorkFrameToSelectionCopy();
        last = gen.appendEffectFrame();
        if (!last) break;
        ++written;
    }
    EXPECT_EQ(written, 4);
    EXPECT_EQ(last.error().message, kNoRoomMessage);
    EXPECT_EQ(doc.frameCount(), 5);
    EXPECT_EQ(doc.frameStore().usedLength(), 20u + 5 * 14);
    // Frame k was painted in pass k - 1 with colour k, and appended frames carry the prefix 00 00.
    for (uint32_t k = 1; k < 5; ++k) EXPECT_TRUE(frameIs(doc, k, 0, 0, static_cast<uint8_t>(k))) << k;
}

TEST(AppendPicture, AppendsAtTheEndAndTheLastFrameBecomesCurrent) {
    Document doc(kSmallStore);
    doc.createBlank({2, 2, 1});
    doc.frame(0)[2] = 9;
    GeneratorFrames gen(doc);
    Picture pic(2, 2, makeColor(200, 100, 0));  // on/off type: 200 -> 255, 100 -> 0
    // OnOffThreshold maps red 200 to 255 and green 100 to 0, while AsIs stores 200 and 100
    // unchanged. Byte 2 is the first red byte and byte 6 the first green byte of a 2 x 2 frame.
    ASSERT_TRUE(gen.appendPicture(pic, EncodeRule::OnOffThreshold).ok());
    ASSERT_TRUE(gen.appendPicture(pic, EncodeRule::AsIs).ok());
    // After finishAppending the last frame, 2, is current, and frame 0 is untouched.
    gen.finishAppending();
    EXPECT_EQ(doc.frameCount(), 3);
    EXPECT_EQ(doc.currentFrame(), 2);
    EXPECT_EQ(doc.frame(0)[2], 9);
    EXPECT_EQ(doc.frame(1)[2], 255);
    EXPECT_EQ(doc.frame(1)[6], 0);
    EXPECT_EQ(doc.frame(2)[2], 200);
    EXPECT_EQ(doc.frame(2)[6], 100);
}

TEST(StoreCodec, EncodeDecodeRoundTripPerPlaneCount) {
    for (int type : {3, 4, 5}) {  // level types keep every byte: P = 1, 2, 3
        Document doc(kSmallStore);
        const Geometry g{5, 3, static_cast<uint16_t>(type)};
        doc.createBlank(g);
        doc.setFrameCount(3);
        Picture pic(5, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                pic.at(x, y) = makeColor(static_cast<uint8_t>(x * 40 + y), static_cast<uint8_t>(255 - x),
                                         static_cast<uint8_t>(y * 70 + 1));
        doc.frame(1)[0] = 0x5A;
        encodeStoreFrame(pic, doc.frameStore(), g, 1, EncodeRule::OnOffThreshold);
        EXPECT_EQ(doc.frame(1)[0], 0x5A) << "prefix left alone";
        const Picture back = decodeStoreFrame(doc.frameStore(), g, 1);
        // Types 3, 4 and 5 keep one, two and three planes, so the decoded colour keeps only the
        // low one, two or three bytes.
        const Color mask = type == 3 ? 0xFF : type == 4 ? 0xFFFF : 0xFFFFFF;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(back.at(x, y), pic.at(x, y) & mask) << type << " " << x << "," << y;
        // column-by-column order within a plane: (x = 1, y = 0) is the fourth byte
        EXPECT_EQ(doc.frame(1)[2 + 3], 40);
        EXPECT_TRUE(frameIs(doc, 2, 0, 0, 0)) << "neighbour untouched";
    }
}

TEST(StoreCodec, ThresholdOnlyForOnOffTypesUnlessAsIs) {
    struct Case {
        uint16_t type;
        EncodeRule rule;
        Color expected;
    };
    // Red 127 falls below the on/off threshold and green 128 reaches it, so type 2 gives red 0
    // with green and blue 255. AsIs, and the level type 5, return the source.
    const Color source = makeColor(127, 128, 200);
    const Case cases[] = {
        {2, EncodeRule::OnOffThreshold, makeColor(0, 255, 255)},
        {2, EncodeRule::AsIs, source},
        {5, EncodeRule::OnOffThreshold, source},
    };
    for (const auto& c : cases) {
        Document doc(kSmallStore);
        doc.createBlank({1, 1, c.type});
        encodeStoreFrame(Picture(1, 1, source), doc.frameStore(), doc.geometry(), 0, c.rule);
        EXPECT_EQ(decodeStoreFrame(doc.frameStore(), doc.geometry(), 0).at(0, 0), c.expected) << c.type;
    }
}

TEST(RewriteFrameRange, ChangesOnlyTheRangeAndReportsProgress) {
    Document doc(kSmallStore);
    doc.createBlank({2, 2, 3});
    fillFrames(doc, 6);
    // A copy of the 20 header bytes, to show that rewriting a range leaves the count and used
    // length alone.
    const std::vector<uint8_t> header(doc.frameStore().data(), doc.frameStore().data() + 20);
    std::vector<int> progress;
    std::vector<uint32_t> seen;
    // Frames 1 to 3 inclusive are decoded, passed to the callback with their index, and
    // re-encoded; adding 0x40 raises the single red plane byte from 0x11 to 0x51. Progress is the
    // integer percent of frames done: 1 of 3 gives 33, 2 gives 66 and 3 gives 100.
    const Status s = rewriteFrameRange(
        doc, 1, 3, EncodeRule::AsIs,
        [&](Picture& p, uint32_t k) {
            seen.push_back(k);
            for (auto& px : p.pixels) px += 0x40;
        },
        [&](int percent) { progress.push_back(percent); });
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(seen, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(progress, (std::vector<int>{33, 66, 100}));
    EXPECT_EQ(std::vector<uint8_t>(doc.frameStore().data(), doc.frameStore().data() + 20), header);
    EXPECT_TRUE(frameIs(doc, 0, 0xA0, 0, 0x10));
    EXPECT_TRUE(frameIs(doc, 1, 0xA1, 1, 0x51));
    EXPECT_TRUE(frameIs(doc, 3, 0xA3, 3, 0x53));
    EXPECT_TRUE(frameIs(doc, 4, 0xA4, 4, 0x14));
    // With six frames the last index is 5, so the range 4 to 6 is refused, as is a range whose
    // first frame comes after its last.
    EXPECT_FALSE(rewriteFrameRange(doc, 4, 6, EncodeRule::AsIs, {}).ok());
    EXPECT_FALSE(rewriteFrameRange(doc, 3, 2, EncodeRule::AsIs, {}).ok());
}

TEST(PreviewStore, AutomaticPreviewsAppendIntoTheOutputStore) {
    Document doc(kSmallStore);
    doc.createBlank({2, 2, 0});
    // Filling with 0xEE first shows what resetPreviewStore clears: the header and every byte up to
    // 10000, but not byte 10001.
    std::memset(doc.outputStore().data(), 0xEE, 20000);
    resetPreviewStore(doc);
    EXPECT_EQ(doc.outputStore()[0], 0);
    EXPECT_EQ(doc.outputStore().headerCount(), 0u);
    EXPECT_EQ(doc.outputStore().usedLength(), 20u);
    EXPECT_EQ(doc.outputStore().speed(), 8);
    EXPECT_EQ(doc.outputStore()[10000], 0);
    EXPECT_EQ(doc.outputStore()[10001], 0xEE);

    GeneratorFrames gen(doc);
    paintWorkFrame(doc, 0xC0);
    gen.snapshotWorkFrame(2, 2);
    // Each preview packs the staged 2 x 2 one-plane frame, 6 bytes, into the output store; byte 20
    // + 6 + 2 is the first plane byte of the second preview.
    ASSERT_TRUE(gen.appendPreviewFrame().ok());
    gen.snapshotWorkFrame(2, 2);
    ASSERT_TRUE(gen.appendPreviewFrame().ok());
    EXPECT_EQ(doc.outputStore().headerCount(), 2u);
    EXPECT_EQ(doc.outputStore().usedLength(), 20u + 2 * 6);
    EXPECT_EQ(doc.outputStore()[20 + 6 + 2], 0xC0);
    EXPECT_EQ(doc.frameCount(), 1) << "the document is not touched";
    EXPECT_EQ(doc.frameStore().usedLength(), 26u);
}

TEST(PreviewStore, DemoMovieHeaderAndStoreLimit) {
    Document doc(20 + 3 * 6);
    doc.createBlank({2, 2, 0});
    // The movie's header takes its speed, 4 here, from the document's frame store rather than the
    // reset value 8.
    doc.frameStore().setSpeed(4);
    PreviewMovie movie(doc, PreviewMovie::kDialogClear);
    CellGrid cells;
    int written = 0;
    for (int i = 0; i < 5; ++i) {
        cells.at(1, 1) = static_cast<Color>(i + 1);
        // append fails once the output store has no room for a fourth 6-byte frame.
        if (!movie.append(cells)) break;
        ++written;
    }
    EXPECT_EQ(written, 3);
    EXPECT_EQ(movie.frames(), 3u);
    const ByteStore& out = doc.outputStore();
    EXPECT_EQ(out.headerCount(), 3u);
    EXPECT_EQ(out.usedLength(), 20u + 3 * 6);
    EXPECT_EQ(out.speed(), 4);
    // Third frame, colour 3; plane byte 3 is cell (1, 1), since the index is x * 2 + y.
    EXPECT_EQ(out[20 + 2 * 6 + 2 + 3], 3);
    EXPECT_EQ(cells.at(1, 1), 4u) << "the refused frame stays unpacked";
}

TEST(DialogPanels, FollowTheMainWindowsTable) {
    // Each type gives eight panel colours and enable flags; for every type 0 to 5, the left colour
    // is 0xFF and the right colour is 0.
    const auto rgbLevels = dialogPanelPresets(3);
    EXPECT_EQ(rgbLevels.color, (std::array<Color, 8>{216, 255, 180, 144, 72, 36, 108, 0}));
    const auto redGreen = dialogPanelPresets(4);
    EXPECT_EQ(redGreen.color[4], 0x80FFu);
    EXPECT_EQ(redGreen.color[7], 0x80u);
    const auto onOffRed = dialogPanelPresets(0);
    EXPECT_EQ(onOffRed.enabled, (std::array<bool, 8>{true, true, false, false, false, false, false, false}));
    for (int type = 0; type < 6; ++type) {
        EXPECT_EQ(dialogPanelPresets(type).leftColor, 0xFFu);
        EXPECT_EQ(dialogPanelPresets(type).rightColor, 0u);
    }
}

}  // namespace
}  // namespace glow
