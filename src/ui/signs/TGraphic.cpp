#include "ui/signs/TGraphic.h"

#include "core/signs/EffectCatalog.h"

namespace glow {

TGraphic::TGraphic(MainWindow& main) : GraphicPickerForm(main, QStringLiteral("Graphic")) {
    CBDoubleSpeed = new QCheckBox(QStringLiteral("Double Speed"), this);
    nameControl(CBDoubleSpeed, QStringLiteral("CBDoubleSpeed"));
    body_->addWidget(CBDoubleSpeed);
}

Gallery TGraphic::gallery() const {
    if (!effectMode()) return Gallery::Symbols;
    return SignColorType != 0 ? Gallery::ColourAnimations : Gallery::MonoAnimations;
}

bool TGraphic::ShowPicker() {
    CBDoubleSpeed->setVisible(effectMode());
    // The editor puts the scroll bar back to the top before each opening.
    ImageScroll->setValue(0);
    return showModal() == QDialog::Accepted && SelectedGraphic >= 0;
}

std::optional<EffectEntry> TGraphic::ShowEffect(int code, int colorType, std::optional<uint8_t> reopened) {
    NewEffectCode = code;
    SignColorType = colorType;
    GraphicMode = 1;
    GraphicCount = galleryItemCount(gallery());
    GraphicStartIndex = reopened ? graphicPictureIndex16(*reopened) : 0;
    setDoubleSpeed(reopened && graphicDoubleSpeed16(*reopened));
    if (!ShowPicker()) return std::nullopt;
    return EffectEntry{static_cast<uint8_t>(code), graphicParameter16(SelectedGraphic, doubleSpeed())};
}

std::optional<int> TGraphic::ShowInline() {
    NewEffectCode = effect::kInlineGraphic;
    GraphicMode = 0;
    GraphicCount = galleryItemCount(Gallery::Symbols);
    GraphicStartIndex = 0;
    if (!ShowPicker()) return std::nullopt;
    return SelectedGraphic;
}

}  // namespace glow
