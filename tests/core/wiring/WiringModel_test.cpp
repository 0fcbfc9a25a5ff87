#include "core/wiring/WiringModel.h"

#include <gtest/gtest.h>

#include <string>

#include "core/wiring/WiringBoards.h"

namespace glow {
namespace {

// A chain written as "xy xy ...", one digit per coordinate.
std::string chain(const WiringModel& m, int port) {
    std::string s;
    for (int i = 0; i < m.wiredCount(port); ++i) {
        const uint32_t c = m.port(port).code[static_cast<size_t>(i)];
        if (!s.empty()) s += ' ';
        s += std::to_string(codeX(c)) + std::to_string(codeY(c));
    }
    return s;
}

struct Corners {
    GridPoint start, end;
};

// The 3 x 2 rectangle of columns 0..2 and rows 0..1 dragged towards each corner.
const Corners kBR{{0, 0}, {3, 2}}, kBL{{3, 0}, {0, 2}}, kTR{{0, 2}, {3, 0}}, kTL{{3, 2}, {0, 0}};

TEST(WiringPatterns, VisitOrderForEveryPatternAndDragClass) {
    struct Case {
        int pattern;
        Corners drag;
        const char* order;
    };
    const Case cases[] = {
        {0, kBR, "20 10 00 21 11 01"}, {0, kBL, "20 10 00 21 11 01"}, {0, kTR, "01 11 21 00 10 20"},
        {0, kTL, "01 11 21 00 10 20"}, {1, kBR, "00 10 20 01 11 21"}, {1, kBL, "00 10 20 01 11 21"},
        {1, kTR, "21 11 01 20 10 00"}, {1, kTL, "21 11 01 20 10 00"}, {2, kBR, "00 01 10 11 20 21"},
        {2, kTR, "00 01 10 11 20 21"}, {2, kBL, "21 20 11 10 01 00"}, {2, kTL, "21 20 11 10 01 00"},
        {3, kBR, "01 00 11 10 21 20"}, {3, kTR, "01 00 11 10 21 20"}, {3, kBL, "20 21 10 11 00 01"},
        {3, kTL, "20 21 10 11 00 01"}, {4, kBR, "20 10 00 01 11 21"}, {4, kBL, "20 10 00 01 11 21"},
        {4, kTR, "01 11 21 20 10 00"}, {4, kTL, "01 11 21 20 10 00"}, {5, kBR, "00 10 20 21 11 01"},
        {5, kBL, "00 10 20 21 11 01"}, {5, kTR, "21 11 01 00 10 20"}, {5, kTL, "21 11 01 00 10 20"},
        {6, kBR, "00 01 11 10 20 21"}, {6, kTR, "00 01 11 10 20 21"}, {6, kBL, "21 20 10 11 01 00"},
        {6, kTL, "21 20 10 11 01 00"}, {7, kBR, "01 00 10 11 21 20"}, {7, kTR, "01 00 10 11 21 20"},
        {7, kBL, "20 21 11 10 00 01"}, {7, kTL, "20 21 11 10 00 01"},
    };
    for (const Case& c : cases) {
        WiringModel m;
        m.resetForSize(3, 2);
        m.wireRect(c.drag.start, c.drag.end, c.pattern, 0, 3, 2);
        EXPECT_EQ(chain(m, 0), c.order)
            << "pattern " << c.pattern << " from (" << c.drag.start.x << "," << c.drag.start.y << ") to ("
            << c.drag.end.x << "," << c.drag.end.y << ")";
    }
}

TEST(WiringPatterns, RubberBandEnclosesPressAndPointerCells) {
    const int c = 10;
    const GridPoint press{10, 10};  // cell (1,1)
    struct Case {
        GridPoint pointer;
        GridPoint start, end;
    };
    const Case cases[] = {
        {{15, 15}, {10, 10}, {20, 20}},    // a click: just the press cell
        {{35, 25}, {10, 10}, {40, 30}},    // BR
        {{5, 25}, {20, 10}, {0, 30}},      // BL
        {{35, 5}, {10, 20}, {40, 0}},      // TR
        {{5, 5}, {20, 20}, {0, 0}},        // TL
        {{5, 10}, {20, 20}, {0, 10}},      // left on the press row counts as TL
        {{-3, -3}, {20, 20}, {-10, -10}},  // beyond the image: a cell left of 0, clamped later
    };
    for (const Case& k : cases) {
        RubberBand b = rubberBandFor(press, k.pointer, c);
        EXPECT_EQ(b.start, k.start) << k.pointer.x << "," << k.pointer.y;
        EXPECT_EQ(b.end, k.end) << k.pointer.x << "," << k.pointer.y;
    }
}

TEST(WiringPatterns, DragFromBottomRightToTopLeftWithPattern1) {
    // Press on cell (2,2), release on cell (0,0): rows 2, 1, 0, each right to left.
    WiringModel m;
    m.resetForSize(3, 3);
    const int c = 20;
    RubberBand b = rubberBandFor({2 * c, 2 * c}, {5, 5}, c);
    m.wireRect({b.start.x / c, b.start.y / c}, {b.end.x / c, b.end.y / c}, 1, 0, 3, 3);
    EXPECT_EQ(chain(m, 0), "22 12 02 21 11 01 20 10 00");
}

TEST(WiringRect, ClickWiresTheClickedCellAndEmptyRectWiresTheEndCell) {
    WiringModel m;
    m.resetForSize(4, 4);
    m.wireRect({1, 2}, {2, 3}, 1, 0, 4, 4);  // the band of a click on cell (1,2)
    EXPECT_EQ(chain(m, 0), "12");
    m.wireRect({3, 0}, {3, 1}, 1, 0, 4, 4);  // corners share a column
    EXPECT_EQ(chain(m, 0), "12 31");
    m.wireRect({4, 0}, {4, 1}, 1, 0, 4, 4);  // ... on the sign's right edge: nothing
    EXPECT_EQ(chain(m, 0), "12 31");
}

TEST(WiringRect, WireAllStopsAtAFullPortAndLeavesTheNextOneAlone) {
    WiringModel m;
    m.resetForSize(128, 64);
    auto [s, e] = WiringModel::fromToCorners(1, 1, 128, 64, 128, 64);
    WireOutcome out = m.wireRect(s, e, 1, 0, 128, 64);
    EXPECT_TRUE(out.portFull);
    EXPECT_EQ(out.added, 4096);
    EXPECT_EQ(m.port(0).count, 4096u);
    EXPECT_EQ(m.port(1).count, 0u);
    // Rows 0..31 went in; row 32 is still free.
    EXPECT_EQ(m.port(0).code[4095], pixelCode(127, 31));
    EXPECT_TRUE(m.canWire(pixelCode(0, 32)));
    EXPECT_NE(portFullMessage(1).find("Output 1"), std::string::npos);
    // The full port takes nothing more, and says so only when a cell was waiting.
    out = m.wireRect({0, 40}, {1, 41}, 1, 0, 128, 64);
    EXPECT_TRUE(out.portFull);
    EXPECT_EQ(out.added, 0);
    out = m.wireRect({0, 0}, {1, 1}, 1, 0, 128, 64);
    EXPECT_FALSE(out.portFull);
}

TEST(WiringRect, CornersAreClampedToTheSign) {
    WiringModel m;
    m.resetForSize(4, 3);
    // Cells outside the 4 x 3 sign that a larger sign left wirable, wired or coloured.
    m.mask(5, 1) = 1;
    m.mask(1, 5) = 1;
    m.mask(6, 6) = 0;
    m.ports()[3].code[0] = pixelCode(6, 2);
    m.ports()[3].count = 1;

    m.wireRect({-5, -5}, {200, 100}, 1, 0, 4, 3);
    EXPECT_EQ(m.port(0).count, 12u);
    for (int i = 0; i < 12; ++i) {
        const uint32_t c = m.port(0).code[static_cast<size_t>(i)];
        EXPECT_LT(codeX(c), 4);
        EXPECT_LT(codeY(c), 3);
    }
    EXPECT_EQ(m.colorRect({-1, -1}, {50, 50}, 4, 4, 3), 12);
    EXPECT_EQ(m.colorOrder(6, 2), 0);
    EXPECT_EQ(m.toggleMaskRect({200, 200}, {-9, -9}, 4, 3), 0);  // every cell inside is wired
    EXPECT_EQ(m.mask(6, 6), 0);
    EXPECT_EQ(m.deleteRect({-3, -3}, {99, 99}, 4, 3), 12);
    EXPECT_EQ(chain(m, 3), "62");

    auto [s, e] = WiringModel::fromToCorners(0, -4, 999, 999, 4, 3);
    EXPECT_EQ(s, (GridPoint{0, 0}));
    EXPECT_EQ(e, (GridPoint{4, 3}));
}

TEST(WiringRect, OtherPortsPixelsAreRecolouredButNotRewiredAndMaskedCellsSkipped) {
    WiringModel m;
    m.resetForSize(4, 2);
    m.mask(3, 1) = 0;
    m.wireRect({0, 0}, {2, 1}, 1, 0, 4, 2);  // (0,0), (1,0) into port 1
    // The Wire tool over the whole sign into port 2, then the colour of the drag.
    m.wireRect({0, 0}, {4, 2}, 1, 1, 4, 2);
    m.colorRect({0, 0}, {4, 2}, 5, 4, 2);
    EXPECT_EQ(chain(m, 0), "00 10");
    EXPECT_EQ(chain(m, 1), "20 30 01 11 21");
    EXPECT_EQ(m.colorOrder(0, 0), 5);
    EXPECT_EQ(m.colorOrder(2, 1), 5);
    EXPECT_EQ(m.colorOrder(3, 1), 0);  // no pixel there
    // Wiring the same cells again appends nothing.
    m.wireRect({0, 0}, {4, 2}, 1, 1, 4, 2);
    EXPECT_EQ(m.port(1).count, 5u);
    EXPECT_EQ(m.findCode(pixelCode(1, 0)), 0u * 4096 + 2);
    EXPECT_EQ(m.findCode(pixelCode(0, 1)), 1u * 4096 + 3);
    EXPECT_EQ(m.findCode(pixelCode(3, 1)), 0u);
}

TEST(WiringRect, OriginCellIsWiredLikeAnyOther) {
    WiringModel m;
    m.resetForSize(2, 1);
    m.mask(0, 0) = 0;
    m.wireRect({0, 0}, {2, 1}, 1, 0, 2, 1);  // across (0,0) while it holds no pixel
    EXPECT_EQ(chain(m, 0), "10");
    m.mask(0, 0) = 1;
    m.wireRect({0, 0}, {1, 1}, 1, 1, 2, 1);
    EXPECT_EQ(chain(m, 1), "00");
    m.wireRect({0, 0}, {1, 1}, 1, 2, 2, 1);
    EXPECT_EQ(m.port(2).count, 0u);  // never twice
    m.deleteRect({0, 0}, {1, 1}, 2, 1);
    EXPECT_EQ(chain(m, 0), "10");  // only the port holding it lost it
    EXPECT_EQ(m.port(1).count, 0u);
    EXPECT_TRUE(m.canWire(0));  // free again once deleted
}

TEST(WiringRect, DeleteClosesTheGapAndZeroesTheTail) {
    WiringModel m;
    m.resetForSize(5, 1);
    m.wireRect({0, 0}, {5, 1}, 1, 0, 5, 1);
    EXPECT_EQ(m.deleteRect({1, 0}, {3, 1}, 5, 1), 2);
    EXPECT_EQ(chain(m, 0), "00 30 40");
    EXPECT_EQ(m.port(0).code[3], 0u);
    EXPECT_EQ(m.port(0).code[4], 0u);
    EXPECT_EQ(m.findCode(pixelCode(4, 0)), 3u);
    EXPECT_TRUE(m.isFree(pixelCode(1, 0)));
}

TEST(WiringRect, MaskToggleSkipsWiredCells) {
    WiringModel m;
    m.resetForSize(3, 1);
    m.wireRect({0, 0}, {1, 1}, 1, 0, 3, 1);
    EXPECT_EQ(m.toggleMaskRect({0, 0}, {3, 1}, 3, 1), 2);
    EXPECT_EQ(m.mask(0, 0), 1);
    EXPECT_EQ(m.mask(1, 0), 0);
    EXPECT_EQ(m.mask(2, 0), 0);
    EXPECT_FALSE(m.canWire(pixelCode(1, 0)));
}

TEST(WiringMove, PixelKeepsItsChainPlaceOnAFreeCellWithAPixel) {
    WiringModel m;
    m.resetForSize(4, 2);
    m.wireRect({0, 0}, {3, 1}, 1, 2, 4, 2);  // port 3: 00 10 20
    m.mask(3, 1) = 0;
    EXPECT_FALSE(m.movePixel({1, 0}, {2, 0}, 4, 2));  // wired target
    EXPECT_FALSE(m.movePixel({1, 0}, {3, 1}, 4, 2));  // no pixel there
    EXPECT_FALSE(m.movePixel({1, 0}, {4, 0}, 4, 2));  // outside the sign
    EXPECT_FALSE(m.movePixel({3, 0}, {1, 1}, 4, 2));  // nothing wired at the source
    EXPECT_TRUE(m.movePixel({1, 0}, {1, 1}, 4, 2));
    EXPECT_EQ(chain(m, 2), "00 11 20");
    EXPECT_TRUE(m.canWire(pixelCode(1, 0)));
    EXPECT_EQ(m.findCode(pixelCode(1, 1)), 2u * 4096 + 2);
    EXPECT_EQ(m.undoDepth(), 1);  // the move took no copy
}

TEST(WiringUndo, ThreeLevelsNewestFirst) {
    WiringModel m;
    m.resetForSize(4, 1);
    for (int x = 0; x < 4; ++x) m.wireRect({x, 0}, {x + 1, 1}, 1, 0, 4, 1);
    EXPECT_EQ(m.undoDepth(), 3);
    EXPECT_TRUE(m.undo());
    EXPECT_EQ(chain(m, 0), "00 10 20");
    EXPECT_TRUE(m.undo());
    EXPECT_EQ(chain(m, 0), "00 10");
    EXPECT_TRUE(m.undo());
    EXPECT_EQ(chain(m, 0), "00");
    EXPECT_EQ(m.undoDepth(), 0);
    EXPECT_FALSE(m.undo());
    EXPECT_EQ(chain(m, 0), "00");
    EXPECT_TRUE(m.canWire(pixelCode(1, 0)));  // the index followed the undos
    EXPECT_FALSE(m.canWire(pixelCode(0, 0)));
}

TEST(WiringUndo, ACancelledDeleteStillUsesALevelAndResetClearsEverything) {
    WiringModel m;
    m.resetForSize(2, 1);
    m.wireRect({0, 0}, {2, 1}, 1, 0, 2, 1);
    m.pushUndo();  // the window takes it before asking, then the user cancels
    EXPECT_EQ(m.undoDepth(), 2);
    m.colorRect({0, 0}, {2, 1}, 3, 2, 1);
    m.mask(1, 0) = 0;
    m.reset();
    EXPECT_EQ(m.undoDepth(), 0);
    EXPECT_EQ(m.port(0).count, 0u);
    EXPECT_EQ(m.colorOrder(0, 0), 0);
    EXPECT_EQ(m.mask(1, 0), 0);  // the mask stays
    EXPECT_TRUE(m.canWire(0));
}

TEST(WiringMask, LoadedPictureSetsCellsAboveLevel128) {
    WiringModel m;
    m.resetForSize(3, 3);
    m.wireRect({0, 0}, {3, 3}, 1, 0, 3, 3);
    Picture pic(2, 2);
    pic.at(0, 0) = makeColor(128, 128, 128);
    pic.at(1, 0) = makeColor(129, 0, 0);
    pic.at(0, 1) = makeColor(0, 129, 0);
    pic.at(1, 1) = makeColor(0, 0, 129);
    m.mask(5, 5) = 1;  // outside the sign: untouched
    m.loadMask(pic, 3, 3);
    const int expected[3][3] = {{0, 1, 0}, {1, 1, 0}, {0, 0, 0}};  // [y][x]
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(m.mask(x, y), expected[y][x]) << x << "," << y;
    EXPECT_EQ(m.mask(5, 5), 1);
    EXPECT_EQ(m.port(0).count, 0u);
    EXPECT_EQ(m.undoDepth(), 0);
    EXPECT_TRUE(m.canWire(pixelCode(1, 0)));
}

TEST(WiringIndex, FollowsATableWrittenFromOutside) {
    WiringModel m;
    m.resetForSize(8, 8);
    auto& ports = m.ports();  // as the project file fills it
    ports[4].code[0] = pixelCode(3, 3);
    ports[4].code[1] = pixelCode(5, 1);
    ports[4].count = 2;
    ports[6].code[0] = pixelCode(5, 1);  // a duplicate in a hand-made file: the first one counts
    ports[6].count = 1;
    EXPECT_EQ(m.findCode(pixelCode(5, 1)), 4u * 4096 + 2);
    EXPECT_FALSE(m.canWire(pixelCode(3, 3)));
    EXPECT_TRUE(m.canWire(pixelCode(4, 3)));
}

TEST(WiringBoards, MainboardRowsGiveOutputsAndSubBoards) {
    WiringModel m;
    m.setMainboard(7);
    EXPECT_EQ(kMainboards[7].model, "KAV-7(4 Port)");
    EXPECT_EQ(m.choices.outputs, 4);
    EXPECT_EQ(m.choices.subBoard, 0);
    auto list = subBoardList(7);
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0], "WS2811");
    EXPECT_EQ(list[5], "LX1003");
    EXPECT_EQ(chipName(m.choices), "WS2811");
    m.setMainboard(1);
    EXPECT_EQ(m.choices.outputs, 1);
    EXPECT_EQ(chipName(m.choices), "KSB-1");
    const int outputs[] = {1, 1, 1, 1, 2, 2, 2, 4, 8, 8, 8};
    for (int row = 0; row < 11; ++row) EXPECT_EQ(mainboardOutputs(row), outputs[row]) << row;
    EXPECT_EQ(mainboardOutputs(BoardChoices::kNone), 0);
    EXPECT_EQ(chipCode("WS2811"), 2);
    EXPECT_EQ(chipCode("LX1003"), 7);
    EXPECT_EQ(chipCode("KSB-2"), 1);
    EXPECT_EQ(chipCode("ws2811"), 0);
    m.choices.subBoard = 9;
    EXPECT_EQ(chipName(m.choices), "");
}

}  // namespace
}  // namespace glow
