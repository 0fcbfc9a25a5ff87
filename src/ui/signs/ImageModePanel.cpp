/*
 * Hosts the sign's image-mode editing: a row of tool buttons, a scroll area holding the cell-grid
 * canvas with the floating-block canvas as its child, a selection popup menu and two scale
 * shortcuts. Pointer events from both canvases, tool choices, menu commands and picture or text
 * loads each go to the core ImageModeEditor. The EditorUpdate it returns goes through showUpdate,
 * which redraws the canvases and popup state and emits cellsChanged when the update reports a
 * frame. PaintCellGrid rebuilds the grid canvas from the editor's size, cell size and pixel
 * buffer. setImageMode gates the grid's input and visibility; the floating block's handlers do not
 * check it.
 */
#include "ui/signs/ImageModePanel.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/editor/RenderWorkFrame.h"
#include "platform/Dialogs.h"
#include "platform/PictureIO.h"
#include "ui/common/CanvasWidget.h"
#include "ui/common/Controls.h"
#include "ui/common/EditorCanvas.h"
#include "ui/common/Pictures.h"
#include "ui/signs/TFAddText32.h"

namespace glow {

namespace {
// Any button other than right, middle included, maps to Left, so callers filter with
// isDrawingButton first.
PointerButton pointerButton(Qt::MouseButton b) {
    return b == Qt::RightButton ? PointerButton::Right : PointerButton::Left;
}
bool isDrawingButton(Qt::MouseButton b) { return b == Qt::LeftButton || b == Qt::RightButton; }
}  // namespace

ImageModePanel::ImageModePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ImageModePanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Must follow the creation of the QVBoxLayout: buildTools appends its row through layout(),
    // which puts the tool row above the scroll area.
    buildTools();
    ScrollBox = new QScrollArea(this);
    nameControl(ScrollBox, QStringLiteral("ScrollBox"), QStringLiteral("Image grid"));
    ScrollBox->setBackgroundRole(QPalette::Dark);
    Image32 = new CanvasWidget(ScrollBox);
    nameControl(Image32, QStringLiteral("Image32"), QStringLiteral("Sign grid"));
    ScrollBox->setWidget(Image32);
    // A child of the grid canvas, so it scrolls with the grid; its events arrive in its own pixels
    // and the handlers add its position to reach grid pixels.
    tempImage32 = new CanvasWidget(Image32);
    nameControl(tempImage32, QStringLiteral("tempImage32"), QStringLiteral("Floating block"));
    tempImage32->hide();
    layout->addWidget(ScrollBox, 1);
    buildPopup();

    connect(Image32, &CanvasWidget::mouseDown, this,
            [this](Qt::MouseButton b, Qt::MouseButtons, int x, int y) { FormMouseDown(b, x, y); });
    connect(Image32, &CanvasWidget::mouseMove, this,
            [this](Qt::MouseButtons, int x, int y) { FormMouseMove(x, y); });
    connect(Image32, &CanvasWidget::mouseUp, this, &ImageModePanel::FormMouseUp);
    connect(tempImage32, &CanvasWidget::mouseDown, this,
            [this](Qt::MouseButton b, Qt::MouseButtons, int x, int y) { tempImage32MouseDown(b, x, y); });
    connect(tempImage32, &CanvasWidget::mouseMove, this,
            [this](Qt::MouseButtons, int x, int y) { tempImage32MouseMove(x, y); });
    connect(tempImage32, &CanvasWidget::mouseUp, this, &ImageModePanel::tempImage32MouseUp);
    // Starts with everything disabled and hidden. This needs every tool button, the scroll area
    // and both actions built already.
    setImageMode(false);
}

