// The "Sound Activity" tab: the program list, the live link and the audio component.
#include "ui/output/SoundActivityArea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QThread>
#include <QVBoxLayout>

#include "core/output/SoundLevels.h"
#include "platform/Dialogs.h"
#include "platform/output/AudioComponent.h"
#include "ui/common/Controls.h"
#include "ui/common/FormBuilders.h"
#include "ui/output/OutputArea.h"
#include "ui/output/VuMeter.h"

namespace glow {
namespace {

// Starting positions of the input level and volume sliders; setValue clamps each into its slider's
// range.
constexpr int kInputLevel = 50000;
constexpr int kVolume = 32256;

// A horizontal slider with a label that is its buddy, as the next row of a two-column grid.
QSlider* labelledSlider(QWidget* parent, QGridLayout* grid, const QString& componentName,
                        const QString& caption, int min, int max, int position) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    nameControl(slider, componentName);
    // "Volume :" becomes "Volume" and "Balance :" becomes "Balance", so screen readers get the
    // caption without its colon.
    slider->setAccessibleName(QString(caption).remove(QLatin1Char(':')).trimmed());
    slider->setRange(min, max);
    slider->setValue(position);
    // Steps are a hundredth and a tenth of the range but at least 1, so narrow ranges still move:
    // 0..500 gives 5 and 50, and the progress bar's starting 0..0 gives 1 and 1.
    slider->setSingleStep(std::max(1, (max - min) / 100));
    slider->setPageStep(std::max(1, (max - min) / 10));
    auto* label = new QLabel(caption, parent);
    label->setBuddy(slider);
    // Each call appends one row below the rows already in the grid, label in column 0 and slider
    // in column 1.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(slider, row, 1);
    return slider;
}

// Lets the window run for a moment between two commands of a program-list choice.
void pause() {
    // User input is held back so a click cannot start another command between the two port steps;
    // the 1 ms sleep gives the controller a gap between them.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(1);
}

}  // namespace

// The audio component has no Qt parent and is owned by audio_. The clock starts here because the
// render throttle measures all its times from it. The single-shot timer later shows a frame that
// the throttle held back.
SoundActivityArea::SoundActivityArea(MainWindow& main, OutputArea& output)
    : AreaController(main), output_(output), audio_(AudioComponent::create(nullptr)) {
    audio_->setObjectName(QStringLiteral("AudioG"));
    clock_.start();
    renderTimer_.setSingleShot(true);
    connect(&renderTimer_, &QTimer::timeout, this, &SoundActivityArea::showPendingFrame);
}

SoundActivityArea::~SoundActivityArea() = default;

void SoundActivityArea::shutDown() {
    // Audio stops first so no further peak can write to the port. setLive(false) also runs when
    // only liveOwnsPort_ is set, so a port left open is still told off and closed.
    audio_->stop();
    // The port is given back, with the controller told first.
    if (HardwareEnable->isChecked() || liveOwnsPort_) setLive(false);
}

// ---- the tab

