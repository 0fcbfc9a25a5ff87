#include "ui/signs/TGraphic32.h"

#include <QGridLayout>

#include "core/signs/EffectCatalog.h"
#include "ui/common/FormBuilders.h"

namespace glow {

TGraphic32::TGraphic32(MainWindow& main) : GraphicPickerForm(main, QStringLiteral("Graphic32")) {
    auto* grid = new QGridLayout();
    CBInvert = new QCheckBox(QStringLiteral("Invert &Picture"), this);
    nameControl(CBInvert, QStringLiteral("CBInvert"));
    CBDoubleSize = new QCheckBox(QStringLiteral("Double &Size"), this);
    nameControl(CBDoubleSize, QStringLiteral("CBDoubleSize"));
    grid->addWidget(CBInvert, 0, 0, 1, 2);
    grid->addWidget(CBDoubleSize, 1, 0, 1, 2);
    Cspeed = labelledCombo(this, grid, QStringLiteral("Cspeed"), QStringLiteral("Speed"));
    Cspeed->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    Cspeed->setCurrentIndex(3);
    body_->addLayout(grid);
    WorkArea = new WorkAreaGroup(this, {0, 32, 0, 128}, {8, 8, 8, 8});
    body_->addWidget(WorkArea);
}

void TGraphic32::FormShow() {
    PickerCloseRequest = 0;
    GraphicPickerForm::FormShow();
}

std::optional<EffectSlot> TGraphic32::ShowEffect(int code, int colorType,
                                                 std::optional<EffectSlot> reopened) {
    SignColorType = colorType;
    GraphicCount = galleryItemCount(gallery());
    if (reopened) return run(code, *reopened, true);
    return run(code, EffectSlot{}, false);
}

std::optional<EffectSlot> TGraphic32::ShowNewEffect(int code, const EffectSlot& row) {
    return run(code, row, false);
}

std::optional<EffectSlot> TGraphic32::ShowEditEffect(const EffectSlot& slot) {
    return run(slot.code, slot, true);
}

std::optional<EffectSlot> TGraphic32::run(int code, EffectSlot base, bool reopened) {
    NewEffectCode = code;
    if (reopened) {
        // EditEffectSlot: the slot's flags, work area and picture.
        CBDoubleSize->setChecked(base.parameter & 1);
        CBInvert->setChecked(base.parameter & 2);
        Cspeed->setCurrentIndex(speedIndexFrom(base.parameter));
        WorkArea->setArea(base.area);
        GraphicStartIndex = base.picture - 1;
    } else {
        CBDoubleSize->setChecked(false);
        CBInvert->setChecked(false);
        Cspeed->setCurrentIndex(3);
        GraphicStartIndex = 0;
    }
    ImageScroll->setValue(0);
    if (showModal() != QDialog::Accepted || SelectedGraphic < 0) return std::nullopt;
    base.code = static_cast<uint8_t>(code);
    base.parameter = graphicFlags32(CBDoubleSize->isChecked(), CBInvert->isChecked(), Cspeed->currentIndex());
    base.area = WorkArea->area();
    base.picture = static_cast<uint8_t>(SelectedGraphic + 1);
    return base;
}

}  // namespace glow
