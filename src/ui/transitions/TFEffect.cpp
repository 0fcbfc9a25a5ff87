/*
 * Builds and runs the Custom Effect dialog: a column with the NPShow transition preview, the tool
 * row and the cell canvas, beside a column with the PPShow preview, the colours, the text controls
 * and the style list. FormShow resets a lazily made CellEditor to the document's geometry, decodes
 * the previous frame for PPShow and loads the current frame into the dialog's own work frame;
 * Timer1 then starts both previews. Every editor event goes through showUpdate, which marks
 * editedStale_ when the frame changed, and the handlers then rebuild editedBitmap_ so NPShow
 * always plays towards the picture as edited. Picking a style replays it from previousBitmap_, and
 * Timer2 switches NPShow to the edited picture 100 ms later. BOKClick settles any floating block
 * and writes the transition with the body disabled and a progress bar shown; it accepts only when
 * the write succeeds.
 */
#include "ui/transitions/TFEffect.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "core/document/ColorType.h"
#include "core/editor/RenderWorkFrame.h"
#include "core/effects/FrameCodec.h"
#include "core/transitions/CustomTransition.h"
#include "platform/Dialogs.h"
#include "platform/PictureIO.h"
#include "platform/TextRaster.h"
#include "ui/common/CanvasWidget.h"
#include "ui/common/ColorPanel.h"
#include "ui/common/ColorSelect.h"
#include "ui/common/DialogColorPanels.h"
#include "ui/common/EditorCanvas.h"
#include "ui/common/FormBuilders.h"
#include "ui/common/MainWindow.h"
#include "ui/common/Pictures.h"
#include "ui/common/PlainTextBox.h"
#include "ui/common/ScreenFit.h"
#include "ui/transitions/TTransitionView.h"

namespace glow {

// The dialog's own counterparts of WorkFrame, SelectionCopy and FloatingSelection, made when
// the dialog first shows: a window that is never opened costs nothing.
struct TFEffect::Cells {
    // Owned through cells_ and made by ed() together with editor_, which keeps references to all
    // three; editor_ is declared after cells_, so it is destroyed first and never outlives these
    // grids.
    CellGrid CustomWorkFrame, CustomClipboard, CustomFloating;
};

namespace {

// RenderEffectText casts EFontstyle's current index straight to StampStyle, so this order must
// match that enum's order.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
constexpr const char* kPreviewHint = "Double click for FULL SCREEN";

// The previews' background: a small tile of two dark greys.
QImage backgroundTile() {
    // An 8 x 8 tile of four 4 x 4 squares: for x = 5, y = 1, (1 + 0) % 2 = 1 picks the lighter
    // grey; for x = 5, y = 6, (1 + 1) % 2 = 0 picks the darker one.
    QImage tile(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, ((x / 4 + y / 4) % 2) ? qRgb(44, 44, 52) : qRgb(28, 28, 34));
    return tile;
}

// The setup both previews share: exact timing, the picture centred and kept in proportion, a
// 1-pixel grey frame, black fill and the tile as background; the caller sets style, step and
// delay.
TTransitionView* previewControl(QWidget* parent, const QString& name, const QString& human, QSize size) {
    auto* view = new TTransitionView(parent);
    view->setToolTip(QString::fromLatin1(kPreviewHint));
    nameControl(view, name, human);
    view->setFixedSize(size);
    view->setExactTiming(true);
    view->setCenter(true);
    view->setProportional(true);
    view->setFrameWidth(1);
    view->setFrameColor(Qt::gray);
    view->setColor(Qt::black);
    view->setBgPicture(backgroundTile());
    return view;
}

// Every button but the right one maps to Left; the canvas handlers drop other buttons through
// isDrawingButton first, while the floating-image handlers call this directly.
PointerButton pointerButton(Qt::MouseButton b) {
    return b == Qt::RightButton ? PointerButton::Right : PointerButton::Left;
}
bool isDrawingButton(Qt::MouseButton b) { return b == Qt::LeftButton || b == Qt::RightButton; }

}  // namespace

// The order matters: connectHandlers needs every widget made by the build functions and
// buildPopup, and FormCreate fills the lists last, under signal blockers, so no handler runs while
// the dialog is being built.
TFEffect::TFEffect(MainWindow& main)
    : TForm(main, QStringLiteral("FEffect"), QStringLiteral("Custom Effect")) {
    auto* layout = new QVBoxLayout(this);
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("EffectBody"));
    auto* columns = new QHBoxLayout(body_);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(buildEditor(body_));
    columns->addWidget(buildSide(body_));
    layout->addWidget(body_);

