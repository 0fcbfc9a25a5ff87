/*
 * Loads a project file into the document and wiring model, then gives the editor an opened
 * document's state and returns the colour type's presets.
 */
#include "core/app/OpenDocument.h"

#include "core/document/ProjectFileIo.h"

namespace glow {

int openedDocumentZoom(int boxWidth, int boxHeight, int signWidth, int signHeight) {
    // Fits by height, then narrows to the width when needed: box 650 x 330, sign 64 x 32 gives 320
    // / 32 = 10, and 64 * 10 = 640 still fits 640.
    int zoom = signHeight > 0 ? (boxHeight - 10) / signHeight : 0;
    if (signWidth > 0 && boxWidth - 10 < static_cast<long long>(signWidth) * zoom)
        zoom = (boxWidth - 10) / signWidth;
    return zoom < 2 ? 4 : zoom;
}

Result<ColorTypePresets> openDocument(Project& project, const OpenDocumentRequest& request,
                                      ProgressDelegate* progress) {
    Document& doc = project.document;
    if (Status s = openProjectFile(request.path, doc, project.wiring, progress); !s) return s.error();
    doc.docFileName = request.path.string();
    doc.modified = false;
    doc.editor.currentTool = ToolPen;
    doc.editor.zoom =
        openedDocumentZoom(request.canvasBoxWidth, request.canvasBoxHeight, doc.width(), doc.height());
    ColorTypePresets presets = colorTypePresets(doc.colorType());
    doc.editor.leftColor = presets.leftColor;
    doc.editor.rightColor = presets.rightColor;
    return presets;
}

}  // namespace glow
