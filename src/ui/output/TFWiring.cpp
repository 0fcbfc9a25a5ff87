#include "ui/output/TFWiring.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/Project.h"
#include "core/document/SignSetup.h"
#include "core/output/WiringBoards.h"
#include "core/output/WiringModel.h"
#include "platform/Dialogs.h"
#include "platform/PictureIO.h"
#include "ui/app/Pictures.h"
#include "ui/app/TMainForm.h"
#include "ui/output/WiringCanvas.h"

namespace glow {

namespace {

const QString kDeleteQuestion = QStringLiteral("Are you sure you want to delete pixels?");

QIcon portSwatch(int port) {
    QPixmap pm(10, 10);
    pm.fill(toQColor(kPortColors[static_cast<size_t>(port)]));
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 9, 9);
    return QIcon(pm);
}

}  // namespace

TFWiring::TFWiring(TMainForm& main) : TForm(main, QStringLiteral("FWiring"), QStringLiteral("Wiring")) {
    buildControls();
    resize(1292, 724);
}

WiringModel& TFWiring::model() { return project().wiring; }

void TFWiring::buildControls() {
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();
    outer->addLayout(left);

    auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        nameControl(b, name);
        return b;
    };
    BMask = button(QStringLiteral("BMask"), QStringLiteral("Load Mask Bitmap"));
    MZoomin = button(QStringLiteral("MZoomin"), QStringLiteral("Zoom In"));
    BZoomout = button(QStringLiteral("BZoomout"), QStringLiteral("Zoom Out"));
    left->addWidget(BMask);
    auto* zoomRow = new QHBoxLayout();
    zoomRow->addWidget(MZoomin);
    zoomRow->addWidget(BZoomout);
    left->addLayout(zoomRow);

    auto* choices = new QGridLayout();
    auto combo = [&](const QString& name, const QString& label, int row) {
        auto* cb = new QComboBox(this);
        nameControl(cb, name);
        auto* l = new QLabel(label, this);
        l->setBuddy(cb);
        cb->setAccessibleName(label.trimmed().remove(QLatin1Char(':')).trimmed());
        choices->addWidget(l, row, 0);
        choices->addWidget(cb, row, 1);
        return cb;
    };
    CBMbd = combo(QStringLiteral("CBMbd"), QStringLiteral("Controller Board: "), 0);
    for (const MainboardRow& r : kMainboards)
        CBMbd->addItem(QString::fromUtf8(r.model.data(), static_cast<int>(r.model.size())));
    CBSubBoard = combo(QStringLiteral("CBSubBoard"), QStringLiteral("Sub Board: "), 1);
    CSequence = combo(QStringLiteral("CSequence"), QStringLiteral("Color Sequence:"), 2);
    for (std::string_view s : kColorSequenceNames)
        CSequence->addItem(QString::fromUtf8(s.data(), static_cast<int>(s.size())));
    EOutNum = new QLineEdit(QStringLiteral("1"), this);
    nameControl(EOutNum, QStringLiteral("EOutNum"));
    EOutNum->setAccessibleName(QStringLiteral("Number of Outputs"));
    EOutNum->setFixedWidth(50);
    OutNum = new UpDown(QStringLiteral("OutNum"), EOutNum, this);
    OutNum->setRange(1, 1);
    OutNum->setPosition(1);
    auto* outLabel = new QLabel(QStringLiteral("Number of Outputs : "), this);
    outLabel->setBuddy(EOutNum);
    auto* outRow = new QHBoxLayout();
    outRow->setSpacing(0);
    outRow->addWidget(EOutNum);
    outRow->addWidget(OutNum);
    outRow->addStretch();
    choices->addWidget(outLabel, 3, 0);
    choices->addLayout(outRow, 3, 1);
    left->addLayout(choices);

    // The 32 port buttons, 5 per row, with the position scroll bar beside them.
    auto* portBox = new QHBoxLayout();
    auto* portGrid = new QGridLayout();
    portGrid->setSpacing(2);
    PortButtons = new QButtonGroup(this);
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
    PosScroll->setRange(0, 0);
    portBox->addWidget(PosScroll);
    left->addLayout(portBox);

    auto* patternBox = new QGroupBox(QStringLiteral("Wiring Type :"), this);
    nameControl(patternBox, QStringLiteral("GBWiringType"));
    auto* patternGrid = new QGridLayout(patternBox);
    PatternButtons = new QButtonGroup(this);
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

    auto* rangeBox = new QGroupBox(this);
    nameControl(rangeBox, QStringLiteral("GBFromTo"));
    auto* rangeGrid = new QGridLayout(rangeBox);
    auto edit = [&](const QString& name, const QString& human) {
        auto* e = new QLineEdit(QStringLiteral("1"), rangeBox);
        nameControl(e, name);
        e->setAccessibleName(human);
        e->setFixedWidth(50);
        return e;
    };
    EX1 = edit(QStringLiteral("EX1"), QStringLiteral("From column"));
    EY1 = edit(QStringLiteral("EY1"), QStringLiteral("From row"));
    EX2 = edit(QStringLiteral("EX2"), QStringLiteral("To column"));
    EY2 = edit(QStringLiteral("EY2"), QStringLiteral("To row"));
    auto* fromLabel = new QLabel(QStringLiteral("From :"), rangeBox);
    fromLabel->setBuddy(EX1);
    auto* toLabel = new QLabel(QStringLiteral("To :"), rangeBox);
    toLabel->setBuddy(EX2);
    rangeGrid->addWidget(fromLabel, 0, 0);
    rangeGrid->addWidget(EX1, 0, 1);
    rangeGrid->addWidget(EY1, 0, 2);
    rangeGrid->addWidget(toLabel, 1, 0);
    rangeGrid->addWidget(EX2, 1, 1);
    rangeGrid->addWidget(EY2, 1, 2);
    left->addWidget(rangeBox);

    BUndo = button(QStringLiteral("BUndo"), QStringLiteral("Undo"));
    Breset = button(QStringLiteral("Breset"), QStringLiteral("Reset"));
    BWire = button(QStringLiteral("BWire"), QStringLiteral("Wire All"));
    BOK = button(QStringLiteral("BOK"), QStringLiteral("OK"));
    auto* actions = new QGridLayout();
    actions->addWidget(BUndo, 0, 0);
    actions->addWidget(Breset, 0, 1);
    actions->addWidget(BWire, 1, 0);
    actions->addWidget(BOK, 1, 1);
    left->addLayout(actions);
    left->addStretch();

    auto* right = new QVBoxLayout();
    outer->addLayout(right, 1);
    ScrollBox = new QScrollArea(this);
    nameControl(ScrollBox, QStringLiteral("ScrollBox"), QStringLiteral("Wiring area"));
    ScrollBox->setBackgroundRole(QPalette::Dark);
    Image = new WiringCanvas(*this);
    ScrollBox->setWidget(Image);
    right->addWidget(ScrollBox, 1);

    auto* tools = new QHBoxLayout();
    ToolButtons = new QButtonGroup(this);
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
    right->addLayout(tools);

    connect(BMask, &QPushButton::clicked, this, &TFWiring::BMaskClick);
    connect(MZoomin, &QPushButton::clicked, this, &TFWiring::MZoominClick);
    connect(BZoomout, &QPushButton::clicked, this, &TFWiring::BZoomoutClick);
    connect(CBMbd, &QComboBox::activated, this, &TFWiring::CBMbdChange);
    connect(CBSubBoard, &QComboBox::currentIndexChanged, this, &TFWiring::CBSubBoardChange);
    connect(CSequence, &QComboBox::currentIndexChanged, this, &TFWiring::CSequenceChange);
    connect(EOutNum, &QLineEdit::textChanged, this, &TFWiring::EOutNumChange);
    connect(PortButtons, &QButtonGroup::idClicked, this, &TFWiring::SBC1Click);
    connect(PatternButtons, &QButtonGroup::idClicked, this, &TFWiring::SBM1Click);
    connect(ToolButtons, &QButtonGroup::idClicked, this, &TFWiring::SBWireClick);
    connect(PosScroll, &QScrollBar::valueChanged, this, &TFWiring::PosScrollChange);
    connect(BUndo, &QPushButton::clicked, this, &TFWiring::BUndoClick);
    connect(Breset, &QPushButton::clicked, this, &TFWiring::BresetClick);
    connect(BWire, &QPushButton::clicked, this, &TFWiring::BWireClick);
    connect(BOK, &QPushButton::clicked, this, [this] { done(1); });
    describeChildren(this);
}

