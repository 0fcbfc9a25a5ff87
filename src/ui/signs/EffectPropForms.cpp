#include "ui/signs/EffectPropForms.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>

namespace glow {

namespace {

QComboBox* speedCombo(QWidget* parent, const QString& name, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    nameControl(combo, name);
    combo->addItems(items);
    combo->setAccessibleName(QStringLiteral("Speed"));
    return combo;
}

QGroupBox* radioGroup(QWidget* parent, const QString& name, const QString& title, const QStringList& items,
                      QButtonGroup*& group) {
    auto* box = new QGroupBox(title, parent);
    nameControl(box, name);
    auto* layout = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    group->setObjectName(name);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        nameControl(radio, name + QStringLiteral("Item%1").arg(i));
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    return box;
}

}  // namespace

EffectPropForm::EffectPropForm(TMainForm& main, const QString& formName, const QString& caption)
    : TForm(main, formName, caption) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
}

QHBoxLayout* EffectPropForm::addButtons(QVBoxLayout* outer) {
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    BOK = new QPushButton(QStringLiteral("OK"), this);
    nameControl(BOK, QStringLiteral("BOK"));
    BOK->setDefault(true);
    BCancel = new QPushButton(QStringLiteral("Cancel"), this);
    nameControl(BCancel, QStringLiteral("BCancel"));
    BCancel->setAutoDefault(false);
    buttons->addWidget(BOK);
    buttons->addWidget(BCancel);
    outer->addLayout(buttons);
    connect(BOK, &QPushButton::clicked, this, &EffectPropForm::BOKClick);
    connect(BCancel, &QPushButton::clicked, this, &EffectPropForm::BCancelClick);
    return buttons;
}

void EffectPropForm::FormShow() {
    DialogShown = true;
    setWindowTitle(QString::fromLatin1(effectName(NewEffectCode).data(),
                                       static_cast<int>(effectName(NewEffectCode).size())));
    BOK->setFocus();
}

void EffectPropForm::BOKClick() {
    parameter_ = buildParameter();
    accept();
}

std::optional<EffectEntry> EffectPropForm::runForEntry(int code) {
    NewEffectCode = code;
    if (showModal() != QDialog::Accepted) return std::nullopt;
    return EffectEntry{static_cast<uint8_t>(code), parameter_};
}

std::optional<EffectSlot> EffectPropForm::runForSlot(int code, EffectSlot slot, bool reopened) {
    if (reopened) WorkArea->setArea(slot.area);
    const auto entry = runForEntry(code);
    if (!entry) return std::nullopt;
    slot.code = entry->code;
    slot.parameter = entry->parameter;
    slot.area = WorkArea->area();
    return slot;
}

void EffectPropForm::addWorkArea(QVBoxLayout* into, std::array<int, 4> positions,
                                 std::array<int, 4> increments) {
    WorkArea = new WorkAreaGroup(this, positions, increments);
    into->addWidget(WorkArea);
    UDX1 = WorkArea->UDX1;
    UDX2 = WorkArea->UDX2;
    UDY1 = WorkArea->UDY1;
    UDY2 = WorkArea->UDY2;
}

void EffectPropForm::setWorkAreaLimits(int signWidth, int signHeight) {
    if (WorkArea) WorkArea->setLimits(signWidth, signHeight);
}

