#pragma once
// "Move L / R": one line of text in any installed font scrolls across the sign as new
// frames appended to the document (Apply) or as a preview movie (Demo).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include "core/common/Picture.h"
#include "core/effects/ScrollText.h"
#include "ui/common/TForm.h"

namespace glow {

class ColorPanel;
class ColorSelect;
class DialogColorPanels;
class RadioGroup;

class TFMove : public TForm {
    Q_OBJECT
  public:
    explicit TFMove(MainWindow& main);

    // The strip as last drawn: SignHeight rows, the text from column 0.
    const Picture& strip() const { return strip_; }
    // The text's width in the current font, cut to the strip after its last whole letter.
    int textWidth() const { return textWidth_; }
    // How many letters of the text the strip holds: the text's length unless it was cut.
    int lettersShown() const { return lettersShown_; }
    Color MoveTextColor = 0xFF;
    Color MoveBackColor = 0;
    int MoveTextShift = 0;

  public slots:
    void FormCreate();
    void RenderTextPreview();
    void REditChange();
    void CFontNameChange();
    void EFontSizeChange();
    void CFontstyleChange();
    void CBUnderlineClick();
    void SEShiftChange();
    void CBSpeedChange();
    void RGMoveClick();
    // CEPRedMouseDown and its seven twins (panel in colour-type table order).
    void CEPanelMouseDown(int panel, Qt::MouseButton button);
    // CEPRedDblClick and its seven twins.
    void CEPanelDblClick(int panel);
    void CEsColorSelectChange();
    void BDemoClick();
    void BApplyClick();

  public:
    QLineEdit* REdit = nullptr;
    QComboBox* CFontName = nullptr;
    QSpinBox* EFontSize = nullptr;
    QComboBox* CFontstyle = nullptr;
    QCheckBox* CBUnderline = nullptr;
    QSpinBox* SEShift = nullptr;
    QLabel* LShift = nullptr;
    DialogColorPanels* Panels = nullptr;
    ColorPanel* CEPCLeft = nullptr;
    ColorPanel* CEPCRight = nullptr;
    ColorSelect* CEsColorSelect = nullptr;
    QScrollArea* ScrollBox = nullptr;
    QLabel* PB1 = nullptr;
    QComboBox* CBSpeed = nullptr;
    RadioGroup* RGMove = nullptr;
    RadioGroup* RGContour = nullptr;
    QPushButton* BDemo = nullptr;
    QPushButton* BApply = nullptr;
    QPushButton* BCancel = nullptr;

  protected:
    void FormShow() override;

  private:
    // The text and background colours follow the left and right panels.
    void takePanelColors();
    // RenderTextPlanes: the strip as last drawn into the colour planes.
    MoveTextPlanes textPlanes() const;
    ScrollDirection direction() const;
    // Demo and Apply say where a text too long for the strip was cut.
    void tellWhereCut();

    Picture strip_;
    int textWidth_ = 0;
    int lettersShown_ = 0;
};

}  // namespace glow
