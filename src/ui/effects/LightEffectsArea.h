#pragma once
// The main window's "Light Effects" tab: the 24 effect colour panels `LC1`..`LC24` with the
// current colour `PLColor`, the colour mode `LColorMode` with its From / To lists, the
// automatic effect's function `ALFunc` and colour rows `FC1`..`FC8`, `BC1`..`BC8`, and the
// frame bar `LImageScroll` that mirrors the main frame bar. The tab's effects come with the
// light-effects work; this area holds what the colour-type presets and the timer set today.
#include <array>

#include "ui/common/AreaController.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QScrollBar;

namespace glow {

class ColorPanel;

class LightEffectsArea : public AreaController {
    Q_OBJECT
  public:
    explicit LightEffectsArea(MainWindow& main);

    QWidget* buildTab(QWidget* parent);  // TSLightEffects

    // ---- hooks
    void startUp() override;
    void applyColorTypePresets(const ColorTypePresets& presets) override;
    // Timer1Timer: the mirror takes the main frame bar's range and position.
    void frameTimerTick() override;

  private:
    QWidget* buildColorRow(QWidget* parent);
    QWidget* buildAutoEffect(QWidget* parent);

    std::array<ColorPanel*, 24> LC{};
    ColorPanel* PLColor = nullptr;
    QGroupBox* LColorMode = nullptr;
    QButtonGroup* LColorModeGroup = nullptr;
    QComboBox* LFirstColor = nullptr;
    QComboBox* LLastColor = nullptr;
    QGroupBox* ALFunc = nullptr;
    QButtonGroup* ALFuncGroup = nullptr;
    std::array<ColorPanel*, 8> FC{};
    std::array<ColorPanel*, 8> BC{};
    QScrollBar* LImageScroll = nullptr;
};

}  // namespace glow
