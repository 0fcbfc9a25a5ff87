#pragma once
// The automatic lighting and the equalizer: the "Auto Effects" group of the "Auto Lighting" tab
// (GBAutoLighting: the palette editor sPanel18 and the 37 patterns) and the "Equalizer :"
// group of the "Sound Wave" tab (GBEqualizer). The palette editor is one panel that the tab
// change moves into whichever of the two groups is shown. The logic is core/effects
// (AutoPalette, AutoLighting, Equalizer).
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/effects/AutoLighting.h"
#include "core/effects/Equalizer.h"
#include "ui/common/AreaController.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;
class QVBoxLayout;
class QWidget;

namespace glow {

class ColorSelect;
class GeneratorFrames;
class PaletteChartWidget;
class PaletteCursorWidget;
class PaletteStripWidget;
class RadioGroup;

class AutoLightingArea : public AreaController {
    Q_OBJECT
  public:
    explicit AutoLightingArea(MainWindow& main);
    ~AutoLightingArea() override;

    QGroupBox* buildAutoEffects(QWidget* parent);  // GBAutoLighting, holding sPanel18 at first
    QGroupBox* buildEqualizer(QWidget* parent);    // GBEqualizer

    // ---- hooks
    void startUp() override;
    void setEditingEnabled(bool on) override;
    void documentReplaced() override;
    bool busy() const override { return running_; }
    // The main window's tab change: the palette editor goes with the shown tab.
    void pageChanged(QWidget* page) override;

  public slots:
    // palette editor
    void Image1MouseDown(QPoint at);
    void Image1MouseMove(QPoint at);
    void Image1MouseUp(QPoint at);
    void PaletteColorSelectChange();
    void PalImageClick();
    void BBClearClick();
    void BBDeleteClick();
    void BBSaveClick();
    void BBRemoveClick();
    void CBPaletteChange(int index);
    void CurImageMouseDown(int x);
    void CurImageMouseMove(int x);
    void CurImageMouseUp();
    // automatic lighting
    void CBAutoEffectChange();
    void LVAutoEffectClick();
    void Timer3Timer();
    void BAdd008Click();
    // equalizer
    void LVEqualizerClick();
    void Timer2Timer();
    void sButton2Click();

  public:
    void RebuildPaletteList();
    int AutoEffectCode() const;

  private:
    QWidget* buildPalettePanel(QWidget* parent);
    void showCursor();
    void changeSavedPalettes(std::string saved);
    // Long work with the editing paused and re-entry refused.
    template <typename Run>
    void runGuarded(Run&& run);
    void reportRefusal(const Status& s);
    // The current palette's colours, or none after telling why they cannot be used.
    std::optional<std::vector<Color>> usablePalette();
    // Timer2Timer's and Timer3Timer's common part, and the two Apply buttons'.
    void previewRun(QCheckBox* show, const std::function<AutoLightingOutcome()>& build);
    void applyRun(const std::function<AutoLightingOutcome()>& build);
    AutoLightingParams autoLightingParams();
    EqualizerParams equalizerParams();

    std::unique_ptr<GeneratorFrames> frames_;
    bool running_ = false;
    QPoint chartStart_;

    QGroupBox* GBAutoLighting = nullptr;
    QGroupBox* GBEqualizer = nullptr;
    QVBoxLayout* autoLightingHost_ = nullptr;
    QVBoxLayout* equalizerHost_ = nullptr;
    QWidget* autoLightingTab_ = nullptr;
    QWidget* soundWaveTab_ = nullptr;

    // sPanel18
    QWidget* sPanel18 = nullptr;
    PaletteChartWidget* Image1 = nullptr;
    PaletteStripWidget* PalImage = nullptr;
    PaletteCursorWidget* CurImage = nullptr;
    QLineEdit* ETotColor = nullptr;
    ColorSelect* PaletteColorSelect = nullptr;
    QPushButton* BBClear = nullptr;
    QPushButton* BBDelete = nullptr;
    QPushButton* BBSave = nullptr;
    QPushButton* BBRemove = nullptr;
    QComboBox* CBPalette = nullptr;

    // automatic lighting
    QComboBox* CBAutoEffect = nullptr;
    QListWidget* LVAutoEffect = nullptr;
    QSpinBox* SEFrameNum = nullptr;
    QSpinBox* ALStep2 = nullptr;
    QCheckBox* CBPreview = nullptr;
    QPushButton* BAdd008 = nullptr;
    QTimer* Timer3 = nullptr;

    // equalizer
    QListWidget* LVEqualizer = nullptr;
    QSpinBox* EquStep = nullptr;
    QSpinBox* EquFrameNum = nullptr;
    QSpinBox* EquMoveStep = nullptr;
    QSpinBox* EquColStep = nullptr;
    QComboBox* EquColorEffect = nullptr;
    RadioGroup* EquMoveEffect = nullptr;
    QCheckBox* CBEquPreview = nullptr;
    QPushButton* sButton2 = nullptr;
    QTimer* Timer2 = nullptr;
};

}  // namespace glow
