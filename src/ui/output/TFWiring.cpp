/*
 * Builds and drives the wiring window: a left column of board choices, 32 output buttons beside a
 * chain-position scroll bar, eight wiring patterns, a From/To range and the action buttons, with a
 * scrollable canvas and a tool row on the right. Every edit goes to the wiring model held by the
 * project. The window keeps only view state (cell size, current port, pattern, tool, rubber-band
 * corners) and after each change rebuilds a WiringView for the canvas through RedrawWiring. A
 * press starts a rubber band in image pixels, moves resize it, and the release turns its corners
 * into cells and applies the chosen tool. afterEdit marks the window changed, redraws and enables
 * Undo from the model's undo depth.
 */
#include "ui/output/TFWiring.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/Project.h"
#include "core/document/SignSetup.h"
#include "core/wiring/WiringBoards.h"
#include "core/wiring/WiringModel.h"
#include "platform/Dialogs.h"
#include "platform/PictureIO.h"
#include "ui/common/FormBuilders.h"
#include "ui/common/MainWindow.h"
#include "ui/common/Pictures.h"
#include "ui/common/ScreenFit.h"
#include "ui/output/WiringCanvas.h"

namespace glow {

namespace {

// Asked before a delete drag is applied, but only while Confirm Delete is ticked.
const QString kDeleteQuestion = QStringLiteral("Are you sure you want to delete pixels?");

// The port is a zero-based index into kPortColors used unchecked; buildPorts passes 0..31. The
// outline is drawn at 0..9 so it sits on the last pixel row and column of the 10x10 pixmap.
QIcon portSwatch(int port) {
    QPixmap pm(10, 10);
    pm.fill(toQColor(kPortColors[static_cast<size_t>(port)]));
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 9, 9);
    return QIcon(pm);
}

// A column or a row of controls added to `into`, in a frameless holder that gives up room
// (and scrolls) only along its length where the screen is too small; across, it keeps the
// size of its controls.
template <class BoxLayout>
BoxLayout* fittingControls(QWidget* window, QBoxLayout* into, const QString& name, Qt::Orientation along) {
    auto* area = FittingScrollArea::around(window, name);
    area->setShrinksAlong(along);
    // A row that scrolls sideways gets a fixed height, so it never gives up vertical room to the
    // picture.
    area->setSizePolicy(QSizePolicy::Preferred,
                        along == Qt::Vertical ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    auto* controls = new QWidget(area);
    auto* layout = new BoxLayout(controls);
    // Zero margins keep the held controls aligned with those outside the holder.
    layout->setContentsMargins(0, 0, 0, 0);
    area->setWidget(controls);
    into->addWidget(area);
    return layout;
}

}  // namespace

TFWiring::TFWiring(MainWindow& main) : TForm(main, QStringLiteral("FWiring"), QStringLiteral("Wiring")) {
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();
    outer->addLayout(left);
    // On a screen too short for the column of settings, they scroll while Undo, Reset,
    // Wire All and OK stay below them in view.
    auto* settings = fittingControls<QVBoxLayout>(this, left, QStringLiteral("WiringSettings"), Qt::Vertical);
    // The four settings groups share the scrolling column; the actions are added to `left` outside
    // it, so they stay in view.
    buildChoices(settings);
    buildPorts(settings);
    buildPatterns(settings);
    buildRange(settings);
    buildActions(left);
    left->addStretch();
    buildPicture(outer);
    // Must follow every build step, because it connects to the component pointers those steps
    // create.
    connectHandlers();
    describeChildren(this);
    resize(1292, 724);
}

WiringModel& TFWiring::model() { return project().wiring; }

// Load Mask Bitmap, the zoom, the board choices and the number of outputs.
void TFWiring::buildChoices(QVBoxLayout* left) {
    BMask = pushButton(this, QStringLiteral("BMask"), QStringLiteral("Load Mask Bitmap"));
    MZoomin = pushButton(this, QStringLiteral("MZoomin"), QStringLiteral("Zoom In"));
    BZoomout = pushButton(this, QStringLiteral("BZoomout"), QStringLiteral("Zoom Out"));
    left->addWidget(BMask);
    auto* zoomRow = new QHBoxLayout();
    zoomRow->addWidget(MZoomin);
    zoomRow->addWidget(BZoomout);
    left->addLayout(zoomRow);

    auto* choices = new QGridLayout();
    // Combo rows follow kMainboards in order, so the current index is the row number that
    // setMainboard and mainboardOutputs take.
    CBMbd = labelledCombo(this, choices, QStringLiteral("CBMbd"), QStringLiteral("Controller Board: "));
    for (const MainboardRow& r : kMainboards)
        CBMbd->addItem(QString::fromUtf8(r.model.data(), static_cast<int>(r.model.size())));
    CBSubBoard = labelledCombo(this, choices, QStringLiteral("CBSubBoard"), QStringLiteral("Sub Board: "));
    CSequence = labelledCombo(this, choices, QStringLiteral("CSequence"), QStringLiteral("Color Sequence:"));
    for (std::string_view s : kColorSequenceNames)
        CSequence->addItem(QString::fromUtf8(s.data(), static_cast<int>(s.size())));
    const NumberEdit outputs = numberEdit(this, QStringLiteral("Number of Outputs : "),
                                          QStringLiteral("EOutNum"), QStringLiteral("OutNum"), 1, 1, 1, 50);
    EOutNum = outputs.edit;
    OutNum = outputs.upDown;
    // rowCount is the next free row, below the three rows the combos added.
    const int row = choices->rowCount();
    choices->addWidget(outputs.label, row, 0);
    choices->addLayout(outputs.row, row, 1);
    left->addLayout(choices);
}

// The 32 port buttons, 5 per row, with the position scroll bar beside them.
void TFWiring::buildPorts(QVBoxLayout* left) {
    auto* portBox = new QHBoxLayout();
    auto* portGrid = new QGridLayout();
    portGrid->setSpacing(2);
    PortButtons = new QButtonGroup(this);
    // Button ids run 1..32 to match the captions; SBC1Click subtracts one. Placement is i/5 by
    // i%5, so button 7 (i=6) lands in row 1, column 1, and 32 buttons fill six rows plus two in a
    // seventh.
    for (int i = 0; i < 32; ++i) {
        auto* b = new QToolButton(this);
        b->setText(QString::number(i + 1));
        b->setIcon(portSwatch(i));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setCheckable(true);
        b->setFixedWidth(44);
        nameControl(b, QStringLiteral("SBC%1").arg(i + 1), QStringLiteral("Output %1").arg(i + 1));
        PortButtons->addButton(b, i + 1);
        portGrid->addWidget(b, i / 5, i % 5);
        SBC[static_cast<size_t>(i)] = b;
    }
    portBox->addLayout(portGrid);
    PosScroll = new QScrollBar(Qt::Vertical, this);
    nameControl(PosScroll, QStringLiteral("PosScroll"), QStringLiteral("Chain position"));
    // Empty until portScrollToEnd sets it to the current port's wired count.
    PosScroll->setRange(0, 0);
    portBox->addWidget(PosScroll);
    left->addLayout(portBox);
}

void TFWiring::buildPatterns(QVBoxLayout* left) {
    auto* patternBox = new QGroupBox(QStringLiteral("Wiring Type :"), this);
    nameControl(patternBox, QStringLiteral("GBWiringType"));
    auto* patternGrid = new QGridLayout(patternBox);
    PatternButtons = new QButtonGroup(this);
    // Ids 1..8 in two rows of four; SBM1Click subtracts one, so SBM[i] is the button of pattern i.
    for (int i = 0; i < 8; ++i) {
        auto* b = new QToolButton(patternBox);
        b->setIcon(wiringPatternPicture(i));
        b->setIconSize(QSize(24, 24));
        b->setCheckable(true);
        nameControl(b, QStringLiteral("SBM%1").arg(i + 1), QStringLiteral("Wiring type %1").arg(i + 1));
        PatternButtons->addButton(b, i + 1);
        patternGrid->addWidget(b, i / 4, i % 4);
        SBM[static_cast<size_t>(i)] = b;
    }
    left->addWidget(patternBox);
}

// The From / To cells of Wire All.
void TFWiring::buildRange(QVBoxLayout* left) {
    auto* rangeBox = new QGroupBox(this);
    nameControl(rangeBox, QStringLiteral("GBFromTo"));
    // The pointer is taken by reference so each call fills the member it is given.
    auto edit = [&](QLineEdit*& e, const QString& name, const QString& human) {
        e = new QLineEdit(QStringLiteral("1"), rangeBox);
        nameControl(e, name);
        e->setAccessibleName(human);
        e->setFixedWidth(50);
    };
    edit(EX1, QStringLiteral("EX1"), QStringLiteral("From column"));
    edit(EY1, QStringLiteral("EY1"), QStringLiteral("From row"));
    edit(EX2, QStringLiteral("EX2"), QStringLiteral("To column"));
    edit(EY2, QStringLiteral("EY2"), QStringLiteral("To row"));
    rangeBox->setLayout(fromToGrid(rangeBox, {EX1, EY1}, {EX2, EY2}));
    left->addWidget(rangeBox);
}

void TFWiring::buildActions(QVBoxLayout* left) {
    BUndo = pushButton(this, QStringLiteral("BUndo"), QStringLiteral("Undo"));
    Breset = pushButton(this, QStringLiteral("Breset"), QStringLiteral("Reset"));
    BWire = pushButton(this, QStringLiteral("BWire"), QStringLiteral("Wire All"));
    BOK = pushButton(this, QStringLiteral("BOK"), QStringLiteral("OK"));
    auto* actions = new QGridLayout();
    actions->addWidget(BUndo, 0, 0);
    actions->addWidget(Breset, 0, 1);
    actions->addWidget(BWire, 1, 0);
    actions->addWidget(BOK, 1, 1);
    left->addLayout(actions);
}

// The picture in its scroll box, and below it the tools, Confirm Delete and the position.
void TFWiring::buildPicture(QHBoxLayout* outer) {
    auto* right = new QVBoxLayout();
    outer->addLayout(right, 1);
    ScrollBox = new QScrollArea(this);
    nameControl(ScrollBox, QStringLiteral("ScrollBox"), QStringLiteral("Wiring area"));
    ScrollBox->setBackgroundRole(QPalette::Dark);
    // The canvas is owned by the scroll box and resizes inside it.
    Image = new WiringCanvas(ScrollBox);
    ScrollBox->setWidget(Image);
    right->addWidget(ScrollBox, 1);

    // On a screen too narrow for the row of tools, the row scrolls sideways.
    auto* tools = fittingControls<QHBoxLayout>(this, right, QStringLiteral("WiringTools"), Qt::Horizontal);
    ToolButtons = new QButtonGroup(this);
    // Ids are Tool values plus one (Wire is 1, Mask is 5); SBWireClick subtracts one.
    auto tool = [&](QToolButton*& b, const QString& name, const QString& caption, int tag) {
        b = new QToolButton(this);
        b->setText(caption);
        b->setCheckable(true);
        b->setMinimumWidth(64);
        nameControl(b, name);
        ToolButtons->addButton(b, tag);
        tools->addWidget(b);
    };
    tool(SBWire, QStringLiteral("SBWire"), QStringLiteral("Wire"), 1);
    tool(SBDelete, QStringLiteral("SBDelete"), QStringLiteral("Delete"), 2);
    tool(SBMove, QStringLiteral("SBMove"), QStringLiteral("Move"), 3);
    tool(SBColor, QStringLiteral("SBColor"), QStringLiteral("Color"), 4);
    tool(SBMask, QStringLiteral("SBMask"), QStringLiteral("Mask"), 5);
    // The group is not yet connected, so this check runs no handler; it matches WiringTool's
    // default of ToolWire.
    SBWire->setChecked(true);
    CBConfirmDelete = new QCheckBox(QStringLiteral("Confirm Delete"), this);
    nameControl(CBConfirmDelete, QStringLiteral("CBConfirmDelete"));
    CBConfirmDelete->setChecked(true);
    tools->addSpacing(20);
    tools->addWidget(CBConfirmDelete);
    tools->addSpacing(20);
    tools->addWidget(new QLabel(QStringLiteral("Position:"), this));
    LPos = new QLabel(QStringLiteral("(1,1)"), this);
    nameControl(LPos, QStringLiteral("LPos"));
    LPos->setMinimumWidth(80);
    tools->addWidget(LPos);
    tools->addStretch();
}

void TFWiring::connectHandlers() {
    connect(BMask, &QPushButton::clicked, this, &TFWiring::BMaskClick);
    connect(MZoomin, &QPushButton::clicked, this, &TFWiring::MZoominClick);
    connect(BZoomout, &QPushButton::clicked, this, &TFWiring::BZoomoutClick);
    // The board combo listens to activated, which fires only on a user choice, so showChoices
    // setting its index never runs CBMbdChange, which would reset the sub board and port. The
    // other combos rely on showingChoices_ instead.
    connect(CBMbd, &QComboBox::activated, this, &TFWiring::CBMbdChange);
    connect(CBSubBoard, &QComboBox::currentIndexChanged, this, &TFWiring::CBSubBoardChange);
    connect(CSequence, &QComboBox::currentIndexChanged, this, &TFWiring::CSequenceChange);
    // Fires on programmatic text changes too, which is why CBMbdChange blocks this edit around
    // setPosition.
    connect(EOutNum, &QLineEdit::textChanged, this, &TFWiring::EOutNumChange);
    // Each group emits twice when its choice goes over (off, then on): the button turned on acts.
    connect(PortButtons, &QButtonGroup::idToggled, this, [this](int tag, bool on) {
        if (on) SBC1Click(tag);
    });
    connect(PatternButtons, &QButtonGroup::idToggled, this, [this](int tag, bool on) {
        if (on) SBM1Click(tag);
    });
    connect(ToolButtons, &QButtonGroup::idToggled, this, [this](int tag, bool on) {
        if (on) SBWireClick(tag);
    });
    connect(PosScroll, &QScrollBar::valueChanged, this, &TFWiring::PosScrollChange);
    connect(BUndo, &QPushButton::clicked, this, &TFWiring::BUndoClick);
    connect(Breset, &QPushButton::clicked, this, &TFWiring::BresetClick);
    connect(BWire, &QPushButton::clicked, this, &TFWiring::BWireClick);
    // OK closes the window with result 1.
    connect(BOK, &QPushButton::clicked, this, [this] { done(1); });
    connect(Image, &WiringCanvas::mouseDown, this, &TFWiring::ImageMouseDown);
    connect(Image, &WiringCanvas::mouseMove, this, &TFWiring::ImageMouseMove);
    connect(Image, &WiringCanvas::mouseUp, this, &TFWiring::ImageMouseUp);
}

// A snapshot for the canvas; it points at the model rather than holding a copy of it.
WiringView TFWiring::view() {
    WiringView v;
    v.model = &model();
    v.cell = WiringCell;
    v.signWidth = signWidth_;
    v.signHeight = signHeight_;
    v.moveMark = MoveSelected;
    v.moveSource = MoveSource;
    v.colorMarks = WiringTool == ToolColor;
    // The position bar held before its end numbers the current port's pixels.
    if (PosScroll->value() < PosScroll->maximum()) {
        v.numberedPort = CurrentPort;
        v.ringedPosition = PosScroll->value();
    }
    v.band = WiringDragging;
    v.bandStart = RubberStart;
    v.bandEnd = RubberEnd;
    return v;
}

// ---- showing

void TFWiring::prepareOpen() {
    // Blocked so checking port 1 doesn't run SBC1Click and redraw before the window is shown.
    const QSignalBlocker quiet(PortButtons);
    SBC[0]->setChecked(true);
    CurrentPort = 0;
    portScrollToEnd();
    BUndo->setEnabled(false);
}

void TFWiring::FormShow() {
    // Every showing resets the editor state. Signals are blocked so checking buttons doesn't call
    // SBC1Click or SBM1Click while that state is half set.
    const QSignalBlocker ports(PortButtons), patterns(PatternButtons);
    changed_ = false;
    WiringCell = 20;
    CurrentPort = 0;
    SBC[0]->setChecked(true);
    WiringPattern = 1;
    SBM[1]->setChecked(true);
    MoveSelected = false;
    WiringDragging = false;
    EX1->setText(QStringLiteral("1"));
    EY1->setText(QStringLiteral("1"));
    // The default range covers the whole sign.
    EX2->setText(QString::number(signWidth_));
    EY2->setText(QString::number(signHeight_));
    CBConfirmDelete->setChecked(true);
    showChoices();
    portScrollToEnd();
    RedrawWiring();
}

// The board choices live in the model; the combos show them.
void TFWiring::showChoices() {
    // Set for the whole method, so the sub-board, sequence and output-count handlers ignore the
    // changes made here.
    showingChoices_ = true;
    const BoardChoices& c = model().choices;
    // A stored value the combo can't show leaves it blank (-1), and the model value is kept as it
    // is.
    CBMbd->setCurrentIndex(isMainboardRow(c.mainboard) ? c.mainboard : -1);
    fillSubBoards();
    CBSubBoard->setCurrentIndex(c.subBoard < CBSubBoard->count() ? c.subBoard : -1);
    CSequence->setCurrentIndex(c.colorSequence >= 0 && c.colorSequence < CSequence->count() ? c.colorSequence
                                                                                            : -1);
    // Clamped into 1..WiringModel::kPorts, so a stored 0 shows as one output.
    const int outputs = std::clamp(c.outputs, 1, WiringModel::kPorts);
    OutNum->setRange(1, outputs);
    OutNum->setPosition(outputs);
    enablePorts(outputs);
    showingChoices_ = false;
}

void TFWiring::fillSubBoards() {
    // The old flag is restored rather than cleared, so a call from inside showChoices keeps it
    // set. clear() and addItem emit currentIndexChanged, and without the flag CBSubBoardChange
    // would write those passing indexes into the model.
    const bool was = showingChoices_;
    showingChoices_ = true;
    CBSubBoard->clear();
    for (std::string_view s : subBoardList(CBMbd->currentIndex()))
        CBSubBoard->addItem(QString::fromUtf8(s.data(), static_cast<int>(s.size())));
    showingChoices_ = was;
}

void TFWiring::enablePorts(int n) {
    // With n of 0 every button is disabled; with n of 32 or more, all are enabled.
    for (int i = 0; i < 32; ++i) SBC[static_cast<size_t>(i)]->setEnabled(i < n);
}

void TFWiring::RedrawWiring() { Image->setView(view()); }

int TFWiring::wiredCountOfCurrentPort() { return model().wiredCount(CurrentPort); }

void TFWiring::portScrollToEnd() {
    // Blocked because the range and value changes would otherwise call PosScrollChange and redraw;
    // callers redraw themselves. The value is set to the end, so no position is numbered.
    const QSignalBlocker block(PosScroll);
    const int n = wiredCountOfCurrentPort();
    PosScroll->setRange(0, n);
    PosScroll->setValue(n);
}

void TFWiring::afterEdit() {
    changed_ = true;
    RedrawWiring();
    // Undo stays enabled only while the model has undo levels.
    BUndo->setEnabled(model().undoDepth() > 0);
}

// ---- zoom, choices, buttons

void TFWiring::MZoominClick() {
    // Cell size moves in steps of 2 between kMinCell and kMaxCell: from the default 20, eleven
    // zoom-ins reach 42 and eight zoom-outs reach 4.
    if (WiringCell < kMaxCell) WiringCell += 2;
    RedrawWiring();
}

void TFWiring::BZoomoutClick() {
    if (WiringCell > kMinCell) WiringCell -= 2;
    RedrawWiring();
}

void TFWiring::CBMbdChange() {
    const int row = CBMbd->currentIndex();
    model().setMainboard(row);
    changed_ = true;
    // A board with 0 outputs disables every port, while the up-down range is kept at least 1..1.
    const int n = mainboardOutputs(row);
    enablePorts(n);
    SBC1Click(1);
    OutNum->setRange(1, std::max(1, n));
    {
        // Blocked so any text change setPosition makes never reaches EOutNumChange, which would
        // rerun enablePorts and SBC1Click.
        const QSignalBlocker block(EOutNum);
        OutNum->setPosition(n);
    }
    fillSubBoards();
    // The model is also set directly, because when the index is already 0 no change signal fires.
    CBSubBoard->setCurrentIndex(0);
    model().choices.subBoard = 0;
}

void TFWiring::CBSubBoardChange() {
    // The index is -1 while the combo is empty.
    if (showingChoices_ || CBSubBoard->currentIndex() < 0) return;
    model().choices.subBoard = CBSubBoard->currentIndex();
    changed_ = true;
}

void TFWiring::CSequenceChange() {
    if (showingChoices_ || CSequence->currentIndex() < 0) return;
    model().choices.colorSequence = CSequence->currentIndex();
    changed_ = true;
}

void TFWiring::EOutNumChange() {
    if (showingChoices_) return;
    bool ok = false;
    // Text that isn't a number is ignored. A number is clamped to 0..min(OutNum maximum, 32):
    // typing 40 with a maximum of 16 enables 16 ports.
    const int n = EOutNum->text().trimmed().toInt(&ok);
    if (!ok) return;
    enablePorts(std::clamp(n, 0, std::min(OutNum->maximum(), 32)));
    SBC1Click(1);
}

void TFWiring::SBC1Click(int tag) {
    // The clamp keeps an out-of-range tag on a real port. The button is checked with its group
    // blocked, so idToggled doesn't re-enter this handler.
    CurrentPort = std::clamp(tag - 1, 0, WiringModel::kPorts - 1);
    {
        const QSignalBlocker quiet(PortButtons);
        SBC[static_cast<size_t>(CurrentPort)]->setChecked(true);
    }
    portScrollToEnd();
    RedrawWiring();
}

void TFWiring::SBM1Click(int tag) {
    // Same mapping as the port buttons: tag 1..8 becomes pattern 0..7.
    WiringPattern = std::clamp(tag - 1, 0, kWiringPatterns - 1);
    const QSignalBlocker quiet(PatternButtons);
    SBM[static_cast<size_t>(WiringPattern)]->setChecked(true);
}

void TFWiring::SBWireClick(int tag) {
    // Tag 1..5 becomes Tool 0..4.
    WiringTool = std::clamp(tag - 1, 0, 4);
    if (QAbstractButton* b = ToolButtons->button(tag)) {
        const QSignalBlocker quiet(ToolButtons);
        b->setChecked(true);
    }
    // With the Color tool, the Wire All button colours the range instead of wiring it.
    BWire->setText(WiringTool == ToolColor ? QStringLiteral("Color All") : QStringLiteral("Wire All"));
    if (WiringTool == ToolDelete) CBConfirmDelete->setChecked(true);
    // Leaving Move drops a source cell picked by a first click.
    if (WiringTool != ToolMove) MoveSelected = false;
    RedrawWiring();
}

void TFWiring::PosScrollChange() { RedrawWiring(); }

void TFWiring::BUndoClick() {
    model().undo();
    portScrollToEnd();
    afterEdit();
}

void TFWiring::BresetClick() {
    model().reset();
    portScrollToEnd();
    afterEdit();
    BUndo->setEnabled(false);
}

void TFWiring::BWireClick() {
    int values[4];
    QLineEdit* edits[4] = {EX1, EY1, EX2, EY2};
    // All four numbers are parsed before anything changes; the first bad one shows its error and
    // leaves the model untouched.
    for (int i = 0; i < 4; ++i) {
        auto v = parseWholeNumber(edits[i]->text().toStdString());
        if (!v) {
            Dialogs::current().error(this, QString::fromStdString(v.error().message));
            return;
        }
        values[i] = *v;
    }
    auto [s, e] =
        WiringModel::fromToCorners(values[0], values[1], values[2], values[3], signWidth_, signHeight_);
    // The band start goes into image pixels: cell (3,2) at cell size 20 gives (60,40).
    PressCorner = RubberStart = {s.x * WiringCell, s.y * WiringCell};
    WiringModel& m = model();
    // Other tools wire the range and then colour it; the Color tool only colours it. The scroll
    // bar is reset after wiring so its range counts the new pixels.
    if (WiringTool != ToolColor) {
        const WireOutcome out = m.wireRect(s, e, WiringPattern, CurrentPort, signWidth_, signHeight_);
        portScrollToEnd();
        if (out.portFull)
            Dialogs::current().message(this, QString::fromStdString(portFullMessage(CurrentPort + 1)));
    }
    m.colorRect(s, e, m.choices.colorSequence, signWidth_, signHeight_);
    afterEdit();
}

void TFWiring::BMaskClick() {
    const auto picture = askForBitmap(this, QStringLiteral("Load Mask Bitmap"));
    // A cancelled picture choice changes nothing.
    if (!picture) return;
    model().loadMask(*picture, signWidth_, signHeight_);
    portScrollToEnd();
    afterEdit();
}

// ---- the pointer on the image

void TFWiring::ImageMouseDown(Qt::MouseButton, QPoint pos) {
    const int c = WiringCell;
    WiringDragging = true;
    // The press snaps to a cell corner and the band starts one cell large: a corner of (40,60) at
    // cell size 20 gives a drag corner of (60,80).
    const GridPoint p = grid().cornerAt(pos.x(), pos.y());
    PressCorner = p;
    DragCorner = {p.x + c, p.y + c};
    RubberStart = PressCorner;
    RubberEnd = DragCorner;
    RedrawWiring();
}

void TFWiring::ImageMouseMove(QPoint pos) {
    const int c = WiringCell;
    const GridPoint cell = grid().cellAt(pos.x(), pos.y());
    // The position label shows cells counted from 1.
    LPos->setText(QStringLiteral("(%1,%2)").arg(cell.x + 1).arg(cell.y + 1));
    if (!WiringDragging) return;
    const RubberBand band = rubberBandFor(PressCorner, {pos.x(), pos.y()}, c);
    RubberStart = band.start;
    DragCorner = band.end;
    RubberEnd = DragCorner;
    RedrawWiring();
}

void TFWiring::ImageMouseUp(Qt::MouseButton button, QPoint pos) {
    // A release with no press on the canvas is ignored.
    if (!WiringDragging) return;
    WiringDragging = false;
    // Any button other than the left ends the band without an edit.
    if (button != Qt::LeftButton) {
        RedrawWiring();
        return;
    }
    const int c = WiringCell;
    // floorDiv rounds down, so a corner left of or above the image gives a negative cell: -5 at
    // cell size 20 gives -1, where plain division would give 0.
    const GridPoint s{floorDiv(RubberStart.x, c), floorDiv(RubberStart.y, c)};
    const GridPoint e{floorDiv(RubberEnd.x, c), floorDiv(RubberEnd.y, c)};
    const int w = signWidth_, h = signHeight_;
    WiringModel& m = model();
    switch (WiringTool) {
        case ToolWire: {
            const WireOutcome out = m.wireRect(s, e, WiringPattern, CurrentPort, w, h);
            m.colorRect(s, e, m.choices.colorSequence, w, h);
            portScrollToEnd();
            if (out.portFull)
                Dialogs::current().message(this, QString::fromStdString(portFullMessage(CurrentPort + 1)));
            break;
        }
        case ToolDelete:
            if (CBConfirmDelete->isChecked() && !Dialogs::current().askYesNo(this, kDeleteQuestion)) {
                m.pushUndo();  // a cancelled delete still takes its undo level
                break;
            }
            m.deleteRect(s, e, w, h);
            portScrollToEnd();
            break;
        case ToolMove: {
            // The cell under the release point, on both clicks.
            const GridPoint cell = grid().cellAt(pos.x(), pos.y());
            // Moving takes two clicks. The first picks the source and keeps it only if it lies in
            // the sign and holds a pixel (findCode not 0); the second moves that pixel to the
            // clicked cell.
            MoveSelected = !MoveSelected;
            if (MoveSelected) {
                MoveSource = cell;
                if (!grid().inSign(cell) || m.findCode(pixelCode(cell.x, cell.y)) == 0) MoveSelected = false;
            } else {
                m.movePixel(MoveSource, cell, w, h);
            }
            break;
        }
        case ToolColor:
            m.colorRect(s, e, m.choices.colorSequence, w, h);
            break;
        case ToolMask:
            m.toggleMaskRect(s, e, w, h);
            break;
    }
    // This runs after every left-button release, including a cancelled delete and a move's first
    // click, so each of them marks the window changed.
    afterEdit();
}

}  // namespace glow
