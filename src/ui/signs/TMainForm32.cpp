#include "ui/signs/TMainForm32.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "core/document/Document.h"
#include "core/signs/ProgramPacket.h"
#include "platform/Dialogs.h"
#include "ui/common/MainWindow.h"
#include "ui/signs/TFDemo32.h"
#include "ui/signs/TFMovProp32.h"
#include "ui/signs/TFRotProp32.h"
#include "ui/signs/TGraphic32.h"

namespace glow {

TMainForm32::TMainForm32(MainWindow& main)
    : SignEditorForm(main, SignFamily::Rows32, QStringLiteral("MainForm32")) {
    setMinimumSize(808, 480);
    buildShared(false);
    BMLeft->setText(QStringLiteral("Move Left"));
    BMRight->setText(QStringLiteral("Move Right"));
    BMright = BMRight;
    nameControl(BMLeft, QStringLiteral("BMLeft"));
    nameControl(BMright, QStringLiteral("BMright"));
    BEdit->setText(QStringLiteral("  Edit  "));
    SBDemo32 = simulateButton;
    nameControl(SBDemo32, QStringLiteral("SBDemo32"), QStringLiteral("Simulate"));
    ActSimulate = new QAction(QStringLiteral("Simulate"), this);
    ActSimulate->setObjectName(QStringLiteral("ActSimulate"));
    SBDemo32->setDefaultAction(ActSimulate);
    connect(ActSimulate, &QAction::triggered, this, &TMainForm32::ActSimulateExecute);
    REdit32 = memo;
    nameControl(REdit32, QStringLiteral("REdit32"), QStringLiteral("Message"));
    BOK->setText(QStringLiteral("Applay"));
    nameControl(BOK, QStringLiteral("BOK"));
    BCancel = cancelButton;
    nameControl(BCancel, QStringLiteral("BCancel"));

    auto* sizeRow = new QHBoxLayout;
    CSize = new QComboBox(TSSignFonts);
    nameControl(CSize, QStringLiteral("CSize"));
    for (std::string_view s : SignSizeNames) CSize->addItem(QString::fromLatin1(s.data(), s.size()));
    auto* sizeLabel = new QLabel(QStringLiteral("&Size"), TSSignFonts);
    sizeLabel->setBuddy(CSize);
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(CSize);
    sizeRow->addStretch();
    signFontsLayout_->addLayout(sizeRow);
    signFontsLayout_->addStretch();
    connect(CSize, &QComboBox::currentIndexChanged, this, &TMainForm32::CSizeChange);
    // The window-font message is the 16 editor's: its tab cannot be chosen here.
    connect(PCFont, &QTabWidget::currentChanged, this, [this](int) {
        if (onWindowFontsTab()) PCFont->setCurrentWidget(TSSignFonts);
    });

    CBimage = new QCheckBox(QStringLiteral("Image Mode"), this);
    nameControl(CBimage, QStringLiteral("CBimage"));
    connect(CBimage, &QCheckBox::clicked, this, &TMainForm32::CBimageClick);
    familyRow_->insertWidget(familyRow_->count() - 2, CBimage);

    ScrollBox = new QScrollArea(this);
    nameControl(ScrollBox, QStringLiteral("ScrollBox"));
    ScrollBox->setFixedSize(790, 330);
    Image32 = new QLabel(ScrollBox);
    nameControl(Image32, QStringLiteral("Image32"), QStringLiteral("Sign grid"));
    ScrollBox->setWidget(Image32);
    outer_->insertWidget(2, ScrollBox);

    // Another application taking the focus closes a graphics picker that holds it (the
    // players stop themselves when they lose the focus).
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) ApplicationDeactivate();
    });
}

void TMainForm32::ApplicationDeactivate() {
    TGraphic32* picker = forms().Graphic32;
    if (picker && picker->isVisible() && picker->isActiveWindow()) picker->PickerCloseRequest = true;
}

Status TMainForm32::HandOver(const Document& doc) {
    auto grid = prepareSign32Grid(ScrollBox->width(), ScrollBox->height(), doc.width(), doc.height());
    if (!grid) return grid.error();
    Sign32Width = doc.width();
    Sign32Height = doc.height();
    Sign32ColorType = handoverColorType(SignEditorTarget::Rows32, doc.colorType());
    setGrid(*grid);
    return {};
}

void TMainForm32::setGrid(const Sign32Grid& grid) {
    Grid = grid;
    const int z = grid.cellSize;
    QPixmap pix(grid.width * z + 1, grid.height * z + 1);
    pix.fill(Qt::black);
    QPainter p(&pix);
    p.setPen(QColor(0x40, 0x40, 0x40));
    for (int i = 0; i < grid.height; ++i)
        for (int j = 0; j < grid.width; ++j) p.drawRect(j * z, i * z, z, z);
    p.end();
    Image32->setPixmap(pix);
    Image32->resize(pix.size());
}

