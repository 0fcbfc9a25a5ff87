#pragma once
// What the two sign players' windows (TFDemo16, TFDemo32) share: a borderless "Demo" window on
// top that starts its program from a one-shot timer, runs the whole play inside that timer
// event with the window as the interpreter's step sink, stops when it loses the focus, refuses
// to close while the play runs and closes itself afterwards.
//
// Waits run a local event loop until their time is up or a stop is asked for, so the program
// stays usable while a sign plays. Nothing can start the player again meanwhile: a start or a
// preview refresh is refused while a play runs (the editors disable their commands on
// playingChanged), and the window does not close.
#include <QImage>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "core/signs/SignDisplay.h"
#include "core/signs/SignPlayer.h"
#include "platform/signs/SystemSignClock.h"
#include "ui/common/TForm.h"

class QEventLoop;
class QFrame;
class QTimer;

namespace glow {

// The sign and the editor's colours a program plays on.
struct SignHandover {
    int width = 0;
    int height = 16;
    int colorType = 5;
    SignColours colours;
    int caret = 0;  // the editor's caret, for the preview strip
};

class SignDemoForm : public TForm {
    Q_OBJECT
  public:
    SignDemoForm(MainWindow& main, const QString& formName, int startDelay);
    ~SignDemoForm() override;

    // From the start of a play until the window has closed after it.
    bool playing() const { return playing_; }
    // While the interpreter runs (inside Timer1's event).
    bool loopRunning() const { return loopRunning_; }
    // DisplayBitmap: what the window shows now, one pixel per LED (two by two in 16).
    const QImage& displayBitmap() const { return DisplayBitmap; }
    // Frames the last recording appended.
    uint32_t framesRecorded() const { return framesRecorded_; }

    // The clock the player's Time and Date read: the computer's, or one a test hands in
    // (nullptr gives the computer's back).
    void setClock(SignClock* clock) { clock_.chosen = clock; }

    void Timer1Timer();
    // Clicking outside the player stops it.
    void FormDeactivate();

    QFrame* Panel1 = nullptr;
    QFrame* Pdemo = nullptr;
    QFrame* PPDemo = nullptr;
    QTimer* Timer1 = nullptr;

  signals:
    void playingChanged(bool playing);
    // A picture has been drawn.
    void stepShown();
    // The window closed after a play; `recorded` when it was an Apply. After a Simulate the
    // editor gives its text box the focus back.
    void closedAfterPlay(bool recorded);

  protected:
    // The clock to hand the window's player.
    SignClock& clock() { return clock_; }
    virtual SignPlayerBase& player() = 0;
    // RunSignProgram of the window's player, with `sink`.
    virtual void runProgram(SignStepSink& sink) = 0;
    // The window and its panels sized from the sign.
    virtual void applyLayout() = 0;
    // DisplayBitmap onto the screen, and its size.
    virtual void paintDisplay() = 0;
    virtual QSize bitmapSize() const = 0;
    // Where the window opens.
    virtual void placeWindow() = 0;

    // Hands the program to the player and shows the window without waiting; false (and nothing
    // changes) while a play runs.
    bool startProgram(std::span<const uint8_t> packet, bool generateFrames, const SignHandover& sign);
    // Runs an effect-91 program at once on the player and returns the preview strip it drew;
    // nothing while a play runs.
    std::optional<Picture> previewWith(std::span<const uint8_t> packet, const SignHandover& sign,
                                       const std::function<void(SignStepSink&)>& run);
    virtual void takeSign(const SignHandover& sign) = 0;

    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void changeEvent(QEvent* event) override;
    // Escape stops the play as losing the focus does; the window then closes itself.
    void keyPressEvent(QKeyEvent* event) override;

    QImage DisplayBitmap;
    SignHandover sign_;

  private:
    // Reads the chosen clock, or the computer's.
    class FormClock : public SignClock {
      public:
        SignDateTime now() override { return chosen ? chosen->now() : system.now(); }
        uint32_t seed() override { return chosen ? chosen->seed() : system.seed(); }
        SignClock* chosen = nullptr;
        SystemSignClock system;
    };
    class Sink;
    friend class Sink;
    void showPicture(const SignDisplay& display);
    Status recordPicture(const SignDisplay& display);
    void waitOnEvents(int milliseconds);
    bool stopAsked();

    FormClock clock_;
    std::unique_ptr<Sink> sink_;
    SignBitmapPainter painter_;
    std::optional<SignFrameRecorder> recorder_;
    std::optional<Status> recordFailure_;
    QEventLoop* wait_ = nullptr;
    uint32_t framesRecorded_ = 0;
    bool stopAsked_ = false;
    bool playing_ = false;
    bool loopRunning_ = false;
    bool wasActive_ = false;
};

}  // namespace glow
