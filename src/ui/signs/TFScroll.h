#pragma once
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <optional>

#include "core/signs/EffectList.h"
#include "core/signs/ProgramPacket.h"
#include "ui/common/TForm.h"

namespace glow {

// The 16-row editor's "BMP Scroll" dialog: fills the five picture slots from BMP or JPEG files
// and appends effect 80 naming one of them.
class TFScroll : public TForm {
    Q_OBJECT
  public:
    explicit TFScroll(MainWindow& main);

    int NewEffectCode = 80;
    int CurrentPictureSlot = 1;  // 1..5
    // The five slots, kept from start-up to exit; the 16 editor's packets carry the used ones.
    PictureSlots Slots{};
    // Set by the editor: the sign's width and colour type.
    int Sign16Width = 0;
    int Sign16ColorType = 5;
    // The speed item (0..3).
    int speedIndex() const { return CSpeed->currentIndex(); }
    void setSpeedIndex(int index) { CSpeed->setCurrentIndex(index); }

    std::array<QPushButton*, 5> SBPic{};  // "PICTURE 1" .. "PICTURE 5"
    std::array<QPushButton*, 5> SBClr{};
    QButtonGroup* PictureGroup = nullptr;
    QPushButton* SBInvert = nullptr;
    QPushButton* BBLoad = nullptr;
    QPushButton* BBSave = nullptr;
    QPushButton* BBOK = nullptr;
    QPushButton* BBCancel = nullptr;
    QComboBox* CSpeed = nullptr;
    QLabel* Image1 = nullptr;

    // Shows the dialog modally as its fields say; true on OK (CurrentPictureSlot and the speed
    // item chosen).
    bool ShowPicker();
    // A new effect 80 (slot 1, speed item 3) or an edited row (its parameter) on a sign of this
    // width and colour type; on OK the entry for the row.
    std::optional<EffectEntry> ShowEffect(int signWidth, int colorType, std::optional<uint8_t> reopened = {});

    // DrawSlot: the current slot centred in Image1.
    void DrawSlot();

  public slots:
    void BBLoadClick();
    void BBSaveClick();
    void SBPic1Click(int tag);
    void SBClr1Click(int tag);
    void SBInvertClick();
    void BBOKClick();
    void BBCancelClick() { reject(); }

  protected:
    void FormShow() override;

  private:
    PictureSlot& current();
};

}  // namespace glow
