// Lint over the packed graphics tables: what the pickers, the sign player and the effects rely
// on (item counts, index spans, record sizes within the pickers' buffer, widths, frames).
#include "core/signs/graphics/GraphicTables.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/signs/graphics/GraphicGallery.h"

namespace glow {
namespace {

// The four galleries whose items are animation records read with readGraphicRecord; symbols are
// left out because a symbol item is its bare column words with no record header.
constexpr Gallery kAnimationGalleries[] = {Gallery::ColourAnimations, Gallery::MonoAnimations,
                                           Gallery::Colour32, Gallery::Mono32};

// Failure label naming the gallery by its enum's integer value and the item's position, so a
// failing item can be found in the tables.
std::string where(Gallery g, int k) {
    return "gallery " + std::to_string(static_cast<int>(g)) + " item " + std::to_string(k);
}

// An index of n + 1 offsets delimits n items: item k runs from index[k] up to index[k + 1].
// Starting at 0, ending at the word count and rising strictly means the items tile the words with
// no gap, overlap or empty item.
void expectIndex(std::span<const std::uint16_t> index, size_t words, const char* what) {
    EXPECT_EQ(index.front(), 0) << what;
    EXPECT_EQ(index.back(), words) << what;
    for (size_t k = 0; k + 1 < index.size(); ++k) EXPECT_LT(index[k], index[k + 1]) << what << " item " << k;
}

TEST(GraphicTables, IndexesSpanTheirWordsWithTheCallersCounts) {
    const std::span<const std::uint16_t> library(GraphicLibraryIndex);
    EXPECT_EQ(library.size(), static_cast<size_t>(kGraphicLibraryIndexSize));
    expectIndex(library.subspan(0, 209), GraphicSymbolWords.size(), "symbols");
    expectIndex(library.subspan(210, 103), GraphicColourWords.size(), "colour animations");
    expectIndex(library.subspan(314, 100), GraphicMonoWords.size(), "mono animations");
    expectIndex(GalleryColourIndex, GalleryColourWords.size(), "32-row colour");
    expectIndex(GalleryMonoIndex, GalleryMonoWords.size(), "32-row mono");
    EXPECT_EQ(galleryItemCount(Gallery::Symbols), 208);
    EXPECT_EQ(galleryItemCount(Gallery::ColourAnimations), 102);
    EXPECT_EQ(galleryItemCount(Gallery::MonoAnimations), 99);
    EXPECT_EQ(galleryItemCount(Gallery::Colour32), 38);
    EXPECT_EQ(galleryItemCount(Gallery::Mono32), 70);
    EXPECT_TRUE(galleryItem(Gallery::Symbols, 208).empty());
    EXPECT_TRUE(galleryItem(Gallery::Mono32, -1).empty());
}

// Colour offsets sit at 0..101 and mono offsets from 104, matching library entries 210 and 314.
// Comparing pointers checks that galleryItem points into the word table at that offset.
TEST(GraphicTables, AnimationIndexIsTheLibraryIndexFromEntry210) {
    ASSERT_EQ(AnimationIndex.size(), 204u);
    for (int n = 1; n <= 102; ++n) {
        const auto item = galleryItem(Gallery::ColourAnimations, n - 1);
        EXPECT_EQ(GraphicColourWords.data() + AnimationIndex[n - 1], item.data()) << n;
    }
    for (int n = 1; n <= 99; ++n) {
        const auto item = galleryItem(Gallery::MonoAnimations, n - 1);
        EXPECT_EQ(GraphicMonoWords.data() + AnimationIndex[n - 1 + 104], item.data()) << n;
    }
}

// A column word holds one bit per row, so any set bit lights the column.
bool columnLit(std::uint16_t w) { return w != 0; }

// Widths run from 1 to kSymbolMaxWidth.
TEST(GraphicTables, SymbolsAreOneTo57ColumnsWithNoBlankEdges) {
    for (int k = 0; k < 208; ++k) {
        const auto cols = galleryItem(Gallery::Symbols, k);
        ASSERT_GE(cols.size(), 1u) << where(Gallery::Symbols, k);
        EXPECT_LE(cols.size(), static_cast<size_t>(kSymbolMaxWidth)) << where(Gallery::Symbols, k);
        // the sign adds its own blank column after a symbol
        EXPECT_TRUE(columnLit(cols.front())) << where(Gallery::Symbols, k);
        EXPECT_TRUE(columnLit(cols.back())) << where(Gallery::Symbols, k);
    }
}

// A record is two header words, then frames of width × planes words each: for example width 10, 3
// frames and 2 planes make 2 + 60 = 62 words. The second header word's high byte must be the
// marker matching the plane count.
TEST(GraphicTables, AnimationRecordsFitThePickersBufferAndTheirGallery) {
    for (Gallery g : kAnimationGalleries) {
        const bool mono = g == Gallery::MonoAnimations || g == Gallery::Mono32;
        for (int k = 0; k < galleryItemCount(g); ++k) {
            const auto words = galleryItem(g, k);
            const auto r = readGraphicRecord(words);
            ASSERT_TRUE(r.has_value()) << where(g, k);
            EXPECT_EQ(words.size(), 2u + static_cast<size_t>(r->width) * r->frames * r->planes)
                << where(g, k);
            EXPECT_LE(words.size(), static_cast<size_t>(kGraphicRecordWordLimit)) << where(g, k);
            EXPECT_GE(r->width, kAnimationMinWidth) << where(g, k);
            EXPECT_LE(r->width, kAnimationMaxWidth) << where(g, k);
            EXPECT_EQ(words[0] >> 8, 0) << where(g, k);
            EXPECT_EQ(words[1] >> 8, r->planes == 2 ? kTwoPlaneMarker : kOnePlaneMarker) << where(g, k);
            if (mono) {
                EXPECT_EQ(r->planes, 1) << where(g, k);
            }
            // an animation moves: at least two frames, and not all of them alike
            EXPECT_GE(r->frames, 2) << where(g, k);
            // Frame f starts at f × frameWords; each word is compared with the word at the same
            // place in frame 0, so differs is set once any frame departs from the first.
            const size_t frameWords = static_cast<size_t>(r->width) * r->planes;
            bool differs = false;
            bool lit = false;
            for (int f = 0; f < r->frames; ++f)
                for (size_t i = 0; i < frameWords; ++i) {
                    const std::uint16_t w = r->frameWords[f * frameWords + i];
                    lit = lit || w != 0;
                    differs = differs || w != r->frameWords[i];
                }
            EXPECT_TRUE(lit) << where(g, k);
            EXPECT_TRUE(differs) << where(g, k);
        }
    }
}

// Items are compared by their whole word content, so two animations with the same frames but
// different headers count as different.
TEST(GraphicTables, NoPictureRepeatsWithinAGallery) {
    for (Gallery g : {Gallery::Symbols, Gallery::ColourAnimations, Gallery::MonoAnimations, Gallery::Colour32,
                      Gallery::Mono32}) {
        std::set<std::vector<std::uint16_t>> seen;
        for (int k = 0; k < galleryItemCount(g); ++k) {
            const auto item = galleryItem(g, k);
            EXPECT_TRUE(seen.insert(std::vector<std::uint16_t>(item.begin(), item.end())).second)
                << where(g, k);
        }
    }
}

// Every word of each 32-row item, header included, must equal some item of the two 16-row
// animation galleries.
TEST(GraphicTables, StockPicturesAreChosenFromTheSixteenRowGalleries) {
    std::set<std::vector<std::uint16_t>> sixteen;
    for (Gallery g : {Gallery::ColourAnimations, Gallery::MonoAnimations})
        for (int k = 0; k < galleryItemCount(g); ++k) {
            const auto item = galleryItem(g, k);
            sixteen.insert(std::vector<std::uint16_t>(item.begin(), item.end()));
        }
    for (Gallery g : {Gallery::Colour32, Gallery::Mono32})
        for (int k = 0; k < galleryItemCount(g); ++k) {
            const auto item = galleryItem(g, k);
            EXPECT_TRUE(sixteen.count(std::vector<std::uint16_t>(item.begin(), item.end()))) << where(g, k);
        }
}

}  // namespace
}  // namespace glow
