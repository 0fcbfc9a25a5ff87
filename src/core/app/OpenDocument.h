#pragma once
// Open on the model: the project file becomes the document, and the editor state an opened
// document starts with is set (pen, colours, zoom, file name, not modified).
#include <filesystem>

#include "core/app/Project.h"
#include "core/common/Result.h"
#include "core/document/ByteStreams.h"
#include "core/effects/ColorPresets.h"

namespace glow {

struct OpenDocumentRequest {
    std::filesystem::path path;
    int canvasBoxWidth = 0;  // the main canvas's scroll box, for the zoom rule
    int canvasBoxHeight = 0;
};

// On failure the project is untouched and the error names what is wrong with the file.
Result<ColorTypePresets> openDocument(Project& project, const OpenDocumentRequest& request,
                                      ProgressDelegate* progress = nullptr);

// Cells as large as the box allows (10 pixels of margin); below 2 the canvas uses 4.
int openedDocumentZoom(int boxWidth, int boxHeight, int signWidth, int signHeight);

}  // namespace glow
