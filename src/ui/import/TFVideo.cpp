/*
 * Runs the video import dialog, a TForm of its own rather than an ImportDialog. decoder_ holds the
 * open clip; showCurrentFrame renders its current frame at the screen's size through view_ (zoom
 * and centre) and processor_ (the processing controls) into VideoG, and every view or processing
 * change and every seek goes through it. A timer steps the decoder for play, pause and stop, while
 * the From and To fields choose the range Apply passes with the settings to importVideoFrames.
 * OpenProgress and ApplyDelegate are the callbacks of the two long tasks; running_, stopRequested_
 * and closeRequested_ are shared by Apply, Close and the close query, so a close during Apply
 * stops after the frame in hand and closes when the run ends.
 */
#include "ui/import/TFVideo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/Project.h"
#include "core/document/SignSetup.h"
#include "platform/Dialogs.h"
#include "platform/PictureIO.h"
#include "ui/common/MainWindow.h"

namespace glow {

namespace {
// Room for the player in the window: 2 W x 2 H when it fits, else as large as fits.
constexpr QSize kScreenBox(520, 250);
// While Apply runs, the player shows the frame just imported this often at most.
constexpr int kApplyDisplayMs = 100;
// RGColor's items are listed in OutputColor's order, since the chosen index is cast straight to
// OutputColor and back.
constexpr int kWhite = static_cast<int>(OutputColor::White);
}  // namespace

// paintEvent fills every pixel itself, so Qt need not clear the background first.
VideoScreen::VideoScreen(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void VideoScreen::setFrame(const QImage& frame) {
    frame_ = frame;
    update();
}

void VideoScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // The frame is stretched to the whole widget; before a clip opens the screen stays black.
    if (!frame_.isNull()) painter.drawImage(rect(), frame_);
}

// Opening a video counts its frames, reading the whole file: a busy cursor at once, the
// window kept painted, and once it has taken a while a window with the progress and a Cancel
// that leaves the file unopened.
class TFVideo::OpenProgress {
  public:
    // The wait cursor is pushed here and popped in the destructor, so it is undone however the
    // open ends; later changes use changeOverrideCursor to keep a single entry.
    OpenProgress(TFVideo& form, const QString& file) : form_(form), file_(file) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        clock_.start();
        painted_.start();
    }
    ~OpenProgress() {
        delete dialog_;
        QApplication::restoreOverrideCursor();
    }
    OpenProgress(const OpenProgress&) = delete;
    OpenProgress& operator=(const OpenProgress&) = delete;

    // Called by the decoder with the stage and how far it got; returning false asks the open to
    // stop.
    bool operator()(VideoDecoder::OpenStage stage, int64_t done, int64_t total) {
        if (!dialog_ && clock_.elapsed() < form_.openProgressDelayMs) {
            // Paint, but take no clicks or keys yet: nothing guards the window before the
            // progress window shows.
            if (painted_.hasExpired(kPaintMs)) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                painted_.start();
            }
            return true;
        }
        if (!dialog_) {
            // Created once, the first time a call comes after openProgressDelayMs; the destructor
            // deletes it.
            dialog_ = new QProgressDialog(QString(), QStringLiteral("Cancel"), 0, kSteps, &form_);
            dialog_->setObjectName(QStringLiteral("OpenProgress"));
            dialog_->setAccessibleDescription(QStringLiteral("OpenProgress"));
            dialog_->setWindowTitle(form_.windowTitle());
            dialog_->setWindowModality(Qt::WindowModal);
            dialog_->setMinimumDuration(0);
            // Without auto reset the bar does not jump back when it reaches the maximum, since a
            // second stage may follow.
            dialog_->setAutoReset(false);
            // The arrow with the busy sign: Cancel can be clicked.
            QApplication::changeOverrideCursor(Qt::BusyCursor);
            dialog_->show();
        }
        // Where the packets leave the frames in doubt (damage, a change of picture size), a
        // second pass decodes them; the bar starts again for it, under its own words.
        const QString text =
            stage == VideoDecoder::OpenStage::Counting
                ? QStringLiteral("Counting the frames of %1...")
                : QStringLiteral("Checking the frames of %1 where it is damaged or joined...");
        const QString label = text.arg(QFileInfo(file_).fileName());
        if (dialog_->labelText() != label) dialog_->setLabelText(label);
        // Example: 250 done of 1000 gives 250 of the 1000 steps; an unknown total of 0 shows 0,
        // and the clamp keeps a count past the total on the last step.
        dialog_->setValue(total > 0 ? static_cast<int>(std::clamp<int64_t>(done * kSteps / total, 0, kSteps))
                                    : 0);
        // From here all events run, clicks included, since the window-modal progress window now
        // stands in front of the form.
        QCoreApplication::processEvents();
        return !dialog_->wasCanceled();
    }

  private:
    static constexpr int kSteps = 1000;
    static constexpr qint64 kPaintMs = 100;
    TFVideo& form_;
    QString file_;
    QElapsedTimer clock_, painted_;
    QProgressDialog* dialog_ = nullptr;
};

