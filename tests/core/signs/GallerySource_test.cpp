// The gallery text files are edited by hand: the packer must refuse a damaged file rather than
// pack a wrong table, and must pack exactly what the file shows, in the record format the sign
// player and the pickers read.
#include "core/signs/graphics/GallerySource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glow {
namespace {

// Builds a picture whose frames are each 16 rows of width '.' characters, all unlit; tests then
// set single characters to lit letters.
GalleryPicture picture(int width, int frames, int planes, const std::string& name = "p") {
    GalleryPicture p;
    p.name = name;
    p.planes = planes;
    for (int f = 0; f < frames; ++f)
        p.frames.push_back(std::vector<std::string>(16, std::string(width, '.')));
    return p;
}

TEST(GallerySource, ReverseBitsSwapsBitOrder) {
    // Reversal works on 8 bits, e.g. 0x12 (00010010) becomes 0x48 (01001000); the loop checks that
    // reversing twice returns every byte value.
    EXPECT_EQ(reverseBits(0x01), 0x80);
    EXPECT_EQ(reverseBits(0x12), 0x48);
    EXPECT_EQ(reverseBits(0xB8), 0x1D);
    for (int v = 0; v < 256; ++v) EXPECT_EQ(reverseBits(reverseBits(static_cast<std::uint8_t>(v))), v);
}

TEST(GallerySource, TwoPlaneRecordIsHeaderThenEachFramesPlanesRightEdgeFirst) {
    GalleryPicture p = picture(9, 2, 2);
    // frame 0: leftmost column red at the top row, rightmost column green at row 15
    p.frames[0][0][0] = 'R';
    // The expectations below show 'R' lights plane A, 'G' plane B and 'Y' both, with row r giving
    // bit r of the column word.
    p.frames[0][15][8] = 'G';
    // frame 1: column 1 lit in both planes at rows 0 and 1
    p.frames[1][0][1] = 'Y';
    p.frames[1][1][1] = 'Y';
    ASSERT_TRUE(checkGalleryPicture(Gallery::ColourAnimations, p).ok());
    const std::vector<std::uint16_t> w = packGalleryPicture(Gallery::ColourAnimations, p);
    ASSERT_EQ(w.size(), 2u + 9 * 2 * 2);
    // Word 1 holds the plane flag (0xC000 for two planes, 0x8000 for one) ORed with the
    // bit-reversed frame count, 2 giving 0x40.
    EXPECT_EQ(w[0], 0x0048);  // 2 x 9 = 0x12, reversed
    EXPECT_EQ(w[1], 0xC040);  // two planes, 2 frames reversed
    // frame 0, plane A: word 0 is the rightmost column, word 8 the leftmost
    EXPECT_EQ(w[2 + 8], 0x0001);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w[2 + i], 0) << i;
    // frame 0, plane B
    EXPECT_EQ(w[2 + 9 + 0], 0x8000);
    // frame 1, planes A and B: column 1 from the left is word 7
    EXPECT_EQ(w[2 + 18 + 7], 0x0003);
    EXPECT_EQ(w[2 + 27 + 7], 0x0003);

    // Reading the header back yields the width 9, not the 18 stored in word 0, and 9 × 2 frames ×
    // 2 planes = 36 frame words.
    auto r = readGraphicRecord(w);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->width, 9);
    EXPECT_EQ(r->frames, 2);
    EXPECT_EQ(r->planes, 2);
    EXPECT_EQ(r->frameWords.size(), 36u);
}

TEST(GallerySource, OnePlaneRecordAndSymbol) {
    GalleryPicture p = picture(92, 3, 1);
    p.frames[2][7][91] = 'R';
    const auto w = packGalleryPicture(Gallery::MonoAnimations, p);
    ASSERT_EQ(w.size(), 2u + 92 * 3);
    // Word 0 again holds twice the width, here 184 for 92 columns, even with one plane.
    EXPECT_EQ(w[0], reverseBits(184));
    EXPECT_EQ(w[1], 0x8000 | reverseBits(3));
    // Frame 2 starts at data word 2 × 92, its first word is the rightmost column, and row 7 lights
    // bit 7.
    EXPECT_EQ(w[2 + 2 * 92], 0x0080);  // frame 2, rightmost column, row 7
    auto r = readGraphicRecord(w);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->width, 92);
    EXPECT_EQ(r->frames, 3);
    EXPECT_EQ(r->planes, 1);

    GalleryPicture s = picture(3, 1, 1);
    s.frames[0][0][0] = 'R';
    s.frames[0][15][2] = 'R';
    // Symbols pack with no header: one word per column, rightmost first, so column 2 row 15 gives
    // 0x8000 and column 0 row 0 gives 0x0001.
    EXPECT_EQ(packGalleryPicture(Gallery::Symbols, s), (std::vector<std::uint16_t>{0x8000, 0x0000, 0x0001}));
}

