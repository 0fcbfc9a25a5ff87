/*
 * Checks the presets for each colour type, the level gradient builder and the default palettes
 * with their text form. A preset gives a type its enabled panels, panel colours, level rows (lc,
 * fc, bc) and mode flags. The gradient test traces the same step rule that the red levels preset
 * follows.
 */
#include "core/effects/ColorPresets.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/common/PaletteText.h"
#include "core/effects/LevelPanels.h"

namespace glow {
namespace {

TEST(ColorPresets, EnabledPanelsByType) {
    using E = std::array<bool, 8>;
    EXPECT_EQ(colorTypePresets(0).panelEnabled, (E{true, true, false, false, false, false, false, false}));
    EXPECT_EQ(colorTypePresets(1).panelEnabled, (E{true, true, true, true, false, false, false, false}));
    const E all{true, true, true, true, true, true, true, true};
    for (int t : {2, 3, 4, 5}) EXPECT_EQ(colorTypePresets(t).panelEnabled, all) << t;
}

TEST(ColorPresets, PanelColoursAndRows) {
    auto red = colorTypePresets(3);
    EXPECT_EQ(red.panelColor, (std::array<Color, 8>{216, 255, 180, 144, 72, 36, 108, 0}));
    EXPECT_TRUE(red.levelMode);
    EXPECT_EQ(red.lc[0], 0xFFu);
    EXPECT_EQ(red.lc[23], 0u);
    // Red steps down by round(i*255/23): row 1 loses 11 (255/23 ≈ 11.09) and row 22 loses 244 (≈
    // 243.9), so the step is rounded, not truncated.
    EXPECT_EQ(red.lc[1], 0xFFu - 11);
    EXPECT_EQ(red.lc[22], 0xFFu - 244);
    EXPECT_FALSE(red.lColorModeEnabled);
    EXPECT_TRUE(red.alFuncEnabled);

    auto rgb = colorTypePresets(5);
    EXPECT_EQ(rgb.lc[8], 0xFF0060u);
    EXPECT_EQ(rgb.fc[7], 0xFFFFFFu);
    EXPECT_EQ(rgb.bc, rgb.fc);
    EXPECT_TRUE(rgb.lColorModeEnabled);

    auto onoff = colorTypePresets(1);
    EXPECT_EQ(onoff.lc[4], 0xFFu);
    EXPECT_EQ(onoff.lc[6], 0xFF00u);
    EXPECT_TRUE(onoff.alFuncResetToFirst);
    EXPECT_FALSE(onoff.alFuncEnabled);
    EXPECT_EQ(colorTypePresets(4).panelColor[PanelBlue], 0x0080FFu);
    EXPECT_EQ(colorTypePresets(2).lc[15], 0xFFFFFFu);
}

TEST(LevelPanelsGradient, StepsEachChannelTowardsTheLastColour) {
    auto lc = buildLevelPanels(levelListColor(7), levelListColor(1));  // white to red
    EXPECT_EQ(lc[0], 0xFFFFFFu);
    EXPECT_EQ(lc[23], 0xFFu);
    // Red is the low byte of a Color, so going from white to red keeps red at 255 and lowers green
    // and blue; row 18 loses round(18*255/23) = round(199.6) = 200.
    EXPECT_EQ(lc[1], makeColor(255, 255 - 11, 255 - 11));
    EXPECT_EQ(lc[18], makeColor(255, 255 - 200, 255 - 200));
}

TEST(DefaultPalettes, SizesAndTheOddEntry) {
    const auto& p = defaultPaletteColors();
    EXPECT_EQ(p[0].size(), 192u);
    EXPECT_EQ(p[1].size(), 225u);
    // The 15 entries of palette 2 match the 15 slash-terminated names checked below.
    EXPECT_EQ(p[2].size(), 15u);
    EXPECT_EQ(p[3].size(), 99u);
    EXPECT_EQ(p[0][160], 0x00F800FEu);
    EXPECT_EQ(p[0].back(), makeColor(255, 0, 8));
    // A value with no name is written as '$' and eight hex digits, while a named colour such as
    // pure red is written by its name.
    EXPECT_EQ(paletteEntry(0x0000F0), "$000000F0");
    EXPECT_EQ(paletteEntry(0x0000FF), "clRed");
    EXPECT_EQ(defaultPalettes()[2],
              "/clRed/clBlack/clBlack/clBlack/clBlack/clLime/clBlack/clBlack/clBlack/clBlack/"
              "clBlue/clBlack/clBlack/clBlack/clBlack/");
    const std::string saved = defaultSavedPalettes();
    EXPECT_EQ(saved.front(), '!');
    EXPECT_EQ(saved.back(), '!');
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '!'), 5);
}

}  // namespace
}  // namespace glow