void ImageModePanel::buildTools() {
    auto* row = new QHBoxLayout();
    row->setSpacing(2);
    auto* group = new QButtonGroup(this);
    auto tool = [&](QToolButton*& b, const char* name, const char* human, bool checkable,
                    void (ImageModePanel::*handler)()) {
        b = new QToolButton(this);
        b->setIcon(toolbarPicture(QString::fromLatin1(name)));
        // Falls back to a text label when no toolbar picture exists under the button's name.
        if (b->icon().isNull()) b->setText(QString::fromLatin1(human));
        b->setIconSize(QSize(20, 20));
        nameControl(b, QString::fromLatin1(name), QString::fromLatin1(human));
        b->setCheckable(checkable);
        b->setAutoRaise(true);
        // Only the drawing tools join the group, which makes them exclusive; Load Picture stays a
        // plain button.
        if (checkable) group->addButton(b);
        row->addWidget(b);
        // A tool acts when its button goes down, however it is pressed; Load Picture on a click.
        if (checkable)
            connect(b, &QToolButton::toggled, this, [this, handler](bool on) {
                // Only the button going down acts; the one switched off by the group is ignored.
                if (on) (this->*handler)();
            });
        else
            connect(b, &QToolButton::clicked, this, handler);
    };
    tool(SBSel, "SBSel", "Select", true, &ImageModePanel::SBSelClick);
    tool(SBPen, "SBPen", "Pen", true, &ImageModePanel::SBPenClick);
    tool(SBLine, "SBLine", "Line", true, &ImageModePanel::SBLineClick);
    tool(SBRect, "SBRect", "Rectangle", true, &ImageModePanel::SBRectClick);
    tool(SBFillrect, "SBFillrect", "Fill Rectangle", true, &ImageModePanel::SBFillrectClick);
    tool(SBText, "SBText", "Text", true, &ImageModePanel::SBTextClick);
    row->addSpacing(12);
    tool(SBPic, "SBPic", "Load Picture", false, &ImageModePanel::SBPicClick);
    row->addStretch();
    {
        // The initial check happens before Image32 and tempImage32 exist. Without the blocker, the
        // toggled handler would reach showUpdate, which dereferences both canvases.
        const QSignalBlocker quiet(SBSel);
        SBSel->setChecked(true);
    }
    // Relies on the constructor having installed a QVBoxLayout on this widget.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);

    IncreaseScale = new QAction(QStringLiteral("Increase Scale"), this);
    IncreaseScale->setObjectName(QStringLiteral("IncreaseScale"));
    IncreaseScale->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    // Window context lets the shortcuts fire anywhere in the window, but only while setImageMode
    // has enabled them.
    IncreaseScale->setShortcutContext(Qt::WindowShortcut);
    DecreaseScale = new QAction(QStringLiteral("DEcrease Scale"), this);
    DecreaseScale->setObjectName(QStringLiteral("DecreaseScale"));
    DecreaseScale->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
    DecreaseScale->setShortcutContext(Qt::WindowShortcut);
    addAction(IncreaseScale);
    addAction(DecreaseScale);
    connect(IncreaseScale, &QAction::triggered, this, &ImageModePanel::IncreaseScaleExecute);
    connect(DecreaseScale, &QAction::triggered, this, &ImageModePanel::DecreaseScaleExecute);
}

void ImageModePanel::buildPopup() {
    // The first name is the menu's; the five handlers follow the order of the five action names
    // after it.
    const SelectionPopup p = makeSelectionPopup(
        this,
        {QStringLiteral("Pclb"), QStringLiteral("Cut2"), QStringLiteral("Copy2"), QStringLiteral("Paste2"),
         QStringLiteral("ClearSelection"), QStringLiteral("InvertSelection")},
        {[this] { Cut2Click(); }, [this] { Copy2Click(); }, [this] { Paste2Click(); },
         [this] { ClearSelectionClick(); }, [this] { InvertSelectionClick(); }});
    Pclb = p.menu;
    Cut2 = p.cut;
    Copy2 = p.copy;
    Paste2 = p.paste;
    ClearSelection = p.clear;
    InvertSelection = p.invert;
}

void ImageModePanel::setSign(int width, int height, int colorType, int cellSize) {
    editor_.setSign(width, height, colorType, cellSize);
    PaintCellGrid();
}

void ImageModePanel::setImageMode(bool on) {
    imageMode_ = on;
    for (QToolButton* b : {SBSel, SBPen, SBLine, SBRect, SBFillrect, SBText, SBPic}) b->setEnabled(on);
    ScrollBox->setVisible(on);
    IncreaseScale->setEnabled(on);
    DecreaseScale->setEnabled(on);
    if (on) PaintCellGrid();
}

void ImageModePanel::PaintCellGrid() {
    const int s = editor_.cellSize();
    // max with 1 keeps the canvas at least 1 x 1 for an empty sign; for example, 80 columns at
    // cell size 4 give 320 pixels.
    Image32->resizePicture(std::max(editor_.width() * s, 1), std::max(editor_.height() * s, 1));
    // Cleared to black before renderWorkFrame draws the cells over it.
    Image32->picture().fill(Qt::black);
    renderWorkFrame(editor_.PixelBuf(), editor_.width(), editor_.height(), s, Image32->pixels(),
                    kImageCellColors);
    Image32->update();
    // The floating block is redrawn at the same cell size, so it keeps matching the grid after a
    // scale change.
    tempImage32->showBlock(editor_.floating(), s, kImageCellColors);
}

void ImageModePanel::showUpdate(const EditorUpdate& u, QPoint pointer) {
    showEditorUpdate(
        editor_.editor(), editor_.PixelBuf(), u, *Image32, *tempImage32,
        SelectionPopup{Pclb, Cut2, Copy2, Paste2, ClearSelection, InvertSelection}, pointer,
        [this] { PaintCellGrid(); }, kImageCellColors);
    // Only updates that report a frame tell the host that the cells changed.
    if (u.frame) emit cellsChanged();
}