TEST(GallerySource, ReadGraphicRecordRefusesShortRecords) {
    // The header says width 10, two planes, two frames, so a full record needs 2 + 10 × 2 × 2 = 42
    // words.
    const std::vector<std::uint16_t> header = {reverseBits(20), 0xC000 | reverseBits(2)};
    EXPECT_FALSE(readGraphicRecord(header).has_value());
    std::vector<std::uint16_t> almost = header;
    almost.resize(2 + 10 * 2 * 2 - 1);
    EXPECT_FALSE(readGraphicRecord(almost).has_value());
    almost.push_back(0);
    EXPECT_TRUE(readGraphicRecord(almost).has_value());
    // A header with the one-plane flag but zero width and frames is refused too.
    EXPECT_FALSE(readGraphicRecord(std::vector<std::uint16_t>{0, 0x8000}).has_value());
}

struct Limit {
    const char* what;
    Gallery gallery;
    int width, frames, planes;
    bool ok;
};

TEST(GallerySource, PicturesMustFitTheirGallery) {
    // The rows pin the bounds: symbols take 1 to 57 columns with one frame and one plane, colour
    // animations 9 to 92 columns, and a record of 1500 words with its header passes while 1502
    // fails; one-colour galleries refuse two planes.
    const Limit cases[] = {
        {"symbol 1 column", Gallery::Symbols, 1, 1, 1, true},
        {"symbol 57 columns", Gallery::Symbols, 57, 1, 1, true},
        {"symbol 58 columns", Gallery::Symbols, 58, 1, 1, false},
        {"symbol with 2 frames", Gallery::Symbols, 10, 2, 1, false},
        {"symbol with 2 planes", Gallery::Symbols, 10, 1, 2, false},
        {"animation 8 columns", Gallery::ColourAnimations, 8, 2, 2, false},
        {"animation 9 columns", Gallery::ColourAnimations, 9, 2, 2, true},
        {"animation 92 columns", Gallery::ColourAnimations, 92, 2, 2, true},
        {"animation 93 columns", Gallery::ColourAnimations, 93, 2, 2, false},
        {"1500 words", Gallery::ColourAnimations, 14, 107, 1, true},  // 2 + 1498
        {"1502 words", Gallery::ColourAnimations, 50, 30, 1, false},
        {"1502 words in two planes", Gallery::Colour32, 25, 30, 2, false},
        {"two planes below the limit", Gallery::Colour32, 15, 49, 2, true},  // 2 + 1470
        {"one-colour gallery with two planes", Gallery::MonoAnimations, 20, 2, 2, false},
        {"32-row one-colour with two planes", Gallery::Mono32, 20, 2, 2, false},
    };
    for (const Limit& c : cases) {
        EXPECT_EQ(checkGalleryPicture(c.gallery, picture(c.width, c.frames, c.planes)).ok(), c.ok) << c.what;
    }
}

// A gallery file of `count` one-frame pictures, with `damage` applied to its text.
std::string galleryText(const std::string& gallery, int count, int planes, int width) {
    // Each item line carries its number, name, plane count and a "; note" comment, followed by
    // frame 0 of 16 rows whose first row is all 'R' and the rest '.'.
    std::string t = "; test\ngallery " + gallery + "\nitems " + std::to_string(count) + "\n";
    for (int i = 0; i < count; ++i) {
        t += "\nitem " + std::to_string(i) + " pic-" + std::to_string(i) + " planes " +
             std::to_string(planes) + " ; note\nframe 0\n";
        for (int r = 0; r < 16; ++r) t += std::string(width, r == 0 ? 'R' : '.') + "\n";
    }
    return t;
}

TEST(GallerySource, ParsesAGalleryFile) {
    auto f = parseGalleryFile(galleryText("symbols", 208, 1, 3), "symbols.txt");
    ASSERT_TRUE(f.ok()) << f.error().message;
    EXPECT_EQ(f->gallery, Gallery::Symbols);
    ASSERT_EQ(f->pictures.size(), 208u);
    EXPECT_EQ(f->pictures[5].name, "pic-5");
    EXPECT_EQ(f->pictures[5].note, "note");
    EXPECT_EQ(f->pictures[5].width(), 3);
    auto packed = packGallery(*f);
    ASSERT_TRUE(packed.ok()) << packed.error().message;
    // The index has one entry per picture plus one, ending at the total word count; 208 × 3 shows
    // symbols carry no header words.
    ASSERT_EQ(packed->index.size(), 209u);
    EXPECT_EQ(packed->index.back(), 208 * 3);
    // Picture 0's first word is its rightmost column, and its lit top row sets bit 0.
    EXPECT_EQ(packed->words[0], 0x0001);
}

