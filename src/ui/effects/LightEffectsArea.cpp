#include "ui/effects/LightEffectsArea.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/effects/ColorPresets.h"
#include "ui/common/ColorPanel.h"
#include "ui/common/Controls.h"
#include "ui/common/FormBuilders.h"
#include "ui/common/RadioGroup.h"

namespace glow {

LightEffectsArea::LightEffectsArea(MainWindow& main) : AreaController(main) {}

QWidget* LightEffectsArea::buildTab(QWidget* parent) {
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("TSLightEffects"));
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(buildColorRow(tab));

    auto* settings = new QHBoxLayout();
    RadioGroup* const mode =
        radioGroup(tab, QStringLiteral("LColorMode"), QStringLiteral("Change Color Mode :"),
                   {QStringLiteral("Main Colors"), QStringLiteral("Snow Bar")});
    LColorMode = mode;
    LColorModeGroup = mode->group();
    settings->addWidget(LColorMode);
    const QStringList colorNames = {
        QStringLiteral("Black"),  QStringLiteral("Red"),  QStringLiteral("Green"),   QStringLiteral("Blue"),
        QStringLiteral("Yellow"), QStringLiteral("Aqua"), QStringLiteral("Fuchsia"), QStringLiteral("White")};
    for (QComboBox** combo : {&LFirstColor, &LLastColor}) {
        *combo = new QComboBox(tab);
        (*combo)->addItems(colorNames);
        (*combo)->setEnabled(false);
    }
    nameControl(LFirstColor, QStringLiteral("LFirstColor"));
    nameControl(LLastColor, QStringLiteral("LLastColor"));
    LLastColor->setCurrentIndex(1);
    settings->addLayout(fromToGrid(tab, {LFirstColor}, {LLastColor}));
    settings->addWidget(buildAutoEffect(tab));
    settings->addStretch();
    layout->addLayout(settings);

    LImageScroll = new QScrollBar(Qt::Horizontal, tab);
    nameControl(LImageScroll, QStringLiteral("LImageScroll"), QStringLiteral("Frame"));
    LImageScroll->setRange(0, 0);
    // Moving the mirror moves the current frame.
    connect(LImageScroll, &QScrollBar::valueChanged, this,
            [this](int v) { mainWindow().setCurrentFrame(v); });
    layout->addWidget(LImageScroll);
    return tab;
}

QWidget* LightEffectsArea::buildColorRow(QWidget* parent) {
    auto* rowWidget = new QWidget(parent);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < 24; ++i) {
        LC[i] = new ColorPanel(QStringLiteral("LC%1").arg(i + 1),
                               QStringLiteral("Effect colour %1").arg(i + 1), rowWidget);
        row->addWidget(LC[i]);
    }
    PLColor = new ColorPanel(QStringLiteral("PLColor"), QStringLiteral("Current effect colour"), rowWidget);
    PLColor->setMinimumSize(40, 24);
    row->addSpacing(8);
    row->addWidget(PLColor);
    row->addStretch();
    return rowWidget;
}

QWidget* LightEffectsArea::buildAutoEffect(QWidget* parent) {
    auto* autoBox = new QGroupBox(QStringLiteral("Auto Effeft : "), parent);
    autoBox->setObjectName(QStringLiteral("GBAutoEffect"));
    auto* autoLayout = new QGridLayout(autoBox);
    RadioGroup* const func =
        radioGroup(autoBox, QStringLiteral("ALFunc"), QStringLiteral("Function Select : "),
                   {QStringLiteral("Move"), QStringLiteral("Fade")}, true);
    ALFunc = func;
    ALFuncGroup = func->group();
    autoLayout->addWidget(ALFunc, 0, 0, 1, 8);
    for (int i = 0; i < 8; ++i) {
        FC[i] = new ColorPanel(QStringLiteral("FC%1").arg(i + 1),
                               QStringLiteral("Foreground colour %1").arg(i + 1), autoBox);
        BC[i] = new ColorPanel(QStringLiteral("BC%1").arg(i + 1),
                               QStringLiteral("Background colour %1").arg(i + 1), autoBox);
        autoLayout->addWidget(FC[i], 1, i);
        autoLayout->addWidget(BC[i], 2, i);
    }
    return autoBox;
}

void LightEffectsArea::startUp() {
    // "=" marks the current panel of each colour row.
    LC[0]->setCaption(QStringLiteral("="));
    PLColor->setColor(255);
    FC[0]->setCaption(QStringLiteral("="));
    BC[1]->setCaption(QStringLiteral("="));
}

void LightEffectsArea::applyColorTypePresets(const ColorTypePresets& p) {
    for (int i = 0; i < 24; ++i) LC[i]->setColor(p.lc[i]);
    for (int i = 0; i < 8; ++i) {
        FC[i]->setColor(p.fc[i]);
        BC[i]->setColor(p.bc[i]);
    }
    if (p.levelMode) {
        LFirstColor->setCurrentIndex(p.lFirstColorIndex);
        LLastColor->setCurrentIndex(p.lLastColorIndex);
        for (int i = 0; i < 24; ++i) LC[i]->setCaption(i == 0 ? QStringLiteral("=") : QString());
        PLColor->setColor(p.lc[0]);
    }
    LColorMode->setEnabled(p.lColorModeEnabled);
    if (p.alFuncResetToFirst) ALFuncGroup->button(0)->setChecked(true);
    ALFunc->setEnabled(p.alFuncEnabled);
}

void LightEffectsArea::frameTimerTick() {
    const QSignalBlocker block(LImageScroll);
    LImageScroll->setMaximum(document().lastFrameIndex());
    LImageScroll->setValue(document().currentFrame());
}

}  // namespace glow
