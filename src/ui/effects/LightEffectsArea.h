#pragma once
// The main window's "Light Effects" tab: the 24 effect colour panels `LC1`..`LC24` with the
// current colour `PLColor` and the colour-change settings, palette files, the 30 one-step
// effects in five modes with "All ON" and their keys, the "Auto Effeft : " group with its
// foreground and background panels `FC1`..`FC8`, `BC1`..`BC8`, and the frame bar
// `LImageScroll` that mirrors the main frame bar. The colours and every effect live in core
// (core/effects/EffectColors, LightEffects, AutoEffect); the area reads its controls, calls
// them and shows the result.
#include <QString>
#include <array>
#include <memory>

#include "core/common/Color.h"
#include "core/common/Result.h"
#include "ui/common/AreaController.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QShortcut;
class QToolButton;

namespace glow {

class ColorPanel;
class GeneratorFrames;
class RadioGroup;
class UpDown;
struct LightEffectColors;

class LightEffectsArea : public AreaController {
    Q_OBJECT
  public:
    explicit LightEffectsArea(MainWindow& main);
    ~LightEffectsArea() override;

    QWidget* buildTab(QWidget* parent);  // TSLightEffects

    // ---- hooks
    void startUp() override;
    void setEditingEnabled(bool on) override;
    void applyColorTypePresets(const ColorTypePresets& presets) override;
    void documentReplaced() override;
    // Timer1Timer: the mirror takes the main frame bar's range and position.
    void frameTimerTick() override;
    bool busy() const override { return running_; }

    // ---- colour handlers (panel = 0-based index in its row)
    void LC1Click(int panel);
    void LC1MouseDown(int panel, Qt::MouseButton button);
    void PLColorClick();
    void LColorModeClick(int item);
    void LFirstColorChange();
    void OpenPaletteClick();
    void SavePaletteClick();
    void FC1Click(int panel);
    void FC1MouseDown(int panel, Qt::MouseButton button);
    void BC1Click(int panel);
    void BC1MouseDown(int panel, Qt::MouseButton button);

    // ---- effect handlers
    void RGLEffeftClick(int mode);
    // Any of LMEffect1..LMEffect6: the effect whose ManualEffectTag is the button's tag.
    void LMEffect1Click(int button);
    void BAllOnClick();
    // FormKeyPress while the tab is the active page: A D W S F B (either case) press
    // LMEffect1..LMEffect6. True when the key pressed a button.
    bool FormKeyPress(QChar key);
    void AutoApplyClick();

    // The tag of LMEffect1..LMEffect6 (0..5) in the current mode.
    int buttonTag(int button) const;
    QString paletteFileName() const { return PaletteFileName; }

  protected:
    // Switches the keys on while the tab is shown and off while it is hidden.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildColorRow(QWidget* parent);
    QWidget* buildColorSettings(QWidget* parent);
    QWidget* buildEffects(QWidget* parent);
    QWidget* buildAutoEffect(QWidget* parent);
    void buildKeys();

    LightEffectColors& colors();
    // Every panel, mark and caption from the colour model.
    void showColors();
    // LMEffect1..6, "All ON" and "Apply" work on a usable document only.
    void updateEnabled();
    // ColorDialog1: opens with its last colour, which it keeps reduced to the colour type;
    // its colour is the answer whichever way it was closed.
    Color askDialogColor();
    // The position of an up-down as its edit shows it, clamped to the up-down's range; a
    // text that is no whole number ends the handler with the conversion error.
    Result<int> positionOf(UpDown* upDown, QLineEdit* edit);
    void press(int tag);

    std::array<ColorPanel*, 24> LC{};
    ColorPanel* PLColor = nullptr;
    RadioGroup* LColorChange = nullptr;
    RadioGroup* LColorMode = nullptr;
    QLineEdit* sEdit1 = nullptr;
    UpDown* LManColor = nullptr;
    QLineEdit* EFColor = nullptr;
    UpDown* LFColor = nullptr;
    RadioGroup* LWaveMode = nullptr;
    QComboBox* LFirstColor = nullptr;
    QComboBox* LLastColor = nullptr;
    QPushButton* OpenPalette = nullptr;
    QPushButton* SavePalette = nullptr;

    RadioGroup* RGLEffeft = nullptr;
    std::array<QToolButton*, 6> LMEffect{};
    QToolButton* BAllOn = nullptr;
    QLineEdit* LMUDEdit = nullptr;
    UpDown* LMUD = nullptr;

    RadioGroup* ALFunc = nullptr;
    QComboBox* ALMode = nullptr;
    QLineEdit* ALStepEdit = nullptr;
    UpDown* ALStep = nullptr;
    QLineEdit* ALDivEdit = nullptr;
    UpDown* ALDiv = nullptr;
    std::array<ColorPanel*, 8> FC{};
    std::array<ColorPanel*, 8> BC{};
    QPushButton* AutoApply = nullptr;
    QScrollBar* LImageScroll = nullptr;

    QWidget* tab_ = nullptr;
    std::array<QShortcut*, 12> keys_{};
    std::unique_ptr<GeneratorFrames> frames_;
    int mode_ = 0;
    Color dialogColor_ = 0;
    QString PaletteFileName;
    bool running_ = false;
};

}  // namespace glow
