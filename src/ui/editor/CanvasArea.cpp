// The canvas and the drawing tools of the main window.
#include "ui/editor/CanvasArea.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "core/document/ColorType.h"
#include "core/editor/CellTools.h"
#include "core/editor/FloatingBlock.h"
#include "core/editor/RenderWorkFrame.h"
#include "core/effects/ColorPresets.h"
#include "platform/Dialogs.h"
#include "platform/PictureIO.h"
#include "ui/common/CanvasWidget.h"
#include "ui/common/ColorPanel.h"
#include "ui/common/ColorSelect.h"
#include "ui/common/Controls.h"

namespace glow {

namespace {
// Only left and right presses draw; any other button neither starts nor ends a stroke.
bool isDrawingButton(Qt::MouseButton b) { return b == Qt::LeftButton || b == Qt::RightButton; }
// Index of PRed in kPanelNames; sColorSelectChange writes the selector's colour into that panel.
constexpr int kPanelRed = 1;
// Object names of the eight preset panels, in the order of ColorPanels and of the presets'
// panelColor and panelEnabled arrays.
const char* const kPanelNames[8] = {"PBlack", "PRed",     "PGreen", "PYellow",
                                    "PBlue",  "PFuchsia", "PAqua",  "PWhite"};
const char* const kPanelHuman[8] = {"Black", "Red", "Green", "Yellow", "Blue", "Fuchsia", "Aqua", "White"};
}  // namespace

CanvasArea::CanvasArea(MainWindow& main) : AreaController(main) {}

CanvasArea::~CanvasArea() = default;

// Builds the scroll box around the canvas and routes the canvas's three mouse signals to the Image
// handlers; buildPopup runs last because it needs both Image and ScrollBox.
QWidget* CanvasArea::buildCanvas(QWidget* parent) {
    ScrollBox = new QScrollArea(parent);
    nameControl(ScrollBox, QStringLiteral("ScrollBox"), QStringLiteral("Canvas"));
    ScrollBox->setBackgroundRole(QPalette::Dark);
    ScrollBox->setMinimumSize(320, 160);
    ScrollBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Image = new CanvasWidget(ScrollBox);
    nameControl(Image, QStringLiteral("Image"), QStringLiteral("Frame canvas"));
    ScrollBox->setWidget(Image);
    connect(Image, &CanvasWidget::mouseDown, this, &CanvasArea::ImageMouseDown);
    connect(Image, &CanvasWidget::mouseMove, this, &CanvasArea::ImageMouseMove);
    connect(Image, &CanvasWidget::mouseUp, this, &CanvasArea::ImageMouseUp);
    buildPopup();
    return ScrollBox;
}

// Places the presets four to a row at row i / 4, column i % 4 (panel 5, PFuchsia, lands at row 1,
// column 1), the two button wells on row 2 at two columns each, and the selector across row 3.
QWidget* CanvasArea::buildColors(QWidget* parent) {
    auto* colors = new QGroupBox(QStringLiteral("Colors"), parent);
    colors->setObjectName(QStringLiteral("GBColors"));
    auto* grid = new QGridLayout(colors);
    for (int i = 0; i < 8; ++i) {
        auto* p =
            new ColorPanel(QString::fromLatin1(kPanelNames[i]), QString::fromLatin1(kPanelHuman[i]), colors);
        // Panels stay disabled until applyColorTypePresets enables those the presets allow.
        p->setEnabled(false);
        p->setMinimumSize(36, 28);
        connect(p, &ColorPanel::mousePressed, this,
                [this, i](Qt::MouseButton b) { ColorPanelMouseDown(i, b); });
        connect(p, &ColorPanel::doubleClicked, this, [this, i] { ColorPanelDblClick(i); });
        ColorPanels[i] = p;
        grid->addWidget(p, i / 4, i % 4);
    }
    PCLeft = new ColorPanel(QStringLiteral("PCLeft"), QStringLiteral("Left button colour"), colors);
    PCRight = new ColorPanel(QStringLiteral("PCRight"), QStringLiteral("Right button colour"), colors);
    PCLeft->setMinimumSize(60, 36);
    PCRight->setMinimumSize(60, 36);
    grid->addWidget(PCLeft, 2, 0, 1, 2);
    grid->addWidget(PCRight, 2, 2, 1, 2);
    sColorSelect = new ColorSelect(colors);
    nameControl(sColorSelect, QStringLiteral("sColorSelect"), QStringLiteral("Colour selector"));
    grid->addWidget(sColorSelect, 3, 0, 1, 4);
    connect(sColorSelect, &ColorSelect::changed, this, &CanvasArea::sColorSelectChange);
    return colors;
}

QWidget* CanvasArea::buildStretch(QWidget* parent) {
    CBStrech = new QCheckBox(QStringLiteral("Strech"), parent);
    nameControl(CBStrech, QStringLiteral("CBStrech"));
    return CBStrech;
}

// ---- hooks

void CanvasArea::setEditingEnabled(bool on) {
    CBStrech->setEnabled(on);
    sColorSelect->setEnabled(on);
}

void CanvasArea::applyColorTypePresets(const ColorTypePresets& p) {
    for (int i = 0; i < 8; ++i) {
        ColorPanels[i]->setColor(p.panelColor[i]);
        ColorPanels[i]->setEnabled(p.panelEnabled[i]);
    }
    // Sets both the editor's button colours and their wells, so drawing uses what the wells show.
    document().editor.leftColor = p.leftColor;
    document().editor.rightColor = p.rightColor;
    PCLeft->setColor(p.leftColor);
    PCRight->setColor(p.rightColor);
}

void CanvasArea::documentReplaced() {
    DiscardFloating();  // a block of the old document has no place in the new one
    PCLeft->setColor(document().editor.leftColor);
    PCRight->setColor(document().editor.rightColor);
    // Makes Pen current; its settle finds nothing, since the discard above emptied the block.
    SBPenClick();
}

QSize CanvasArea::canvasBoxSize() const { return ScrollBox->size(); }

void CanvasArea::chooseTool(int tool) {
    // Stored in the editor state, which the mouse handlers read, then announced to the tool
    // buttons.
    document().editor.currentTool = tool;
    emit toolChosen(tool);
}

// Full redraw: the picture becomes width×zoom by height×zoom (a 64×16 frame at zoom 4 gives 256×64
// pixels), the work frame is rendered into it and the floating block is re-placed above. Nothing
// happens without a document.
void CanvasArea::RenderWorkFrame() {
    const Document& doc = document();
    if (!doc.exists()) return;
    const int z = doc.editor.zoom;
    Image->resizePicture(doc.width() * z, doc.height() * z);
    renderWorkFrame(doc.workFrame(), doc.width(), doc.height(), z, Image->pixels());
    Image->update();
    ShowFloating();
}

QPoint CanvasArea::SnapToCell(int x, int y) {
    const Document& doc = document();
    const CanvasPoint p = snapPoint({x, y}, doc.editor.zoom);
    return {p.x, p.y};
}

namespace {
// The Pen's cell: set in WorkFrame and drawn at once on the canvas, with no full render.
void penCell(Document& doc, CanvasWidget& canvas, QPoint corner) {
    const int z = doc.editor.zoom;
    // Corner to cell by integer division: at zoom 4, corner (12, 8) is cell (3, 2).
    const int cx = corner.x() / z, cy = corner.y() / z;
    auto surface = surfaceOf(doc.workFrame(), doc.width(), doc.height());
    // Cells outside the frame are ignored; only this z×z square is re-rendered and repainted, so a
    // Pen drag needs no full render.
    if (!surface.contains(cx, cy)) return;
    surface.put(cx, cy, doc.editor.drawColor);
    renderCells(doc.workFrame(), z, CellRect{cx, cy, cx, cy}, canvas.pixels());
    canvas.update(cx * z, cy * z, z, z);
}
}  // namespace

// The draw colour is the right colour whenever the right button is among those held, else the
// left. Line, Rect and FillRect only record the start here.
void CanvasArea::ImageMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) {
    Document& doc = document();
    if (!doc.exists() || !isDrawingButton(button)) return;
    EditorState& ed = doc.editor;
    ed.drawColor = (buttons & Qt::RightButton) ? ed.rightColor : ed.leftColor;
    Drawing = true;
    // Both ends start at the snapped press, so a release with no move leaves a zero-length drag.
    DragStart = DragNow = SnapToCell(x, y);
    switch (ed.currentTool) {
        case ToolPen:
            penCell(doc, *Image, DragStart);
            break;
        case ToolSelect:
            // A left press drops a selection already floating into the frame before a new one is
            // dragged.
            if (floating().selectionFloats() && button == Qt::LeftButton) {
                floating().settle(doc.width(), doc.height());
                SetSelectionItems(false);
                RenderWorkFrame();
            }
            break;
        case ToolText:
            TextToolPress();
            break;
        default:
            break;
    }
}