// The window's side of Apply: the log line of every frame, the player now and then, pending
// events, and the stop that Close asks for.
class TFVideo::ApplyDelegate : public ImportDelegate {
  public:
    explicit ApplyDelegate(TFVideo& form) : form_(form) { shown_.start(); }
    // Each frame written adds a log line, but the player is redrawn only once kApplyDisplayMs has
    // passed since the last redraw.
    void frameWritten(int64_t number) override {
        form_.MemoLog->appendPlainText(
            QStringLiteral("frame #%1of %2").arg(number).arg(form_.decoder_.frameCount()));
        if (shown_.elapsed() >= kApplyDisplayMs) {
            form_.showCurrentFrame();
            shown_.restart();
        }
    }
    // Called between frames: events run so Close can be clicked, and the answer is false once
    // Close or a close of the window set stopRequested_.
    bool keepGoing() override {
        QCoreApplication::processEvents();
        return !form_.stopRequested_;
    }

  private:
    TFVideo& form_;
    QElapsedTimer shown_;
};

TFVideo::TFVideo(MainWindow& main)
    : TForm(main, QStringLiteral("FVideo"), QStringLiteral("Load Video Files")) {
    // The help button is taken out of the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();
    auto* right = new QVBoxLayout();
    outer->addLayout(left, 1);
    outer->addLayout(right);
    buildPlayer(left);
    buildControls(right);
    resize(806, 514);

    // playStep runs on each tick; btnPlayClick starts the timer at the clip's frame interval.
    playTimer_ = new QTimer(this);
    playTimer_->setObjectName(QStringLiteral("playTimer"));
    connect(playTimer_, &QTimer::timeout, this, &TFVideo::playStep);
}