// ---- showing

void TFWiring::prepareOpen() {
    SBC[0]->setChecked(true);
    CurrentPort = 0;
    portScrollToEnd();
    BUndo->setEnabled(false);
}

void TFWiring::FormShow() {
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
    EX2->setText(QString::number(signWidth_));
    EY2->setText(QString::number(signHeight_));
    CBConfirmDelete->setChecked(true);
    showChoices();
    portScrollToEnd();
    RedrawWiring();
}

// The board choices live in the model; the combos show them.
void TFWiring::showChoices() {
    showingChoices_ = true;
    const BoardChoices& c = model().choices;
    CBMbd->setCurrentIndex(isMainboardRow(c.mainboard) ? c.mainboard : -1);
    fillSubBoards();
    CBSubBoard->setCurrentIndex(c.subBoard < CBSubBoard->count() ? c.subBoard : -1);
    CSequence->setCurrentIndex(c.colorSequence >= 0 && c.colorSequence < CSequence->count() ? c.colorSequence
                                                                                            : -1);
    const int outputs = std::clamp(c.outputs, 1, WiringModel::kPorts);
    OutNum->setRange(1, outputs);
    OutNum->setPosition(outputs);
    enablePorts(outputs);
    showingChoices_ = false;
}

void TFWiring::fillSubBoards() {
    const bool was = showingChoices_;
    showingChoices_ = true;
    CBSubBoard->clear();
    for (std::string_view s : subBoardList(CBMbd->currentIndex()))
        CBSubBoard->addItem(QString::fromUtf8(s.data(), static_cast<int>(s.size())));
    showingChoices_ = was;
}

