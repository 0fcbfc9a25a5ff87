/*
 * Declares the Change Intensity dialog, whose four pairs of scroll bar and read-only box feed
 * three colour percentages to the frame range chosen in FrameRangeForm.
 */
#pragma once
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "ui/document/FrameRangeForm.h"

namespace glow {

// "Change Intensity": scales the red, green and blue planes of the chosen range (0..200 %).
class TFIntensity : public FrameRangeForm {
    Q_OBJECT
  public:
    explicit TFIntensity(MainWindow& main);

  public slots:
    void SBRedChange();
    void SBGreenChange();
    void SBBlueChange();
    void SBAllChange();
    void BApplyClick();

  public:
    // Each bar is paired with the box declared after it, which only displays that bar's value.
    QScrollBar* SBRed = nullptr;
    QLineEdit* ERed = nullptr;
    QScrollBar* SBGreen = nullptr;
    QLineEdit* EGreen = nullptr;
    QScrollBar* SBBlue = nullptr;
    QLineEdit* EBlue = nullptr;
    QScrollBar* SBAll = nullptr;
    QLineEdit* EAll = nullptr;
    QPushButton* BApply = nullptr;

  protected:
    void FormShow() override;
};

}  // namespace glow
