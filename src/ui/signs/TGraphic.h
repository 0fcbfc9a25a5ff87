#pragma once
#include <cstdint>

#include "ui/common/TForm.h"

namespace glow {

// The 16-row graphics picker: an animation for effects 71..79, or an inline symbol.
class TGraphic : public TForm {
    Q_OBJECT
  public:
    explicit TGraphic(MainWindow& main);

    // Set by the caller before the picker is shown.
    int NewEffectCode = 0;
    int GraphicCount = 0;       // items offered
    int GraphicStartIndex = 0;  // item selected when the picker opens
    uint8_t GraphicMode = 1;    // bit 0: 1 an animation for an effect, 0 an inline symbol
    // The chosen item (from 0) after OK.
    int SelectedGraphic = 0;

    // "Double Speed" (effect mode).
    bool doubleSpeed() const { return doubleSpeed_; }
    void setDoubleSpeed(bool on) { doubleSpeed_ = on; }

    // Shows the picker modally as the fields above say; true on OK (SelectedGraphic holds the
    // choice).
    bool ShowPicker();

  private:
    bool doubleSpeed_ = false;
};

}  // namespace glow
