#include "core/effects/AutoPalette.h"

#include <gtest/gtest.h>

#include "core/common/PaletteText.h"

namespace glow {
namespace {

TEST(ColorChart, CellsAndGrid) {
    const Picture& c = colorChart();
    ASSERT_EQ(c.width, 193);
    ASSERT_EQ(c.height, 85);
    EXPECT_EQ(c.at(0, 0), 0x808080u);
    EXPECT_EQ(c.at(12, 5), 0x808080u);
    EXPECT_EQ(c.at(192, 84), 0x808080u);
    EXPECT_EQ(c.at(6, 6), 0x0000FFu);                                 // red, full
    EXPECT_EQ(c.at(18, 6), makeColor(238, 0, 0));                     // column 1
    EXPECT_EQ(c.at(15 * 12 + 6, 6), 0u);                              // column 15 black
    EXPECT_EQ(c.at(6, 6 * 12 + 6), 0xFFFFFFu);                        // white row
    EXPECT_EQ(c.at(2 * 12 + 6, 3 * 12 + 6), makeColor(0, 221, 221));  // aqua, column 2
}

TEST(ColorChart, DragOrder) {
    const Picture& c = colorChart();
    auto cell = [&](int col, int row) { return c.at(col * 12 + 6, row * 12 + 6); };
    // Top-left cell to the third cell of the second row: three of row 0, then three of row 1.
    EXPECT_EQ(chartSelection({2, 3}, {30, 20}),
              (std::vector<Color>{cell(0, 0), cell(1, 0), cell(2, 0), cell(0, 1), cell(1, 1), cell(2, 1)}));
    // Right to left over one row: right to left.
    EXPECT_EQ(chartSelection({40, 50}, {5, 50}),
              (std::vector<Color>{cell(3, 4), cell(2, 4), cell(1, 4), cell(0, 4)}));
    // Upwards: the start row first.
    EXPECT_EQ(chartSelection({6, 30}, {6, 6}), (std::vector<Color>{cell(0, 2), cell(0, 1), cell(0, 0)}));
    // A release on the last grid line or outside the chart stays on the cells.
    EXPECT_EQ(chartSelection({180, 80}, {192, 84}), (std::vector<Color>{cell(15, 6)}));
    EXPECT_EQ(chartSelection({180, 80}, {400, -30}).size(), 7u);
    for (Color col : chartSelection({-50, -50}, {500, 500})) EXPECT_NE(col, 0x808080u);
}

TEST(PaletteEditing, DeleteRemoveSave) {
    EXPECT_EQ(deleteLastColor("/"), "/");
    EXPECT_EQ(deleteLastColor("/clRed/"), "/");
    EXPECT_EQ(deleteLastColor("/clRed/clLime/"), "/clRed/");
    EXPECT_EQ(removeLastSaved("!"), "!");
    EXPECT_EQ(removeLastSaved("!/a/!"), "!");
    EXPECT_EQ(removeLastSaved("!/a/!/b/!"), "!/a/!");
    EXPECT_EQ(savePalette("!", "/"), "!");  // an empty palette is not stored
    const std::string saved = savePalette(defaultSavedPalettes(), "/clRed/clLime/");
    const auto list = savedPaletteTexts(saved);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[4], "/clRed/clLime/");
}

TEST(PaletteEditing, StripAndItemPictures) {
    Picture s = paletteStrip("/clRed/clLime/clBlue/");
    ASSERT_EQ(s.width, 3);
    ASSERT_EQ(s.height, 24);
    EXPECT_EQ(s.at(1, 23), 0x00FF00u);
    Picture e = paletteStrip("/");
    EXPECT_EQ(e.width, 1);
    EXPECT_EQ(e.at(0, 0), 0u);
    EXPECT_EQ(savedPalettePicture(defaultPalettes()[0]).width, 192);
    EXPECT_EQ(savedPalettePicture(defaultPalettes()[0]).height, 16);
}

TEST(PaletteCursorMaths, SnapsAndPicksTheStart) {
    PaletteCursor c;
    c.left = 100;
    c.press(0, 192);
    EXPECT_EQ(c.step, 1);
    c.move(0);
    EXPECT_EQ(c.paletteStart, 96);  // 100 x 192 div 200

    PaletteCursor d;  // 7 colours: snap of 28 pixels
    d.press(3, 7);
    EXPECT_EQ(d.step, 28);
    d.move(30);  // 30 - 2 = 28 on from the anchor 0
    EXPECT_EQ(d.left, 28);
    EXPECT_EQ(d.paletteStart, 28 * 7 / 200);
    d.move(-200);  // past the left end: stays
    EXPECT_EQ(d.left, 28);
    d.release();
    d.move(100);
    EXPECT_EQ(d.left, 28);

    PaletteCursor e;  // no colours: the press does nothing
    e.left = 50;
    e.press(10, 0);
    e.move(80);
    EXPECT_EQ(e.left, 50);
    EXPECT_FALSE(e.dragging);

    PaletteCursor w;
    w.rebuilt("/clRed/clLime/clBlue/");
    EXPECT_EQ(w.paletteSlots, 4);
    w.writeBack(2);
    EXPECT_EQ(w.paletteStart, 2);
    EXPECT_EQ(w.left, 100);
}

}  // namespace
}  // namespace glow
