// Controller output from the main window: the data image, the upload and the port menu.
#include <QCheckBox>

#include "core/output/MemoryCardFile.h"
#include "core/output/UploadProtocol.h"
#include "platform/Dialogs.h"
#include "ui/app/TMainForm.h"
#include "ui/output/OutputProgress.h"

namespace glow {
namespace {

constexpr const char* kPortWasOpen = "The port was in use and has been closed. Please Try Again.";

// The commands that write the port, with their enabled state before an upload took them.
class PortCommandsLock {
  public:
    explicit PortCommandsLock(TMainForm& main) {
        QCheckBox* live = main.findChild<QCheckBox*>(QStringLiteral("HardwareEnable"));
        for (QObject* o : {static_cast<QObject*>(main.Sendon56K), static_cast<QObject*>(main.SBSEnd),
                           static_cast<QObject*>(main.ProgramSelect1), static_cast<QObject*>(main.SBClock),
                           static_cast<QObject*>(live)}) {
            if (!o) continue;
            if (auto* a = qobject_cast<QAction*>(o)) {
                saved_.push_back({o, a->isEnabled()});
                a->setEnabled(false);
            } else if (auto* w = qobject_cast<QWidget*>(o)) {
                saved_.push_back({o, w->isEnabled()});
                w->setEnabled(false);
            }
        }
    }
    ~PortCommandsLock() {
        for (const auto& [o, enabled] : saved_) {
            if (auto* a = qobject_cast<QAction*>(o))
                a->setEnabled(enabled);
            else if (auto* w = qobject_cast<QWidget*>(o))
                w->setEnabled(enabled);
        }
    }
    PortCommandsLock(const PortCommandsLock&) = delete;
    PortCommandsLock& operator=(const PortCommandsLock&) = delete;

  private:
    std::vector<std::pair<QObject*, bool>> saved_;
};

}  // namespace

void TMainForm::Sendon56KClick() {
    if (uploading_) return;
    if (!BuildOutput()) return;
    // The upload keeps its own copy of the image and reads the slot once, so nothing done in
    // the window while it runs changes what the controller receives.
    Upload upload(outputImage(*this), CBOProg->currentIndex());
    setStatusText(3, QString::fromStdString(uploadMemoryLine(upload.paddedSize())));

    // The live link holds the port while it is on; its own handler switches it off.
    if (auto* live = findChild<QCheckBox*>(QStringLiteral("HardwareEnable")); live && live->isChecked())
        live->click();

    Xcom.setBaud(kSerialBaud);
    Xcom.setDeviceName(comDeviceFor(comPort_));
    if (Xcom.isOpen()) {
        Xcom.close();
        Dialogs::current().error(this, QString::fromLatin1(kPortWasOpen));
        return;
    }
    if (Status opened = Xcom.open(); !opened) {
        Dialogs::current().error(this, QString::fromStdString(opened.error().message));
        return;
    }

    UploadOutcome outcome;
    {
        PortCommandsLock lock(*this);
        uploading_ = true;
        MainFormProgress progress(*this);
        outcome = upload.run(Xcom, progress);
        Xcom.close();
        uploading_ = false;
    }
    if (outcome.end == UploadEnd::SingleModeOnly) {
        CBOProg->setCurrentIndex(0);
        CBOProg->setEnabled(false);
        CBProg->setChecked(false);
    }
    if (!outcome.message.empty()) Dialogs::current().error(this, QString::fromStdString(outcome.message));
}

void TMainForm::ComClick(int number) {
    if (number < 1 || number > kComPorts) return;
    for (int n = 1; n <= kComPorts; ++n) Com[n - 1]->setChecked(n == number);
    comPort_ = number;
}

void TMainForm::SettingComportPopup() {
    const QStringList devices = systemSerialDevices();
    SettingComport->setToolTipsVisible(true);
    for (int n = 1; n <= kComPorts; ++n) {
        const QString device = comDevice(n, devices);
        Com[n - 1]->setToolTip(device);
        Com[n - 1]->setStatusTip(device);
    }
}

}  // namespace glow