    // commandRow creates both buttons and stores them through the member pointers passed in.
    auto* commands = commandRow(this, {},
                                {{&BOK, QStringLiteral("BOK"), QStringLiteral("OK")},
                                 {&BCancel, QStringLiteral("BCancel"), QStringLiteral("Cancel")}});
    // Outside the body, so it stays lit while the body is disabled.
    PBProgress = new QProgressBar(this);
    // The write reports whole percentages, hence the range 0 to 100.
    nameControl(PBProgress, QStringLiteral("PBProgress"), QStringLiteral("Writing the transition"));
    PBProgress->setRange(0, 100);
    PBProgress->setFixedWidth(400);
    PBProgress->hide();
    commands->insertWidget(0, PBProgress);
    layout->addLayout(commands);

    // Timer1 is started by FormShow and Timer2 by CBStyleClick.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    for (QTimer* t : {Timer1, Timer2}) {
        t->setInterval(100);
        t->setSingleShot(true);  // each runs once and switches itself off
    }
    buildPopup();
    connectHandlers();
    FormCreate();
}

// Defined here, where Cells is a complete type, because destroying a unique_ptr needs the full
// definition.
TFEffect::~TFEffect() = default;

// ---- the window

// The transition preview over the editor: its tools in a row, then the canvas.
QWidget* TFEffect::buildEditor(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* transitionLabel = new QLabel(QStringLiteral("Transition to the edited frame"), box);
    NPShow =
        previewControl(box, QStringLiteral("NPShow"), QStringLiteral("Transition preview"), QSize(768, 256));
    // The style NPShow plays at the first tick, before any row of CBStyle is picked.
    NPShow->setStyle(163);
    NPShow->setStep(2);
    // Timer1Timer plays with this 30 ms delay and then sets it to 0 for the next
    // ExecuteTransition.
    NPShow->setDelay(30);
    NPShow->setStretch(true);
    // The preview and the editor keep their size and scroll where the screen is too small.
    auto* previewBox = FittingScrollArea::around(box, QStringLiteral("NPShowBox"));
    previewBox->setWidget(NPShow);
    column->addWidget(transitionLabel);
    column->addWidget(previewBox);
    column->addSpacing(6);
    column->addLayout(buildTools(box));
    column->addWidget(buildCanvas(box));
    column->addStretch();
    return box;
}

// Beside the editor: the previous frame, the colours, the text and the styles.
QWidget* TFEffect::buildSide(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setFixedWidth(390);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* previousLabel = new QLabel(QStringLiteral("Previous frame"), box);
    PPShow = previewControl(box, QStringLiteral("PPShow"), QStringLiteral("Previous frame"), QSize(384, 128));
    // Style 0 with no delay: PPShow only has to show previousBitmap_, which FormShow gives it.
    PPShow->setStyle(0);
    PPShow->setStep(3);
    PPShow->setDelay(0);
    column->addWidget(previousLabel);
    column->addWidget(PPShow);
    column->addWidget(buildColors(box));
    column->addWidget(buildTextControls(box));
    // Row r of this list stands for style r + 1; both CBStyleClick and BOKClick add the 1.
    CBStyle = new QListWidget(box);
    nameControl(CBStyle, QStringLiteral("CBStyle"));
    CBStyle->setAccessibleName(QStringLiteral("Transition style"));
    auto* styleLabel = new QLabel(QStringLiteral("Transition st&yle:"), box);
    styleLabel->setBuddy(CBStyle);
    column->addWidget(styleLabel);
    column->addWidget(CBStyle, 1);
    return box;
}

