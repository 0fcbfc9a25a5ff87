#pragma once
#include <optional>

#include "core/signs/EffectList.h"
#include "ui/signs/GraphicPickerForm.h"

namespace glow {

// The 16-row editor's graphics picker: an animation for effects 71..79 (effect mode) or an
// inline symbol.
class TGraphic : public GraphicPickerForm {
    Q_OBJECT
  public:
    explicit TGraphic(MainWindow& main);

    // Bit 0: 1 an animation for an effect, 0 an inline symbol.
    uint8_t GraphicMode = 1;
    QCheckBox* CBDoubleSpeed = nullptr;

    // "Double Speed" (effect mode).
    bool doubleSpeed() const { return CBDoubleSpeed->isChecked(); }
    void setDoubleSpeed(bool on) { CBDoubleSpeed->setChecked(on); }
    // Shows the picker modally as its fields say (NewEffectCode, GraphicMode, GraphicCount,
    // GraphicStartIndex, SignColorType); true on OK, SelectedGraphic holding the choice.
    bool ShowPicker();

    // Down1Click (reopened empty) and gridDblClick (reopened with the row's parameter): the
    // picker in effect mode for `code` on a sign of `colorType`; on OK the entry for the row.
    std::optional<EffectEntry> ShowEffect(int code, int colorType, std::optional<uint8_t> reopened = {});
    // SGraphClick: the picker in inline mode; on OK the chosen symbol (from 0).
    std::optional<int> ShowInline();

  protected:
    Gallery gallery() const override;
    bool effectMode() const override { return (GraphicMode & 1) != 0; }
};

}  // namespace glow
