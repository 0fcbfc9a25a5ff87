/*
 * Checks the rules that decide whether a sign size may be handed to the sign editor and which row
 * layout it gets, and the grid prepared for the 32-row editor. It also checks what
 * createNewDocument does to a Project: the blank one-frame document, the editor defaults, the
 * colour-sequencer hold count and the wiring, which is kept only while the sign size stays the
 * same.
 */
#include <gtest/gtest.h>

#include "core/app/NewDocument.h"
#include "core/app/SignEditorHandover.h"

namespace glow {
namespace {

TEST(SignEditorHandover, EnableRuleAndTarget) {
    struct Case {
        int w, h;
        bool enabled;
        SignEditorTarget target;
    };
    // Widths 40 and 52 and height 24 are the disabled cases; every enabled case has a width and
    // height divisible by 16.
    const Case cases[] = {
        {48, 16, true, SignEditorTarget::Rows16},  {40, 16, false, SignEditorTarget::Rows16},
        {64, 128, true, SignEditorTarget::None},   {64, 32, true, SignEditorTarget::Rows32},
        {52, 32, false, SignEditorTarget::Rows32}, {64, 112, true, SignEditorTarget::None},
        {64, 24, false, SignEditorTarget::None},   {384, 96, true, SignEditorTarget::Rows32},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(signEditorEnabled(c.w, c.h), c.enabled) << c.w << "x" << c.h;
        // The target depends on height alone: 16 gives Rows16, 32 and 96 give Rows32, and 24, 112
        // and 128 give None.
        EXPECT_EQ(signEditorTarget(c.h), c.target) << c.w << "x" << c.h;
    }
    // For the 32-row target, colour type 1 is handed over as 3 while type 5 passes through; the
    // 16-row target keeps type 1.
    EXPECT_EQ(handoverColorType(SignEditorTarget::Rows32, 1), 3);
    EXPECT_EQ(handoverColorType(SignEditorTarget::Rows16, 1), 1);
    EXPECT_EQ(handoverColorType(SignEditorTarget::Rows32, 5), 5);
}

TEST(SignEditorHandover, Grid32CellSizeAndCentres) {
    auto g = prepareSign32Grid(800, 330, 64, 32);  // (330-10)/32 = 10, 640 <= 790
    ASSERT_TRUE(g.ok());
    EXPECT_EQ(g->cellSize, 10);
    // A centre is half a cell into its cell: column 3, row 2 at cell size 10 gives 3 * 10 + 5 = 35
    // and 2 * 10 + 5 = 25.
    EXPECT_EQ(g->centre(0, 0), std::make_pair(5, 5));
    EXPECT_EQ(g->centre(3, 2), std::make_pair(35, 25));
    // (100 - 10) / 96 gives 0, which is raised to the lower bound of 3; (5000 - 10) / 32 gives
    // 155, which the next line expects to be cut to 15.
    EXPECT_EQ(prepareSign32Grid(100, 100, 256, 96)->cellSize, 3) << "kept at least 3";
    EXPECT_EQ(prepareSign32Grid(5000, 5000, 48, 32)->cellSize, 15) << "kept at most 15";
    auto wide = prepareSign32Grid(800, 330, 264, 32);
    ASSERT_FALSE(wide.ok());
    // A width of 264 is refused, and the error text names the 256 limit.
    EXPECT_NE(wide.error().message.find("256"), std::string::npos);
}

TEST(NewDocumentOnModel, DefaultsGiveTheOneFrameDocument) {
    Project project(1 << 20);
    project.document.modified = true;
    auto presets = createNewDocument(project, {64, 32, 5, 810, 410});
    const Document& doc = project.document;
    // 6166 = 20 header bytes + one frame of 2 prefix bytes + 3 planes * 64 * 32 cells.
    EXPECT_EQ(doc.frameStore().usedLength(), 6166u);
    EXPECT_EQ(doc.frameStore().speed(), 9);
    EXPECT_EQ(doc.frameCount(), 1);
    EXPECT_EQ(doc.docFileName, "Untitled");
    EXPECT_EQ(doc.editor.currentTool, ToolPen);
    EXPECT_EQ(doc.editor.leftColor, 255u);
    EXPECT_EQ(doc.editor.rightColor, 0u);
    EXPECT_EQ(doc.editor.zoom, 12);
    EXPECT_EQ(doc.previewScale, 2);
    EXPECT_EQ(doc.currentPalette.substr(0, 7), "/clRed/");
    EXPECT_EQ(presets.panelEnabled[PanelWhite], true);
    // The new wiring mask is 1 inside the 64 x 32 sign and 0 at column 64, just outside it.
    EXPECT_EQ(project.wiring.mask(63, 31), 1);
    EXPECT_EQ(project.wiring.mask(64, 0), 0);
}

TEST(NewDocumentOnModel, TheColourSequencerHoldCountStartsAgain) {
    Project project(1 << 20);
    project.lightEffects.effect.holdCounter = 2;
    project.lightEffects.effect.fadeCounter = 1;
    createNewDocument(project, {64, 32, 5, 810, 410});
    EXPECT_EQ(project.lightEffects.effect.holdCounter, 0);
    EXPECT_EQ(project.lightEffects.effect.fadeCounter, 1);  // only the hold count
}

TEST(NewDocumentOnModel, WiringKeptForTheSameSizeAndResetForAnother) {
    Project project(1 << 20);
    createNewDocument(project, {64, 32, 5, 810, 410});
    project.wiring.ports()[0].count = 3;
    // Only the colour type changes here (5 to 3), so the port count set above must survive.
    createNewDocument(project, {64, 32, 3, 810, 410});
    EXPECT_EQ(project.wiring.ports()[0].count, 3u) << "same size keeps the wiring";
    // A 1000 x 1 sign is a new size: the ports are reset, the mask covers column 999, and zoom and
    // preview scale take their values for this shape.
    createNewDocument(project, {1000, 1, 5, 810, 410});
    EXPECT_EQ(project.wiring.ports()[0].count, 0u);
    EXPECT_EQ(project.wiring.mask(999, 0), 1);
    EXPECT_EQ(project.document.editor.zoom, 10);
    EXPECT_EQ(project.document.previewScale, 1);
}

}  // namespace
}  // namespace glow
