// The floating selection, the text stamp and picture loading of the main window.
#include <QCheckBox>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>

#include "core/editor/FloatingBlock.h"
#include "platform/Dialogs.h"
#include "platform/PictureIO.h"
#include "ui/common/CanvasWidget.h"
#include "ui/editor/CanvasArea.h"
#include "ui/editor/TFAddText.h"

namespace glow {

namespace {

// Pointer moves and releases over the scroll box around the canvas reach the canvas's
// handlers in canvas coordinates, so the status shows the cell and a drag ends cleanly.
class ScrollBoxPointer : public QObject {
  public:
    // Parented to the viewport, which then owns and deletes the filter.
    ScrollBoxPointer(CanvasArea& canvas, QWidget* canvasWidget, QWidget* viewport)
        : QObject(viewport), canvas_(canvas), image_(canvasWidget), viewport_(viewport) {}

  protected:
    // Forwards only the viewport's own moves and releases, mapped into Image coordinates;
    // returning false leaves every event to the viewport as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != viewport_) return false;
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint p = image_->mapFrom(viewport_, e->position().toPoint());
            if (event->type() == QEvent::MouseMove)
                canvas_.ImageMouseMove(e->buttons(), p.x(), p.y());
            else
                canvas_.ImageMouseUp(e->button(), p.x(), p.y());
        }
        return false;
    }

  private:
    CanvasArea& canvas_;
    QWidget* image_;
    QWidget* viewport_;
};

// Snaps down to a cell corner without clamping: a dragged block may leave the canvas.
int floorToCell(int v, int zoom) { return v - ((v % zoom) + zoom) % zoom; }

}  // namespace