// While drawing, Select and the line and rectangle tools redraw the band from DragStart in the
// shape RubberShape picks, and Pen paints each cell reached; the status cell updates on every
// move.
void CanvasArea::ImageMouseMove(Qt::MouseButtons buttons, int x, int y) {
    Document& doc = document();
    if (!doc.exists()) return;
    const QPoint p = SnapToCell(x, y);
    if (Drawing) {
        switch (doc.editor.currentTool) {
            case ToolSelect:
            case ToolLine:
            case ToolRect:
            case ToolFillRect:
                DragNow = p;
                Image->setRubberBand(RubberShape == 0 ? CanvasWidget::Band::Line : CanvasWidget::Band::Rect,
                                     DragStart, DragNow);
                break;
            case ToolPen:
                penCell(doc, *Image, p);
                break;
            default:
                break;
        }
    }
    ShowPointerCell(p);
}

void CanvasArea::ShowPointerCell(QPoint corner) {
    const Document& doc = document();
    const int z = doc.editor.zoom;
    // Clamped into the frame, so a pointer past the edge reports the edge cell; max(..., 0) keeps
    // the bounds ordered when a dimension is 0.
    const int cx = std::clamp(corner.x() / z, 0, std::max(doc.width() - 1, 0));
    const int cy = std::clamp(corner.y() / z, 0, std::max(doc.height() - 1, 0));
    mainWindow().setStatusText(2, QStringLiteral("(%1, %2)").arg(cx).arg(cy));
}