// The text of the Text tool: the memo and its font, each control with its label.
QWidget* TFEffect::buildTextControls(QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("Text"), parent);
    box->setObjectName(QStringLiteral("ETextBox"));
    auto* grid = new QGridLayout(box);
    // Puts the label at (row, column) and the control over `span` columns right after it; the
    // accessible name is the caption without '&' and ':', so "Te&xt:" gives "Text".
    auto place = [&](QWidget* control, const QString& name, const QString& caption, int row, int column,
                     int span) {
        nameControl(control, name);
        auto* label = new QLabel(caption, box);
        label->setBuddy(control);
        control->setAccessibleName(QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
        grid->addWidget(label, row, column);
        grid->addWidget(control, row, column + 1, 1, span);
    };
    EEdit = new PlainTextBox(box);
    EEdit->setFixedHeight(44);
    EEdit->setTabChangesFocus(true);
    place(EEdit, QStringLiteral("EEdit"), QStringLiteral("Te&xt:"), 0, 0, 4);
    EFontName = new QComboBox(box);
    place(EFontName, QStringLiteral("EFontName"), QStringLiteral("&Font:"), 1, 0, 2);
    EFontSize = new QSpinBox(box);
    // The font size used by RenderEffectText, from 1 to 96 points, starting at 16.
    EFontSize->setRange(1, 96);
    EFontSize->setValue(16);
    place(EFontSize, QStringLiteral("EFontSize"), QStringLiteral("Si&ze:"), 1, 3, 1);
    EFontstyle = new QComboBox(box);
    for (const char* s : kStyles) EFontstyle->addItem(QString::fromLatin1(s));
    place(EFontstyle, QStringLiteral("EFontstyle"), QStringLiteral("St&yle:"), 2, 0, 1);
    EUnderline = new QCheckBox(QStringLiteral("&Underline"), box);
    nameControl(EUnderline, QStringLiteral("EUnderline"));
    grid->addWidget(EUnderline, 2, 2, 1, 3);
    grid->setColumnStretch(1, 1);
    return box;
}

// The tool buttons in a row over the canvas, then Load Picture and its "Strech".
QHBoxLayout* TFEffect::buildTools(QWidget* parent) {
    auto* row = new QHBoxLayout();
    row->setSpacing(2);
    auto* group = new QButtonGroup(parent);
    // When toolbarPicture gives no icon, the button shows its human name instead. Checkable
    // buttons join the group, which is exclusive by default, so only one tool button stays down.
    auto tool = [&](QToolButton*& b, const char* name, const char* picture, const char* human,
                    bool checkable) {
        b = new QToolButton(parent);
        b->setIcon(toolbarPicture(QString::fromLatin1(picture)));
        if (b->icon().isNull()) b->setText(QString::fromLatin1(human));
        b->setIconSize(QSize(20, 20));
        nameControl(b, QString::fromLatin1(name), QString::fromLatin1(human));
        b->setCheckable(checkable);
        b->setAutoRaise(true);
        if (checkable) group->addButton(b);
        row->addWidget(b);
    };
    // These six are made in the order of the buttons array in chooseTool, which is indexed by the
    // editor's tool number.
    tool(ESBSel, "ESBSel", "SBSel", "Select", true);
    tool(ESBPen, "ESBPen", "SBPen", "Pen", true);
    tool(ESBLine, "ESBLine", "SBLine", "Line", true);
    tool(ESBRect, "ESBRect", "SBRect", "Rectangle", true);
    tool(ESBFillrect, "ESBFillrect", "SBFillrect", "Fill Rectangle", true);
    tool(ESBText, "ESBText", "SBText", "Text", true);
    row->addSpacing(12);
    tool(ESBZoomOut, "ESBZoomOut", "SBZoomOut", "Zoom Out", false);
    tool(ESBZoomin, "ESBZoomin", "SBZoomin", "Zoom In", false);
    // The cell size follows the sign; these two have nothing to do here.
    ESBZoomOut->setEnabled(false);
    ESBZoomin->setEnabled(false);
    row->addSpacing(12);
    tool(ESBPic, "ESBPic", "SBPic", "Load Picture", false);
    ECBStrech = new QCheckBox(QStringLiteral("Strech"), parent);
    nameControl(ECBStrech, QStringLiteral("ECBStrech"));
    ECBStrech->setToolTip(QStringLiteral("Load Picture stretches the picture over the sign"));
    row->addWidget(ECBStrech);
    row->addStretch();
    return row;
}

