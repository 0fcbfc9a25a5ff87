#pragma once
// Shared by the editor's window tests: a main window holding a blank document of a given
// size, colour type and zoom, pointer gestures on its canvas, and small picture fixtures.
#include <QPoint>
#include <memory>

#include "core/effects/ColorPresets.h"
#include "ui/app/TMainForm.h"
#include "ui/support/Controls.h"

namespace glow::testing {

inline constexpr uint64_t kEditorStore = 4 << 20;

inline std::unique_ptr<TMainForm> editorWith(int w, int h, int type, int zoom) {
    auto main = ProjectMainBlock(kEditorStore);
    Document& d = main->document();
    d.createBlank(Geometry{static_cast<uint16_t>(w), static_cast<uint16_t>(h), static_cast<uint16_t>(type)});
    d.loadWorkFrame();
    d.editor.zoom = zoom;
    main->ApplyColorTypePresets(colorTypePresets(type));
    main->EnableEditing();
    main->RenderWorkFrame();
    return main;
}

// Press, a move half way, a move to the end and the release, all with button b.
inline void drag(TMainForm& m, Qt::MouseButton b, QPoint from, QPoint to) {
    m.canvas().ImageMouseDown(b, b, from.x(), from.y());
    m.canvas().ImageMouseMove(b, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
    m.canvas().ImageMouseMove(b, to.x(), to.y());
    m.canvas().ImageMouseUp(b, to.x(), to.y());
}

inline bool nothingOutsideSign(const Document& d) {
    for (int x = 0; x < CellGrid::kSide; ++x)
        for (int y = 0; y < CellGrid::kSide; ++y)
            if ((x >= d.width() || y >= d.height()) && d.workFrame().at(x, y)) return false;
    return true;
}

// A 2 x 2 24-bit BMP, bottom row first: blue, white; top row: red, green.
inline constexpr unsigned char kBmp2x2[] = {
    'B',  'M',  70,   0,    0,    0,    0,    0,    0,    0,    54,   0,    0,    0,    40, 0, 0,  0,
    2,    0,    0,    0,    2,    0,    0,    0,    1,    0,    24,   0,    0,    0,    0,  0, 16, 0,
    0,    0,    0x13, 0x0B, 0,    0,    0x13, 0x0B, 0,    0,    0,    0,    0,    0,    0,  0, 0,  0,
    0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0,    0,    0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0,  0,
};

}  // namespace glow::testing