QWidget* SoundActivityArea::buildTab(QWidget* parent) {
    tab_ = new QWidget(parent);
    tab_->setObjectName(QStringLiteral("TSSoundActivity"));
    auto* tabLayout = new QVBoxLayout(tab_);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    // On a narrow screen the three groups keep their sizes and the tab scrolls sideways.
    auto* scroll = new QScrollArea(tab_);
    scroll->setObjectName(QStringLiteral("SoundActivityScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* outer = new QVBoxLayout(content);
    auto* layout = new QHBoxLayout();
    // The three groups share the width 3:3:4.
    layout->addWidget(buildHardwareManager(content), 3);
    layout->addWidget(buildCaptureDevice(content), 3);
    layout->addWidget(buildPlaylist(content), 4);
    outer->addLayout(layout, 1);
    // Under the groups, across the tab: why audio controls are off on this system.
    LAudioNote = new QLabel(content);
    LAudioNote->setObjectName(QStringLiteral("LAudioNote"));
    LAudioNote->setWordWrap(true);
    outer->addWidget(LAudioNote);
    scroll->setWidget(content);
    tabLayout->addWidget(scroll);
    scroll_ = scroll;
    // This must follow setWidget, because fitScrollHeight reads the content widget's size hint.
    fitScrollHeight();
    // Audio signals are connected only after every widget exists, since their handlers touch the
    // sliders, list and meters.
    connectAudio();
    return tab_;
}

QWidget* SoundActivityArea::buildHardwareManager(QWidget* parent) {
    auto* group = new QGroupBox(QStringLiteral("Hardware Manager "), parent);
    group->setObjectName(QStringLiteral("GBHardwareManager"));
    auto* grid = new QGridLayout(group);
    LsProglist = new QListWidget(group);
    nameControl(LsProglist, QStringLiteral("LsProglist"), QStringLiteral("Program list"));
    LsProglist->setMinimumWidth(150);
    // The list takes the room the other controls leave; it does not make the tab taller.
    LsProglist->setMinimumHeight(48);
    // With an Ignored vertical policy the list's height does not count toward the tab's minimum
    // height; it only fills leftover space.
    LsProglist->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // The list spans rows 0..3 of column 0; row 3 is given the stretch below, so extra height goes
    // to the list rather than the buttons.
    grid->addWidget(LsProglist, 0, 0, 4, 1);
    sbAddProg = pushButton(group, QStringLiteral("sbAddProg"), QStringLiteral("Add"));
    BClearProglist = pushButton(group, QStringLiteral("BClearProglist"), QStringLiteral("Clear"));
    BSendAll = pushButton(group, QStringLiteral("BSendAll"), QStringLiteral("Send All Programs"));
    // Send All starts disabled and gets no handler here.
    BSendAll->setEnabled(false);
    grid->addWidget(sbAddProg, 0, 1);
    grid->addWidget(BClearProglist, 1, 1);
    grid->addWidget(BSendAll, 2, 1);
    HardwareEnable = new QCheckBox(QStringLiteral("Send to Hardware Enabled"), group);
    nameControl(HardwareEnable, QStringLiteral("HardwareEnable"));
    grid->addWidget(HardwareEnable, 4, 0, 1, 2);

    auto* buttons = new QGridLayout();
    buttons->setSpacing(2);
    // Buttons fill rows of eight: k = 9 lands in row 1, column 1, with caption "P10" and object
    // name "BPr10". All of them start disabled until the list has entries.
    for (int k = 0; k < kControllerPrograms; ++k) {
        BPr[k] = pushButton(group, QStringLiteral("BPr%1").arg(k + 1), QStringLiteral("P%1").arg(k + 1));
        BPr[k]->setAccessibleName(QStringLiteral("Program %1 of the list").arg(k + 1));
        BPr[k]->setToolTip(QStringLiteral("Opens entry %1 of the list and chooses program P%1").arg(k + 1));
        BPr[k]->setMinimumWidth(10);
        BPr[k]->setMaximumWidth(40);
        BPr[k]->setEnabled(false);
        buttons->addWidget(BPr[k], k / 8, k % 8);
        // The lambda captures k, so one handler serves every button with its own zero-based tag.
        connect(BPr[k], &QPushButton::clicked, this, [this, k] { BPr1Click(k); });
    }
    grid->addLayout(buttons, 5, 0, 1, 2);
    grid->setRowStretch(3, 1);

    connect(sbAddProg, &QPushButton::clicked, this, &SoundActivityArea::sbAddProgClick);
    connect(BClearProglist, &QPushButton::clicked, this, &SoundActivityArea::BClearProglistClick);
    // toggled also fires on setChecked from code, which is why setLive and liveLost block this
    // box's signals before changing it.
    connect(HardwareEnable, &QCheckBox::toggled, this, &SoundActivityArea::HardwareEnableClick);
    return group;
}

QWidget* SoundActivityArea::buildCaptureDevice(QWidget* parent) {
    auto* group = new QGroupBox(QStringLiteral("Audio capture device"), parent);
    group->setObjectName(QStringLiteral("GBAudioCaptureDevice"));
    auto* outer = new QVBoxLayout(group);
    cboAudioDevices = new QComboBox(group);
    nameControl(cboAudioDevices, QStringLiteral("cboAudioDevices"));
    cboAudioDevices->setAccessibleName(QStringLiteral("Audio capture device"));
    cboAudioDevices->setPlaceholderText(QStringLiteral("SELECT AN AUDIO CAPTURE DEVICE"));
    outer->addWidget(cboAudioDevices);
    auto* grid = new QGridLayout();
    cboAudioInputs =
        labelledCombo(group, grid, QStringLiteral("cboAudioInputs"), QStringLiteral("audio input:"));
    tbrAudioInputLevel = labelledSlider(group, grid, QStringLiteral("tbrAudioInputLevel"),
                                        QStringLiteral("audio input level"), 0, kMaxVolume, kInputLevel);
    outer->addLayout(grid);
    chkRenderAudioDevice = new QCheckBox(QStringLiteral("AUDIO DEVICE RENDERING"), group);
    nameControl(chkRenderAudioDevice, QStringLiteral("chkRenderAudioDevice"));
    outer->addWidget(chkRenderAudioDevice);
    auto* meters = new QHBoxLayout();
    meters->setSpacing(4);
    pnLeftVUMeter = new VuMeter(QStringLiteral("pnLeftVUMeter"), QStringLiteral("Left level"),
                                QStringLiteral("L"), group);
    pnRightVUMeter = new VuMeter(QStringLiteral("pnRightVUMeter"), QStringLiteral("Right level"),
                                 QStringLiteral("R"), group);
    for (VuMeter* m : {pnLeftVUMeter, pnRightVUMeter}) {
        m->setFixedSize(84, 63);
        meters->addWidget(m);
    }
    meters->addStretch();
    outer->addLayout(meters);
    outer->addStretch();

    // activated fires only on a user's choice, not on setCurrentIndex, so refreshing the combos
    // from the component does not echo back into it.
    connect(cboAudioDevices, &QComboBox::activated, this, &SoundActivityArea::cboAudioDevicesChange);
    connect(cboAudioInputs, &QComboBox::activated, this, &SoundActivityArea::cboAudioInputsChange);
    connect(tbrAudioInputLevel, &QSlider::valueChanged, this, &SoundActivityArea::tbrAudioInputLevelChange);
    connect(chkRenderAudioDevice, &QCheckBox::toggled, this, &SoundActivityArea::chkRenderAudioDeviceClick);
    return group;
}

QWidget* SoundActivityArea::buildPlaylist(QWidget* parent) {
    auto* group = new QGroupBox(QStringLiteral("Playlist"), parent);
    group->setObjectName(QStringLiteral("GBPlaylist"));
    auto* outer = new QHBoxLayout(group);
    auto* left = new QVBoxLayout();
    auto* buttons = new QGridLayout();
    buttons->setSpacing(2);
    // Each entry pairs the member to fill with its object name and caption. Index i goes to row i
    // / 2 and column i % 2, giving Add|Play, Next|Previous and Close|Clear.
    const std::array<std::pair<QPushButton**, std::pair<const char*, const char*>>, 6> specs = {{
        {&btnAddToPlaylist, {"btnAddToPlaylist", "Add"}},
        {&btnPlaylistPlay, {"btnPlaylistPlay", "Play"}},
        {&btnPlaylistNext, {"btnPlaylistNext", "Next"}},
        {&btnPlaylistPrevious, {"btnPlaylistPrevious", "Previous"}},
        {&btnClosePlaylist, {"btnClosePlaylist", "Close"}},
        {&btnClearPlaylist, {"btnClearPlaylist", "Clear"}},
    }};
    for (size_t i = 0; i < specs.size(); ++i) {
        *specs[i].first = pushButton(group, QString::fromLatin1(specs[i].second.first),
                                     QString::fromLatin1(specs[i].second.second));
        buttons->addWidget(*specs[i].first, static_cast<int>(i) / 2, static_cast<int>(i) % 2);
    }
    left->addLayout(buttons);
    left->addStretch();
    outer->addLayout(left);

    auto* right = new QVBoxLayout();
    lstPlaylist = new QListWidget(group);
    nameControl(lstPlaylist, QStringLiteral("lstPlaylist"), QStringLiteral("Playlist"));
    lstPlaylist->setMinimumHeight(48);
    lstPlaylist->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    right->addWidget(lstPlaylist, 1);
    auto* grid = new QGridLayout();
    tbrAudioVolume = labelledSlider(group, grid, QStringLiteral("tbrAudioVolume"), QStringLiteral("Volume :"),
                                    0, kMaxVolume, kVolume);
    tbrAudioBalance = labelledSlider(group, grid, QStringLiteral("tbrAudioBalance"),
                                     QStringLiteral("Balance :"), -kMaxBalance, kMaxBalance, 0);
    tbrPlayerProgress = labelledSlider(group, grid, QStringLiteral("tbrPlayerProgress"),
                                       QStringLiteral("Track Bar:"), 0, 0, 0);
    right->addLayout(grid);
    outer->addLayout(right, 1);

    connect(btnAddToPlaylist, &QPushButton::clicked, this, &SoundActivityArea::btnAddToPlaylistClick);
    connect(btnPlaylistPlay, &QPushButton::clicked, this, &SoundActivityArea::btnPlaylistPlayClick);
    connect(btnPlaylistNext, &QPushButton::clicked, this, &SoundActivityArea::btnPlaylistNextClick);
    connect(btnPlaylistPrevious, &QPushButton::clicked, this, &SoundActivityArea::btnPlaylistPreviousClick);
    connect(btnClosePlaylist, &QPushButton::clicked, this, &SoundActivityArea::btnClosePlaylistClick);
    connect(btnClearPlaylist, &QPushButton::clicked, this, &SoundActivityArea::btnClearPlaylistClick);
    connect(lstPlaylist, &QListWidget::itemClicked, this, &SoundActivityArea::lstPlaylistClick);
    connect(tbrAudioVolume, &QSlider::valueChanged, this, &SoundActivityArea::tbrAudioVolumeChange);
    connect(tbrAudioBalance, &QSlider::valueChanged, this, &SoundActivityArea::tbrAudioBalanceChange);
    // The track bar moves with the player and seeks where the user lets it go.
    connect(tbrPlayerProgress, &QSlider::sliderReleased, this,
            [this] { audio_->seekMs(tbrPlayerProgress->value()); });
    return group;
}

void SoundActivityArea::connectAudio() {
    connect(audio_.get(), &AudioComponent::audioPeak, this, &SoundActivityArea::AudioGAudioPeak);
    connect(audio_.get(), &AudioComponent::audioDeviceSelected, this,
            &SoundActivityArea::AudioGAudioDeviceSelected);
    connect(audio_.get(), &AudioComponent::playlistIndexChanged, this,
            &SoundActivityArea::selectPlayingEntry);
    connect(audio_.get(), &AudioComponent::playerProgress, this, [this](qint64 position, qint64 duration) {
        // While the user holds the thumb, progress updates are dropped so it does not jump under
        // the cursor. A negative duration becomes an empty range.
        if (tbrPlayerProgress->isSliderDown()) return;
        const QSignalBlocker block(tbrPlayerProgress);
        tbrPlayerProgress->setRange(0, static_cast<int>(std::max<qint64>(0, duration)));
        tbrPlayerProgress->setValue(static_cast<int>(position));
    });
    connect(audio_.get(), &AudioComponent::audioError, this,
            [this](const QString& text) { Dialogs::current().error(&mainWindow(), text); });
}

// ---- hooks

void SoundActivityArea::startUp() {
    {
        // The device list is refilled with signals blocked and set to the component's current
        // device.
        const QSignalBlocker block(cboAudioDevices);
        cboAudioDevices->clear();
        cboAudioDevices->addItems(audio_->audioDevices());
        cboAudioDevices->setCurrentIndex(audio_->audioDevice());
    }
    // Volume and balance are pushed once here, because their valueChanged handlers run only when a
    // slider moves.
    audio_->setAudioVolume(tbrAudioVolume->value());
    audio_->setAudioBalance(tbrAudioBalance->value());
    // This fills the input list before showAudioAvailability runs, since the input combo is
    // enabled only when it has items.
    AudioGAudioDeviceSelected();
    showAudioAvailability();
}

// The argument is ignored. While the live link holds PG locked, the state that editing just set is
// recorded as the one to restore on unlock, and the button is turned off again.
void SoundActivityArea::setEditingEnabled(bool) {
    // EnableEditing has just switched "PG" on; while the live link holds the port it stays off.
    if (sbClockLocked_ && SBClock) {
        sbClockWasEnabled_ = SBClock->isEnabled();
        SBClock->setEnabled(false);
    }
}

void SoundActivityArea::pageChanged(QWidget* page) {
    // Any page change turns the live link off, including a change to this tab.
    if (HardwareEnable->isChecked()) setLive(false);
    meterOn_ = page == tab_;
    for (VuMeter* m : {pnLeftVUMeter, pnRightVUMeter}) {
        // The meters are sized 4:3 from their height: a height of 63 gives a width of 84.
        if (meterOn_) m->setFixedWidth(m->height() * 4 / 3);
        m->setOn(meterOn_);
    }
    if (!meterOn_) {
        audio_->stop();
        // The component no longer renders; the box says so.
        const QSignalBlocker quiet(chkRenderAudioDevice);
        chkRenderAudioDevice->setChecked(false);
        audio_->setAudioDeviceRendering(false);
    }
}

// The groups are never cut at the bottom: the tab is as tall as they need.
void SoundActivityArea::fitScrollHeight() {
    // Vertical scrolling is off, so the minimum height is the content's minimum plus the
    // horizontal scroll bar's height; otherwise the bar would cover the groups' bottom edge.
    scroll_->setMinimumHeight(scroll_->widget()->minimumSizeHint().height() +
                              scroll_->horizontalScrollBar()->sizeHint().height());
}

// What this system lacks, and which controls are off for it.
void SoundActivityArea::showAudioAvailability() {
    // An empty text means the feature is available. Input controls also need capture, so a system
    // without capture disables them with no separate input note.
    const QString capture = audio_->captureUnavailable();
    const QString playback = audio_->playbackUnavailable();
    const QString inputs = audio_->inputControlUnavailable();
    const bool canCapture = capture.isEmpty();
    const bool canPlay = playback.isEmpty();
    const bool canSetInputs = canCapture && inputs.isEmpty();
    cboAudioDevices->setEnabled(canCapture);
    chkRenderAudioDevice->setEnabled(canCapture);
    cboAudioInputs->setEnabled(canSetInputs && cboAudioInputs->count() > 0);
    tbrAudioInputLevel->setEnabled(canSetInputs);
    for (QWidget* w : {static_cast<QWidget*>(btnPlaylistPlay), static_cast<QWidget*>(tbrPlayerProgress)})
        w->setEnabled(canPlay);
    QStringList notes;
    // For example, missing capture with working playback gives the capture text plus " Capture is
    // off." and then the sentence that the program list and live link still work.
    if (!canCapture) notes << capture + QStringLiteral(" Capture is off.");
    if (canCapture && !canSetInputs)
        notes << inputs + QStringLiteral(" The input choice and input level are off.");
    if (!canPlay) notes << playback + QStringLiteral(" The playlist cannot play.");
    if (!canCapture || !canPlay)
        notes << QStringLiteral("The program list and the live link work without sound.");
    LAudioNote->setText(notes.join(QLatin1Char(' ')));
    LAudioNote->setVisible(!notes.isEmpty());
    fitScrollHeight();
}

// ---- "Hardware Manager "

void SoundActivityArea::sbAddProgClick() {
    const QStringList files = Dialogs::current().openFiles(&mainWindow(), QStringLiteral("Add"), QString(),
                                                           QStringLiteral("Vortel LVX Files (*.lvx *.LVX)"));
    // A cancelled dialog returns an empty list and nothing changes.
    if (files.isEmpty()) return;
    std::vector<std::string> entries;
    for (const QString& f : files) entries.push_back(f.toStdString());
    programs_.add(entries);
    LsProglist->addItems(files);
    // Only the first buttonCount() buttons are enabled; the rest keep their state.
    for (int k = 0; k < programs_.buttonCount(); ++k) BPr[k]->setEnabled(true);
}

void SoundActivityArea::BClearProglistClick() {
    programs_.clear();
    LsProglist->clear();
    // Every program button is disabled, matching the emptied list.
    for (QPushButton* b : BPr) b->setEnabled(false);
}

void SoundActivityArea::lockProgramSelect(bool lock) {
    // Nothing happens without a PG button or when the lock is already in the requested state.
    // Locking twice would otherwise record "disabled" as the state to restore and leave PG off
    // after unlocking.
    if (!SBClock || lock == sbClockLocked_) return;
    sbClockLocked_ = lock;
    if (lock) {
        sbClockWasEnabled_ = SBClock->isEnabled();
        SBClock->setEnabled(false);
    } else {
        SBClock->setEnabled(sbClockWasEnabled_);
    }
}

void SoundActivityArea::HardwareEnableClick() {
    if (HardwareEnable->isChecked()) {
        // A second check while the port is already held does nothing, so the port is not opened
        // twice.
        if (liveOwnsPort_) return;
        // Baud and device are set from the checked "ComN" before every open.
        output_.preparePort();
        if (Status opened = output_.Xcom.open(); !opened) {
            // One message, and the box says the link is off.
            const QSignalBlocker quiet(HardwareEnable);
            HardwareEnable->setChecked(false);
            Dialogs::current().error(&mainWindow(), QString::fromStdString(opened.error().message));
            return;
        }
        // Ownership is recorded before the first write, so a failed write can go through liveLost,
        // which closes the port.
        liveOwnsPort_ = true;
        lockProgramSelect(true);
        const uint8_t on[1] = {kLiveOn};
        if (Status sent = output_.Xcom.write(on); !sent) liveLost(sent);
        return;
    }
    if (liveOwnsPort_) {
        const uint8_t off[1] = {kLiveOff};
        // The port is given back whether or not the controller heard it.
        (void)output_.Xcom.write(off);
        output_.Xcom.close();
        liveOwnsPort_ = false;
    }
    lockProgramSelect(false);
}

void SoundActivityArea::setLive(bool on) {
    {
        // The box changes with its signal blocked, and the handler then runs exactly once, even
        // when the state did not change. That lets shutDown close a port still held while the box
        // shows off.
        const QSignalBlocker quiet(HardwareEnable);
        HardwareEnable->setChecked(on);
    }
    HardwareEnableClick();
}

void SoundActivityArea::liveLost(const Status& status) {
    // Port, flag, box and PG lock are all reset before the message, so the dialog appears over a
    // consistent off state.
    output_.Xcom.close();
    liveOwnsPort_ = false;
    {
        const QSignalBlocker quiet(HardwareEnable);
        HardwareEnable->setChecked(false);
    }
    lockProgramSelect(false);
    Dialogs::current().error(&mainWindow(), QString::fromStdString(status.error().message));
}

void SoundActivityArea::BPr1Click(int tag) {
    const std::optional<std::string> entry = programs_.entry(tag);
    // A tag with no list entry does nothing.
    if (!entry) return;
    // Open without its file dialog; the user may keep the document that has changes.
    if (mainWindow().OpenProjectFile(QString::fromStdString(*entry)) == MainWindow::OpenOutcome::Cancelled)
        return;
    // A later card write or upload goes to the same program.
    output_.selectProgramSlot(tag);
    if (!HardwareEnable->isChecked()) return;
    // The live link releases the port (sending its off byte) so sendCommand can open it on its
    // own. After the command the link turns back on, a pause on each side.
    setLive(false);
    pause();
    output_.preparePort();
    if (Status sent = output_.sendCommand(chooseProgramCommand(tag)); !sent) {
        Dialogs::current().error(&mainWindow(), QString::fromStdString(sent.error().message));
        // A failed choose command leaves the live link off.
        return;
    }
    pause();
    setLive(true);
}

// ---- "Audio capture device"

void SoundActivityArea::cboAudioDevicesChange() { audio_->setAudioDevice(cboAudioDevices->currentIndex()); }

void SoundActivityArea::cboAudioInputsChange() { audio_->setAudioInput(cboAudioInputs->currentIndex()); }

void SoundActivityArea::AudioGAudioDeviceSelected() {
    {
        const QSignalBlocker block(cboAudioDevices);
        // The combos follow the component, not the reverse, so their signals are blocked while
        // they change. The input list is refilled because each device has its own inputs.
        cboAudioDevices->setCurrentIndex(audio_->audioDevice());
    }
    {
        const QSignalBlocker block(cboAudioInputs);
        cboAudioInputs->clear();
        cboAudioInputs->addItems(audio_->audioInputs());
        cboAudioInputs->setCurrentIndex(audio_->audioInput());
    }
    // The blocker stops setValue from calling setAudioInputLevel with the value just read.
    const QSignalBlocker block(tbrAudioInputLevel);
    tbrAudioInputLevel->setValue(audio_->audioInputLevel());
    // Same rule as showAudioAvailability: capture and input control available, and at least one
    // input listed.
    cboAudioInputs->setEnabled(audio_->captureUnavailable().isEmpty() &&
                               audio_->inputControlUnavailable().isEmpty() && cboAudioInputs->count() > 0);
}

void SoundActivityArea::tbrAudioInputLevelChange() {
    audio_->setAudioInputLevel(tbrAudioInputLevel->value());
}

void SoundActivityArea::chkRenderAudioDeviceClick() {
    const bool on = chkRenderAudioDevice->isChecked();
    audio_->setAudioDeviceRendering(on);
    // The component's rendering flag is set before rendering starts or stops.
    if (on)
        audio_->startAudioRendering();
    else
        audio_->stopAudioRendering();
}

// ---- "Playlist"

void SoundActivityArea::btnAddToPlaylistClick() {
    const QStringList files = Dialogs::current().openFiles(&mainWindow(), QStringLiteral("Add"), QString(),
                                                           QStringLiteral("Sound files (*.mp3 *.wav)"));
    // Each file goes both to the component and the list, so list row i stays playlist entry i,
    // which selectPlayingEntry and lstPlaylistClick rely on.
    for (const QString& f : files) {
        audio_->addToPlaylist(f);
        lstPlaylist->addItem(f);
    }
}

void SoundActivityArea::btnPlaylistPlayClick() {
    {
        const QSignalBlocker quiet(chkRenderAudioDevice);
        // Playing turns device rendering off first: the box is unchecked quietly, then its handler
        // runs to stop rendering.
        chkRenderAudioDevice->setChecked(false);
    }
    chkRenderAudioDeviceClick();
    audio_->play();
    selectPlayingEntry();
}

void SoundActivityArea::btnPlaylistNextClick() {
    audio_->next();
    selectPlayingEntry();
}

void SoundActivityArea::btnPlaylistPreviousClick() {
    audio_->previous();
    selectPlayingEntry();
}

void SoundActivityArea::lstPlaylistClick() {
    const int row = lstPlaylist->currentRow();
    // currentRow is -1 when no row is current; then nothing plays.
    if (row < 0) return;
    audio_->setPlaylistIndex(row);
    btnPlaylistPlayClick();
}

void SoundActivityArea::btnClosePlaylistClick() { audio_->stop(); }

void SoundActivityArea::btnClearPlaylistClick() {
    // The component's playlist and the list widget are cleared together so their rows stay
    // aligned.
    audio_->clearPlaylist();
    lstPlaylist->clear();
    audio_->stop();
}

void SoundActivityArea::tbrAudioVolumeChange() { audio_->setAudioVolume(tbrAudioVolume->value()); }

void SoundActivityArea::tbrAudioBalanceChange() { audio_->setAudioBalance(tbrAudioBalance->value()); }

void SoundActivityArea::selectPlayingEntry() {
    const int index = audio_->playlistIndex();
    // An index of -1 or past the list's end leaves the selection as it was.
    if (index >= 0 && index < lstPlaylist->count()) lstPlaylist->setCurrentRow(index);
}

// ---- the live link

void SoundActivityArea::AudioGAudioPeak(double leftPercent, double, double rightPercent, double) {
    // The meters move only while this tab is shown.
    if (meterOn_) {
        pnLeftVUMeter->setLevel(leftPercent);
        pnRightVUMeter->setLevel(rightPercent);
    }
    const Document& doc = document();
    // The frame comes from the loudness of both channels and the last frame index, 0 when no
    // document exists.
    const int index = liveFrameIndex(doc.exists() ? doc.lastFrameIndex() : 0, leftPercent, rightPercent);
    if (doc.exists()) {
        // Every packet goes out; the canvas follows at most every 50 ms.
        if (throttle_.arrive(clock_.elapsed(), index))
            mainWindow().setCurrentFrame(index);
        else if (!renderTimer_.isActive())
            renderTimer_.start(static_cast<int>(throttle_.dueIn(clock_.elapsed())));
    }
    // A packet goes out on each peak while the link holds the port; a failed write turns the link
    // off through liveLost.
    if (HardwareEnable->isChecked() && liveOwnsPort_) {
        const LiveFramePacket packet = liveFramePacket(index);
        if (Status sent = output_.Xcom.write(packet); !sent) liveLost(sent);
    }
}

void SoundActivityArea::showPendingFrame() {
    // takeDue gives a negative index when no frame is waiting; a waiting index is clamped to the
    // document's current last frame.
    const int index = throttle_.takeDue(clock_.elapsed());
    const Document& doc = document();
    if (index >= 0 && doc.exists()) mainWindow().setCurrentFrame(std::min(index, doc.lastFrameIndex()));
}

}  // namespace glow
