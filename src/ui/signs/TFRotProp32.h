#pragma once
#include <optional>

#include "ui/signs/EffectPropForms.h"

namespace glow {

// Rotate properties of a 32-row effect: as the 16-row dialog, plus the effect's work area.
class TFRotProp32 : public RotatePropForm {
    Q_OBJECT
  public:
    explicit TFRotProp32(MainWindow& main);

    // A new effect in a row: `row` is the slot as the list holds it now; on OK the slot to
    // store, with code, parameter and the work area the dialog shows (kept from last time).
    std::optional<EffectSlot> ShowNewEffect(int code, const RotateSettings& settings, const EffectSlot& row);
    // A slot reopened for editing: the dialog shows the slot's own work area.
    std::optional<EffectSlot> ShowEditEffect(const EffectSlot& slot, const RotateSettings& settings);
};

}  // namespace glow
