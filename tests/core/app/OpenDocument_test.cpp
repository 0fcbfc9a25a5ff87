/*
 * Tests the zoom chosen for an opened document against its display box, and openDocument, which
 * loads a saved project file into a Project and resets the editor state. A failed open must leave
 * the document as it was.
 */
#include "core/app/OpenDocument.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/document/ProjectFileIo.h"
#include "core/support/RecordingDiskSync.h"

namespace glow {
namespace {

TEST(OpenedZoom, FitsTheBoxAndFallsBackToFour) {
    struct Case {
        int boxW, boxH, w, h, zoom;
    };
    const Case cases[] = {
        {650, 330, 64, 32, 10},   // height decides: 320 / 32
        {330, 650, 64, 32, 5},    // too wide at 20: width decides, 320 / 64
        {800, 600, 384, 128, 2},  // 590 / 128 = 4, then 790 / 384 = 2
        {500, 600, 384, 128, 4},  // 490 / 384 = 1, below 2
        {5, 5, 8, 8, 4},          // a box smaller than its margin
    };
    // The zoom is the smaller of (boxH - 10) / h and (boxW - 10) / w; a result below 2, including
    // one from a box smaller than its 10-pixel margin, falls back to 4.
    for (const Case& c : cases)
        EXPECT_EQ(openedDocumentZoom(c.boxW, c.boxH, c.w, c.h), c.zoom) << c.boxW << "x" << c.boxH;
}

TEST(OpenDocument, SetsTheEditorStateOfAnOpenedDocument) {
    // The process id in the temporary file name keeps concurrent test runs from sharing a file.
    const auto path =
        std::filesystem::temp_directory_path() / ("glowedit-open-" + std::to_string(::getpid()) + ".lvx");
    Project saved(1 << 20);
    saved.document.createBlank({16, 8, 1});
    saved.document.setFrameCount(4);
    saved.wiring.resetForSize(16, 8);
    testing::RecordingDiskSync sync;
    ASSERT_TRUE(saveProjectFile(saved.document, saved.wiring, path, sync).ok());

    Project p(1 << 20);
    p.document.createBlank({4, 4, 5});
    p.document.modified = true;
    p.document.editor.currentTool = ToolLine;
    p.document.editor.leftColor = 0x123456;
    // A 170 x 90 box around a 16 x 8 sign gives (90 - 10) / 8 = 10 and (170 - 10) / 16 = 10, so
    // zoom 10.
    auto presets = openDocument(p, {path, 170, 90});
    // The file is removed before the ASSERT below, which would otherwise return early and leave it
    // behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(presets.ok()) << presets.error().message;
    EXPECT_EQ(p.document.docFileName, path.string());
    EXPECT_FALSE(p.document.modified);
    EXPECT_EQ(p.document.frameCount(), 4);
    EXPECT_EQ(p.document.editor.currentTool, ToolPen);
    EXPECT_EQ(p.document.editor.zoom, 10);
    EXPECT_EQ(p.document.editor.leftColor, 255u);
    EXPECT_EQ(p.document.editor.rightColor, 0u);
    // The saved document has colour type 1, and the blue panel is expected to be off.
    EXPECT_FALSE(presets->panelEnabled[PanelBlue]);

    // The file is gone, so this open fails and the document keeps the 16-wide sign loaded above.
    auto missing = openDocument(p, {path, 170, 90});
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(p.document.width(), 16);
}

}  // namespace
}  // namespace glow
