// Picture slots of "BMP Scroll": a picture encoded byte for byte (colour and one colour), the
// colour classes, pictures cut to the sign or refused, invert and clear, and the slot drawn
// back for the dialog and for a saved file.
#include "core/signs/PictureSlotEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glow;

namespace {

constexpr Color kRed = 0x0000FF;
constexpr Color kGreen = 0x00FF00;
constexpr Color kYellow = 0x00FFFF;
constexpr Color kBlue = 0xFF0000;

// A picture from rows of characters: '.' black, 'r' red, 'g' green, 'y' yellow, 'b' blue.
Picture picture(const std::vector<std::string>& rows) {
    Picture p(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            p.at(x, y) = c == 'r' ? kRed : c == 'g' ? kGreen : c == 'y' ? kYellow : c == 'b' ? kBlue : 0;
        }
    return p;
}

std::vector<uint8_t> slotBytes(const PictureSlot& s) {
    return std::vector<uint8_t>(s.bytes.begin(), s.bytes.begin() + 3 + static_cast<long>(s.dataSize()));
}

}  // namespace

TEST(PictureSlot, AColourPictureIsEncodedBandByBand) {
    // 3 x 10: two bands, the second made up with six dark rows.
    const Picture p = picture({"rgy", "...", "...", "...", "...", "...", "...", "r..", "..g", "b.y"});
    const auto slot = PictureToSlot(p, 64, true);
    ASSERT_TRUE(slot.ok());
    EXPECT_EQ(slotBytes(*slot), (std::vector<uint8_t>{
                                    3, 16, 2,          //
                                    0x81, 0x00, 0x01,  // band 0 plane A
                                    0x00, 0x01, 0x01,  // band 0 plane B
                                    0x00, 0x00, 0x02,  // band 1 plane A: row 9 yellow
                                    0x00, 0x00, 0x03,  // band 1 plane B: rows 8, 9
                                }));
}

TEST(PictureSlot, AOneColourPictureKeepsBitZeroOfTheClass) {
    // Red and yellow light the LED, green does not.
    const Picture p = picture({"rgyb", "r...", "....", "....", "....", "....", "....", "...r"});
    const auto slot = PictureToSlot(p, 64, false);
    ASSERT_TRUE(slot.ok());
    EXPECT_EQ(slotBytes(*slot), (std::vector<uint8_t>{4, 8, 1, 0x03, 0x00, 0x01, 0x80}));
}

TEST(PictureSlot, ColourClassesCountOnlyRedAndGreenPast128) {
    struct Case {
        Color colour;
        int leds;
    };
    for (const Case& c : std::vector<Case>{{makeColor(200, 127, 0), 1},
                                           {makeColor(200, 128, 0), 0},
                                           {makeColor(128, 200, 0), 0},
                                           {makeColor(127, 200, 255), 2},
                                           {makeColor(129, 129, 0), 3},
                                           {makeColor(0, 0, 255), 0},
                                           {makeColor(128, 128, 128), 0}})
        EXPECT_EQ(ClassifyPixelColour(c.colour), c.leds) << std::hex << c.colour;
}

TEST(PictureSlot, SizesAreCutToTheSignAndTheSlot) {
    // A 20 x 13 picture: 20 columns, 16 rows.
    auto slot = PictureToSlot(Picture(20, 13, kRed), 64, true);
    ASSERT_TRUE(slot.ok());
    EXPECT_EQ(slot->width(), 20);
    EXPECT_EQ(slot->height(), 16);
    // Rows 13..15 are dark.
    EXPECT_EQ(slot->bytes[3 + 2 * 20], 0x1F);
    // As wide as the sign: two columns less.
    slot = PictureToSlot(Picture(64, 8, kRed), 64, false);
    ASSERT_TRUE(slot.ok());
    EXPECT_EQ(slot->width(), 62);
    // Taller than 160 rows: the top 160.
    slot = PictureToSlot(Picture(4, 300, kRed), 64, true);
    ASSERT_TRUE(slot.ok());
    EXPECT_EQ(slot->height(), 160);
    // 160 columns x 160 rows in colour is 6400 bytes: fits (one column more does not).
    EXPECT_TRUE(PictureToSlot(Picture(160, 160, kRed), 384, true).ok());
}

