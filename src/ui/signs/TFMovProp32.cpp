/*
 * Builds the 32-row move dialog with the choice labels 1 to 4 and a work area, at least 300 pixels
 * wide; both entry points load the settings, then run the dialog for a slot.
 */
#include "ui/signs/TFMovProp32.h"

namespace glow {

TFMovProp32::TFMovProp32(MainWindow& main)
    : MovePropForm(main, QStringLiteral("FMovProp32"),
                   {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}) {
    addWorkArea(body_, {0, 16, 0, 8}, {8, 16, 8, 8});
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

std::optional<EffectSlot> TFMovProp32::ShowNewEffect(int code, const MoveSettings& settings,
                                                     const EffectSlot& row) {
    setSettings(settings);
    // A new effect passes false, so the work area shown is the one kept from last time.
    return runForSlot(code, row, false);
}

std::optional<EffectSlot> TFMovProp32::ShowEditEffect(const EffectSlot& slot, const MoveSettings& settings) {
    setSettings(settings);
    // Reopening passes the slot itself and true, so the dialog shows that slot's own work area.
    return runForSlot(slot.code, slot, true);
}

}  // namespace glow
