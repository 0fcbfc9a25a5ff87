#pragma once
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <optional>

#include "core/document/SignSetup.h"
#include "core/effects/ColorPresets.h"
#include "ui/common/TForm.h"
#include "ui/common/UpDown.h"

namespace glow {

// The new-sign setup: lighting type, size and colour type of a new document.
class TFSign : public TForm {
    Q_OBJECT
  public:
    explicit TFSign(MainWindow& main);

    LightingType lightingType() const;
    // The colour type's presets of the document the last OK created.
    const ColorTypePresets& presets() const { return presets_; }

  public slots:
    void RGLightingClick();
    void LiWidthChange();
    void BWiringClick();
    void BDesignViewClick();
    void BBOKClick();
    void BBCancelClick();

  signals:
    // The Wiring and Design View buttons: the window for the size typed so far.
    void wiringRequested(int width, int height);
    void designViewRequested(int width, int height);

  public:
    QButtonGroup* RGLighting = nullptr;
    std::array<QRadioButton*, 3> LightingItems{};
    QLineEdit* LiHeight = nullptr;
    UpDown* UDLHeight = nullptr;
    QLineEdit* LiWidth = nullptr;
    UpDown* UDLWidth = nullptr;
    QComboBox* CBLColor = nullptr;
    QPushButton* BWiring = nullptr;
    QPushButton* BDesignView = nullptr;
    QPushButton* BBOK = nullptr;
    QPushButton* BBCancel = nullptr;

  protected:
    void FormShow() override;
    void FormClose() override;

  private:
    void buildLightingPage(QWidget* lighting);
    // The typed size, or nothing after showing why it was refused.
    std::optional<SignSize> typedSize();
    int SignSizeBackupWidth = 0;
    int SignSizeBackupHeight = 0;
    ColorTypePresets presets_;
};

}  // namespace glow
