// The graphics pickers' previews: which items they show, how the selection moves the window of
// previews (clamped to the gallery), and what one tick draws for symbols and animations.
#include "core/signs/GraphicPicker.h"

#include <gtest/gtest.h>

#include "core/common/Color.h"

using namespace glow;

namespace {

GraphicPicker opened(Gallery gallery, int count, bool effectMode, bool colour) {
    GraphicPicker p;
    p.GraphicCount = count;
    p.open(gallery, effectMode, colour);
    p.selectGraphic(p.GraphicStartIndex, true);
    return p;
}

}  // namespace

TEST(GraphicPicker, SelectionKeepsItselfAmongTheFourPreviews) {
    GraphicPicker p = opened(Gallery::ColourAnimations, 102, true, true);
    EXPECT_EQ(p.SelectedGraphic, 0);
    EXPECT_EQ(p.FirstVisibleGraphic, 0);
    struct Case {
        int select;
        int selected;
        int first;
    };
    for (const Case& c : std::vector<Case>{
             {101, 101, 98}, {99, 99, 98}, {97, 97, 97}, {0, 0, 0}, {2, 2, 0}, {500, 101, 98}, {-7, -1, 0}}) {
        EXPECT_TRUE(p.selectGraphic(c.select, false));
        EXPECT_EQ(p.SelectedGraphic, c.selected) << c.select;
        EXPECT_EQ(p.FirstVisibleGraphic, c.first) << c.select;
    }
    // Selecting the chosen item again changes nothing unless forced.
    p.selectGraphic(5, false);
    EXPECT_FALSE(p.selectGraphic(5, false));
    EXPECT_TRUE(p.selectGraphic(5, true));
}

TEST(GraphicPicker, TheFirstVisibleItemIsClampedToEachGallery) {
    struct Case {
        Gallery gallery;
        int count;
    };
    for (const Case& c : std::vector<Case>{{Gallery::Symbols, 208},
                                           {Gallery::ColourAnimations, 102},
                                           {Gallery::MonoAnimations, 99},
                                           {Gallery::Colour32, 38},
                                           {Gallery::Mono32, 70}}) {
        GraphicPicker p;
        // Left far down the symbols by an earlier opening, and offered more than there are.
        p.FirstVisibleGraphic = 205;
        p.GraphicCount = c.count + 50;
        p.open(c.gallery, c.gallery != Gallery::Symbols, false);
        EXPECT_EQ(p.GraphicCount, c.count);
        EXPECT_EQ(p.FirstVisibleGraphic, c.count - 4);
        for (int k = 0; k < kPickerPreviews; ++k) {
            const int item = p.itemOf(k);
            EXPECT_LT(item, c.count);
            if (item < 0) EXPECT_TRUE(p.previews[static_cast<size_t>(k)].buffer.empty());
        }
        p.selectGraphic(c.count - 1, true);
        EXPECT_EQ(p.FirstVisibleGraphic, c.count - 4);
        for (int k = 0; k < kPickerPreviews; ++k) EXPECT_EQ(p.itemOf(k), c.count - 4 + k);
        for (int t = 0; t < 200; ++t) p.tick();
    }
}

TEST(GraphicPicker, ASymbolStandsAndCyclesItsOneFrame) {
    GraphicPicker p = opened(Gallery::Symbols, 208, false, false);
    const PickerPreview& v = p.previews[0];
    const auto words = galleryItem(Gallery::Symbols, 0);
    ASSERT_EQ(v.width, words.size());
    p.tick();
    EXPECT_EQ(v.position, kPickerStartPosition);
    for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(v.a[kPickerStartPosition + i], words[i]);
    const Picture before = p.previewPicture(0);
    p.tick();
    EXPECT_EQ(p.previewPicture(0).pixels, before.pixels);
    // Timer1's colours: lit red, unlit grey; preview column c at bitmap column 159 - c.
    for (int r = 0; r < 16; ++r)
        EXPECT_EQ(before.at(159 - kPickerStartPosition, r), (words[0] >> r) & 1u ? 0x0000FFu : 0xBFBFBFu);
}

TEST(GraphicPicker, AnAnimationRunsRightTwoColumnsATickAndStartsAgain) {
    GraphicPicker p = opened(Gallery::ColourAnimations, 102, true, true);
    const PickerPreview& v = p.previews[0];
    const auto record = readGraphicRecord(galleryItem(Gallery::ColourAnimations, 0));
    ASSERT_TRUE(record);
    ASSERT_EQ(v.width, record->width);
    ASSERT_EQ(v.frames, record->frames);
    p.tick();
    EXPECT_EQ(v.position, kPickerStartPosition - 2);
    EXPECT_EQ(v.a[kPickerStartPosition], record->frameWords[0]);
    const int frameWords = record->width * record->planes;
    EXPECT_EQ(v.frameOffset, record->frames > 1 ? frameWords : 0);
    int ticks = 1;
    while (v.position != kPickerPreviewColumns - 1 && ticks < 1000) {
        p.tick();
        ++ticks;
    }
    // It leaves the preview completely before starting again at the left edge.
    EXPECT_EQ(ticks, (kPickerStartPosition + record->width) / 2 + 1);
    // Timer2's colours.
    const Picture pic = p.previewPicture(0);
    for (const Color c : pic.pixels)
        EXPECT_TRUE(c == 0 || c == 0x0000FFu || c == 0x00FF00u || c == 0x00CDFFu) << std::hex << c;
}

TEST(GraphicPicker, AOnePlaneRecordShowsBothPlanesInColour) {
    // The one-colour 32 gallery seen with the colour tick: every lit LED is (255, 205, 0).
    GraphicPicker p = opened(Gallery::Mono32, 70, true, true);
    p.tick();
    const Picture pic = p.previewPicture(0);
    bool lit = false;
    for (const Color c : pic.pixels) {
        EXPECT_TRUE(c == 0 || c == 0x00CDFFu) << std::hex << c;
        lit = lit || c != 0;
    }
    EXPECT_TRUE(lit);
}
