#pragma once
// The "Ready Effects" group of the main window's "Auto Lighting" tab (GBReadyEffect): the
// Flash movies of the `swf` folder listed (LVPreview, folder in DEEffect), the clicked one
// played in FPPreview at the sign's size times PreviewScale with its zoom (SBPreZoom) and frame
// count (LPreTotal), and "Apply" (sButton1) appending its frames to the document as they are.
// The tab hosts the group; the rest of the tab belongs to the automatic lighting.
#include <QString>

#include "ui/common/AreaController.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollArea;
class QScrollBar;

namespace glow {

class FlashPlayer;

class ReadyEffectsArea : public AreaController {
    Q_OBJECT
  public:
    explicit ReadyEffectsArea(MainWindow& main);

    QGroupBox* buildGroup(QWidget* parent);  // GBReadyEffect

    // The folder of the shipped effects: `swf` beside the executable, else the installed
    // data folder; empty when neither exists.
    static QString effectsFolder();
    FlashPlayer* preview() { return FPPreview; }

    // ---- hooks
    void startUp() override;
    void setEditingEnabled(bool on) override;
    // New and Open: the preview sized to the sign.
    void documentReplaced() override;

  public slots:
    void DEEffectChange();
    void DEEffectBrowse();
    void LVPreviewClick(QListWidgetItem* item);
    void SBPreZoomChange();
    void sButton1Click();

  public:
    // Appends every frame of the previewed movie to the document (no grey type, no filter).
    void ImportReadyEffect();

  private:
    void updateApply();

    QGroupBox* GBReadyEffect = nullptr;
    QScrollArea* SBPreview = nullptr;
    QFrame* SWFPanel = nullptr;
    FlashPlayer* FPPreview = nullptr;
    QListWidget* LVPreview = nullptr;
    QLineEdit* DEEffect = nullptr;
    QPushButton* DEEffectButton = nullptr;
    QScrollBar* SBPreZoom = nullptr;
    QLabel* LPreTotal = nullptr;
    QPushButton* sButton1 = nullptr;
    bool running_ = false;
};

}  // namespace glow
