#pragma once
// "Border": a ring stamped onto the outer rows and columns of a range of frames, drawn with a
// pen ("Simple") or from a pattern strip ("Single", "Colored"), standing still, flashing or
// running around the sign. Demo plays the result, Apply rewrites the frames in place.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <array>

#include "core/common/Picture.h"
#include "core/effects/Border.h"
#include "ui/document/FrameRangeForm.h"

namespace glow {

class ColorPanel;
class ColorSelect;
class DialogColorPanels;
class RadioGroup;
class UpDown;

class TFBorder : public FrameRangeForm {
    Q_OBJECT
  public:
    explicit TFBorder(MainWindow& main);

    // BorderBitmap: the ring as last drawn or turned, SignWidth x SignHeight.
    const Picture& borderBitmap() const { return BorderBitmap; }
    BorderMode mode() const;
    BorderType borderType() const;
    // The line width p: 1..4 in Simple mode, the strip's thickness otherwise.
    int lineWidth() const;
    int step() const;
    Color lineColor() const;
    Color gapColor() const;
    // True while Demo or Apply runs its loop.
    bool isBusy() const { return busy_; }

    void DrawSimpleBorder();
    void DrawPatternBorder();

  public slots:
    void RGBModeClick();
    void RGBorderTypeClick();
    void CBBSingleSelect();
    void CBBColoredSelect();
    void SolidPenClick(int style);
    void PenSizeChange();
    // BPRedMouseDown and its seven twins (panel in colour-type table order).
    void BPanelMouseDown(int panel, Qt::MouseButton button);
    // BPRedDblClick and its seven twins.
    void BPanelDblClick(int panel);
    void BsColorSelectChange();
    // Color1Change .. Color4Change (key 0..3).
    void ColorKeyChange(int key);
    void Timer1Timer();
    void BDemoClick();
    void BApplyClick();
    void BCancelClick();

  public:
    RadioGroup* RGBMode = nullptr;
    RadioGroup* RGBorderType = nullptr;
    QToolButton* SolidPen = nullptr;
    QToolButton* DashPen = nullptr;
    QToolButton* DotPen = nullptr;
    QToolButton* DashDotPen = nullptr;
    QToolButton* DashDotDotPen = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* PenSize = nullptr;
    UpDown* PenWidth = nullptr;
    QLineEdit* EStep = nullptr;
    UpDown* UDStep = nullptr;
    QWidget* Panel17 = nullptr;
    DialogColorPanels* Panels = nullptr;
    QWidget* PShowcolor = nullptr;
    ColorPanel* BPCLeft = nullptr;
    ColorPanel* BPCRight = nullptr;
    ColorSelect* BsColorSelect = nullptr;
    QComboBox* CBBSingle = nullptr;
    QComboBox* CBBColored = nullptr;
    std::array<ColorSelect*, 4> ColorKeys{};  // Color1 .. Color4
    QFrame* Panel1 = nullptr;
    QLabel* Image = nullptr;
    QTimer* Timer1 = nullptr;
    QPushButton* BDemo = nullptr;
    QPushButton* BApply = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusPanel = nullptr;

  protected:
    void FormShow() override;
    void FormClose() override;
    bool FormCloseQuery() override { return !busy_; }

  private:
    QWidget* buildRingControls();
    QWidget* buildColourControls();
    void setPenWidthLimit(int max, int value);
    void showRing();
    void sizePreviews();
    // Demo's or Apply's loop over the chosen range, with the controls off, the progress shown
    // and pending events handled after each frame; a refusal is shown.
    using BorderLoop = Status (*)(Document&, uint32_t, uint32_t, Picture&, int, BorderMotion&,
                                  const ProgressReport&);
    Status runLoop(BorderLoop loop);
    void setControlsEnabled(bool on);

    Picture BorderBitmap;
    BorderMotion motion_;
    BorderPen pen_ = BorderPen::Solid;
    QWidget* ringControls_ = nullptr;
    QWidget* colourControls_ = nullptr;
    QWidget* keyControls_ = nullptr;
    QLabel* colourSelectLabel_ = nullptr;
    bool busy_ = false;
};

}  // namespace glow
