/*
 * Turns a size, colour type and canvas box into a fresh blank document. The editor gets the pen,
 * the colour type's preset colours and a fitted zoom, the palettes return to their defaults, and
 * the presets are returned to the caller.
 */
#include "core/app/NewDocument.h"

#include "core/common/PaletteText.h"
#include "core/document/SignSetup.h"

namespace glow {

ColorTypePresets createNewDocument(Project& project, const NewDocumentRequest& r) {
    Document& doc = project.document;
    doc.docFileName = "Untitled";
    Geometry g;
    g.width = static_cast<uint16_t>(r.width);
    g.height = static_cast<uint16_t>(r.height);
    g.colorType = static_cast<uint16_t>(r.colorType);
    doc.createBlank(g);
    doc.editor.currentTool = ToolPen;
    // The light-effect colour sequencer's hold count starts again; its fade count goes on.
    project.lightEffects.effect.holdCounter = 0;
    ColorTypePresets presets = colorTypePresets(r.colorType);
    doc.editor.leftColor = presets.leftColor;
    doc.editor.rightColor = presets.rightColor;
    doc.editor.zoom = newDocumentZoom(r.canvasBoxWidth, r.canvasBoxHeight, r.width, r.height);
    doc.savedPalettes = defaultSavedPalettes();
    doc.currentPalette = defaultPalettes()[0];
    // Signs up to 400 pixels wide preview at double scale.
    doc.previewScale = r.width < 401 ? 2 : 1;
    doc.modified = false;
    // The wiring model is kept as it is when the size matches.
    if (project.wiring.sizedWidth() != r.width || project.wiring.sizedHeight() != r.height)
        project.wiring.resetForSize(r.width, r.height);
    return presets;
}

}  // namespace glow
