#include "platform/transitions/HighResolutionTimer.h"

#include <chrono>

namespace glow {

using Clock = std::chrono::steady_clock;

uint32_t tickCount() {
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

HighResolutionTimer::~HighResolutionTimer() { stop(); }

bool HighResolutionTimer::start(int periodMs, int resolutionMs, std::function<void()> tick) {
    (void)resolutionMs;
    if (periodMs <= 0 || !tick) return false;
    stop();
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    thread_ = std::thread([this, periodMs, tick = std::move(tick)] { run(periodMs, tick); });
    return true;
}

void HighResolutionTimer::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // From inside a tick the series simply ends; the thread is joined by the next start or stop.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void HighResolutionTimer::run(int periodMs, const std::function<void()>& tick) {
    const auto period = std::chrono::milliseconds(periodMs);
    auto next = Clock::now() + period;
    std::unique_lock lock(mutex_);
    while (!wake_.wait_until(lock, next, [this] { return stopping_; })) {
        lock.unlock();
        tick();
        lock.lock();
        // Keep the beat: a tick that overran skips the deadlines it missed.
        const auto now = Clock::now();
        next += period;
        while (next <= now) next += period;
    }
}

}  // namespace glow