// When from is absent the text comes back unchanged, so a damage case that misses its target
// parses as good and its EXPECT_FALSE reports it.
std::string replaceFirst(std::string s, const std::string& from, const std::string& to) {
    const size_t at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

TEST(GallerySource, RefusesDamagedGalleryFiles) {
    const std::string good = galleryText("mono", 99, 1, 10);
    ASSERT_TRUE(parseGalleryFile(good, "mono.txt").ok());
    struct Damage {
        const char* what;
        std::string text;
    };
    // Each text carries one damage to the good file; "a frame cut short" drops the last 55
    // characters, five rows of ten characters plus newline.
    const Damage cases[] = {
        {"a row too short", replaceFirst(good, "frame 0\nRRRRRRRRRR\n", "frame 0\nRRRRRRRRR\n")},
        {"G in a one-plane picture", replaceFirst(good, "frame 0\nRRRRRRRRRR\n", "frame 0\nRRRRRRRRRG\n")},
        {"a character outside the legend",
         replaceFirst(good, "frame 0\nRRRRRRRRRR\n", "frame 0\nRRRRRRRRR#\n")},
        {"a frame numbered out of order", replaceFirst(good, "frame 0", "frame 1")},
        {"an item numbered out of order", replaceFirst(good, "item 1 pic-1", "item 2 pic-1")},
        {"a name twice", replaceFirst(good, "pic-1 ", "pic-0 ")},
        {"a name with capitals", replaceFirst(good, "pic-1 ", "Pic-1 ")},
        {"three planes", replaceFirst(good, "planes 1", "planes 3")},
        {"the wrong item count", replaceFirst(good, "items 99", "items 98")},
        {"an unknown gallery", replaceFirst(good, "gallery mono", "gallery pictures")},
        {"a picture without frames",
         replaceFirst(good, "; note\nframe 0\n" + std::string(10, 'R') + "\n", "; note\n")},
        {"a frame cut short", good.substr(0, good.size() - 11 * 5)},
        {"one item too few", good.substr(0, good.rfind("\nitem "))},
    };
    for (const Damage& d : cases) EXPECT_FALSE(parseGalleryFile(d.text, "mono.txt").ok()) << d.what;
}

TEST(GallerySource, PickListsNameExistingPicturesOnce) {
    auto colour = parseGalleryFile(galleryText("colour", 102, 2, 12), "colour.txt");
    auto mono = parseGalleryFile(galleryText("mono", 99, 1, 12), "mono.txt");
    ASSERT_TRUE(colour.ok() && mono.ok());
    // A 38-pick list: picks 0 to 29 name two-plane pictures from the colour gallery, 30 to 37
    // one-plane pictures from mono.
    std::string list = "gallery colour32\nitems 38\n";
    for (int i = 0; i < 38; ++i)
        list +=
            "pick " + std::to_string(i) + (i < 30 ? " colour pic-" : " mono pic-") + std::to_string(i) + "\n";
    auto picks = parseGalleryPickList(list, "colour32.txt");
    ASSERT_TRUE(picks.ok()) << picks.error().message;
    auto packed = packPickedGallery(*picks, *colour, *mono);
    ASSERT_TRUE(packed.ok()) << packed.error().message;
    EXPECT_EQ(packed->index.size(), 39u);
    EXPECT_EQ(packed->names[31], "pic-31");
    // the picked picture is packed as it stands in its own gallery
    EXPECT_EQ(packed->words[1], 0xC000 | reverseBits(1));
    EXPECT_EQ(packed->words[packed->index[30] + 1], 0x8000 | reverseBits(1));

    // A repeated name and an unknown name both parse as a list but are refused when packing, where
    // the galleries are searched.
    auto twice =
        parseGalleryPickList(replaceFirst(list, "pick 1 colour pic-1", "pick 1 colour pic-0"), "c.txt");
    ASSERT_TRUE(twice.ok());
    EXPECT_FALSE(packPickedGallery(*twice, *colour, *mono).ok());
    auto missing =
        parseGalleryPickList(replaceFirst(list, "pick 1 colour pic-1", "pick 1 colour nothing"), "c.txt");
    ASSERT_TRUE(missing.ok());
    EXPECT_FALSE(packPickedGallery(*missing, *colour, *mono).ok());
    // a one-colour stock picture must be one plane
    std::string monoList = "gallery mono32\nitems 70\n";
    for (int i = 0; i < 70; ++i)
        monoList +=
            "pick " + std::to_string(i) + (i == 3 ? " colour pic-" : " mono pic-") + std::to_string(i) + "\n";
    auto mixed = parseGalleryPickList(monoList, "mono32.txt");
    ASSERT_TRUE(mixed.ok());
    EXPECT_FALSE(packPickedGallery(*mixed, *colour, *mono).ok());

    // The parser itself rejects a wrong item count, an unknown source gallery, a pick number out
    // of order and a missing last pick.
    EXPECT_FALSE(parseGalleryPickList(replaceFirst(list, "items 38", "items 37"), "c.txt").ok());
    EXPECT_FALSE(parseGalleryPickList(replaceFirst(list, "pick 5 colour", "pick 5 symbols"), "c.txt").ok());
    EXPECT_FALSE(parseGalleryPickList(replaceFirst(list, "pick 5", "pick 6"), "c.txt").ok());
    EXPECT_FALSE(parseGalleryPickList(list.substr(0, list.rfind("pick ")), "c.txt").ok());
}

}  // namespace
}  // namespace glow
