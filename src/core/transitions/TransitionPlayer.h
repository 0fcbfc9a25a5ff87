#pragma once
// The transition player's logic apart from its window: its properties and their clamping, the
// progress state machine (execute, step, set progress, finish, stop), the composition of each
// step, the picture's place on the control and the stepping in its three modes (a periodic
// timer on a thread of its own, a loop on the window thread that processes pending events
// between steps, or the owner setting the progress). The window (TCustomTransitionView) is the
// host: it supplies the clock, the painting, the background, event posting and the events.
//
// Threads: in threaded mode the timer's ticks run StepProgress on the timer's thread and
// compose under ShowLock(); everything else runs on the window thread. Progress and the end
// reach the window as posted messages carrying the transition's generation number; a message
// of an older transition is dropped, so a stale completion never finishes a newer transition.
// StopTransition waits for a tick in progress, so no tick draws into freed pictures.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/transitions/Bitmap32.h"
#include "core/transitions/TransitionStyles.h"

namespace glow {

// left, top, right, bottom; right and bottom exclusive.
struct IntRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(const IntRect& r) const {
        return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom;
    }
    bool operator==(const IntRect&) const = default;
};

enum class TBackgroundMode { bmNone, bmTiled, bmStretched, bmCentered };

// Where a sourceW × sourceH picture is shown on a client of clientW × clientH inside a frame of
// frameWidth: fitted (Proportional, keeping the aspect ratio, also shrinking a picture larger
// than the control), filled (Stretch) or as it is; centred or at the frame's inner corner.
IntRect calculatePictureRect(int clientW, int clientH, int frameWidth, int sourceW, int sourceH,
                             bool proportional, bool stretch, bool center);

// The tiles of a tileW × tileH graphic that cover `clip` within `rect`, row by row, aligned so
// that tiles start at rect's top-left corner.
std::vector<IntRect> tileRects(IntRect rect, IntRect clip, int tileW, int tileH);

// A periodic timer whose ticks run off the window thread.
class StepTimer {
  public:
    struct Caps {
        int minPeriod = 0, maxPeriod = 0;  // milliseconds; both 0 when the device cannot be asked
    };
    virtual ~StepTimer() = default;
    virtual Caps caps() = 0;
    // Calls `tick` every periodMs milliseconds until stopped.
    virtual bool start(int periodMs, int resolutionMs, std::function<void()> tick) = 0;
    // No tick starts after this returns. Called from another thread it also waits for a tick in
    // progress to finish; called from inside a tick it only ends the series. Idempotent.
    virtual void stop() = 0;
};

// What the player needs of its window.
class TransitionHost {
  public:
    virtual ~TransitionHost() = default;
    virtual uint32_t tickCount() = 0;  // milliseconds, wrapping at 32 bits
    virtual bool handleAllocated() { return true; }
    virtual bool destroying() { return false; }
    virtual bool loading() { return false; }
    virtual int clientWidth() = 0;
    virtual int clientHeight() = 0;
    // Shows the composed step in the picture rectangle now; called with ShowLock held, on the
    // timer thread in threaded mode (where a window may only arrange for a later paint).
    virtual void paintStep() {}
    virtual void repaintControl() {}
    virtual void invalidatePicture() {}
    // Thread-safe: queue the message for the window thread, which hands it back to
    // progressPosted / finishedPosted.
    virtual void postProgress(uint8_t progress, uint64_t generation) = 0;
    virtual void postFinished(uint64_t generation) = 0;
    // Processes pending window events until tickCount() reaches `until` (non-threaded stepping).
    virtual void pumpMessagesUntil(uint32_t until) = 0;
    // The background that lies under `pictureRect`, at that rectangle's size.
    virtual Bitmap32 renderBackground(IntRect pictureRect) = 0;

    virtual void DoProgress() {}
    // The three drawing hooks run where the step is composed (the timer thread in threaded
    // mode), under ShowLock, and may draw into the two pictures only.
    virtual void DoCustomDraw(Bitmap32& picture, Bitmap32& screen) {}
    virtual void DoBeforeNewFrame(Bitmap32& picture, Bitmap32& screen) {}
    virtual void DoAfterNewFrame(Bitmap32& picture, Bitmap32& screen) {}
    virtual void DoComplete() {}
    virtual void DoStart(Bitmap32& picture, Bitmap32& screen) {}
    virtual void DoStop() {}
};