MovePropForm::MovePropForm(TMainForm& main, const QString& formName, const QStringList& speedItems)
    : EffectPropForm(main, formName, QStringLiteral("FMovProp")) {
    auto* outer = new QVBoxLayout(this);
    body_ = new QVBoxLayout();
    auto* form = new QFormLayout();
    CMode = new QCheckBox(QStringLiteral("Out of Screen"), this);
    nameControl(CMode, QStringLiteral("CMode"));
    CCLRSCR = new QCheckBox(QStringLiteral("Clear Screen"), this);
    nameControl(CCLRSCR, QStringLiteral("CCLRSCR"));
    CCLRSCR->setToolTip(QStringLiteral("Clear Screen Befor run the program"));
    CSpeed = speedCombo(this, QStringLiteral("CSpeed"), speedItems);
    auto label = [this](const QString& text, const QString& name, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setBuddy(buddy);
        return l;
    };
    form->addRow(label(QStringLiteral("Move"), QStringLiteral("LMove"), CMode), CMode);
    form->addRow(label(QStringLiteral("Screen"), QStringLiteral("LScreen"), CCLRSCR), CCLRSCR);
    form->addRow(label(QStringLiteral("Speed"), QStringLiteral("LSpeed"), CSpeed), CSpeed);
    body_->addLayout(form);
    outer->addLayout(body_);
    addButtons(outer);
}

MoveSettings MovePropForm::settings() const {
    MoveSettings s;
    s.clearScreen = CCLRSCR->isChecked();
    s.clearScreenEnabled = CCLRSCR->isEnabled();
    s.outOfScreen = CMode->isChecked();
    s.outOfScreenEnabled = CMode->isEnabled();
    s.speedIndex = CSpeed->currentIndex();
    s.speedEnabled = CSpeed->isEnabled();
    return s;
}

void MovePropForm::setSettings(const MoveSettings& s) {
    CCLRSCR->setChecked(s.clearScreen);
    CCLRSCR->setEnabled(s.clearScreenEnabled);
    CMode->setChecked(s.outOfScreen);
    CMode->setEnabled(s.outOfScreenEnabled);
    CSpeed->setCurrentIndex(s.speedIndex);
    CSpeed->setEnabled(s.speedEnabled);
}

