/*
 * Builds the effect property dialogs and the work-area group some of them carry. EffectPropForm
 * gives each dialog OK and Cancel and titles it with the effect's name when shown. On OK it stores
 * the subclass's buildParameter byte before accepting. runForEntry and runForSlot run the dialog
 * modally and return nothing on Cancel. MovePropForm and RotatePropForm lay their controls into
 * body_ and copy settings structs in and out of those controls. WorkAreaGroup links its four
 * up-downs so each start edge limits its end edge and each end limits its start, keeping the area
 * at least 8 wide and high.
 */
#include "ui/signs/EffectPropForms.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "ui/common/FormBuilders.h"

namespace glow {

EffectPropForm::EffectPropForm(MainWindow& main, const QString& formName, const QString& caption)
    : TForm(main, formName, caption) {
    // These flags give a fixed-size dialog with a title bar and no minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
}

void EffectPropForm::addButtons(QVBoxLayout* outer) {
    // commandRow fills BOK and BCancel through the pointers given, so the connects must come after
    // it.
    outer->addLayout(commandRow(this, {},
                                {{&BOK, QStringLiteral("BOK"), QStringLiteral("OK")},
                                 {&BCancel, QStringLiteral("BCancel"), QStringLiteral("Cancel")}}));
    connect(BOK, &QPushButton::clicked, this, &EffectPropForm::BOKClick);
    connect(BCancel, &QPushButton::clicked, this, &EffectPropForm::BCancelClick);
}

void EffectPropForm::FormShow() {
    DialogShown = true;
    // The name goes in with an explicit length, so effectName's text need not end in a null.
    setWindowTitle(QString::fromLatin1(effectName(NewEffectCode).data(),
                                       static_cast<int>(effectName(NewEffectCode).size())));
    BOK->setFocus();
}

void EffectPropForm::BOKClick() {
    // The byte is stored before accept(), so runForEntry finds it once showModal returns Accepted.
    parameter_ = buildParameter();
    accept();
}

std::optional<EffectEntry> EffectPropForm::runForEntry(int code) {
    NewEffectCode = code;
    // Cancel or closing the window yields nullopt. The code is narrowed to uint8_t in the entry.
    if (showModal() != QDialog::Accepted) return std::nullopt;
    return EffectEntry{static_cast<uint8_t>(code), parameter_};
}

std::optional<EffectSlot> EffectPropForm::runForSlot(int code, EffectSlot slot, bool reopened) {
    // WorkArea must already exist from addWorkArea. Only a reopened slot loads its area; a new
    // effect keeps whatever the group showed last.
    if (reopened) WorkArea->setArea(slot.area);
    const auto entry = runForEntry(code);
    if (!entry) return std::nullopt;
    slot.code = entry->code;
    slot.parameter = entry->parameter;
    // The area is read after OK, so it holds the user's edits.
    slot.area = WorkArea->area();
    return slot;
}

void EffectPropForm::addWorkArea(QVBoxLayout* into, std::array<int, 4> positions,
                                 std::array<int, 4> increments) {
    WorkArea = new WorkAreaGroup(this, positions, increments);
    into->addWidget(WorkArea);
    // The group's up-downs are copied into the form's own fields so the dialogs reach them
    // directly.
    UDX1 = WorkArea->UDX1;
    UDX2 = WorkArea->UDX2;
    UDY1 = WorkArea->UDY1;
    UDY2 = WorkArea->UDY2;
}

void EffectPropForm::setWorkAreaLimits(int signWidth, int signHeight) {
    // Dialogs without a work area ignore the limits.
    if (WorkArea) WorkArea->setLimits(signWidth, signHeight);
}

MovePropForm::MovePropForm(MainWindow& main, const QString& formName, const QStringList& speedItems)
    : EffectPropForm(main, formName, QStringLiteral("FMovProp")) {
    auto* outer = new QVBoxLayout(this);
    body_ = new QVBoxLayout();
    auto* grid = new QGridLayout();
    CMode = new QCheckBox(QStringLiteral("Out of Screen"), this);
    nameControl(CMode, QStringLiteral("CMode"));
    CCLRSCR = new QCheckBox(QStringLiteral("Clear Screen"), this);
    nameControl(CCLRSCR, QStringLiteral("CCLRSCR"));
    CCLRSCR->setToolTip(QStringLiteral("Clear Screen Befor run the program"));
    const std::pair<QString, QCheckBox*> rows[] = {{QStringLiteral("Move"), CMode},
                                                   {QStringLiteral("Screen"), CCLRSCR}};
    for (const auto& [caption, box] : rows) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
    }
    CSpeed = labelledCombo(this, grid, QStringLiteral("CSpeed"), QStringLiteral("Speed"));
    CSpeed->addItems(speedItems);
    body_->addLayout(grid);
    outer->addLayout(body_);
    addButtons(outer);
}

