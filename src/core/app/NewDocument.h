#pragma once
#include "core/app/Project.h"
#include "core/effects/ColorPresets.h"

namespace glow {

struct NewDocumentRequest {
    int width = 64;
    int height = 32;
    int colorType = 5;
    int canvasBoxWidth = 0;  // the main canvas's scroll box, for the zoom rule
    int canvasBoxHeight = 0;
};

// The sign setup's OK on the model: one blank frame, speed 9, the pen tool, the colour-type
// presets, the canvas zoom, the default palettes and the preview scale; the light-effect
// colour sequencer's hold count starts again. A wiring model sized
// for another sign is reset for this one, so a new sign always has wirable pixels.
ColorTypePresets createNewDocument(Project& project, const NewDocumentRequest& request);

}  // namespace glow
