/*
 * Wraps a CellEditor over three owned grids (pixels, selection and clipboard) to give the 32
 * editor's image mode. Pointer positions are clamped to the sign before they reach the editor,
 * except for the pen. Both buttons draw the foreground value, and askText_ makes the text tool
 * alternate between asking for text and dropping it. floatStamp turns the text dialog's picture
 * into a floating block, and loadPicture settles what floats before reducing a picture into the
 * pixel grid. encode hands the pixel grid to EncodeImageMessage.
 */
#include "core/signs/ImageModeEditor.h"

#include <algorithm>

#include "core/signs/ImageMessage.h"

namespace glow {

namespace {
constexpr uint8_t kStampPaper = 219;  // a green above this is the dialog's white paper
}  // namespace

// The grids are declared before editor_ and are built first, so the references editor_ receives
// point at live grids.
ImageModeEditor::ImageModeEditor()
    : pixels_(std::make_unique<CellGrid>()),
      selection_(std::make_unique<CellGrid>()),
      clipboard_(std::make_unique<CellGrid>()),
      editor_(*pixels_, *selection_, *clipboard_, Combine::Or) {
    editor_.setRules(EditorRules{LineRule::Tolerance, kImageCellA});
    editor_.chooseTool(ToolSelect);
}

void ImageModeEditor::setSign(int width, int height, int colorType, int cellSize) {
    colorType_ = colorType;
    // Width and height are held to 0 to 256, and the cell size to 3 to 15.
    editor_.reset(std::clamp(width, 0, kImageGridSide), std::clamp(height, 0, kImageGridSide), colorType,
                  std::clamp(cellSize, kMinImageCellSize, kMaxImageCellSize));
    // After a new sign, the next text-tool press asks for text.
    askText_ = true;
}

bool ImageModeEditor::increaseScale() {
    // A cell size of 15 refuses to grow; 14 becomes 15.
    if (cellSize() > kMaxImageCellSize - 1) return false;
    editor_.setZoom(cellSize() + 1);
    return true;
}

bool ImageModeEditor::decreaseScale() {
    if (cellSize() < kMinImageCellSize + 1) return false;
    editor_.setZoom(cellSize() - 1);
    return true;
}

void ImageModeEditor::setStampForeground(int value) {
    // An out-of-range value is pulled to the nearest valid one: 0 becomes 1 and 7 becomes 3.
    foreground_ = static_cast<Color>(std::clamp(value, 1, 3));
}

CanvasPoint ImageModeEditor::clip(int x, int y) const {
    // The pen checks its cell itself; every other tool works from a point on the grid, so no
    // drag can reach past the sign however far the pointer goes.
    if (editor_.tool() == ToolPen) return {x, y};
    const int s = cellSize();
    // The upper limit is inclusive. A width of 96 at cell size 5 allows x from 0 to 480.
    return {std::clamp(x, 0, width() * s), std::clamp(y, 0, height() * s)};
}

ImagePress ImageModeEditor::press(PointerButton button, int x, int y) {
    // Both pointer buttons draw the current foreground value, which is set again on every press.
    editor_.leftColor = editor_.rightColor = foreground_;
    const CanvasPoint p = clip(x, y);
    ImagePress r;
    r.update = editor_.press(button, false, p.x, p.y);
    if (editor_.tool() == ToolText) {
        // One press asks for a text; the next drops it where it floats.
        r.askText = askText_;
        askText_ = !askText_;
    }
    return r;
}

EditorUpdate ImageModeEditor::move(int x, int y) {
    const CanvasPoint p = clip(x, y);
    return editor_.move(p.x, p.y);
}

EditorUpdate ImageModeEditor::release(PointerButton button, int x, int y) {
    const CanvasPoint p = clip(x, y);
    return editor_.release(button, p.x, p.y);
}

EditorUpdate ImageModeEditor::chooseTool(int tool) {
    EditorUpdate u;
    // A selection floating when the text tool is chosen is settled into the grid first.
    if (tool == ToolText && editor_.floating().selectionFloats()) u |= editor_.settle();
    u |= editor_.chooseTool(tool);
    askText_ = true;
    return u;
}

EditorUpdate ImageModeEditor::floatStamp(const Picture& dialog) {
    int lastX = -1, lastY = -1;
    for (int y = 0; y < dialog.height; ++y)
        for (int x = 0; x < dialog.width; ++x)
            if ((dialog.at(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                lastX = std::max(lastX, x);
                lastY = std::max(lastY, y);
            }
    // With no non-white pixel, lastX stays -1 and the stamp is 0 x 0.
    const int w = std::min(lastX + 1, kImageGridSide), h = std::min(lastY + 1, kImageGridSide);
    Picture stamp(std::max(w, 0), std::max(h, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            stamp.at(x, y) = greenOf(dialog.at(x, y)) > kStampPaper ? 0u : foreground_;
    return editor_.floatText(stamp);
}

EditorUpdate ImageModeEditor::loadPicture(const Picture& picture) {
    EditorUpdate u = editor_.settle();
    PictureToCells(picture, width(), height(), *pixels_);
    u |= editor_.chooseTool(ToolSelect);
    askText_ = true;
    // The whole grid may have changed, so a frame and a redraw are requested whatever the editor
    // reported.
    u.frame = u.redraw = true;
    return u;
}

EditorUpdate ImageModeEditor::clear() {
    EditorUpdate u = editor_.clearSelection();
    // All 256 x 256 cells are zeroed, not just the sign's area.
    for (int x = 0; x < kImageGridSide; ++x) std::fill_n(pixels_->column(x), kImageGridSide, 0u);
    u.frame = u.redraw = true;
    return u;
}

bool ImageModeEditor::anyLit() const { return anyImageCell(*pixels_, width(), height()); }

std::vector<uint8_t> ImageModeEditor::encode() const {
    return EncodeImageMessage(*pixels_, width(), height(), colorType_);
}

}  // namespace glow