QWidget* TFEffect::buildCanvas(QWidget* parent) {
    auto* box = new FittingScrollArea(parent);
    EScrollBox = box;
    nameControl(EScrollBox, QStringLiteral("EScrollBox"), QStringLiteral("Edited frame"));
    EScrollBox->setBackgroundRole(QPalette::Dark);
    // The same box FormShow passes to fittedZoom, so the fitted canvas fits without scrolling when
    // the screen is large enough.
    box->setWantedSize({kEditorBoxWidth, kEditorBoxHeight});
    EScrollBox->setMaximumSize(kEditorBoxWidth, kEditorBoxHeight);
    EImage = new CanvasWidget(EScrollBox);
    nameControl(EImage, QStringLiteral("EImage"), QStringLiteral("Edited frame canvas"));
    EScrollBox->setWidget(EImage);
    // A child of EImage, so its x() and y() are in canvas pixels; the floating handlers add them
    // to turn its own coordinates into canvas coordinates.
    ETempImage = new CanvasWidget(EImage);
    nameControl(ETempImage, QStringLiteral("ETempImage"), QStringLiteral("Floating block"));
    ETempImage->hide();
    return EScrollBox;
}

// The eight panels, the two button colours and the colour selector.
QWidget* TFEffect::buildColors(QWidget* parent) {
    auto* colors = new QGroupBox(QStringLiteral("Colors"), parent);
    colors->setObjectName(QStringLiteral("EGBColors"));
    auto* row = new QHBoxLayout(colors);
    auto* eight = new QWidget(colors);
    auto* sides = new QWidget(colors);
    // The eight panels go into `eight` and the left and right button colours into `sides`, which
    // sits above the selector.
    Panels = new DialogColorPanels(QStringLiteral("EP"), QStringLiteral("EPCLeft"),
                                   QStringLiteral("EPCRight"), eight, sides);
    EPCLeft = Panels->left();
    EPCRight = Panels->right();
    auto* selectBox = new QVBoxLayout();
    EsColorSelect = new ColorSelect(colors);
    nameControl(EsColorSelect, QStringLiteral("EsColorSelect"), QStringLiteral("Color Select"));
    auto* selectLabel = new QLabel(QStringLiteral("Color Select"), colors);
    selectLabel->setBuddy(EsColorSelect);
    selectBox->addWidget(sides);
    selectBox->addWidget(selectLabel);
    selectBox->addWidget(EsColorSelect);
    row->addWidget(eight, 1);
    row->addLayout(selectBox);
    return colors;
}

void TFEffect::buildPopup() {
    // The names and the handlers are matched by position: the first name is the menu's, then cut,
    // copy, paste, clear and invert.
    const SelectionPopup p = makeSelectionPopup(
        EScrollBox,
        {QStringLiteral("EPclb"), QStringLiteral("ECut"), QStringLiteral("ECopy"), QStringLiteral("EPaste2"),
         QStringLiteral("EClearSelection"), QStringLiteral("EInvertSelection")},
        {[this] { ECutClick(); }, [this] { ECopyClick(); }, [this] { EPaste2Click(); },
         [this] { EClearSelectionClick(); }, [this] { EInvertSelectionClick(); }});
    EPclb = p.menu;
    ECut = p.cut;
    ECopy = p.copy;
    EPaste2 = p.paste;
    EClearSelection = p.clear;
    EInvertSelection = p.invert;
}