void CanvasArea::ImageMouseUp(Qt::MouseButton button, int x, int y) {
    Document& doc = document();
    // Only a press on the canvas starts a stroke; a stray release changes nothing.
    if (!doc.exists() || !Drawing || !isDrawingButton(button)) return;
    // Cleared first, so a second release cannot repeat the stroke.
    Drawing = false;
    Image->clearRubberBand();
    const QPoint end = SnapToCell(x, y);
    const int z = doc.editor.zoom;
    auto surface = surfaceOf(doc.workFrame(), doc.width(), doc.height());
    switch (doc.editor.currentTool) {
        case ToolLine:
            if (end != DragStart) {
                // lineEndCells turns an axis's two canvas corners into its start and end cells; a
                // click without a move draws no line.
                const CellSpan sx = lineEndCells(DragStart.x(), end.x(), z);
                const CellSpan sy = lineEndCells(DragStart.y(), end.y(), z);
                drawCellLine(surface, sx.from, sy.from, sx.to, sy.to, doc.editor.drawColor);
                RenderWorkFrame();
            }
            break;
        case ToolRect:
        case ToolFillRect:
            // When the corners give no rectangle nothing is drawn; the flag passed on is true only
            // for FillRect.
            if (auto cells = rectCellsFromCorners({DragStart.x(), DragStart.y()}, {end.x(), end.y()}, z)) {
                drawCellRect(surface, *cells, doc.editor.currentTool == ToolFillRect, doc.editor.drawColor);
                RenderWorkFrame();
            }
            break;
        case ToolSelect:
            if (button == Qt::LeftButton) {
                // A left release lifts the dragged area into the floating block; the selection
                // items are enabled only if something then floats.
                floating().lift({DragStart.x(), DragStart.y()}, {end.x(), end.y()}, z, doc.width(),
                                doc.height());
                if (floating().selectionFloats()) {
                    SetSelectionItems(true);
                    RenderWorkFrame();
                }
            } else {
                // A right release with Select opens the popup at the release point instead.
                Pclb->popup(Image->mapToGlobal(end));
            }
            break;
        default:
            break;
    }
    // Each finished stroke stores the frame and refreshes the thumbnails, also when the tool drew
    // nothing.
    doc.storeWorkFrame();
    mainWindow().LoadThumbs();
}

