#pragma once
// What both sign players share: the colours the LEDs show, the step sink a window (or a test)
// hands the interpreter, the clock, and the step delays.
//
// The interpreters run on the caller's thread. Every picture goes to the sink (show, and
// record while recording); waits and stop requests come back from it, so the window decides
// how a wait lets its messages run and the tests run every program at once.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/common/Color.h"
#include "core/common/Picture.h"
#include "core/common/Random.h"
#include "core/common/Result.h"

namespace glow {

class SignDisplay;

// The editor's three colour pickers: plane A alone shows color1, plane B alone color2, both
// color3, neither black.
struct SignColours {
    Color color1 = 0x0000FF;
    Color color2 = 0x00FF00;
    Color color3 = 0x00FFFF;
    // The colour of an LED whose plane bits are `leds` (bit 0 plane A, bit 1 plane B).
    Color of(unsigned leds) const {
        switch (leds & 3) {
            case 1:
                return color1;
            case 2:
                return color2;
            case 3:
                return color3;
            default:
                return 0;
        }
    }
    bool operator==(const SignColours&) const = default;
};

class SignStepSink {
  public:
    virtual ~SignStepSink() = default;
    // DrawSignDisplay: the shown picture drawn as LEDs.
    virtual void show(const SignDisplay& display) = 0;
    // RecordSignFrame: the shown picture appended as a frame of the document. An error ends
    // the play; what was recorded stays.
    virtual Status record(const SignDisplay& display) = 0;
    // Waits `milliseconds` while the window's messages run.
    virtual void delay(int milliseconds) = 0;
    // Lets pending window messages run; true once a stop has been asked for.
    virtual bool pollStop() = 0;
    // Effect 91: the message drawn on the editor's preview strip.
    virtual void preview(const Picture& strip) { (void)strip; }
};

// The local date and time, as the Time and Date effects read it: the Gregorian date, the
// weekday, the time of day and today's date in the Persian (Jalali) calendar.
struct SignDateTime {
    int year = 2000, month = 1, day = 1;
    int dayOfWeek = 7;  // 1 Sunday .. 7 Saturday
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int persianYear = 1378, persianMonth = 10, persianDay = 11;  // month 1 Farvardin .. 12 Esfand
    bool operator==(const SignDateTime&) const = default;
};

// The clock the players read. The computer's clock is platform/signs/SystemSignClock.h (its
// Persian date comes from core/signs/PersianCalendar.h); tests hand in clocks of their own.
class SignClock {
  public:
    virtual ~SignClock() = default;
    virtual SignDateTime now() = 0;
    // A seed for the random generator, from the time of day.
    virtual uint32_t seed() = 0;
};

// Milliseconds StepDelay(n) waits while not recording.
constexpr int stepDelayMilliseconds16(int n) { return 2 * n + 1; }
constexpr int stepDelayMilliseconds32(int n) { return n + 1; }

// The speed of an effect: bits 2-3 of its parameter or flags byte, larger is slower.
constexpr int effectSpeed(uint8_t parameter) { return (parameter >> 2) & 3; }

// What both players share: the hand-over flags, the colours, the program copy and the way
// to the sink.
class SignPlayerBase {
  public:
    SignPlayerBase(const SignPlayerBase&) = delete;
    SignPlayerBase& operator=(const SignPlayerBase&) = delete;

    // StopPlay asks the running program to stop; PlayDone is 1 once the interpreter returned;
    // GenerateFrames is 1 while recording.
    uint8_t StopPlay = 0;
    uint8_t PlayDone = 1;
    uint8_t GenerateFrames = 0;
    SignColours colours;
    // The editor's caret (characters before it), for the preview strip's scroll.
    int caret = 0;

    // The player's own copy of a program packet, cut to the player's buffer: a play never
    // reads the editor's buffer, nor past its copy.
    void loadProgram(std::span<const uint8_t> packet);
    const std::vector<uint8_t>& PlayBuffer() const { return playBuffer_; }

    bool stopped() const { return StopPlay != 0; }
    // A wait of `milliseconds` that runs while recording too: the clock effects follow the
    // clock's seconds, not the steps. Nothing once a stop was asked for.
    void ClockDelay(int milliseconds);
    Random& random() { return random_; }
    SignClock& clock() { return clock_; }

  protected:
    SignPlayerBase(Random& random, SignClock& clock, size_t bufferSize)
        : random_(random), clock_(clock), bufferSize_(bufferSize) {}
    ~SignPlayerBase() = default;

    // A run starts: its sink, PlayDone 0.
    void startRun(SignStepSink& sink);
    // A stop asked for through the sink becomes StopPlay.
    void pollStop();
    // StepDelay: `milliseconds` while not recording, nothing while recording or stopped.
    void waitStep(int milliseconds);
    // The shown picture recorded while recording; a refused frame stops the play.
    void recordShown(const SignDisplay& display);

    Random& random_;
    SignClock& clock_;
    std::vector<uint8_t> playBuffer_;
    SignStepSink* sink_ = nullptr;

  private:
    size_t bufferSize_;
};

}  // namespace glow