void TFEffect::connectHandlers() {
    connect(BOK, &QPushButton::clicked, this, &TFEffect::BOKClick);
    // Cancel rejects directly; during a write it is disabled and FormCloseQuery refuses to close.
    connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Timer1, &QTimer::timeout, this, &TFEffect::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TFEffect::Timer2Timer);
    connect(CBStyle, &QListWidget::currentRowChanged, this, &TFEffect::CBStyleClick);
    // A tool acts when its button goes down, however it is pressed.
    const std::pair<QToolButton*, void (TFEffect::*)()> tools[] = {
        {ESBSel, &TFEffect::ESBSelClick},           {ESBPen, &TFEffect::ESBPenClick},
        {ESBLine, &TFEffect::ESBLineClick},         {ESBRect, &TFEffect::ESBRectClick},
        {ESBFillrect, &TFEffect::ESBFillrectClick}, {ESBText, &TFEffect::ESBTextClick}};
    for (const auto& tool : tools)
        connect(tool.first, &QToolButton::toggled, this, [this, handler = tool.second](bool on) {
            if (on) (this->*handler)();
        });
    connect(ESBPic, &QToolButton::clicked, this, &TFEffect::ESBPicClick);
    connect(EImage, &CanvasWidget::mouseDown, this, &TFEffect::EImageMouseDown);
    connect(EImage, &CanvasWidget::mouseMove, this, &TFEffect::EImageMouseMove);
    connect(EImage, &CanvasWidget::mouseUp, this, &TFEffect::EImageMouseUp);
    connect(ETempImage, &CanvasWidget::mouseDown, this, &TFEffect::EtempImageMouseDown);
    connect(ETempImage, &CanvasWidget::mouseMove, this, &TFEffect::EtempImageMouseMove);
    connect(ETempImage, &CanvasWidget::mouseUp, this, &TFEffect::EtempImageMouseUp);
    connect(Panels, &DialogColorPanels::mouseDown, this, &TFEffect::EPColorMouseDown);
    connect(Panels, &DialogColorPanels::doubleClicked, this, &TFEffect::EPColorDblClick);
    connect(EsColorSelect, &ColorSelect::changed, this, &TFEffect::EsColorSelectChange);
    connect(EEdit, &QPlainTextEdit::textChanged, this, &TFEffect::EEditChange);
    connect(EFontName, &QComboBox::currentIndexChanged, this, &TFEffect::EFontNameChange);
    connect(EFontSize, &QSpinBox::valueChanged, this, &TFEffect::EFontSizeChange);
    connect(EFontstyle, &QComboBox::currentIndexChanged, this, &TFEffect::EFontstyleChange);
    connect(EUnderline, &QCheckBox::toggled, this, &TFEffect::EUnderlineClick);
}

// The blockers last to the end of this function, so setting the first font and row 0 runs neither
// EFontNameChange nor CBStyleClick, which would otherwise play a style before any previous frame
// exists.
void TFEffect::FormCreate() {
    FillEffectFontList();
    const QSignalBlocker blockFonts(EFontName);
    if (EFontName->count() > 0) EFontName->setCurrentIndex(0);
    const QSignalBlocker blockStyles(CBStyle);
    QStringList names;
    NPShow->GetStyleNames(names);
    CBStyle->addItems(names);
    CBStyle->setCurrentRow(0);
}

void TFEffect::FillEffectFontList() {
    // Its own blocker keeps a refill alone from rendering text; inside FormCreate the list is
    // filled before blockFonts is taken.
    const QSignalBlocker block(EFontName);
    EFontName->clear();
    EFontName->addItems(installedFontFamilies());
}

const CellGrid& TFEffect::CustomWorkFrame() const { return cells_->CustomWorkFrame; }

// The first call makes the three grids and then the editor bound to them; every later call returns
// the same editor.
CellEditor& TFEffect::ed() {
    if (!editor_) {
        cells_ = std::make_unique<Cells>();
        editor_ = std::make_unique<CellEditor>(cells_->CustomWorkFrame, cells_->CustomFloating,
                                               cells_->CustomClipboard, Combine::SkipZero);
    }
    return *editor_;
}