void TFVideo::buildPlayer(QLayout* column) {
    auto* col = static_cast<QVBoxLayout*>(column);
    auto* openRow = new QHBoxLayout();
    btnPlayerOpenFile = new QPushButton(QStringLiteral("Open"), this);
    nameControl(btnPlayerOpenFile, QStringLiteral("btnPlayerOpenFile"));
    edtPlayerClip = new QLineEdit(QStringLiteral("Choose a clip..."), this);
    nameControl(edtPlayerClip, QStringLiteral("edtPlayerClip"));
    edtPlayerClip->setAccessibleName(QStringLiteral("Clip"));
    // Only Open changes the clip; its starting text is replaced by the path once a file is chosen.
    edtPlayerClip->setReadOnly(true);
    openRow->addWidget(btnPlayerOpenFile);
    openRow->addWidget(edtPlayerClip, 1);
    col->addLayout(openRow);

    auto* screenBox = new QFrame(this);
    screenBox->setObjectName(QStringLiteral("ScreenPanel"));
    screenBox->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The sunken box is 8 pixels larger than kScreenBox each way; screenSize may make VideoG
    // smaller inside it.
    screenBox->setFixedSize(kScreenBox.width() + 8, kScreenBox.height() + 8);
    screenBox->setAutoFillBackground(true);
    QPalette dark = screenBox->palette();
    dark.setColor(QPalette::Window, QColor(32, 32, 32));
    screenBox->setPalette(dark);
    auto* centre = new QVBoxLayout(screenBox);
    centre->setContentsMargins(0, 0, 0, 0);
    VideoG = new VideoScreen(screenBox);
    nameControl(VideoG, QStringLiteral("VideoG"), QStringLiteral("Video"));
    VideoG->setFixedSize(kScreenBox);
    centre->addWidget(VideoG, 0, Qt::AlignCenter);
    col->addWidget(screenBox, 0, Qt::AlignLeft);

    TBPlay = new QSlider(Qt::Horizontal, this);
    nameControl(TBPlay, QStringLiteral("TBPlay"), QStringLiteral("Video position"));
    // Positions are frame numbers counted from 1; the range stays 1..1 until a clip is opened.
    TBPlay->setRange(1, 1);
    col->addWidget(TBPlay);

    auto* playRow = new QHBoxLayout();
    auto button = [&](QToolButton*& b, const QString& text, const QString& name) {
        b = new QToolButton(this);
        b->setText(text);
        nameControl(b, name);
        b->setMinimumWidth(60);
        playRow->addWidget(b);
    };
    button(btnPlay, QStringLiteral("play"), QStringLiteral("btnPlay"));
    button(btnPause, QStringLiteral("pause"), QStringLiteral("btnPause"));
    button(btnStop, QStringLiteral("stop"), QStringLiteral("btnStop"));
    playRow->addStretch();
    col->addLayout(playRow);

    auto* logLabel = new QLabel(QStringLiteral("Log"), this);
    MemoLog = new QPlainTextEdit(this);
    nameControl(MemoLog, QStringLiteral("MemoLog"));
    MemoLog->setReadOnly(true);
    logLabel->setBuddy(MemoLog);
    col->addWidget(logLabel);
    col->addWidget(MemoLog, 1);

    connect(btnPlayerOpenFile, &QPushButton::clicked, this, &TFVideo::btnPlayerOpenFileClick);
    connect(btnPlay, &QToolButton::clicked, this, &TFVideo::btnPlayClick);
    connect(btnPause, &QToolButton::clicked, this, &TFVideo::btnPauseClick);
    connect(btnStop, &QToolButton::clicked, this, &TFVideo::btnStopClick);
    connect(TBPlay, &QSlider::valueChanged, this, &TFVideo::TBPlayChange);
}

QSlider* TFVideo::processingBar(const QString& name, const QString& human, int range) {
    auto* bar = new QSlider(Qt::Vertical, this);
    nameControl(bar, name, human);
    // Symmetric around 0, the neutral value each bar starts at; the brightness, contrast and
    // saturation handlers negate the value, so a bar pushed up gives a positive setting.
    bar->setRange(-range, range);
    bar->setValue(0);
    // The smallest position at the top: a bar pushed up is negative and means more.
    bar->setInvertedAppearance(true);
    bar->setInvertedControls(true);
    bar->setFixedHeight(110);
    return bar;
}

