#pragma once
// What the sign editors' property dialogs share: the move dialog's controls (`TFMovProp`,
// `TFMovProp32`), the rotate dialog's (`TFRotProp`, `TFRotProp32`), and the 32 family's
// work-area group. The parameter byte is built by core; the dialogs only show and read controls.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <cstdint>
#include <optional>

#include "core/signs/EffectCatalog.h"
#include "core/signs/EffectList.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/TForm.h"
#include "ui/common/UpDown.h"

namespace glow {

// Base of the property dialogs: caption from the effect's name, OK focused when shown, the
// parameter byte kept from OK.
class EffectPropForm : public TForm {
    Q_OBJECT
  public:
    EffectPropForm(MainWindow& main, const QString& formName, const QString& caption);

    int NewEffectCode = 0;
    bool DialogShown = false;  // set each time the dialog is shown
    QPushButton* BOK = nullptr;
    QPushButton* BCancel = nullptr;
    // The 32 dialogs' work area (none in the 16 dialogs).
    class WorkAreaGroup* WorkArea = nullptr;
    UpDown* UDX1 = nullptr;
    UpDown* UDX2 = nullptr;
    UpDown* UDY1 = nullptr;
    UpDown* UDY2 = nullptr;

    // When a new message starts: the work-area limits from the sign.
    void setWorkAreaLimits(int signWidth, int signHeight);

  public slots:
    void BOKClick();
    void BCancelClick() { reject(); }

  protected:
    void FormShow() override;
    // Shows the dialog modally for effect `code`; on OK the entry with the parameter byte.
    std::optional<EffectEntry> runForEntry(int code);
    // The 32 dialogs: on OK the row's slot with code, parameter and work area set. A reopened
    // slot shows its own work area; a new effect the area the dialog showed last.
    std::optional<EffectSlot> runForSlot(int code, EffectSlot slot, bool reopened);
    virtual uint8_t buildParameter() const = 0;
    void addButtons(QVBoxLayout* outer);
    void addWorkArea(QVBoxLayout* into, std::array<int, 4> positions, std::array<int, 4> increments);

  private:
    uint8_t parameter_ = 0;
};

// The move dialog's controls.
class MovePropForm : public EffectPropForm {
    Q_OBJECT
  public:
    MovePropForm(MainWindow& main, const QString& formName, const QStringList& speedItems);

    MoveSettings settings() const;
    void setSettings(const MoveSettings& s);

    QCheckBox* CMode = nullptr;
    QCheckBox* CCLRSCR = nullptr;
    QComboBox* CSpeed = nullptr;

  protected:
    uint8_t buildParameter() const override { return moveParameter(settings()); }
    QVBoxLayout* body_ = nullptr;  // the 32 dialog adds its work area here
};

// The rotate dialog's controls.
class RotatePropForm : public EffectPropForm {
    Q_OBJECT
  public:
    RotatePropForm(MainWindow& main, const QString& formName, const QStringList& speedItems);

    RotateSettings settings() const;
    void setSettings(const RotateSettings& s);

    RadioGroup* RStart = nullptr;
    RadioGroup* REnd = nullptr;
    QComboBox* CNum = nullptr;
    QComboBox* Cspeed = nullptr;

  protected:
    uint8_t buildParameter() const override { return rotateParameter(settings()); }
    QVBoxLayout* body_ = nullptr;
};

// The 32 dialogs' "Work   Area" group: X runs over rows (X1 top, X2 bottom, exclusive) and Y
// over columns (Y1 left, Y2 right, exclusive), each an edit with an up-down.
class WorkAreaGroup : public QGroupBox {
    Q_OBJECT
  public:
    // Design positions and increments of X1, X2, Y1, Y2.
    WorkAreaGroup(QWidget* parent, std::array<int, 4> positions, std::array<int, 4> increments);

    // The limits from the sign: top row 0..height - 8, left column 0..width - 8 (both put at
    // 0), bottom row 8..height, right column 8..width.
    void setLimits(int signWidth, int signHeight);
    WorkArea area() const;
    // Shows an area read from a slot, with the up-down limits that follow from it.
    void setArea(const WorkArea& a);

    QLineEdit* EX1 = nullptr;
    QLineEdit* EX2 = nullptr;
    QLineEdit* EY1 = nullptr;
    QLineEdit* EY2 = nullptr;
    UpDown* UDX1 = nullptr;
    UpDown* UDX2 = nullptr;
    UpDown* UDY1 = nullptr;
    UpDown* UDY2 = nullptr;

  public slots:
    void UDX1Click();
    void UDX2Click();
    void UDY1Click();
    void UDY2Click();

  private:
    WorkAreaLimits limits_;
};

}  // namespace glow
