// Controller output from the main window: the data image, the upload and the port menu.
#include "ui/output/OutputArea.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/output/ControllerData.h"
#include "core/output/MemoryCardFile.h"
#include "core/output/UploadProtocol.h"
#include "platform/Dialogs.h"
#include "ui/common/Controls.h"
#include "ui/output/OutputProgress.h"

namespace glow {
namespace {

// Shown when the port turns out to be open already; the upload then closes it and gives up, so the
// user has to start again.
constexpr const char* kPortWasOpen = "The port was in use and has been closed. Please Try Again.";

// The live link's check box on the "Sound Activity" tab, once that tab has one.
QCheckBox* liveLinkBox(MainWindow& main) {
    // Searched by object name on every call. This returns null while no such box exists, and every
    // caller checks for that.
    return main.findChild<QCheckBox*>(QStringLiteral("HardwareEnable"));
}

// The commands that write the port, with their enabled state before an upload took them.
class PortCommandsLock {
  public:
    // Only QAction and QWidget objects are saved and disabled; other objects are skipped. The
    // state recorded is the state before disabling, so a command that was already off stays off
    // afterwards.
    explicit PortCommandsLock(QList<QObject*> commands) {
        for (QObject* o : commands) {
            if (auto* a = qobject_cast<QAction*>(o)) {
                saved_.push_back({o, a->isEnabled()});
                a->setEnabled(false);
            } else if (auto* w = qobject_cast<QWidget*>(o)) {
                saved_.push_back({o, w->isEnabled()});
                w->setEnabled(false);
            }
        }
    }
    // saved_ keeps plain QObject pointers, so each type is cast again before its saved state is
    // restored.
    ~PortCommandsLock() {
        for (const auto& [o, enabled] : saved_) {
            if (auto* a = qobject_cast<QAction*>(o))
                a->setEnabled(enabled);
            else if (auto* w = qobject_cast<QWidget*>(o))
                w->setEnabled(enabled);
        }
    }
    // Copying is removed so that each lock restores its commands exactly once.
    PortCommandsLock(const PortCommandsLock&) = delete;
    PortCommandsLock& operator=(const PortCommandsLock&) = delete;