TEST(PictureSlot, PicturesThatDoNotFitAreRefused) {
    struct Case {
        const char* what;
        Picture picture;
        int signWidth;
        bool colour;
    };
    const std::vector<Case> cases = {
        {"over 6401 bytes in colour", Picture(161, 160, kRed), 384, true},
        {"wider than the width byte", Picture(256, 8, kRed), 384, false},
        {"cut to the sign, still wider than the width byte", Picture(400, 8, kRed), 384, false},
        {"empty picture", Picture(), 64, true},
        {"sign too narrow", Picture(8, 8, kRed), 2, true},
    };
    for (const Case& c : cases) {
        const auto slot = PictureToSlot(c.picture, c.signWidth, c.colour);
        EXPECT_FALSE(slot.ok()) << c.what;
        EXPECT_FALSE(slot.error().message.empty()) << c.what;
    }
    // 255 columns is the widest slot; one colour never runs out of bytes before that.
    EXPECT_TRUE(PictureToSlot(Picture(255, 8, kRed), 384, true).ok());
    EXPECT_TRUE(PictureToSlot(Picture(255, 300, kRed), 384, false).ok());
}

TEST(PictureSlot, InvertTwiceGivesTheSlotBack) {
    const auto slot =
        PictureToSlot(picture({"rgy.", "....", "....", "....", "....", "....", "....", "...."}), 64, true);
    ASSERT_TRUE(slot.ok());
    PictureSlot s = *slot;
    InvertSlot(s);
    // Dark becomes both planes, A alone becomes B alone.
    EXPECT_EQ(s.bytes[3], 0xFE);          // column 0 plane A: red row 0 now off
    EXPECT_EQ(s.bytes[3 + 4], 0xFF);      // column 0 plane B: on everywhere
    EXPECT_EQ(s.bytes[3 + 4 + 4], 0x00);  // past the data: untouched
    InvertSlot(s);
    EXPECT_EQ(s.bytes, slot->bytes);
}

TEST(PictureSlot, DrawnBackInTheDialogsColours) {
    auto slot =
        PictureToSlot(picture({"rgy.", "....", "....", "....", "....", "....", "....", "...."}), 64, true);
    ASSERT_TRUE(slot.ok());
    const Picture shown = slotPicture(*slot, SlotBackground::White);
    ASSERT_EQ(shown.width, 4);
    ASSERT_EQ(shown.height, 8);
    EXPECT_EQ(shown.at(0, 0), 0x0000FFu);
    EXPECT_EQ(shown.at(1, 0), 0x00A800u);
    EXPECT_EQ(shown.at(2, 0), 0x0996FFu);
    EXPECT_EQ(shown.at(3, 0), 0xFFFFFFu);
    EXPECT_EQ(slotPicture(*slot, SlotBackground::Black).at(3, 0), 0u);
    // One colour: lit red.
    slot = PictureToSlot(picture({"y.", "..", "..", "..", "..", "..", "..", ".."}), 64, false);
    ASSERT_TRUE(slot.ok());
    EXPECT_EQ(slotPicture(*slot, SlotBackground::White).at(0, 0), 0x0000FFu);
    EXPECT_EQ(slotPicture(*slot, SlotBackground::White).at(1, 0), 0xFFFFFFu);
    // A cleared slot draws nothing.
    PictureSlot s = *slot;
    ClearSlot(s);
    EXPECT_TRUE(slotPicture(s, SlotBackground::Black).empty());
    EXPECT_EQ(s.bytes[3], slot->bytes[3]);
}