// Needs Image and ScrollBox from buildCanvas: tempImage is a child of Image, so it scrolls with
// the canvas.
void CanvasArea::buildPopup() {
    tempImage = new CanvasWidget(Image);
    nameControl(tempImage, QStringLiteral("tempImage"), QStringLiteral("Floating block"));
    tempImage->hide();
    connect(tempImage, &CanvasWidget::mouseDown, this, &CanvasArea::tempImageMouseDown);
    connect(tempImage, &CanvasWidget::mouseMove, this, &CanvasArea::tempImageMouseMove);
    connect(tempImage, &CanvasWidget::mouseUp, this, &CanvasArea::tempImageMouseUp);

    Pclb = new QMenu(ScrollBox);
    Pclb->setObjectName(QStringLiteral("Pclb"));
    // Adds one popup action named after its member, disabled at first and wired to its handler.
    auto item = [this](const QString& name, const QString& caption, void (CanvasArea::*handler)()) {
        QAction* a = Pclb->addAction(caption);
        a->setObjectName(name);
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    Cut2 = item(QStringLiteral("Cut2"), QStringLiteral("Cut"), &CanvasArea::Cut2Click);
    Copy2 = item(QStringLiteral("Copy2"), QStringLiteral("Copy"), &CanvasArea::Copy2Click);
    Paste2 = item(QStringLiteral("Paste2"), QStringLiteral("Paste"), &CanvasArea::Paste2Click);
    ClearSelection = item(QStringLiteral("ClearSelection"), QStringLiteral("Clear Selection"),
                          &CanvasArea::ClearSelectionClick);
    InvertSelection = item(QStringLiteral("InvertSelection"), QStringLiteral("Invert Selection"),
                           &CanvasArea::InvertSelectionClick);

    // Tracking on the viewport lets moves over the margin reach the filter with no button held,
    // keeping the status cell current.
    ScrollBox->viewport()->setMouseTracking(true);
    ScrollBox->viewport()->installEventFilter(new ScrollBoxPointer(*this, Image, ScrollBox->viewport()));
}

// Created on first use from the document's work frame, floating selection and selection copy;
// later calls return the same block.
FloatingBlock& CanvasArea::floating() {
    if (!floating_) {
        Document& doc = document();
        floating_ =
            std::make_unique<FloatingBlock>(doc.workFrame(), doc.floatingSelection(), doc.selectionCopy());
    }
    return *floating_;
}

void CanvasArea::SetSelectionItems(bool floats) {
    // Paste2 is left out: it follows canPaste, not whether a selection floats.
    for (QAction* a : {Cut2, Copy2, ClearSelection, InvertSelection}) a->setEnabled(floats);
}

void CanvasArea::ShowFloating() {
    const Document& doc = document();
    // Hidden when nothing floats or no document exists; otherwise placed at the block's cells for
    // the current zoom.
    if (!floating_ || !floating_->floats() || !doc.exists()) {
        tempImage->hide();
        return;
    }
    tempImage->showBlock(*floating_, doc.editor.zoom);
}

void CanvasArea::SettleFloating() {
    if (!floating_ || !floating_->floats()) return;
    Document& doc = document();
    if (floating_->textFloats()) TextAskNext = true;
    floating_->settle(doc.width(), doc.height());
    SetSelectionItems(false);
    // The block is part of the frame now; store it so a frame change cannot lose it.
    doc.storeWorkFrame();
    mainWindow().LoadThumbs();
    RenderWorkFrame();
}

void CanvasArea::DiscardFloating() {
    // Empties the block without writing it, ends any drag and turns the selection items off.
    if (floating_) floating_->clear();
    TextAskNext = true;
    FloatDragging = false;
    SetSelectionItems(false);
    tempImage->hide();
}

// ---- dragging the floating block by whole cells

void CanvasArea::tempImageMouseDown(Qt::MouseButton button, Qt::MouseButtons, int x, int y) {
    const int z = document().editor.zoom;
    // The press, shifted into Image coordinates by tempImage's offset and floored to a cell
    // corner; any button sets the anchor, only the left starts a drag.
    FloatDragAnchor = {floorToCell(x + tempImage->x(), z), floorToCell(y + tempImage->y(), z)};
    if (button == Qt::LeftButton) FloatDragging = true;
}

void CanvasArea::tempImageMouseMove(Qt::MouseButtons buttons, int x, int y) {
    const int z = document().editor.zoom;
    const QPoint p{floorToCell(x + tempImage->x(), z), floorToCell(y + tempImage->y(), z)};
    // Moves by whole cells: at zoom 4, anchor x 8 and pointer x 20 move the block (20 - 8) / 4 = 3
    // cells right and the anchor follows; moves inside one cell do nothing.
    if (FloatDragging && floating().floats() && p != FloatDragAnchor) {
        floating().moveBy((p.x() - FloatDragAnchor.x()) / z, (p.y() - FloatDragAnchor.y()) / z);
        FloatDragAnchor = p;
        tempImage->move(floating().x() * z, floating().y() * z);
    }
    ShowPointerCell(p);
}

void CanvasArea::tempImageMouseUp(Qt::MouseButton button, int x, int y) {
    FloatDragging = false;
    // With Select current, a right release opens the popup where it happened.
    if (button == Qt::RightButton && document().editor.currentTool == ToolSelect)
        Pclb->popup(tempImage->mapToGlobal(QPoint(x, y)));
}

// ---- the popup menu

void CanvasArea::Cut2Click() {
    const Document& doc = document();
    floating().cut(doc.width(), doc.height());
    // After a cut nothing floats, so the selection items go off and Paste follows canPaste.
    SetSelectionItems(false);
    Paste2->setEnabled(floating().canPaste());
    RenderWorkFrame();
}

void CanvasArea::Copy2Click() {
    const Document& doc = document();
    floating().copy(doc.width(), doc.height());
    Paste2->setEnabled(floating().canPaste());
}

void CanvasArea::Paste2Click() {
    // Whatever floats is written into the frame before the paste floats a new block.
    SettleFloating();
    const Document& doc = document();
    floating().paste(doc.width(), doc.height());
    SetSelectionItems(floating().selectionFloats());
    RenderWorkFrame();
}

void CanvasArea::ClearSelectionClick() {
    floating().clear();
    SetSelectionItems(false);
    Paste2->setEnabled(false);
    RenderWorkFrame();
}

void CanvasArea::InvertSelectionClick() {
    floating().invert(document().planes());
    ShowFloating();
}

// ---- the Text tool

void CanvasArea::SBTextClick() {
    // A floating selection is written into the frame, while an unplaced text is dropped unwritten.
    if (floating().selectionFloats()) SettleFloating();
    if (floating().textFloats()) {  // a text that was never placed is abandoned
        floating().clear();
        ShowFloating();
    }
    chooseTool(ToolText);
    // Set after chooseTool so the next canvas press asks for a text.
    TextAskNext = true;
}

// Alternates two steps: with TextAskNext set, a press shows the dialog and floats the text in the
// left and right colours, or clears on cancel; the next press settles it. A cancel still advances,
// so the following press settles an empty block.
void CanvasArea::TextToolPress() {
    Document& doc = document();
    if (TextAskNext) {
        if (textDialog_->showModal() == QDialog::Accepted)
            floating().floatText(pictureFromImage(textDialog_->textBitmap()), doc.editor.leftColor,
                                 doc.editor.rightColor);
        else
            floating().clear();
        TextAskNext = false;
        ShowFloating();
        return;
    }
    TextAskNext = true;
    floating().settle(doc.width(), doc.height());
    RenderWorkFrame();
}

// ---- Load Picture

void CanvasArea::SBPicClick() {
    Document& doc = document();
    if (!doc.exists()) return;
    // Whatever floats is settled before the frame is overwritten; a cancelled file choice leaves
    // the frame as it is.
    SettleFloating();
    const auto picture = askForBitmap(&mainWindow(), QStringLiteral("Load Picture"));
    if (!picture) return;
    const Picture& source = *picture;
    // With CBStrech checked the picture is first stretched to the frame's size; either way it is
    // converted to the colour type straight into the work frame.
    convertPicture(CBStrech->isChecked() ? stretchPicture(source, doc.width(), doc.height()) : source,
                   doc.colorType(), doc.width(), doc.height(), doc.workFrame());
    doc.storeWorkFrame();
    mainWindow().LoadThumbs();
    RenderWorkFrame();
}

}  // namespace glow
