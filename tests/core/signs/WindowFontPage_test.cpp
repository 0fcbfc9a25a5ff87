// The window-font page: the drawn preview thresholded into column words, the top row found,
// the LED view, and the page's bytes.
#include "core/signs/WindowFontPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/signs/ProgramPacket.h"

using namespace glow;

namespace {

constexpr uint32_t kRed = 0x0000FF;

// A preview with the pixels of `rows` ('#' ink) at column x0 and row y0.
Picture drawn(const std::vector<std::string>& rows, int x0 = 0, int y0 = 0) {
    Picture p(kWindowFontPreviewWidth, kWindowFontPreviewHeight, 0);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#') p.at(x0 + static_cast<int>(x), y0 + static_cast<int>(y)) = kRed;
    return p;
}

}  // namespace

TEST(WindowFontPage, FirstInkRowIsTheTopOfTheText) {
    EXPECT_EQ(firstInkRow(drawn({"#"}, 10, 5)), 5);
    EXPECT_EQ(firstInkRow(drawn({})), std::nullopt);
    // Only the exact ink counts: a smoothed edge pixel is not the text's top.
    Picture p = drawn({"#"}, 3, 7);
    p.at(3, 2) = 0x0000FE;
    EXPECT_EQ(firstInkRow(p), 7);
    // Column 580 is searched, rows past 31 are not.
    EXPECT_EQ(firstInkRow(drawn({"#"}, 580, 31)), 31);
}

TEST(WindowFontPage, ColumnsTakeRowsZeroToFifteenOfColumnsUpToTheLastLit) {
    const Picture p = drawn({"#.#", ".#.", "...", "#.."}, 0, 0);
    const WindowFontColumns c = imageToColumns(p, false);
    EXPECT_EQ(c[0], 0b1001);
    EXPECT_EQ(c[1], 0b0010);
    EXPECT_EQ(c[2], 0b0001);
    EXPECT_EQ(c[3], 0);
    EXPECT_EQ(lastLitColumn(c), 2);
}

TEST(WindowFontPage, ThresholdIsRedAbove128AndRowsPastFifteenAreDropped) {
    Picture p(kWindowFontPreviewWidth, kWindowFontPreviewHeight, 0);
    p.at(0, 0) = 0x000080;  // 128: not above
    p.at(0, 1) = 0x000081;
    p.at(0, 2) = 0xFFFF00;  // green and blue only: not lit, but counts for the last column
    p.at(0, 16) = kRed;
    p.at(4, 3) = 0x00FF00;
    const WindowFontColumns c = imageToColumns(p, false);
    EXPECT_EQ(c[0], 0b10);
    EXPECT_EQ(c[4], 0);
    // Invert Red complements columns 0..C only, C being the last column with any colour.
    const WindowFontColumns inv = imageToColumns(p, true);
    EXPECT_EQ(inv[0], static_cast<uint16_t>(~0b10));
    EXPECT_EQ(inv[4], 0xFFFF);
    EXPECT_EQ(inv[5], 0);
    EXPECT_EQ(lastLitColumn(inv), 4);
}

TEST(WindowFontPage, AWidePictureGivesOnlyColumnsUpTo579) {
    Picture p(600, 40, kRed);
    const WindowFontColumns c = imageToColumns(p, false);
    EXPECT_EQ(c[579], 0xFFFF);
    EXPECT_EQ(c[580], 0);
    EXPECT_EQ(lastLitColumn(c), 579);
}