void ImageModePanel::chooseTool(int tool) {
    showUpdate(editor_.chooseTool(tool));
    QToolButton* buttons[] = {SBSel, SBPen, SBLine, SBRect, SBFillrect, SBText};
    // Indexes the buttons by editor_.tool(), so the tool must be 0 to 5 in the array's order. The
    // blocker keeps the check from calling chooseTool again.
    const QSignalBlocker quiet(buttons[editor_.tool()]);
    buttons[editor_.tool()]->setChecked(true);
}

void ImageModePanel::FormMouseDown(Qt::MouseButton button, int x, int y) {
    // Middle and other buttons, and any press while image mode is off, are ignored.
    if (!isDrawingButton(button) || !imageMode_) return;
    const ImagePress r = editor_.press(pointerButton(button), x, y);
    showUpdate(r.update, QPoint(x, y));
    const int s = editor_.cellSize();
    // Grid pixels divided by the cell size give cells: x 37 at cell size 8 reports column 4.
    emit statusText(0, QStringLiteral("Origin: (%1, %2)").arg(x / s).arg(y / s));
    // The text dialog opens only after the press has been shown, when the editor asks for text.
    if (r.askText) askForText();
}

// Moves report a position whether or not a button is held.
void ImageModePanel::FormMouseMove(int x, int y) {
    if (!imageMode_) return;
    showUpdate(editor_.move(x, y));
    const int s = editor_.cellSize();
    emit statusText(2, QStringLiteral("Current: (%1, %2)").arg(x / s).arg(y / s));
}

void ImageModePanel::FormMouseUp(Qt::MouseButton button, int x, int y) {
    if (!isDrawingButton(button) || !imageMode_) return;
    showUpdate(editor_.release(pointerButton(button), x, y), QPoint(x, y));
}

void ImageModePanel::tempImage32MouseDown(Qt::MouseButton button, int x, int y) {
    if (!isDrawingButton(button)) return;
    // Example: a press at (3, 2) on a block placed at (40, 16) reaches the editor as (43, 18).
    showUpdate(editor_.floatPress(pointerButton(button), x + tempImage32->x(), y + tempImage32->y()));
}

void ImageModePanel::tempImage32MouseMove(int x, int y) {
    showUpdate(editor_.floatMove(x + tempImage32->x(), y + tempImage32->y()));
}

void ImageModePanel::tempImage32MouseUp(Qt::MouseButton button, int x, int y) {
    if (!isDrawingButton(button)) return;
    const QPoint at(x + tempImage32->x(), y + tempImage32->y());
    // floatRelease takes no position; the converted point only serves showUpdate.
    showUpdate(editor_.floatRelease(pointerButton(button)), at);
}

// RenderTextStamp32 after OK; Cancel leaves nothing floating.
void ImageModePanel::askForText() {
    // Without a dialog set, the text tool's request is dropped.
    if (!textDialog_) return;
    textDialog_->setSignSize(editor_.width(), editor_.height());
    // Any result but Accepted leaves the editor untouched.
    if (Dialogs::current().execModal(textDialog_) != QDialog::Accepted) return;
    showUpdate(editor_.floatStamp(pictureFromImage(textDialog_->textBitmap())));
}

void ImageModePanel::SBPicClick() {
    const QString file = Dialogs::current().openFile(this, QStringLiteral("Open"), QString(),
                                                     QStringLiteral("Bitmaps (*.bmp)"));
    // An empty name means the file dialog was cancelled.
    if (file.isEmpty()) return;
    auto picture = loadPicture(file);
    if (!picture) {
        // A load error is reported and the editor is left as it was.
        Dialogs::current().error(this, QString::fromStdString(picture.error().message));
        return;
    }
    showUpdate(editor_.loadPicture(*picture));
    const QSignalBlocker quiet(SBSel);  // the editor chose Select already
    SBSel->setChecked(true);
}

void ImageModePanel::Cut2Click() { showUpdate(editor_.cut()); }
void ImageModePanel::Copy2Click() { showUpdate(editor_.copy()); }
void ImageModePanel::Paste2Click() { showUpdate(editor_.paste()); }
void ImageModePanel::ClearSelectionClick() { showUpdate(editor_.clearSelection()); }
void ImageModePanel::InvertSelectionClick() { showUpdate(editor_.invertSelection()); }

void ImageModePanel::IncreaseScaleExecute() {
    // Repaints only when the editor reports that the scale changed.
    if (editor_.increaseScale()) PaintCellGrid();
}

void ImageModePanel::DecreaseScaleExecute() {
    if (editor_.decreaseScale()) PaintCellGrid();
}

std::vector<uint8_t> ImageModePanel::EncodeImageMessage() { return editor_.encode(); }

}  // namespace glow