// ---- tool buttons: each first settles what floats

void CanvasArea::SBSelClick() {
    // Only a floating text is settled; a floating selection stays floating for the Select tool.
    if (floating().textFloats()) SettleFloating();
    RenderWorkFrame();
    RubberShape = 1;
    chooseTool(ToolSelect);  // the button shows it also when chosen from the Paint menu
}

void CanvasArea::SBPenClick() {
    SettleFloating();
    chooseTool(ToolPen);
}

void CanvasArea::SBLineClick() {
    SettleFloating();
    // Line drags a line band; Select and the rectangle tools set it back to 1.
    RubberShape = 0;
    chooseTool(ToolLine);
}

void CanvasArea::SBRectClick() {
    SettleFloating();
    RubberShape = 1;
    chooseTool(ToolRect);
}

void CanvasArea::SBFillrectClick() {
    SettleFloating();
    RubberShape = 1;
    chooseTool(ToolFillRect);
}

void CanvasArea::SBZoomOutClick() {
    Document& doc = document();
    // A zoom under 3 is not reduced, and without a document nothing happens.
    if (!doc.exists() || doc.editor.zoom < 3) return;
    // What floats is written into the frame before the zoom changes.
    SettleFloating();
    doc.editor.zoom = zoomedOut(doc.editor.zoom);
    RenderWorkFrame();
}

void CanvasArea::SBZoominClick() {
    Document& doc = document();
    if (!doc.exists() || doc.editor.zoom > 14) return;
    SettleFloating();
    doc.editor.zoom = zoomedIn(doc.editor.zoom);
    RenderWorkFrame();
}

// ---- colour pickers

void CanvasArea::ColorPanelMouseDown(int panel, Qt::MouseButton button) {
    EditorState& ed = document().editor;
    const Color c = ColorPanels[panel]->color();
    // A left press sets the left colour and its well, a right press the right; other buttons
    // change nothing.
    if (button == Qt::LeftButton) {
        ed.leftColor = c;
        PCLeft->setColor(c);
    } else if (button == Qt::RightButton) {
        ed.rightColor = c;
        PCRight->setColor(c);
    }
}

void CanvasArea::ColorPanelDblClick(int panel) {
    Document& doc = document();
    QColor chosen;
    Color c = ColorPanels[panel]->color();
    // Opens the colour dialog on the panel's colour; a cancel keeps that colour, which is still
    // snapped below.
    if (Dialogs::current().chooseColor(&mainWindow(), toQColor(c), &chosen)) c = fromQColor(chosen);
    c = snapColor(doc.colorType(), c);
    ColorPanels[panel]->setColor(c);
    // A double click always changes the left colour, whichever panel it was on.
    doc.editor.leftColor = c;
    PCLeft->setColor(c);
}

void CanvasArea::sColorSelectChange() {
    Document& doc = document();
    // Snapped to the document's colour type and written back, so the selector shows the value that
    // will be used.
    const Color c = snapColor(doc.colorType(), sColorSelect->color());
    sColorSelect->setColor(c);
    // The PRed panel takes the snapped colour, which also becomes the left colour.
    ColorPanels[kPanelRed]->setColor(c);
    doc.editor.leftColor = c;
    PCLeft->setColor(c);
}

}  // namespace glow