void TFEffect::FormShow() {
    Document& doc = mainWindow().document();
    const Geometry& g = doc.geometry();
    // A block left floating at an earlier opening belongs to no frame now.
    ed().reset(g.width, g.height, g.colorType,
               fittedZoom(g.width, g.height, kEditorBoxWidth, kEditorBoxHeight));
    ETempImage->hide();
    EImage->clearRubberBand();
    chooseTool(ToolPen);

    // The panels' presets follow the colour type, so the editor's colours are copied only after
    // them.
    Panels->applyPresets(g.colorType);
    ed().leftColor = EPCLeft->color();
    ed().rightColor = EPCRight->color();
    setTextControlsEnabled(false);
    for (QAction* a : {ECut, ECopy, EPaste2, EClearSelection, EInvertSelection}) a->setEnabled(false);

    const uint32_t position = static_cast<uint32_t>(doc.currentFrame());
    // The frame before the current one as stored, decoded and shown in PPShow; the current frame
    // is then loaded into the dialog's own work frame.
    previousBitmap_ = imageFromPicture(decodeStoreFrame(doc.frameStore(), g, customOldFrame(position)));
    PPShow->setPicture(previousBitmap_);
    doc.loadFrame(position, cells_->CustomWorkFrame);
    // Gives NPShow the edited picture before Timer1 starts both previews 100 ms later.
    RebuildEditedBitmap();
    RenderCustomGrid();
    Timer1->start();
}

void TFEffect::FormClose() {
    // Stopping both timers keeps a pending tick from starting a preview after the dialog has
    // closed; the images are then released.
    Timer1->stop();
    Timer2->stop();
    PPShow->StopTransition();
    NPShow->StopTransition();
    previousBitmap_ = QImage();
    editedBitmap_ = QImage();
}

// ---- the previews

void TFEffect::Timer1Timer() {
    // NPShow plays towards editedBitmap_, the picture FormShow gave it, with the 30 ms delay set
    // in buildEditor.
    PPShow->ExecuteTransition();
    NPShow->ExecuteTransition();
    NPShow->setDelay(0);  // the edited frame at the first tick
}

void TFEffect::CBStyleClick() {
    // currentRow is -1 when no row is current, and there is no style to play.
    if (CBStyle->currentRow() < 0) return;
    // A preview still playing would refuse the new one: every choice starts from the previous frame.
    Timer2->stop();
    NPShow->StopTransition();
    NPShow->setManual(false);
    // Row 0 plays style 1, row 175 style 176.
    NPShow->setStyle(CBStyle->currentRow() + 1);
    NPShow->setPicture(previousBitmap_);
    NPShow->ExecuteTransition();
    NPShow->setDelay(0);  // back to the previous frame at the next tick
    Timer2->start();
}

// Runs 100 ms after a style choice: the same style now plays from what is shown towards the edited
// picture.
void TFEffect::Timer2Timer() {
    NPShow->StopTransition();
    NPShow->setPicture(editedBitmap_);
    // The step period is taken when the timer starts: set first, the style plays in steps of
    // 30 ms. (Set afterwards, a timer started at the 1 ms the delay of 0 became would measure
    // 1 ms a tick against 30 and never move on.)
    NPShow->setDelay(30);
    NPShow->ExecuteTransition();  // from the previous frame shown, at the same size
}

// ---- OK