TEST(WindowFontPage, LedViewIsRightAligned) {
    WindowFontColumns c{};
    c[0] = 0b1;    // leftmost column of the text
    c[3] = 0b100;  // the last lit column: LED 0 at the right edge
    const Picture led = drawImageColumns(c);
    ASSERT_EQ(led.width, 581);
    ASSERT_EQ(led.height, 32);
    // Column 3, row 2 at x 579..580, y 4..5.
    EXPECT_EQ(led.at(579, 4), kRed);
    EXPECT_EQ(led.at(580, 5), kRed);
    EXPECT_EQ(led.at(579, 0), 0u);
    // Column 0 is LED 3: x 573..574, rows 0..1.
    EXPECT_EQ(led.at(573, 0), kRed);
    EXPECT_EQ(led.at(574, 1), kRed);
    EXPECT_EQ(led.at(572, 0), 0u);
    int lit = 0;
    for (uint32_t px : led.pixels) lit += px == kRed;
    EXPECT_EQ(lit, 8);
    // 291 LEDs: the leftmost shows only its right half, at x 0.
    WindowFontColumns wide{};
    for (int x = 0; x <= 300; ++x) wide[static_cast<size_t>(x)] = 1;
    const Picture full = drawImageColumns(wide);
    EXPECT_EQ(full.at(0, 0), kRed);
    EXPECT_EQ(full.at(580, 0), kRed);
}

TEST(WindowFontPage, PageBytesOfASyntheticRendering) {
    // A glyph drawn five rows down is moved up by the shift: the page records shift 5 as 37.
    const Picture p = drawn({"##", "#.", "##"}, 0, 0);
    WindowFontSettings s;
    s.fontSize = 20;
    s.fontStyle = 2;
    s.underline = true;
    s.shift = 5;
    s.invertRed = false;
    s.fontName = "Abc";
    const std::vector<uint8_t> page = StoreGraphicPage(s, imageToColumns(p, false));
    // N = 17 + 3 + 2 x 1 = 22.
    const std::vector<uint8_t> want = {0xFE, 0x00, 0x80, 22,  0,   20, 2, 1,    0x80, 37,   0,
                                       0,    3,    'A',  'b', 'c', 1,  0, 0x07, 0,    0x05, 0};
    EXPECT_EQ(page, want);
    // The 16 packet keeps FE 00 80, B and the words.
    auto packet = packetPage16(page);
    ASSERT_TRUE(packet.ok());
    EXPECT_EQ(*packet, (std::vector<uint8_t>{0xFE, 0x00, 0x80, 1, 0, 0x07, 0, 0x05, 0}));
}

TEST(WindowFontPage, AnUnlitPageKeepsTwoZeroWords) {
    WindowFontSettings s;
    s.fontName = "";
    const std::vector<uint8_t> page = StoreGraphicPage(s, WindowFontColumns{});
    ASSERT_EQ(page.size(), 19u);
    EXPECT_EQ(page[3], 19);
    EXPECT_EQ(page[12], 0);
    EXPECT_EQ(page[13], 1);  // B = 1
    EXPECT_EQ(page[14], 0);
    for (size_t i = 15; i < 19; ++i) EXPECT_EQ(page[i], 0) << i;
    EXPECT_TRUE(packetPage16(page).ok());
}

TEST(WindowFontPage, LongFontNamesAreCutAndOutOfRangeSettingsHeld) {
    WindowFontSettings s;
    s.fontName = std::string(300, 'x');
    s.fontSize = 99;
    s.fontStyle = 7;
    s.shift = -40;
    WindowFontColumns c{};
    c[579] = 0x8001;
    const std::vector<uint8_t> page = StoreGraphicPage(s, c);
    EXPECT_EQ(page[12], 255);
    EXPECT_EQ(page.size(), 17u + 255u + 2u * 579u);
    EXPECT_EQ(page[3] | (page[4] << 8), static_cast<int>(page.size()));
    EXPECT_EQ(page[5], 40);
    EXPECT_EQ(page[6], 3);
    EXPECT_EQ(page[9], 0);
    EXPECT_EQ(page[13 + 255] | (page[14 + 255] << 8), 579);
    EXPECT_EQ(page[page.size() - 2], 0x01);
    EXPECT_EQ(page[page.size() - 1], 0x80);
    EXPECT_TRUE(packetPage16(page).ok());
}
