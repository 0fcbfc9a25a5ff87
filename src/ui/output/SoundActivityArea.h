#pragma once
// The main window's "Sound Activity" tab. "Hardware Manager ": the program list `LsProglist`
// with its buttons `BPr1`..`BPr16` (each opens its project and chooses the same program on
// the controller) and the live link "Send to Hardware Enabled" `HardwareEnable`, which holds
// the serial port while it is on and sends the frame that the loudness of the sound picks.
// "Audio capture device": the audio component `AudioG`'s device, input, input level and
// rendering, with the level meters `pnLeftVUMeter`, `pnRightVUMeter`. "Playlist": sound files
// played by `AudioG`, with volume, balance and progress.
#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <memory>

#include "core/common/Result.h"
#include "core/output/LiveLink.h"
#include "core/output/ProgramList.h"
#include "ui/common/AreaController.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSlider;

namespace glow {

class AudioComponent;
class OutputArea;
class VuMeter;

class SoundActivityArea : public AreaController {
    Q_OBJECT
  public:
    SoundActivityArea(MainWindow& main, OutputArea& output);
    ~SoundActivityArea() override;

    QWidget* buildTab(QWidget* parent);  // TSSoundActivity
    // The toolbar's "PG" button `SBClock`: off while the live link holds the port.
    void setProgramSelectButton(QWidget* sbClock) { SBClock = sbClock; }
    AudioComponent& AudioG() { return *audio_; }
    const ProgramList& programList() const { return programs_; }
    bool liveLinkOn() const { return liveOwnsPort_; }
    // The program ends: the audio stops and the live link goes off, while the output area
    // that owns the port still stands.
    void shutDown();

    // ---- hooks
    // FormCreate: the capture devices listed and the current one selected (FillComboItems).
    void startUp() override;
    void setEditingEnabled(bool on) override;
    // PageControl1Change: the live link goes off; the meters run on this tab only, and the
    // audio component stops on any other.
    void pageChanged(QWidget* page) override;

    // ---- "Hardware Manager "
    void sbAddProgClick();
    void BClearProglistClick();
    void HardwareEnableClick();
    // BPr1Click..BPr16Click: the button with Tag k (0..15).
    void BPr1Click(int tag);

    // ---- "Audio capture device"
    void cboAudioDevicesChange();
    void cboAudioInputsChange();
    void AudioGAudioDeviceSelected();
    void tbrAudioInputLevelChange();
    void chkRenderAudioDeviceClick();

    // ---- "Playlist"
    void btnAddToPlaylistClick();
    void btnPlaylistPlayClick();
    void btnPlaylistNextClick();
    void btnPlaylistPreviousClick();
    void lstPlaylistClick();
    void btnClosePlaylistClick();
    void btnClearPlaylistClick();
    void tbrAudioVolumeChange();
    void tbrAudioBalanceChange();

    // OnAudioPeak: the frame of the sound's loudness shown, and sent while live.
    void AudioGAudioPeak(double leftPercent, double leftDb, double rightPercent, double rightDb);

  private:
    QWidget* buildHardwareManager(QWidget* parent);
    QWidget* buildCaptureDevice(QWidget* parent);
    QWidget* buildPlaylist(QWidget* parent);
    void connectAudio();
    // Checks or unchecks "Send to Hardware Enabled" and runs its handler.
    void setLive(bool on);
    // A write of the live link failed: the link is off, the port closed, one message.
    void liveLost(const Status& status);
    void lockProgramSelect(bool lock);
    void showPendingFrame();
    void showAudioAvailability();
    void fitScrollHeight();
    void selectPlayingEntry();

    OutputArea& output_;
    std::unique_ptr<AudioComponent> audio_;
    ProgramList programs_;
    bool liveOwnsPort_ = false;
    bool meterOn_ = false;
    RenderThrottle throttle_;
    QElapsedTimer clock_;
    QTimer renderTimer_;

    QWidget* tab_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* SBClock = nullptr;
    bool sbClockWasEnabled_ = false;
    bool sbClockLocked_ = false;
    // Hardware Manager
    QListWidget* LsProglist = nullptr;
    QPushButton* sbAddProg = nullptr;
    QPushButton* BClearProglist = nullptr;
    QPushButton* BSendAll = nullptr;
    QCheckBox* HardwareEnable = nullptr;
    std::array<QPushButton*, kControllerPrograms> BPr{};
    // Audio capture device
    QComboBox* cboAudioDevices = nullptr;
    QComboBox* cboAudioInputs = nullptr;
    QSlider* tbrAudioInputLevel = nullptr;
    QCheckBox* chkRenderAudioDevice = nullptr;
    VuMeter* pnLeftVUMeter = nullptr;
    VuMeter* pnRightVUMeter = nullptr;
    QLabel* LAudioNote = nullptr;
    // Playlist
    QPushButton* btnAddToPlaylist = nullptr;
    QPushButton* btnPlaylistPlay = nullptr;
    QPushButton* btnPlaylistNext = nullptr;
    QPushButton* btnPlaylistPrevious = nullptr;
    QPushButton* btnClosePlaylist = nullptr;
    QPushButton* btnClearPlaylist = nullptr;
    QListWidget* lstPlaylist = nullptr;
    QSlider* tbrAudioVolume = nullptr;
    QSlider* tbrAudioBalance = nullptr;
    QSlider* tbrPlayerProgress = nullptr;
};

}  // namespace glow
