#pragma once
// A StepTimer for tests: nothing runs by itself; fire() runs one tick on the caller's thread,
// as the timer thread would.
#include <functional>

#include "core/transitions/TransitionPlayer.h"

namespace glow::testing {

class FakeStepTimer : public StepTimer {
  public:
    Caps capsValue{1, 1000000};
    bool running = false;
    int period = 0;
    int resolution = 0;
    int starts = 0;
    int stops = 0;

    Caps caps() override { return capsValue; }
    bool start(int periodMs, int resolutionMs, std::function<void()> tick) override {
        running = true;
        period = periodMs;
        resolution = resolutionMs;
        tick_ = std::move(tick);
        ++starts;
        return true;
    }
    void stop() override {
        if (running) ++stops;
        running = false;
    }
    // One tick, when the timer runs; false when it does not.
    bool fire() {
        if (!running) return false;
        auto tick = tick_;
        tick();
        return true;
    }

  private:
    std::function<void()> tick_;
};

}  // namespace glow::testing