void TFVideo::buildControls(QLayout* column) {
    auto* col = static_cast<QVBoxLayout*>(column);
    auto* reach = new QGroupBox(QStringLiteral("reach frame #"), this);
    reach->setObjectName(QStringLiteral("ReachBox"));
    auto* reachGrid = new QGridLayout(reach);
    auto* fromLabel = new QLabel(QStringLiteral("From :"), reach);
    edtReachFrameNumber = new QLineEdit(reach);
    nameControl(edtReachFrameNumber, QStringLiteral("edtReachFrameNumber"));
    fromLabel->setBuddy(edtReachFrameNumber);
    auto* toLabel = new QLabel(QStringLiteral("To :"), reach);
    edtLastFrameNumber = new QLineEdit(reach);
    nameControl(edtLastFrameNumber, QStringLiteral("edtLastFrameNumber"));
    toLabel->setBuddy(edtLastFrameNumber);
    btnReachFrame = new QPushButton(QStringLiteral("OK"), reach);
    nameControl(btnReachFrame, QStringLiteral("btnReachFrame"), QStringLiteral("Go to frame From"));
    reachGrid->addWidget(fromLabel, 0, 0);
    reachGrid->addWidget(edtReachFrameNumber, 0, 1);
    reachGrid->addWidget(btnReachFrame, 0, 2);
    reachGrid->addWidget(toLabel, 1, 0);
    reachGrid->addWidget(edtLastFrameNumber, 1, 1);
    col->addWidget(reach);

    auto* zoomGrid = new QGridLayout();
    auto zoomBar = [&](int row, const QString& caption, const QString& name, const QString& human,
                       QSlider*& bar) {
        auto* label = new QLabel(caption, this);
        bar = new QSlider(Qt::Horizontal, this);
        nameControl(bar, name, human);
        label->setBuddy(bar);
        zoomGrid->addWidget(label, row, 0);
        zoomGrid->addWidget(bar, row, 1);
    };
    zoomBar(0, QStringLiteral("ZOOM:"), QStringLiteral("tbrZoom"), QStringLiteral("Zoom"), tbrZoom);
    zoomBar(1, QStringLiteral("zoom center X:"), QStringLiteral("tbrZoomX"), QStringLiteral("Zoom centre X"),
            tbrZoomX);
    zoomBar(2, QStringLiteral("Y:"), QStringLiteral("tbrZoomY"), QStringLiteral("Zoom centre Y"), tbrZoomY);
    // The zoom value goes unchanged into view_.zoom; it starts at the lowest position, 1000, and
    // moves in steps of 1000.
    tbrZoom->setRange(1000, 20000);
    tbrZoom->setSingleStep(1000);
    tbrZoom->setPageStep(1000);
    tbrZoom->setValue(1000);
    // The centre ranges stay 0..0 until VideoGGraphBuilt sets them from the opened clip's size.
    tbrZoomX->setRange(0, 0);
    tbrZoomY->setRange(0, 0);
    col->addLayout(zoomGrid);

    ProcessingBox = new QGroupBox(QStringLiteral("Software video processing"), this);
    ProcessingBox->setObjectName(QStringLiteral("ProcessingBox"));
    auto* proc = new QGridLayout(ProcessingBox);
    RGFilter = new RadioGroup(QStringLiteral("RGFilter"), QStringLiteral("Mix Filter : "),
                              {QStringLiteral("Linear"), QStringLiteral("NonLinear")}, 2, ProcessingBox);
    // "NonLinear" chosen at start; Apply reads index 1 as the non-linear filter.
    RGFilter->setItemIndex(1);
    proc->addWidget(RGFilter, 0, 0, 1, 2);
    chkGreyScale = new QCheckBox(QStringLiteral("greyscale"), ProcessingBox);
    nameControl(chkGreyScale, QStringLiteral("chkGreyScale"));
    chkInvertColors = new QCheckBox(QStringLiteral("inv.colors"), ProcessingBox);
    nameControl(chkInvertColors, QStringLiteral("chkInvertColors"));
    auto* checks = new QVBoxLayout();
    checks->addWidget(chkGreyScale);
    checks->addWidget(chkInvertColors);
    btnResetAll = new QPushButton(QStringLiteral("reset"), ProcessingBox);
    nameControl(btnResetAll, QStringLiteral("btnResetAll"), QStringLiteral("Reset video processing"));
    checks->addStretch();
    checks->addWidget(btnResetAll);
    auto* bars = new QVBoxLayout();
    auto* barsLabel = new QLabel(QStringLiteral("bright. cont. sat.  hue."), ProcessingBox);
    bars->addWidget(barsLabel);
    auto* barRow = new QHBoxLayout();
    tbrBrightness = processingBar(QStringLiteral("tbrBrightness"), QStringLiteral("Brightness"), 128);
    tbrConstrast = processingBar(QStringLiteral("tbrConstrast"), QStringLiteral("Contrast"), 128);
    tbrSaturation = processingBar(QStringLiteral("tbrSaturation"), QStringLiteral("Saturation"), 64);
    tbrHue = processingBar(QStringLiteral("tbrHue"), QStringLiteral("Hue"), 180);
    for (QSlider* bar : {tbrBrightness, tbrConstrast, tbrSaturation, tbrHue}) barRow->addWidget(bar);
    barsLabel->setBuddy(tbrBrightness);
    bars->addLayout(barRow);
    proc->addLayout(checks, 1, 0);
    proc->addLayout(bars, 1, 1);
    RGColor = new RadioGroup(
        QStringLiteral("RGColor"), QStringLiteral("Output Color"),
        {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue"), QStringLiteral("Yellow"),
         QStringLiteral("Fuchsia"), QStringLiteral("Aqua"), QStringLiteral("White")},
        3, ProcessingBox);
    RGColor->setItemIndex(kWhite);
    // Output colour starts at White and can be chosen only while greyscale is checked;
    // chkGreyScaleClick enables it.
    RGColor->setEnabled(false);
    proc->addWidget(RGColor, 2, 0, 1, 2);
    col->addWidget(ProcessingBox);
    col->addStretch();

    auto* commands = new QHBoxLayout();
    commands->addStretch();
    BApply = new QPushButton(QStringLiteral("Apply"), this);
    nameControl(BApply, QStringLiteral("BApply"));
    BClose = new QPushButton(QStringLiteral("Close"), this);
    nameControl(BClose, QStringLiteral("BClose"));
    commands->addWidget(BApply);
    commands->addWidget(BClose);
    col->addLayout(commands);

    connect(btnReachFrame, &QPushButton::clicked, this, &TFVideo::btnReachFrameClick);
    connect(tbrZoom, &QSlider::valueChanged, this, &TFVideo::tbrZoomChange);
    connect(tbrZoomX, &QSlider::valueChanged, this, &TFVideo::tbrZoomXChange);
    connect(tbrZoomY, &QSlider::valueChanged, this, &TFVideo::tbrZoomYChange);
    connect(tbrBrightness, &QSlider::valueChanged, this, &TFVideo::tbrBrightnessChange);
    connect(tbrConstrast, &QSlider::valueChanged, this, &TFVideo::tbrConstrastChange);
    connect(tbrSaturation, &QSlider::valueChanged, this, &TFVideo::tbrSaturationChange);
    connect(tbrHue, &QSlider::valueChanged, this, &TFVideo::tbrHueChange);
    connect(chkGreyScale, &QCheckBox::toggled, this, &TFVideo::chkGreyScaleClick);
    connect(chkInvertColors, &QCheckBox::toggled, this, &TFVideo::chkInvertColorsClick);
    connect(btnResetAll, &QPushButton::clicked, this, &TFVideo::btnResetAllClick);
    connect(RGColor, &RadioGroup::clicked, this, &TFVideo::RGColorClick);
    connect(BApply, &QPushButton::clicked, this, &TFVideo::BApplyClick);
    connect(BClose, &QPushButton::clicked, this, &TFVideo::BCloseClick);
}

