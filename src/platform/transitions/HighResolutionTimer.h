#pragma once
// The transition player's periodic timer: a thread of its own that sleeps to absolute
// deadlines one period apart (so the period holds however long a tick takes, up to a period)
// and runs the tick there. The window thread never waits on it except in stop(), which returns
// once a tick in progress has finished.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "core/transitions/TransitionPlayer.h"

namespace glow {

class HighResolutionTimer : public StepTimer {
  public:
    HighResolutionTimer() = default;
    ~HighResolutionTimer() override;
    HighResolutionTimer(const HighResolutionTimer&) = delete;
    HighResolutionTimer& operator=(const HighResolutionTimer&) = delete;

    // 1 ms to 1000 s; the thread's wait is finer than the resolution asked for.
    Caps caps() override { return {1, 1000000}; }
    bool start(int periodMs, int resolutionMs, std::function<void()> tick) override;
    void stop() override;

  private:
    void run(int periodMs, const std::function<void()>& tick);

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

// The window's millisecond tick count (a steady clock, wrapping at 32 bits).
uint32_t tickCount();

}  // namespace glow