class TransitionPlayer {
  public:
    // `seed` starts the generator that numbers each transition's new image.
    TransitionPlayer(TransitionHost& host, StepTimer& timer, uint32_t seed);
    ~TransitionPlayer();
    TransitionPlayer(const TransitionPlayer&) = delete;
    TransitionPlayer& operator=(const TransitionPlayer&) = delete;

    // Properties. Setters take the property's type as it is (16-bit values are cut to 16 bits).
    int Style() const { return style_; }
    void setStyle(int value);  // above 176 (or below 0) ignored
    std::string StyleName() const { return std::string(styleName(style_)); }
    void setStyleName(std::string_view name);  // unknown names ignored
    int Step() const { return step_; }
    void setStep(int value);  // 0 gives 1, above 100 gives 99
    int Delay() const { return delay_; }
    void setDelay(int value) { delay_ = static_cast<uint16_t>(value); }
    bool ExactTiming() const { return exactTiming_; }
    void setExactTiming(bool v) { exactTiming_ = v; }
    bool Threaded() const { return threaded_; }
    void setThreaded(bool v) { threaded_ = v; }
    bool Manual() const { return manual_; }
    void setManual(bool value);
    bool Reverse() const { return reverse_; }
    void setReverse(bool v) { reverse_ = v; }
    bool OverDraw() const { return overDraw_; }
    void setOverDraw(bool v) { overDraw_ = v; }
    bool Stretch() const { return stretch_; }
    void setStretch(bool value) { setLayout(&TransitionPlayer::stretch_, value); }
    bool Proportional() const { return proportional_; }
    void setProportional(bool value) { setLayout(&TransitionPlayer::proportional_, value); }
    bool Center() const { return center_; }
    void setCenter(bool value) { setLayout(&TransitionPlayer::center_, value); }
    int FrameWidth() const { return frameWidth_; }
    // Returns whether it changed (the window then re-sizes itself when auto-sizing).
    bool setFrameWidth(int value);

    int Progress() const { return progress_; }
    void SetProgress(int value);
    bool Busy() const { return busy_; }

    // Starts a transition to `newImage` (the picture drawn over the control's colour). Nothing
    // happens for an empty picture or while a transition runs.
    void ExecuteTransition(Bitmap32 newImage);
    void StopTransition();
    void ClearDisplay();
    void CalculateRects();
    // Redraws the old image from the background when that is where it came from.
    void RenderOldBackground();

    // The window thread hands posted messages back here.
    void progressPosted(uint64_t generation);
    void finishedPosted(uint64_t generation);

    // Read the screen under ShowLock().
    std::recursive_mutex& ShowLock() const { return showLock_; }
    const Bitmap32& ScreenBitmap() const { return screen_; }
    IntRect PictureRect() const { return pictureRect_; }
    IntRect SourceRect() const { return sourceRect_; }
    bool OldImageFromBackground() const { return oldImageFromBackground_; }
    uint64_t generation() const { return generation_; }
    bool timerRunning() const { return timerRunning_; }
    int TimerResolution() const { return timerResolution_; }
    uint32_t imageId() const { return random_.imageId; }

  private:
    void PrepareTransition(Bitmap32 newImage);
    void UpdateFrame();
    bool StepProgress();
    void AnimateTransition();
    void StartTimer();
    void StopTimer();
    void FinishTransition();
    void tick();
    void repaintWhenShown();
    // Stretch, Proportional and Center: a change places the picture again.
    void setLayout(bool TransitionPlayer::*field, bool value);

    TransitionHost& host_;
    StepTimer& timer_;

    std::atomic<int> style_{51};
    std::atomic<int> step_{4};
    std::atomic<int> delay_{40};
    std::atomic<bool> exactTiming_{false};
    std::atomic<bool> threaded_{true};
    std::atomic<bool> manual_{false};
    std::atomic<bool> reverse_{false};
    bool overDraw_ = true;
    bool stretch_ = false;
    bool proportional_ = false;
    bool center_ = false;
    int frameWidth_ = 0;

    std::atomic<int> progress_{0};
    std::atomic<bool> busy_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<uint64_t> generation_{0};
    std::atomic<bool> timerRunning_{false};
    std::atomic<uint32_t> lastTick_{0};
    int timerResolution_ = 0;

    // Guarded by showLock_.
    mutable std::recursive_mutex showLock_;
    Bitmap32 screen_;
    Bitmap32 oldImage_;
    Bitmap32 newImage_;
    IntRect pictureRect_;
    IntRect sourceRect_;
    bool oldImageFromBackground_ = false;
    Random ids_;
    TransitionRandom random_;
    StyleWorkspace work_;
};

}  // namespace glow