QSize TFVideo::screenSize() {
    const Document& doc = project().document;
    // Twice the sign when that fits, else scaled down keeping its shape; e.g. a 300 x 100 sign
    // gives 600 x 200, which exceeds 520 and becomes 520 x 173, and a zero-sized sign gives 2 x 2.
    QSize size(std::max(2 * doc.width(), 1), std::max(2 * doc.height(), 1));
    if (size.width() > kScreenBox.width() || size.height() > kScreenBox.height())
        size.scale(kScreenBox, Qt::KeepAspectRatio);
    return size.expandedTo(QSize(1, 1));
}

void TFVideo::FormShow() {
    VideoG->setFixedSize(screenSize());
    MemoLog->clear();
    BClose->setEnabled(true);
    // Apply is enabled only for an open clip with frames; the stop and close requests of an
    // earlier showing are cleared.
    BApply->setEnabled(decoder_.isOpen() && decoder_.frameCount() > 0);
    stopRequested_ = closeRequested_ = false;
    showCurrentFrame();
}

void TFVideo::FormClose() { playTimer_->stop(); }

bool TFVideo::FormCloseQuery() {
    // While Apply runs the window stays open; the flags make the run stop after its current frame
    // and close the dialog when it returns.
    if (!running_) return true;
    stopRequested_ = closeRequested_ = true;
    return false;
}