  private:
    std::vector<std::pair<QObject*, bool>> saved_;
};

}  // namespace

OutputArea::OutputArea(MainWindow& main) : AreaController(main) {}

QWidget* OutputArea::buildProgramSelect(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    CBProg = new QCheckBox(QStringLiteral("Program Select"), box);
    nameControl(CBProg, QStringLiteral("CBProg"));
    CBOProg = new QComboBox(box);
    nameControl(CBOProg, QStringLiteral("CBOProg"));
    CBOProg->setAccessibleName(QStringLiteral("Program"));
    // Items run P1 to P<kProgramSlots>, so combo index 0 means P1 and index k means P<k+1>.
    for (int i = 1; i <= kProgramSlots; ++i) CBOProg->addItem(QStringLiteral("P%1").arg(i));
    connect(CBProg, &QCheckBox::toggled, this, &OutputArea::CBProgClick);
    layout->addWidget(CBProg);
    layout->addWidget(CBOProg);
    return box;
}

QWidget* OutputArea::buildGauge(QWidget* parent) {
    Gauge = new QProgressBar(parent);
    nameControl(Gauge, QStringLiteral("Gauge"));
    Gauge->setAccessibleName(QStringLiteral("Upload progress"));
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    return Gauge;
}

void OutputArea::attachPortMenu(QMenu* settingComport, const QList<QAction*>& com) {
    SettingComport = settingComport;
    Com = com;
    connect(SettingComport, &QMenu::aboutToShow, this, &OutputArea::SettingComportPopup);
}

// Whatever on is, the slot combo ends disabled at P1 and the box unticked, so the user must tick
// the box again to pick a slot.
void OutputArea::setEditingEnabled(bool on) {
    CBProg->setEnabled(on);
    CBProg->setChecked(false);
    CBOProg->setCurrentIndex(0);
    CBOProg->setEnabled(false);
}

// A zero-based index into the P1..Pn list.
int OutputArea::programSlot() const { return CBOProg->currentIndex(); }

// The blocker stops toggled from running CBProgClick a second time. CBProgClick must run before
// the index is set because it resets the combo to 0; in the other order k would be lost.
void OutputArea::selectProgramSlot(int k) {
    {
        const QSignalBlocker quiet(CBProg);
        CBProg->setChecked(true);
    }
    CBProgClick();
    CBOProg->setCurrentIndex(k);
}

// Only configures the port from comPort_; it does not open it.
void OutputArea::preparePort() {
    Xcom.setBaud(kSerialBaud);
    Xcom.setDeviceName(comDeviceFor(comPort_));
}

// An open failure is returned before anything is written. Once opened, the port is closed whatever
// the write returns.
Status OutputArea::sendCommand(std::span<const uint8_t> bytes) {
    if (Status opened = Xcom.open(); !opened) return opened;
    const Status written = Xcom.write(bytes);
    Xcom.close();
    return written;
}

void OutputArea::showProgress(int percent) { Gauge->setValue(percent); }

void OutputArea::CBProgClick() {
    CBOProg->setEnabled(CBProg->isChecked());
    // Each toggle, on or off, puts the selection back to P1.
    CBOProg->setCurrentIndex(0);
}

// Any build error is shown to the user here, so callers only need to stop when this returns false.
bool OutputArea::BuildOutput() {
    const Status built = BuildControllerData(document(), project().wiring);
    if (!built) {
        Dialogs::current().message(&mainWindow(), QString::fromStdString(built.error().message));
        return false;
    }
    return true;
}

void OutputArea::Sendon56KClick() {
    // Guards against starting a second upload while one is in progress.
    if (uploading_) return;
    if (!BuildOutput()) return;
    // The upload keeps its own copy of the image and reads the slot once, so nothing done in
    // the window while it runs changes what the controller receives.
    Upload upload(outputImage(document()), CBOProg->currentIndex());
    // Status panel 3 shows the memory line for the padded image size.
    mainWindow().setStatusText(3, QString::fromStdString(uploadMemoryLine(upload.paddedSize())));

    // The live link holds the port while it is on; its own handler switches it off.
    if (QCheckBox* live = liveLinkBox(mainWindow()); live && live->isChecked()) live->click();

    preparePort();
    if (Xcom.isOpen()) {
        Xcom.close();
        Dialogs::current().error(&mainWindow(), QString::fromLatin1(kPortWasOpen));
        return;
    }
    if (Status opened = Xcom.open(); !opened) {
        Dialogs::current().error(&mainWindow(), QString::fromStdString(opened.error().message));
        return;
    }

    UploadOutcome outcome;
    {
        // The live link box is added to a copy of the command list, so it cannot be ticked again
        // during the upload and does not remain in portCommands_.
        QList<QObject*> commands = portCommands_;
        if (QCheckBox* live = liveLinkBox(mainWindow())) commands << live;
        // progress is destroyed before lock because it is declared later. The port is closed and
        // uploading_ cleared before either destructor runs, and all of this ends before any dialog
        // opens.
        PortCommandsLock lock(commands);
        uploading_ = true;
        MainFormProgress progress(mainWindow());
        outcome = upload.run(Xcom, progress);
        Xcom.close();
        uploading_ = false;
    }
    // When the controller takes only single mode, the slot choice is cleared the same way
    // setEditingEnabled clears it, but the box keeps its enabled state.
    if (outcome.end == UploadEnd::SingleModeOnly) {
        CBOProg->setCurrentIndex(0);
        CBOProg->setEnabled(false);
        CBProg->setChecked(false);
    }
    if (outcome.end == UploadEnd::Done)
        mainWindow().setStatusText(0,
                                   QStringLiteral("Sent to Com%1 (%2)").arg(comPort_).arg(Xcom.deviceName()));
    // A message may come back with any outcome, including Done, and is then shown as an error.
    if (!outcome.message.empty())
        Dialogs::current().error(&mainWindow(), QString::fromStdString(outcome.message));
}

void OutputArea::ComClick(int number) {
    // Numbers outside 1..kComPorts are ignored, and Com must hold at least kComPorts actions. For
    // example, 3 checks Com[2] and unchecks all the others.
    if (number < 1 || number > kComPorts) return;
    for (int n = 1; n <= kComPorts; ++n) Com[n - 1]->setChecked(n == number);
    comPort_ = number;
}

void OutputArea::SettingComportPopup() {
    // The device list is read again each time the menu is about to open, so the tooltips show the
    // devices present at that moment.
    const QStringList devices = systemSerialDevices();
    SettingComport->setToolTipsVisible(true);
    for (int n = 1; n <= kComPorts; ++n) {
        const QString device = comDevice(n, devices);
        Com[n - 1]->setToolTip(device);
        Com[n - 1]->setStatusTip(device);
    }
}

}  // namespace glow