RotatePropForm::RotatePropForm(TMainForm& main, const QString& formName, const QStringList& speedItems)
    : EffectPropForm(main, formName, QStringLiteral("Rotate Properties")) {
    auto* outer = new QVBoxLayout(this);
    body_ = new QVBoxLayout();
    auto* angles = new QHBoxLayout();
    angles->addWidget(radioGroup(this, QStringLiteral("RStart"), QStringLiteral("Start Angle"),
                                 {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180")}, RStart));
    angles->addWidget(radioGroup(this, QStringLiteral("REnd"), QStringLiteral("End Angle"),
                                 {QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("360")}, REnd));
    body_->addLayout(angles);
    auto* form = new QFormLayout();
    CNum = new QComboBox(this);
    nameControl(CNum, QStringLiteral("CNum"));
    CNum->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    CNum->setAccessibleName(QStringLiteral("Num of Rotation"));
    Cspeed = speedCombo(this, QStringLiteral("Cspeed"), speedItems);
    auto* numLabel = new QLabel(QStringLiteral("Num of Rotation"), this);
    numLabel->setBuddy(CNum);
    auto* speedLabel = new QLabel(QStringLiteral("Speed"), this);
    speedLabel->setBuddy(Cspeed);
    form->addRow(numLabel, CNum);
    form->addRow(speedLabel, Cspeed);
    body_->addLayout(form);
    outer->addLayout(body_);
    addButtons(outer);
    setSettings(RotateSettings{});
}

RotateSettings RotatePropForm::settings() const {
    RotateSettings s;
    s.startAngle = std::max(RStart->checkedId(), 0);
    s.endAngle = std::max(REnd->checkedId(), 0);
    s.rotations = CNum->currentIndex();
    s.speedIndex = Cspeed->currentIndex();
    return s;
}

void RotatePropForm::setSettings(const RotateSettings& s) {
    if (QAbstractButton* b = RStart->button(s.startAngle)) b->setChecked(true);
    if (QAbstractButton* b = REnd->button(s.endAngle)) b->setChecked(true);
    CNum->setCurrentIndex(s.rotations);
    Cspeed->setCurrentIndex(s.speedIndex);
}

WorkAreaGroup::WorkAreaGroup(QWidget* parent, std::array<int, 4> positions, std::array<int, 4> increments)
    : QGroupBox(QStringLiteral("Work   Area"), parent), limits_(workAreaLimits(384, 128)) {
    nameControl(this, QStringLiteral("GBWorkArea"));
    auto* grid = new QGridLayout(this);
    const QString names[4] = {QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("Y1"),
                              QStringLiteral("Y2")};
    QLineEdit** edits[4] = {&EX1, &EX2, &EY1, &EY2};
    UpDown** ups[4] = {&UDX1, &UDX2, &UDY1, &UDY2};
    for (int k = 0; k < 4; ++k) {
        auto* edit = new QLineEdit(this);
        nameControl(edit, QStringLiteral("E") + names[k]);
        edit->setAccessibleName(names[k]);
        edit->setReadOnly(true);
        edit->setFixedWidth(48);
        auto* ud = new UpDown(QStringLiteral("UD") + names[k], edit, this);
        ud->setIncrement(increments[k]);
        ud->setRange(0, 384);
        ud->setPosition(positions[k]);
        auto* label = new QLabel(names[k] + QLatin1Char(':'), this);
        label->setBuddy(edit);
        const int row = k % 2, column = (k / 2) * 3;
        grid->addWidget(label, row, column);
        auto* pair = new QHBoxLayout();
        pair->setSpacing(0);
        pair->addWidget(edit);
        pair->addWidget(ud);
        grid->addLayout(pair, row, column + 1);
        *edits[k] = edit;
        *ups[k] = ud;
    }
    grid->setColumnMinimumWidth(2, 16);
    connect(UDX1, &UpDown::clicked, this, &WorkAreaGroup::UDX1Click);
    connect(UDX2, &UpDown::clicked, this, &WorkAreaGroup::UDX2Click);
    connect(UDY1, &UpDown::clicked, this, &WorkAreaGroup::UDY1Click);
    connect(UDY2, &UpDown::clicked, this, &WorkAreaGroup::UDY2Click);
}

namespace {
// A new range may move the position: the edit shows where it went.
void setRangeShown(UpDown* ud, int min, int max) {
    ud->setRange(min, max);
    ud->setPosition(ud->position());
}
}  // namespace

void WorkAreaGroup::UDX1Click() { setRangeShown(UDX2, UDX1->position() + 8, UDX2->maximum()); }
void WorkAreaGroup::UDX2Click() { setRangeShown(UDX1, UDX1->minimum(), UDX2->position() - 8); }
void WorkAreaGroup::UDY1Click() { setRangeShown(UDY2, UDY1->position() + 8, UDY2->maximum()); }
void WorkAreaGroup::UDY2Click() { setRangeShown(UDY1, UDY1->minimum(), UDY2->position() - 8); }

void WorkAreaGroup::setLimits(int signWidth, int signHeight) {
    limits_ = workAreaLimits(signWidth, signHeight);
    UDX1->setRange(0, limits_.topMax);
    UDX1->setPosition(0);
    UDY1->setRange(0, limits_.leftMax);
    UDY1->setPosition(0);
    setRangeShown(UDX2, limits_.bottomMin, limits_.bottomMax);
    setRangeShown(UDY2, limits_.rightMin, limits_.rightMax);
}

WorkArea WorkAreaGroup::area() const {
    return WorkArea{UDX1->position(), UDY1->position(), UDX2->position(), UDY2->position()};
}

void WorkAreaGroup::setArea(const WorkArea& a) {
    UDX1->setRange(0, limits_.topMax);
    UDY1->setRange(0, limits_.leftMax);
    UDX2->setRange(limits_.bottomMin, limits_.bottomMax);
    UDY2->setRange(limits_.rightMin, limits_.rightMax);
    UDX1->setPosition(a.top);
    UDX2->setPosition(a.bottom);
    UDY1->setPosition(a.left);
    UDY2->setPosition(a.right);
    UDX1Click();
    UDX2Click();
    UDY1Click();
    UDY2Click();
}

}  // namespace glow