void TFVideo::btnPlayerOpenFileClick() {
    const QString file = Dialogs::current().openFile(
        this, QStringLiteral("Open"), QString(),
        QStringLiteral(
            "Video files (*.mpg *.mpeg *.vro *.avi *.wav *.asf *.wmv *.vob *.dat);;All files (*)"));
    if (file.isEmpty()) return;
    // Playback stops before the decoder is reopened, so the timer does not step it while it opens.
    playTimer_->stop();
    Status opened;
    {
        OpenProgress progress(*this, file);
        // OpenProgress cannot be copied, so the decoder is given a reference to this one object,
        // which keeps its clocks and progress window across calls.
        opened = decoder_.open(file, std::ref(progress));
    }
    // Stopped: the clip open before stays as it was.
    if (!opened && opened.error().code == ErrorCode::Cancelled) return;
    // Any other failure still shows the chosen name and ends at end-of-clip state cleared;
    // showCurrentFrame then blanks the screen if the decoder is not open.
    edtPlayerClip->setText(file);
    atEnd_ = false;
    if (!opened) {
        BApply->setEnabled(false);
        showCurrentFrame();
        Dialogs::current().error(this, QString::fromStdString(opened.error().message));
        return;
    }
    MemoLog->appendPlainText(QStringLiteral("Total frame #%1").arg(decoder_.frameCount()));
    // The range fields start as the whole clip, 1 to its frame count.
    edtReachFrameNumber->setText(QStringLiteral("1"));
    edtLastFrameNumber->setText(QString::number(decoder_.frameCount()));
    {
        const QSignalBlocker block(TBPlay);
        // The frame count is clamped into an int; the signal is blocked so setting the range does
        // not seek.
        TBPlay->setRange(1, static_cast<int>(std::clamp<int64_t>(decoder_.frameCount(), 1, INT32_MAX)));
    }
    // The zoom centre ranges follow the new clip's size before its first frame is drawn.
    VideoGGraphBuilt();
    BApply->setEnabled(!running_ && decoder_.frameCount() > 0);
    showCurrentFrame();
}

void TFVideo::VideoGGraphBuilt() {
    const QSignalBlocker x(tbrZoomX), y(tbrZoomY);
    // Example: a clip 720 wide gives -360..360; the slider clamps a kept value to the new range,
    // and view_ takes the value back from the slider so both agree.
    tbrZoomX->setRange(-(decoder_.width() / 2), decoder_.width() / 2);
    tbrZoomY->setRange(-(decoder_.height() / 2), decoder_.height() / 2);
    view_.centerX = tbrZoomX->value();
    view_.centerY = tbrZoomY->value();
}

void TFVideo::btnPlayClick() {
    if (!decoder_.isOpen() || running_) return;
    // Play after the clip reached its end starts again from frame 1.
    if (atEnd_) seekAndShow(1);
    atEnd_ = false;
    // The interval is one frame time in milliseconds, e.g. 40 ms at 25 frames per second, and
    // never below 1 ms.
    playTimer_->start(static_cast<int>(std::max(1.0, 1000.0 / decoder_.frameRate())));
}

void TFVideo::btnPauseClick() { playTimer_->stop(); }

void TFVideo::btnStopClick() {
    playTimer_->stop();
    if (decoder_.isOpen() && !running_) seekAndShow(1);
}

void TFVideo::playStep() {
    const Result<bool> got = decoder_.nextFrame();
    // An error and the end of the clip both stop playback; only an error is reported.
    if (!got || !*got) {
        VideoGPlayerEndOfStream();
        // A file that went away or changed while it played says so, once, as a move would.
        if (!got) Dialogs::current().error(this, QString::fromStdString(got.error().message));
        return;
    }
    showCurrentFrame();
}

