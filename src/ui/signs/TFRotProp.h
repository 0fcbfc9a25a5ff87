#pragma once
#include <optional>

#include "ui/signs/EffectPropForms.h"

namespace glow {

// Rotate properties of a 16-row effect.
class TFRotProp : public RotatePropForm {
    Q_OBJECT
  public:
    explicit TFRotProp(MainWindow& main);

    // Shows the dialog for effect `code` with the controls set from `settings` (a plan from
    // planNewEffect or planReopenEffect); the entry to store in the row on OK.
    std::optional<EffectEntry> ShowEffect(int code, const RotateSettings& settings);
};

}  // namespace glow
