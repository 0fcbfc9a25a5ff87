#pragma once
#include <optional>

#include "core/signs/EffectList.h"
#include "ui/common/TForm.h"

namespace glow {

// The 32-row graphics picker: an animation for effects 71..79 with its work area.
class TGraphic32 : public TForm {
    Q_OBJECT
  public:
    explicit TGraphic32(MainWindow& main);

    // Set by the caller before the picker is shown.
    int NewEffectCode = 0;
    int GraphicCount = 0;
    int GraphicStartIndex = 0;
    // The chosen item (from 0) after OK.
    int SelectedGraphic = 0;
    // Set when the application is deactivated while the picker has the focus.
    bool PickerCloseRequest = false;

    // When a new message starts: the work-area limits from the sign.
    void setWorkAreaLimits(int signWidth, int signHeight);
    // A new effect in a row (`row` is the slot as the list holds it now): "Invert &Picture" and
    // "Double &Size" unchecked, speed item 3; on OK the slot to store.
    std::optional<EffectSlot> ShowNewEffect(int code, const EffectSlot& row);
    // A slot reopened for editing: its flags, work area and picture number shown.
    std::optional<EffectSlot> ShowEditEffect(const EffectSlot& slot);
};

}  // namespace glow
