#pragma once
// The main window's controller output: the one serial port `Xcom` that the upload, program
// select and the live link share, the port choice of the Options menu, the upload `Send`,
// the controller data image built before Write to MMC and Send, the program slot (`CBProg`,
// `CBOProg`) and the upload's `Gauge`.
#include <QList>
#include <QString>
#include <functional>

#include "platform/output/SerialLink.h"
#include "ui/common/AreaController.h"

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QProgressBar;

namespace glow {

class OutputArea : public AreaController {
    Q_OBJECT
  public:
    explicit OutputArea(MainWindow& main);

    // ---- the widgets, for the main window to place
    QWidget* buildProgramSelect(QWidget* parent);  // CBProg "Program Select" and CBOProg
    QWidget* buildGauge(QWidget* parent);          // Gauge
    // The "Setting Comport" submenu's items Com1..Com16, made from the command table.
    void attachPortMenu(QMenu* settingComport, const QList<QAction*>& com);
    // The commands that write the port: disabled while an upload holds it.
    void setPortCommands(const QList<QObject*>& commands) { portCommands_ = commands; }

    // ---- hooks
    void setEditingEnabled(bool on) override;

    // Builds the controller data image in the output store; false (with a message) when refused.
    bool BuildOutput();
    // The program slot of CBOProg: 0 for "P1" .. 15 for "P16".
    int programSlot() const;
    // "Program Select" checked (its handler runs) and CBOProg on slot k (0..15).
    void selectProgramSlot(int k);
    // Xcom made ready for a command of its own: baud and the device of the checked "ComN".
    void preparePort();
    // A short command on its own: Xcom opened, the bytes written, Xcom closed. Fails with the
    // port's message (also when another holder has the port open).
    Status sendCommand(std::span<const uint8_t> bytes);
    void showProgress(int percent);

    void Sendon56KClick();
    void CBProgClick();
    // Com1Click..Com16Click: the port menu's items, one handler for all sixteen.
    void ComClick(int number);
    // Shows which device each "ComN" stands for, as the menu opens.
    void SettingComportPopup();
    int comPort() const { return comPort_; }

    // The one serial port the upload, program select and the live link share; each opens
    // and closes it around its own work.
    SerialLink Xcom;
    // The device behind "ComN" (tests point it at a pseudo-terminal).
    std::function<QString(int)> comDeviceFor = [](int n) { return comDevice(n); };
    bool uploading() const { return uploading_; }

  private:
    QCheckBox* CBProg = nullptr;
    QComboBox* CBOProg = nullptr;
    QProgressBar* Gauge = nullptr;
    QMenu* SettingComport = nullptr;
    QList<QAction*> Com;
    QList<QObject*> portCommands_;
    int comPort_ = 1;
    bool uploading_ = false;
};

}  // namespace glow