void TFWiring::enablePorts(int n) {
    for (int i = 0; i < 32; ++i) SBC[static_cast<size_t>(i)]->setEnabled(i < n);
}

void TFWiring::RedrawWiring() {
    Image->resizeToSign();
    Image->update();
}

int TFWiring::wiredCountOfCurrentPort() { return model().wiredCount(CurrentPort); }

void TFWiring::portScrollToEnd() {
    const QSignalBlocker block(PosScroll);
    const int n = wiredCountOfCurrentPort();
    PosScroll->setRange(0, n);
    PosScroll->setValue(n);
}

void TFWiring::afterEdit() {
    changed_ = true;
    RedrawWiring();
    BUndo->setEnabled(model().undoDepth() > 0);
}

// ---- zoom, choices, buttons

void TFWiring::MZoominClick() {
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
    const int n = mainboardOutputs(row);
    enablePorts(n);
    SBC[0]->setChecked(true);
    SBC1Click(1);
    OutNum->setRange(1, std::max(1, n));
    {
        const QSignalBlocker block(EOutNum);
        OutNum->setPosition(n);
    }
    fillSubBoards();
    CBSubBoard->setCurrentIndex(0);
    model().choices.subBoard = 0;
}

void TFWiring::CBSubBoardChange() {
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
    const int n = EOutNum->text().trimmed().toInt(&ok);
    if (!ok) return;
    enablePorts(std::clamp(n, 0, std::min(OutNum->maximum(), 32)));
    SBC[0]->setChecked(true);
    SBC1Click(1);
}

void TFWiring::SBC1Click(int tag) {
    CurrentPort = std::clamp(tag - 1, 0, WiringModel::kPorts - 1);
    SBC[static_cast<size_t>(CurrentPort)]->setChecked(true);
    portScrollToEnd();
    RedrawWiring();
}

void TFWiring::SBM1Click(int tag) {
    WiringPattern = std::clamp(tag - 1, 0, kWiringPatterns - 1);
    SBM[static_cast<size_t>(WiringPattern)]->setChecked(true);
}

void TFWiring::SBWireClick(int tag) {
    WiringTool = std::clamp(tag - 1, 0, 4);
    if (QAbstractButton* b = ToolButtons->button(tag)) b->setChecked(true);
    BWire->setText(WiringTool == ToolColor ? QStringLiteral("Color All") : QStringLiteral("Wire All"));
    if (WiringTool == ToolDelete) CBConfirmDelete->setChecked(true);
    if (WiringTool != ToolMove) MoveSelected = false;
    RedrawWiring();
}

void TFWiring::PosScrollChange() { Image->update(); }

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
    PressCorner = RubberStart = {s.x * WiringCell, s.y * WiringCell};
    WiringModel& m = model();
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
    if (!picture) return;
    model().loadMask(*picture, signWidth_, signHeight_);
    portScrollToEnd();
    afterEdit();
}

// ---- the pointer on the image

void TFWiring::ImageMouseDown(Qt::MouseButton, QPoint pos) {
    const int c = WiringCell;
    WiringDragging = true;
    const GridPoint p{floorDiv(pos.x(), c) * c, floorDiv(pos.y(), c) * c};
    PressCorner = p;
    DragCorner = {p.x + c, p.y + c};
    RubberStart = PressCorner;
    RubberEnd = DragCorner;
    Image->update();
}

void TFWiring::ImageMouseMove(QPoint pos) {
    const int c = WiringCell;
    LPos->setText(QStringLiteral("(%1,%2)").arg(floorDiv(pos.x(), c) + 1).arg(floorDiv(pos.y(), c) + 1));
    if (!WiringDragging) return;
    const RubberBand band = rubberBandFor(PressCorner, {pos.x(), pos.y()}, c);
    RubberStart = band.start;
    DragCorner = band.end;
    RubberEnd = DragCorner;
    Image->update();
}

void TFWiring::ImageMouseUp(Qt::MouseButton button, QPoint pos) {
    if (!WiringDragging) return;
    WiringDragging = false;
    if (button != Qt::LeftButton) {
        Image->update();
        return;
    }
    const int c = WiringCell;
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
            const GridPoint cell{floorDiv(pos.x(), c), floorDiv(pos.y(), c)};
            MoveSelected = !MoveSelected;
            if (MoveSelected) {
                MoveSource = cell;
                const bool inside = cell.x >= 0 && cell.y >= 0 && cell.x < w && cell.y < h;
                if (!inside || m.findCode(pixelCode(cell.x, cell.y)) == 0) MoveSelected = false;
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
    afterEdit();
}

}  // namespace glow
