#pragma once
#include "core/signs/ProgramPacket.h"
#include "ui/common/TForm.h"

namespace glow {

// The BMP-scroll dialog of the 16-row editor: fills the five picture slots for effect 80.
class TFScroll : public TForm {
    Q_OBJECT
  public:
    explicit TFScroll(MainWindow& main);

    // Set by the caller before the dialog is shown.
    int NewEffectCode = 0;
    int CurrentPictureSlot = 1;  // 1..5
    // The speed item (0..3).
    int speedIndex() const { return speedIndex_; }
    void setSpeedIndex(int index) { speedIndex_ = index; }

    // The five slots, kept from start-up to exit; the 16 editor's packets carry the used ones.
    PictureSlots Slots{};

    // Shows the dialog modally; true on OK (CurrentPictureSlot and the speed item chosen).
    bool ShowPicker();

  private:
    int speedIndex_ = 3;
};

}  // namespace glow
