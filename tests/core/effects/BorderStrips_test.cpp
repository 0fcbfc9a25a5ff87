/*
 * Checks the border strip tables: the band thickness of each item in the Single and Colored lists,
 * the item count of each list, and the row where a band of each thickness starts in the strip.
 * Thickness rises in runs as the index grows, and any index below 0 or at or past the count gives
 * 0.
 */
#include "core/effects/BorderStrips.h"

#include <gtest/gtest.h>

namespace glow {
namespace {

TEST(BorderStrips, ThicknessOfEveryItemFollowsTheCaptionRuns) {
    struct Case {
        BorderStripList list;
        int index;
        int thickness;
    };
    // Each pair of neighbouring indices brackets the edge of a run, such as Single 8 and 9 going
    // from 1 to 2.
    const Case cases[] = {
        {BorderStripList::Single, 0, 1},    {BorderStripList::Single, 8, 1},
        {BorderStripList::Single, 9, 2},    {BorderStripList::Single, 18, 3},
        {BorderStripList::Single, 31, 3},   {BorderStripList::Single, 32, 4},
        {BorderStripList::Single, 42, 5},   {BorderStripList::Single, 72, 5},
        {BorderStripList::Single, 73, 6},   {BorderStripList::Single, 84, 7},
        {BorderStripList::Single, 95, 7},   {BorderStripList::Single, 96, 8},
        {BorderStripList::Single, 102, 12}, {BorderStripList::Single, 105, 12},
        {BorderStripList::Single, 106, 0},  {BorderStripList::Single, -1, 0},
        {BorderStripList::Colored, 0, 1},   {BorderStripList::Colored, 9, 2},
        {BorderStripList::Colored, 44, 5},  {BorderStripList::Colored, 45, 6},
        {BorderStripList::Colored, 54, 6},  {BorderStripList::Colored, 55, 7},
        {BorderStripList::Colored, 64, 8},  {BorderStripList::Colored, 72, 8},
        {BorderStripList::Colored, 73, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(borderStripThickness(c.list, c.index), c.thickness)
            << (c.list == BorderStripList::Single ? "single " : "colored ") << c.index;
}

TEST(BorderStrips, ListsHoldTheirCounts) {
    for (BorderStripList list : {BorderStripList::Single, BorderStripList::Colored}) {
        const int n = borderStripCount(list);
        EXPECT_GT(borderStripThickness(list, n - 1), 0);
        EXPECT_EQ(borderStripThickness(list, n), 0);
    }
    EXPECT_EQ(borderStripCount(BorderStripList::Single), 106);
    EXPECT_EQ(borderStripCount(BorderStripList::Colored), 73);
}

TEST(BorderStrips, BandOffsetByThickness) {
    // Thicknesses pair up on one offset, which falls by one for each pair, and thickness 12 starts
    // at row 0.
    const int offsets[][2] = {{1, 5}, {2, 5}, {3, 4}, {4, 4}, {5, 3}, {6, 3}, {7, 2}, {8, 2}, {12, 0}};
    for (const auto& [b, offset] : offsets) EXPECT_EQ(borderStripBandTop(b), offset) << "b = " << b;
}

}  // namespace
}  // namespace glow
