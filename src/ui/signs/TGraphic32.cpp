#include "ui/signs/TGraphic32.h"

namespace glow {

TGraphic32::TGraphic32(MainWindow& main)
    : TForm(main, QStringLiteral("Graphic32"), QStringLiteral("Graphic")) {}

void TGraphic32::setWorkAreaLimits(int, int) {}

// The picker's previews and controls are not built yet: it opens empty and adds nothing.
std::optional<EffectSlot> TGraphic32::ShowNewEffect(int code, const EffectSlot&) {
    NewEffectCode = code;
    GraphicStartIndex = 0;
    showModal();
    return std::nullopt;
}

std::optional<EffectSlot> TGraphic32::ShowEditEffect(const EffectSlot& slot) {
    NewEffectCode = slot.code;
    GraphicStartIndex = slot.picture == 0xFF || slot.picture == 0 ? 0 : slot.picture - 1;
    showModal();
    return std::nullopt;
}

}  // namespace glow