void TFVideo::VideoGPlayerEndOfStream() {
    playTimer_->stop();
    atEnd_ = true;
    // Close is enabled again at the end of the clip.
    BClose->setEnabled(true);
}

void TFVideo::seekAndShow(int64_t number) {
    atEnd_ = false;
    // A failed seek is reported and the screen keeps the frame it showed.
    if (const Status s = decoder_.seekFrame(number); !s) {
        Dialogs::current().error(this, QString::fromStdString(s.error().message));
        return;
    }
    showCurrentFrame();
}

void TFVideo::btnReachFrameClick() {
    if (!decoder_.isOpen() || running_) return;
    const Result<int> from = parseWholeNumber(edtReachFrameNumber->text().toStdString());
    // A From that does not parse, or is below 1, goes to frame 1.
    seekAndShow(from ? std::max(*from, 1) : 1);
}

void TFVideo::TBPlayChange() {
    if (!decoder_.isOpen() || running_) return;
    // Dragging the position stops playback; the slider's own update in showCurrentFrame is
    // blocked, so this does not run again.
    playTimer_->stop();
    seekAndShow(TBPlay->value());
}

void TFVideo::showCurrentFrame() {
    const QSize size = VideoG->size();
    if (!decoder_.isOpen()) {
        VideoG->setFrame(QImage());
        return;
    }
    // The decoder renders the current frame at VideoG's size through view_ into display_, which
    // the processor then changes in place before it is turned into an image.
    decoder_.currentFrame(view_, size.width(), size.height(), display_);
    processor_.apply(display_);
    VideoG->setFrame(imageFromPicture(display_));
    const QSignalBlocker block(TBPlay);
    // The position slider follows the decoder, clamped to at least 1 and into an int.
    TBPlay->setValue(static_cast<int>(std::clamp<int64_t>(decoder_.position(), 1, INT32_MAX)));
}

void TFVideo::setProcessing(const VideoProcessing& p) {
    processing_ = p;
    // The processor is rebuilt from the full settings each time and the current frame is redrawn
    // with it.
    processor_ = VideoProcessor(p);
    showCurrentFrame();
}

void TFVideo::tbrZoomChange() {
    view_.zoom = tbrZoom->value();
    showCurrentFrame();
}

void TFVideo::tbrZoomXChange() {
    view_.centerX = tbrZoomX->value();
    showCurrentFrame();
}

void TFVideo::tbrZoomYChange() {
    view_.centerY = tbrZoomY->value();
    showCurrentFrame();
}

void TFVideo::tbrBrightnessChange() {
    VideoProcessing p = processing_;
    // Negated because the bar is inverted: a bar pushed up to -50 gives a brightness of 50.
    p.brightness = -tbrBrightness->value();
    setProcessing(p);
}

void TFVideo::tbrConstrastChange() {
    VideoProcessing p = processing_;
    p.contrast = -tbrConstrast->value();
    setProcessing(p);
}

void TFVideo::tbrSaturationChange() {
    VideoProcessing p = processing_;
    p.saturation = -tbrSaturation->value();
    setProcessing(p);
}

void TFVideo::tbrHueChange() {
    VideoProcessing p = processing_;
    // Hue is taken as the bar's value without negation.
    p.hue = tbrHue->value();
    setProcessing(p);
}

void TFVideo::chkGreyScaleClick() {
    VideoProcessing p = processing_;
    p.grayScale = chkGreyScale->isChecked();
    RGColor->setEnabled(p.grayScale);
    // Checking or unchecking greyscale resets the output colour to White.
    RGColor->setItemIndex(kWhite);
    setProcessing(p);
}

void TFVideo::chkInvertColorsClick() {
    VideoProcessing p = processing_;
    p.invertColors = chkInvertColors->isChecked();
    setProcessing(p);
}