MoveSettings MovePropForm::settings() const {
    MoveSettings s;
    s.clearScreen = CCLRSCR->isChecked();
    // The enabled state is carried with each value so setSettings restores both.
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

RotatePropForm::RotatePropForm(MainWindow& main, const QString& formName, const QStringList& speedItems)
    : EffectPropForm(main, formName, QStringLiteral("Rotate Properties")) {
    auto* outer = new QVBoxLayout(this);
    body_ = new QVBoxLayout();
    auto* angles = new QHBoxLayout();
    RStart = radioGroup(this, QStringLiteral("RStart"), QStringLiteral("Start Angle"),
                        {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180")});
    REnd = radioGroup(this, QStringLiteral("REnd"), QStringLiteral("End Angle"),
                      {QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("360")});
    angles->addWidget(RStart);
    angles->addWidget(REnd);
    body_->addLayout(angles);
    auto* grid = new QGridLayout();
    CNum = labelledCombo(this, grid, QStringLiteral("CNum"), QStringLiteral("Num of Rotation"));
    CNum->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    Cspeed = labelledCombo(this, grid, QStringLiteral("Cspeed"), QStringLiteral("Speed"));
    Cspeed->addItems(speedItems);
    body_->addLayout(grid);
    outer->addLayout(body_);
    addButtons(outer);
    // The dialog starts from a default-constructed RotateSettings.
    setSettings(RotateSettings{});
}

RotateSettings RotatePropForm::settings() const {
    RotateSettings s;
    // A group with no checked button gives a negative index, which is clamped to the first angle.
    s.startAngle = std::max(RStart->itemIndex(), 0);
    s.endAngle = std::max(REnd->itemIndex(), 0);
    s.rotations = CNum->currentIndex();
    s.speedIndex = Cspeed->currentIndex();
    return s;
}

void RotatePropForm::setSettings(const RotateSettings& s) {
    RStart->setItemIndex(s.startAngle);
    REnd->setItemIndex(s.endAngle);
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
        NumberEdit n = numberEdit(this, names[k] + QLatin1Char(':'), QStringLiteral("E") + names[k],
                                  QStringLiteral("UD") + names[k], 0, 384, positions[k], 48);
        // The edits are read-only, so values change only through the up-downs and their clamping.
        n.edit->setReadOnly(true);
        n.upDown->setIncrement(increments[k]);
        // X1 and X2 sit in column 0 on rows 0 and 1, and Y1 and Y2 in column 3. Column 2 is a 16
        // px gap.
        const int row = k % 2, column = (k / 2) * 3;
        grid->addWidget(n.label, row, column);
        grid->addLayout(n.row, row, column + 1);
        *edits[k] = n.edit;
        *ups[k] = n.upDown;
    }
    grid->setColumnMinimumWidth(2, 16);
    connect(UDX1, &UpDown::stepped, this, &WorkAreaGroup::UDX1Click);
    connect(UDX2, &UpDown::stepped, this, &WorkAreaGroup::UDX2Click);
    connect(UDY1, &UpDown::stepped, this, &WorkAreaGroup::UDY1Click);
    connect(UDY2, &UpDown::stepped, this, &WorkAreaGroup::UDY2Click);
}

namespace {
// A new range may move the position: the edit shows where it went.
void setRangeShown(UpDown* ud, int min, int max) {
    ud->setRange(min, max);
    ud->setPosition(ud->position());
}
}  // namespace

// With X1 at 16, X2's range starts at 24. With X2 at 64, X1's range ends at 56. Either way the
// area keeps at least 8 rows or columns.
void WorkAreaGroup::UDX1Click() { setRangeShown(UDX2, UDX1->position() + 8, UDX2->maximum()); }
void WorkAreaGroup::UDX2Click() { setRangeShown(UDX1, UDX1->minimum(), UDX2->position() - 8); }
void WorkAreaGroup::UDY1Click() { setRangeShown(UDY2, UDY1->position() + 8, UDY2->maximum()); }
void WorkAreaGroup::UDY2Click() { setRangeShown(UDY1, UDY1->minimum(), UDY2->position() - 8); }

void WorkAreaGroup::setLimits(int signWidth, int signHeight) {
    limits_ = workAreaLimits(signWidth, signHeight);
    // X counts rows, so X1's range ends at topMax and Y1's at leftMax. Both start positions go
    // back to 0.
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
    // All four ranges are reset to the full limits first, so the area's positions are not clamped
    // by ranges left over from the previous area.
    UDX1->setRange(0, limits_.topMax);
    UDY1->setRange(0, limits_.leftMax);
    UDX2->setRange(limits_.bottomMin, limits_.bottomMax);
    UDY2->setRange(limits_.rightMin, limits_.rightMax);
    UDX1->setPosition(a.top);
    UDX2->setPosition(a.bottom);
    UDY1->setPosition(a.left);
    UDY2->setPosition(a.right);
    // The four link handlers then narrow the partner ranges. For example, top 16 and bottom 64
    // leave X2 at 24..bottomMax and X1 at 0..56.
    UDX1Click();
    UDX2Click();
    UDY1Click();
    UDY2Click();
}

}  // namespace glow
