#pragma once
#include <optional>

#include "ui/signs/EffectPropForms.h"

namespace glow {

// Move properties of a 32-row effect: as the 16-row dialog, plus the effect's work area.
class TFMovProp32 : public MovePropForm {
    Q_OBJECT
  public:
    explicit TFMovProp32(MainWindow& main);

    // A new effect in a row: `row` is the slot as the list holds it now; on OK the slot to
    // store, with code, parameter and the work area the dialog shows (kept from last time).
    std::optional<EffectSlot> ShowNewEffect(int code, const MoveSettings& settings, const EffectSlot& row);
    // A slot reopened for editing: the dialog shows the slot's own work area.
    std::optional<EffectSlot> ShowEditEffect(const EffectSlot& slot, const MoveSettings& settings);
};

}  // namespace glow
