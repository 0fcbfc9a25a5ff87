#pragma once
#include <QComboBox>
#include <optional>

#include "core/signs/EffectList.h"
#include "ui/signs/EffectPropForms.h"
#include "ui/signs/GraphicPickerForm.h"

namespace glow {

// The 32-row editor's graphics picker: a stock picture for effects 71..79 with the effect's
// flags and work area.
class TGraphic32 : public GraphicPickerForm {
    Q_OBJECT
  public:
    explicit TGraphic32(MainWindow& main);

    // Set by the editor when the application is deactivated while the picker is active: the
    // next tick closes it without a result.
    uint8_t PickerCloseRequest = 0;
    QCheckBox* CBInvert = nullptr;      // "Invert &Picture"
    QCheckBox* CBDoubleSize = nullptr;  // "Double &Size"
    QComboBox* Cspeed = nullptr;        // "1" .. "4"
    WorkAreaGroup* WorkArea = nullptr;

    // The work-area limits from the sign (when the editor opens).
    void setWorkAreaLimits(int signWidth, int signHeight) { WorkArea->setLimits(signWidth, signHeight); }
    // A new effect `code` (reopened empty) or an edited row (its slot): on OK the row's slot.
    std::optional<EffectSlot> ShowEffect(int code, int colorType, std::optional<EffectSlot> reopened = {});
    // The editor's calls, GraphicCount and SignColorType set: a new effect in a row (`row` the
    // slot as the list holds it now: "Invert &Picture" and "Double &Size" unchecked, speed item
    // 3), or a slot reopened for editing (its flags, work area and picture shown).
    std::optional<EffectSlot> ShowNewEffect(int code, const EffectSlot& row);
    std::optional<EffectSlot> ShowEditEffect(const EffectSlot& slot);

  protected:
    void FormShow() override;
    Gallery gallery() const override { return SignColorType != 0 ? Gallery::Colour32 : Gallery::Mono32; }
    bool keepOpen() override { return PickerCloseRequest == 0; }

  private:
    std::optional<EffectSlot> run(int code, EffectSlot base, bool reopened);
};

}  // namespace glow