void TFEffect::BOKClick() {
    // Stays out while a write is under way; the progress callback processes events while it runs.
    if (running_) return;
    Document& doc = mainWindow().document();
    // A selection or text still floating belongs to the edited picture.
    showUpdate(ed().settle());
    RebuildEditedBitmap();
    const uint32_t position = static_cast<uint32_t>(doc.currentFrame());
    // Decoded again from the store rather than taken from previousBitmap_, so the write gets a
    // Picture in the document's colours.
    const Picture previous = decodeStoreFrame(doc.frameStore(), doc.geometry(), customOldFrame(position));
    // A fresh random seed on every OK, so styles that use randomness can differ from one write to
    // the next.
    TransitionRandom random = TransitionRandom::forNewImage(QRandomGenerator::global()->generate());

    // Disables everything a click could change; all of it is restored before the result is
    // checked, so a failure leaves the dialog usable.
    running_ = true;
    body_->setEnabled(false);
    BOK->setEnabled(false);
    BCancel->setEnabled(false);
    PBProgress->show();
    PBProgress->setValue(0);
    // The main window's frame timer stays paused for the length of the write and resumes whatever
    // the result.
    mainWindow().pauseFrameTimer();
    const Status written = writeCustomTransition(
        doc, position, CBStyle->currentRow() + 1, previous, ed().picture(), random, [this](int percent) {
            PBProgress->setValue(percent);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    mainWindow().resumeFrameTimer();
    PBProgress->hide();
    body_->setEnabled(true);
    BOK->setEnabled(true);
    BCancel->setEnabled(true);
    running_ = false;
    // On failure the message is shown and the dialog stays open with the edit intact.
    if (!written) {
        Dialogs::current().message(this, QString::fromStdString(written.error().message));
        return;
    }
    accept();
}

// ---- the editor

void TFEffect::RenderCustomGrid() {
    const CellEditor& e = ed();
    const int z = e.zoom();
    // The canvas is the frame scaled by the zoom: a 100 x 40 frame at zoom 5 gives 500 x 200
    // pixels, which renderWorkFrame fills.
    EImage->resizePicture(e.width() * z, e.height() * z);
    renderWorkFrame(cells_->CustomWorkFrame, e.width(), e.height(), z, EImage->pixels());
    EImage->update();
}

void TFEffect::RebuildEditedBitmap() {
    editedBitmap_ = imageFromPicture(ed().picture());
    NPShow->setPicture(editedBitmap_);
    // From here NPShow's picture matches the edited cells until the next change to the frame.
    editedStale_ = false;
}

void TFEffect::showUpdate(const EditorUpdate& u, QPoint pointer) {
    // RenderCustomGrid is the callback used to redraw the canvas; the popup opens at `pointer`.
    showEditorUpdate(ed(), cells_->CustomWorkFrame, u, *EImage, *ETempImage,
                     SelectionPopup{EPclb, ECut, ECopy, EPaste2, EClearSelection, EInvertSelection}, pointer,
                     [this] { RenderCustomGrid(); });
    if (u.frame) editedStale_ = true;
    // Clearing the memo emits textChanged, so RenderEffectText runs again with the empty text
    // while the Text tool is on.
    if (u.textPlaced) EEdit->clear();
}

void TFEffect::chooseTool(int tool) {
    showUpdate(ed().chooseTool(tool));
    // Indexed by the editor's tool number, so the tool constants must follow this order.
    QToolButton* buttons[] = {ESBSel, ESBPen, ESBLine, ESBRect, ESBFillrect, ESBText};
    // Without the blocker, checking the button would run its toggled handler and call chooseTool
    // again; the group releases the other buttons, whose toggled(false) is ignored.
    const QSignalBlocker quiet(buttons[ed().tool()]);
    buttons[ed().tool()]->setChecked(true);
    setTextControlsEnabled(tool == ToolText);
    if (editedStale_) RebuildEditedBitmap();
}

void TFEffect::setTextControlsEnabled(bool on) {
    // A typed initializer_list because the braced list holds pointers of different widget types.
    for (QWidget* w : std::initializer_list<QWidget*>{EEdit, EFontName, EFontSize, EFontstyle, EUnderline})
        w->setEnabled(on);
}

void TFEffect::EImageMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) {
    if (!isDrawingButton(button)) return;
    // The second argument says whether the right button is held.
    showUpdate(ed().press(pointerButton(button), buttons.testFlag(Qt::RightButton), x, y), QPoint(x, y));
}

void TFEffect::EImageMouseMove(Qt::MouseButtons, int x, int y) {
    showUpdate(ed().move(x, y));
    // The style preview always goes to the picture as it is now.
    if (editedStale_) RebuildEditedBitmap();
}

void TFEffect::EImageMouseUp(Qt::MouseButton button, int x, int y) {
    if (!isDrawingButton(button)) return;
    showUpdate(ed().release(pointerButton(button), x, y), QPoint(x, y));
    if (editedStale_) RebuildEditedBitmap();
}

void TFEffect::EtempImageMouseDown(Qt::MouseButton button, Qt::MouseButtons, int x, int y) {
    // Turns floating-image coordinates into canvas coordinates: with the block at (40, 10), a
    // press at (3, 2) reaches the editor as (43, 12).
    showUpdate(ed().floatPress(pointerButton(button), x + ETempImage->x(), y + ETempImage->y()));
}

void TFEffect::EtempImageMouseMove(Qt::MouseButtons, int x, int y) {
    showUpdate(ed().floatMove(x + ETempImage->x(), y + ETempImage->y()));
}

void TFEffect::EtempImageMouseUp(Qt::MouseButton button, int x, int y) {
    const QPoint at(x + ETempImage->x(), y + ETempImage->y());
    showUpdate(ed().floatRelease(pointerButton(button)), at);
}

void TFEffect::ECutClick() {
    showUpdate(ed().cut());
    // Paste follows whether the editor now holds something to paste.
    EPaste2->setEnabled(ed().floating().canPaste());
}

void TFEffect::ECopyClick() {
    showUpdate(ed().copy());
    EPaste2->setEnabled(ed().floating().canPaste());
}

void TFEffect::EPaste2Click() {
    showUpdate(ed().paste());
    if (editedStale_) RebuildEditedBitmap();
}

void TFEffect::EClearSelectionClick() {
    showUpdate(ed().clearSelection());
    // After clearing, Paste stays off until a cut or a copy turns it on again.
    EPaste2->setEnabled(false);
}

void TFEffect::EInvertSelectionClick() { showUpdate(ed().invertSelection()); }

void TFEffect::ESBPicClick() {
    const auto picture = askForBitmap(this, QStringLiteral("Load Picture"));
    // The dialog was cancelled or no picture could be read; nothing changes.
    if (!picture) return;
    // With Strech checked the picture is stretched over the sign.
    showUpdate(ed().loadPicture(*picture, ECBStrech->isChecked()));
    RebuildEditedBitmap();
}

// ---- colours and text

void TFEffect::EPColorMouseDown(int panel, Qt::MouseButton button) {
    // The press can change the left and the right colour, so both are copied to the editor;
    // floating text is then redrawn in the new colours.
    Panels->press(panel, button);
    ed().leftColor = EPCLeft->color();
    ed().rightColor = EPCRight->color();
    if (ed().tool() == ToolText) RenderEffectText();
}

void TFEffect::EPColorDblClick(int panel) {
    // The colour chooser works in the document's colour type.
    Panels->chooseColor(panel, mainWindow().document().colorType(), this);
    ed().leftColor = EPCLeft->color();
}

void TFEffect::EsColorSelectChange() {
    // The selector shows back the colour the panels actually take for the chosen one.
    EsColorSelect->setColor(
        Panels->takeFreeColor(EsColorSelect->color(), mainWindow().document().colorType()));
    ed().leftColor = EPCLeft->color();
    if (ed().tool() == ToolText) RenderEffectText();
}

void TFEffect::EFontstyleChange() {
    RenderEffectText();
    // Focus goes back to the memo so typing carries on after a style is picked.
    EEdit->setFocus();
}

void TFEffect::RenderEffectText() {
    // Text is drawn only for the Text tool; the font and colour handlers call this whatever tool
    // is on.
    if (ed().tool() != ToolText) return;
    const QFont font =
        smoothFont(EFontName->currentText(), EFontSize->value(),
                   static_cast<StampStyle>(std::max(EFontstyle->currentIndex(), 0)), EUnderline->isChecked());
    // The text is drawn in the left and right colours on a square of kSide pixels a side and
    // becomes the floating block.
    const QImage text = drawColoredText(font, EEdit->toPlainText(), toQColor(EPCLeft->color()),
                                        toQColor(EPCRight->color()), QSize(CellGrid::kSide, CellGrid::kSide));
    showUpdate(ed().floatText(pictureFromImage(text)));
    if (editedStale_) RebuildEditedBitmap();
}

}  // namespace glow
