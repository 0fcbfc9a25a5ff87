#include "ui/signs/SignDemoForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QTimer>

#include "core/app/Project.h"
#include "platform/Dialogs.h"
#include "ui/common/FormBuilders.h"
#include "ui/common/MainWindow.h"

namespace glow {

// The window as the interpreter's step sink.
class SignDemoForm::Sink : public SignStepSink {
  public:
    explicit Sink(SignDemoForm& form) : form_(form) {}
    void show(const SignDisplay& display) override { form_.showPicture(display); }
    Status record(const SignDisplay& display) override { return form_.recordPicture(display); }
    void delay(int milliseconds) override { form_.waitOnEvents(milliseconds); }
    bool pollStop() override {
        QCoreApplication::processEvents();
        return form_.stopAsked();
    }

  private:
    SignDemoForm& form_;
};

// A preview run: no window, no waits; the strip is kept.
class PreviewSink : public SignStepSink {
  public:
    void show(const SignDisplay&) override {}
    Status record(const SignDisplay&) override { return {}; }
    void delay(int) override {}
    bool pollStop() override { return false; }
    void preview(const Picture& strip) override { this->strip = strip; }
    std::optional<Picture> strip;
};

SignDemoForm::SignDemoForm(MainWindow& main, const QString& formName, int startDelay)
    : TForm(main, formName, QStringLiteral("Demo")), sink_(std::make_unique<Sink>(*this)) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(false);

    const DemoPanels panels = demoPanels(this, QColor(Qt::black));
    Panel1 = panels.Panel1;
    Pdemo = panels.Pdemo;
    PPDemo = panels.PPDemo;

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(startDelay);
    connect(Timer1, &QTimer::timeout, this, &SignDemoForm::Timer1Timer);
}

SignDemoForm::~SignDemoForm() = default;

bool SignDemoForm::startProgram(std::span<const uint8_t> packet, bool generateFrames,
                                const SignHandover& sign) {
    if (playing_) return false;
    SignPlayerBase& p = player();
    p.loadProgram(packet);
    p.GenerateFrames = generateFrames ? 1 : 0;
    p.colours = sign.colours;
    p.caret = sign.caret;
    sign_ = sign;
    takeSign(sign);
    // Started from a modal editor (Simulate), the player belongs to it while it plays: the
    // editor would otherwise block it, so it could never take the focus nor lose it.
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* owner = modal && modal != this ? modal : static_cast<QWidget*>(&main_);
    if (parentWidget() != owner) setParent(owner, windowFlags());
    applyLayout();
    placeWindow();
    show();
    activateWindow();
    return true;
}

std::optional<Picture> SignDemoForm::previewWith(std::span<const uint8_t> packet, const SignHandover& sign,
                                                 const std::function<void(SignStepSink&)>& run) {
    if (playing_) return std::nullopt;
    SignPlayerBase& p = player();
    p.loadProgram(packet);
    p.GenerateFrames = 0;
    p.StopPlay = 0;
    p.colours = sign.colours;
    p.caret = sign.caret;
    takeSign(sign);
    PreviewSink sink;
    run(sink);
    return sink.strip;
}

void SignDemoForm::FormShow() {
    applyLayout();
    DisplayBitmap = QImage(bitmapSize(), QImage::Format_BGR888);
    DisplayBitmap.fill(Qt::black);
    paintDisplay();
    Timer1->start();
    // A new play: whatever stopped the last one (the editor closing before Apply included)
    // does not stop this one.
    player().PlayDone = 0;
    player().StopPlay = 0;
    stopAsked_ = false;
    wasActive_ = false;
    recordFailure_.reset();
    if (!playing_) {
        playing_ = true;
        emit playingChanged(true);
    }
}

void SignDemoForm::Timer1Timer() {
    Timer1->stop();
    SignPlayerBase& p = player();
    const bool recording = p.GenerateFrames != 0;
    framesRecorded_ = 0;
    if (recording) {
        main_.SettleFloating();
        recorder_.emplace(main_.document(), p.colours);
    }
    loopRunning_ = true;
    runProgram(*sink_);
    loopRunning_ = false;
    if (recording) {
        framesRecorded_ = recorder_->framesRecorded();
        recorder_->finish();
        recorder_.reset();
        // The frame bar followed the recording quietly; now everything catches up once.
        if (framesRecorded_ > 0) main_.FramesChanged();
        if (recordFailure_ && recordFailure_->error().code == ErrorCode::NoRoom)
            Dialogs::current().message(this, QString::fromStdString(noRoomMessage(framesRecorded_)));
        // The editor has closed already: a run that showed nothing must not end in silence.
        else if (framesRecorded_ == 0 && !stopAsked_ && !recordFailure_)
            Dialogs::current().message(this, QStringLiteral("Nothing was recorded: the message is empty."));
    }
    DisplayBitmap = QImage();
    if (!p.stopped()) waitOnEvents(700);
    close();
}

void SignDemoForm::FormDeactivate() {
    stopAsked_ = true;
    player().StopPlay = 1;
    if (wait_) wait_->quit();
}

bool SignDemoForm::FormCloseQuery() { return player().PlayDone != 0; }

void SignDemoForm::FormClose() {
    Timer1->stop();
    if (playing_) {
        playing_ = false;
        emit playingChanged(false);
        emit closedAfterPlay(player().GenerateFrames != 0);
    }
    if (parentWidget() != &main_) setParent(&main_, windowFlags());
}

void SignDemoForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        FormDeactivate();
    else
        TForm::keyPressEvent(event);
}

void SignDemoForm::changeEvent(QEvent* event) {
    TForm::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    // Only a window that had the focus can lose it; the first activation after the show
    // arrives as a change too.
    if (isActiveWindow())
        wasActive_ = true;
    else if (wasActive_)
        FormDeactivate();
}

void SignDemoForm::showPicture(const SignDisplay& display) {
    if (DisplayBitmap.width() != display.bitmapWidth() || DisplayBitmap.height() != display.bitmapHeight())
        DisplayBitmap = QImage(display.bitmapWidth(), display.bitmapHeight(), QImage::Format_BGR888);
    if (!DisplayBitmap.isNull())
        painter_.draw(display, player().colours, DisplayBitmap.bits(),
                      static_cast<size_t>(DisplayBitmap.bytesPerLine()));
    paintDisplay();
    emit stepShown();
}

Status SignDemoForm::recordPicture(const SignDisplay& display) {
    if (!recorder_) return {};
    Status recorded = recorder_->RecordSignFrame(display);
    if (!recorded) {
        recordFailure_ = recorded;
        return recorded;
    }
    main_.showLastFrameQuietly();
    return recorded;
}

void SignDemoForm::waitOnEvents(int milliseconds) {
    if (stopAsked_) return;
    QEventLoop loop;
    bool timeUp = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, [&] {
        timeUp = true;
        loop.quit();
    });
    timer.start(milliseconds);
    wait_ = &loop;
    loop.exec();
    wait_ = nullptr;
    // A wait ended before its time by anything but a stop (the application quitting) ends the
    // play as well.
    if (!timeUp) stopAsked_ = true;
}

bool SignDemoForm::stopAsked() { return stopAsked_; }

}  // namespace glow
