/*
 * Tests the parts of the live link that need no connection. These are the program-select button
 * table and the two-byte program command, the conversion of two scroll positions to a frame index,
 * and the ten-byte live frame packet. They also cover the throttle that coalesces frame requests
 * and the program list whose first sixteen entries get buttons.
 */
#include "core/output/LiveLink.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/output/ProgramList.h"

namespace glow {
namespace {

TEST(ProgramSelectCommands, EveryButtonSendsItsTwoLetters) {
    const std::string expected[19] = {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9",
                                      "PA", "PB", "PC", "PD", "PE", "PF", "PO", "PL", "PS"};
    // Collecting the component names in a set lets the size check prove all 19 are distinct.
    std::set<std::string> components;
    for (size_t i = 0; i < kProgramSelectButtons.size(); ++i) {
        const ProgramSelectButton& b = kProgramSelectButtons[i];
        EXPECT_EQ(std::string(b.command), expected[i]) << b.caption;
        components.insert(b.component);
        if (i < 16) {
            EXPECT_EQ(std::string(b.component), "BP" + std::to_string(i + 1));
            EXPECT_EQ(std::string(b.caption), "Program " + std::to_string(i + 1));
            // A program-list button chooses the same program as the window's button.
            const auto choose = chooseProgramCommand(static_cast<int>(i));
            EXPECT_EQ(std::string(choose.begin(), choose.end()), expected[i]);
        }
    }
    EXPECT_EQ(components.size(), 19u);
    EXPECT_EQ(std::string(kProgramSelectButtons[16].caption), "On/Off");
    EXPECT_EQ(std::string(kProgramSelectButtons[17].caption), "Gray Level");
    EXPECT_EQ(std::string(kProgramSelectButtons[18].caption), "Speed");
}

struct IndexCase {
    int max;
    double left, right;
    int index;
};

TEST(LiveFrameIndex, RoundsHalvesToEvenInsideTheDocument) {
    // Each index is max times the mean of the two positions as a percentage, rounded half to even
    // and clamped to 0..max. So 1.5 gives 2 and 2.5 gives 2, and (12 + 13) / 2 = 12.5% of 10 is
    // 1.25, which gives 1. A negative max, out-of-range positions and NaN end at a bound or 0.
    const IndexCase cases[] = {
        {30, 50, 50, 15},  {30, 100, 100, 30}, {30, 0, 0, 0},     {1, 50, 50, 0},
        {3, 50, 50, 2},    {5, 50, 50, 2},     {7, 50, 50, 4},    {30, 100, 0, 15},
        {30, 0, 100, 15},  {10, 12, 13, 1},    {10, 16, 14, 2},   {0, 100, 100, 0},
        {-1, 100, 100, 0}, {30, 150, 150, 30}, {30, -20, -20, 0}, {65535, 100, 100, 65535},
    };
    for (const IndexCase& c : cases)
        EXPECT_EQ(liveFrameIndex(c.max, c.left, c.right), c.index)
            << c.max << " " << c.left << "/" << c.right;
    EXPECT_EQ(liveFrameIndex(30, std::numeric_limits<double>::quiet_NaN(), 50), 0);
}

TEST(LiveFramePacket, IndexLowByteFirstThenZeros) {
    // 300 is 0x012C, so the index follows the fixed leading byte as 0x2C then 0x01.
    const LiveFramePacket p = liveFramePacket(300);
    EXPECT_EQ(p, (LiveFramePacket{0x4C, 0x2C, 0x01, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(liveFramePacket(0), (LiveFramePacket{0x4C, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Only the low 16 bits travel.
    EXPECT_EQ(liveFramePacket(0x12345), (LiveFramePacket{0x4C, 0x45, 0x23, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ChooseProgram, HexDigitOfTheProgram) {
    EXPECT_EQ(chooseProgramCommand(2), (std::array<uint8_t, 2>{'P', '2'}));
    EXPECT_EQ(chooseProgramCommand(15), (std::array<uint8_t, 2>{'P', 'F'}));
    EXPECT_EQ(chooseProgramCommand(10), (std::array<uint8_t, 2>{'P', 'A'}));
}

TEST(RenderThrottle, DrawsAtMostOncePerIntervalAndKeepsTheLatest) {
    // With a 50 ms interval a request is drawn at once only if 50 ms have passed since the last
    // draw; otherwise it waits, replacing any earlier waiting one.
    RenderThrottle t(50);
    EXPECT_TRUE(t.arrive(1000, 3));  // the first is drawn at once
    EXPECT_FALSE(t.arrive(1010, 4));
    EXPECT_FALSE(t.arrive(1020, 5));
    // 30 = 1000 + 50 - 1020: the wait counts from the last draw, not from the latest arrival.
    EXPECT_EQ(t.dueIn(1020), 30);
    EXPECT_EQ(t.takeDue(1050), 5);  // the latest of those that waited
    EXPECT_FALSE(t.waiting());
    EXPECT_EQ(t.dueIn(1050), -1);
    EXPECT_EQ(t.takeDue(1060), -1);
    EXPECT_FALSE(t.arrive(1060, 6));
    // An overdue waiting request reports 0 rather than a negative time.
    EXPECT_EQ(t.dueIn(1200), 0);
    // A peak after the interval is drawn itself; the one that waited is dropped.
    EXPECT_TRUE(t.arrive(1200, 7));
    EXPECT_FALSE(t.waiting());
}

TEST(ProgramList, ButtonsForTheFirstSixteenEntries) {
    ProgramList list;
    EXPECT_EQ(list.buttonCount(), 0);
    EXPECT_FALSE(list.entry(0));
    std::vector<std::string> files;
    for (int i = 0; i < 20; ++i) files.push_back("/p/" + std::to_string(i) + ".lvx");
    list.add({files.begin(), files.begin() + 5});
    EXPECT_EQ(list.buttonCount(), 5);
    list.add({files.begin() + 5, files.end()});
    list.add({files[0]});  // no duplicate check
    EXPECT_EQ(list.entries().size(), 21u);
    // Buttons cover at most the first 16 entries; entry(i) is empty for any i outside
    // 0..buttonCount - 1, even though the list holds 21.
    EXPECT_EQ(list.buttonCount(), 16);
    EXPECT_EQ(*list.entry(15), "/p/15.lvx");
    EXPECT_FALSE(list.entry(16));
    EXPECT_FALSE(list.entry(-1));
    list.clear();
    EXPECT_EQ(list.buttonCount(), 0);
}

}  // namespace
}  // namespace glow