void TFVideo::btnResetAllClick() {
    // Each box's handler runs once below, whether or not the box changes.
    const QSignalBlocker grey(chkGreyScale), invert(chkInvertColors);
    // The bars' signals are not blocked, so each bar that moves back to 0 runs its handler and
    // redraws.
    for (QSlider* bar : {tbrBrightness, tbrConstrast, tbrSaturation, tbrHue}) bar->setValue(0);
    chkGreyScale->setChecked(false);
    // The boxes' signals are blocked above, so each handler is called directly exactly once, even
    // if its box was already unchecked.
    chkGreyScaleClick();
    chkInvertColors->setChecked(false);
    chkInvertColorsClick();
    // The filter is not part of the processing settings, so resetting it needs no redraw.
    RGFilter->setItemIndex(1);
}

void TFVideo::RGColorClick() {
    const auto chosen = static_cast<OutputColor>(RGColor->itemIndex());
    // The chosen colour is passed through allowedOutputColor with the document's colour type, and
    // the group snaps to the colour that comes back.
    RGColor->setItemIndex(static_cast<int>(allowedOutputColor(chosen, project().document.colorType())));
}

void TFVideo::BCloseClick() {
    if (running_) {
        // During Apply, Close only asks the run to stop; BApplyClick closes the dialog once it
        // returns.
        stopRequested_ = closeRequested_ = true;
        return;
    }
    playTimer_->stop();
    QCoreApplication::processEvents();
    done(QDialog::Rejected);
}

// Close is left out so it can still stop a run, and Apply is disabled separately by BApplyClick.
QList<QWidget*> TFVideo::lockedDuringApply() const {
    return {btnPlayerOpenFile,  btnPlay,       btnPause, btnStop,  TBPlay,   edtReachFrameNumber,
            edtLastFrameNumber, btnReachFrame, tbrZoom,  tbrZoomX, tbrZoomY, ProcessingBox};
}

void TFVideo::BApplyClick() {
    if (running_ || !decoder_.isOpen()) return;
    const Result<int> from = parseWholeNumber(edtReachFrameNumber->text().toStdString());
    const Result<int> to = parseWholeNumber(edtLastFrameNumber->text().toStdString());
    // Both numbers must parse; the first one that does not is reported and nothing runs.
    for (const Result<int>* number : {&from, &to})
        if (!*number) {
            Dialogs::current().error(this, QString::fromStdString(number->error().message));
            return;
        }
    // The range is checked against the clip's frame count and a bad one is shown as a message, not
    // an error.
    if (const Status range = checkVideoRange(*from, *to, decoder_.frameCount()); !range) {
        Dialogs::current().message(this, QString::fromStdString(range.error().message));
        return;
    }
    BApply->setEnabled(false);
    playTimer_->stop();
    VideoImportSettings settings;
    settings.from = *from;
    settings.to = *to;
    settings.nonLinear = RGFilter->itemIndex() == 1;
    settings.output = static_cast<OutputColor>(RGColor->itemIndex());
    settings.processing = processing_;
    settings.view = view_;

    // Close stays pressable: it stops the import after the frame in hand.
    const QList<QWidget*> locked = lockedDuringApply();
    // Each control's own enabled state is saved and put back afterwards, so one that was disabled
    // before the run stays disabled.
    std::vector<std::pair<QWidget*, bool>> states;
    for (QWidget* w : locked) {
        states.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
    running_ = true;
    // Requests left from an earlier run are cleared, so only a Close during this run stops it.
    stopRequested_ = closeRequested_ = false;
    ApplyDelegate delegate(*this);
    const ImportOutcome out = importVideoFrames(project().document, decoder_, settings, &delegate);
    running_ = false;
    for (const auto& [w, enabled] : states) w->setEnabled(enabled);
    showCurrentFrame();
    // The main window is told about new frames only when at least one was added, even if the run
    // then failed or was stopped.
    if (out.frames > 0) mainWindow().FramesChanged();
    BClose->setEnabled(true);
    if (out.error.code != ErrorCode::None)
        Dialogs::current().error(this, QString::fromStdString(out.error.message));
    else if (out.capped)
        Dialogs::current().message(this, QString::fromStdString(noRoomMessage(out.frames)));
    // A close asked for during the run is carried out only after its messages have been shown.
    if (closeRequested_) done(QDialog::Rejected);
}

}  // namespace glow
