/*
 * Builds the 32-row rotate dialog with the choice labels 1 to 4 and a work area, at least 300
 * pixels wide; new and reopened effects both load the settings, then run the dialog for a slot.
 */
#include "ui/signs/TFRotProp32.h"

namespace glow {

TFRotProp32::TFRotProp32(MainWindow& main)
    : RotatePropForm(main, QStringLiteral("FRotProp32"),
                     {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}) {
    addWorkArea(body_, {0, 0, 0, 0}, {8, 8, 8, 8});
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

std::optional<EffectSlot> TFRotProp32::ShowNewEffect(int code, const RotateSettings& settings,
                                                     const EffectSlot& row) {
    setSettings(settings);
    // False: the work area shown is the one kept from last time, not the row's own.
    return runForSlot(code, row, false);
}

std::optional<EffectSlot> TFRotProp32::ShowEditEffect(const EffectSlot& slot,
                                                      const RotateSettings& settings) {
    setSettings(settings);
    // True with the slot itself: the dialog shows the slot's own work area.
    return runForSlot(slot.code, slot, true);
}

}  // namespace glow