SignDemoForm* TMainForm32::player() { return forms().FDemo32; }

void TMainForm32::FormShow() {
    connectPlayer();
    forms().FMovProp32->setWorkAreaLimits(Sign32Width, Sign32Height);
    forms().FRotProp32->setWorkAreaLimits(Sign32Width, Sign32Height);
    forms().Graphic32->setWorkAreaLimits(Sign32Width, Sign32Height);
    CBimage->setChecked(false);
    ScrollBox->hide();
    startNewMessage();
    commandsOn_ = false;
    updateCommands();
    RunPreviewPacket();
}

void TMainForm32::updateCommands() {
    const bool memoHasText = !REdit32->toPlainText().isEmpty();
    if (const std::optional<bool> on = simulateEnabled32(effectCount(), memoHasText, imageMode()))
        commandsOn_ = *on;
    SBDemo32->setEnabled(commandsOn_ && !playing_);
    ActSimulate->setEnabled(commandsOn_ && !playing_);
    BOK->setEnabled(commandsOn_ && !playing_);
}

void TMainForm32::showSize(int index) {
    const QSignalBlocker quiet(CSize);
    CSize->setCurrentIndex(index);
}

void TMainForm32::CSizeChange(int index) {
    if (index < 0) return;
    text().chooseSize(index);
    if (caretInsideText()) reencodeAtCaret();
}

void TMainForm32::colourPicked(ColorSelect* picker, int) {
    picker->setColor(snapPickedColour(Sign32ColorType, picker->color()));
    RunPreviewPacket();
}

bool TMainForm32::storeSlot(int row, const EffectSlot& slot) {
    if (!EffectList.store(row, slot)) return false;
    setRowName(row, slot.code);
    return true;
}

bool TMainForm32::openNewEffect(int code) {
    const EffectDialogPlan plan = planNewEffect(SignFamily::Rows32, code, forms().FMovProp32->settings());
    const int row = EffectList.count();
    const EffectSlot current = EffectList.slot(row);
    std::optional<EffectSlot> made;
    switch (plan.dialog) {
        case EffectDialog::Move:
            made = forms().FMovProp32->ShowNewEffect(code, plan.move, current);
            break;
        case EffectDialog::Rotate:
            made = forms().FRotProp32->ShowNewEffect(code, plan.rotate, current);
            break;
        case EffectDialog::Graphic: {
            if (imageMode()) return false;
            TGraphic32* g = forms().Graphic32;
            g->GraphicCount = graphicEffectCount32(Sign32ColorType);
            g->GraphicStartIndex = 0;
            made = g->ShowNewEffect(code, current);
            break;
        }
        default:
            return false;
    }
    return made && storeSlot(row, *made);
}

void TMainForm32::openRowEffect(int row) {
    const EffectSlot slot = EffectList.slot(row);
    const EffectDialogPlan plan =
        planReopenEffect(SignFamily::Rows32, slot.code, slot.parameter, forms().FMovProp32->settings());
    std::optional<EffectSlot> edited;
    switch (plan.dialog) {
        case EffectDialog::Move:
            edited = forms().FMovProp32->ShowEditEffect(slot, plan.move);
            break;
        case EffectDialog::Rotate:
            edited = forms().FRotProp32->ShowEditEffect(slot, plan.rotate);
            break;
        case EffectDialog::Graphic:
            forms().Graphic32->GraphicCount = graphicEffectCount32(Sign32ColorType);
            edited = forms().Graphic32->ShowEditEffect(slot);
            break;
        default:
            break;
    }
    if (edited) storeSlot(row, *edited);
}

void TMainForm32::playMessage(bool generateFrames) {
    if (REdit32->toPlainText() == QStringLiteral("<Image Mode>")) EncodeImageMessage();
    const auto packet =
        BuildProgramPacket32(text().message().displayStream(), EffectList, Sign32Width, Sign32Height);
    if (!packet) {
        Dialogs::current().message(this, QString::fromStdString(packet.error().message));
        return;
    }
    // Applay: the editor closes first, then the player is shown.
    const SignHandover sign = handover();
    if (generateFrames) accept();
    forms().FDemo32->playProgram(*packet, generateFrames, sign);
}

std::optional<Picture> TMainForm32::previewPicture(const SignHandover& sign) {
    const auto packet = BuildPreviewPacket32(text().message().displayStream(), Sign32Width, Sign32Height);
    if (!packet) return std::nullopt;
    return forms().FDemo32->RefreshPreview(*packet, sign);
}

}  // namespace glow
