// The editing canvas and the drawing tools of the main window.
#include "platform/Dialogs.h"
#include "platform/PictureIO.h"
#include "ui/app/ColorPanel.h"
#include "ui/app/TMainForm.h"
#include "ui/editor/CanvasWidget.h"

namespace glow {

void TMainForm::RenderWorkFrame() {
    const Document& doc = document();
    if (!doc.exists()) return;
    const int z = doc.editor.zoom;
    QImage image(doc.width() * z, doc.height() * z, QImage::Format_RGB32);
    const QRgb grid = qRgb(64, 64, 64);
    for (int py = 0; py < image.height(); ++py) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(py));
        for (int px = 0; px < image.width(); ++px) {
            if (px % z == 0 || py % z == 0) {
                line[px] = grid;
            } else {
                const Color c = doc.workFrame().at(px / z, py / z);
                line[px] = qRgb(redOf(c), greenOf(c), blueOf(c));
            }
        }
    }
    Image->setPicture(image);
}

void TMainForm::ImageMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) {}
void TMainForm::ImageMouseMove(Qt::MouseButtons buttons, int x, int y) {}
void TMainForm::ImageMouseUp(Qt::MouseButton button, int x, int y) {}

void TMainForm::SBSelClick() { document().editor.currentTool = ToolSelect; }
void TMainForm::SBPenClick() { document().editor.currentTool = ToolPen; }
void TMainForm::SBLineClick() { document().editor.currentTool = ToolLine; }
void TMainForm::SBRectClick() { document().editor.currentTool = ToolRect; }
void TMainForm::SBFillrectClick() { document().editor.currentTool = ToolFillRect; }
void TMainForm::SBZoomOutClick() {}
void TMainForm::SBZoominClick() {}
void TMainForm::ColorPanelMouseDown(int panel, Qt::MouseButton button) {}
void TMainForm::ColorPanelDblClick(int panel) {}
void TMainForm::sColorSelectChange() {}

}  // namespace glow
