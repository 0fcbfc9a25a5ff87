// The threaded transition player at a 30 ms period on the largest matrix: every tick composes
// a step of style 51 on the timer thread. Reported: the mean period, and how far single periods
// stray from 30 ms (jitter: the largest and the root mean square, to stay under 2 ms), beside
// the same timer with an empty tick measured in the same run; on a loaded machine the bare
// timer's figures show what the scheduler alone adds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "core/transitions/TransitionPlayer.h"
#include "platform/transitions/HighResolutionTimer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Periods gathered over every round of a benchmark.
struct Periods {
    double total = 0, worst = 0, squares = 0;
    int count = 0;
    void add(const std::vector<Clock::time_point>& ticks, double period) {
        for (size_t i = 1; i < ticks.size(); ++i) {
            const double ms = std::chrono::duration<double, std::milli>(ticks[i] - ticks[i - 1]).count();
            total += ms;
            worst = std::max(worst, std::abs(ms - period));
            squares += (ms - period) * (ms - period);
            ++count;
        }
    }
    double mean() const { return count ? total / count : 0; }
    double rms() const { return count ? std::sqrt(squares / count) : 0; }
};

// A window that records when each step arrives and wakes the benchmark at the end.
class TimingHost : public glow::TransitionHost {
  public:
    std::vector<Clock::time_point> ticks;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;

    uint32_t tickCount() override { return glow::tickCount(); }
    int clientWidth() override { return 384; }
    int clientHeight() override { return 128; }
    void postProgress(uint8_t, uint64_t) override { ticks.push_back(Clock::now()); }
    void postFinished(uint64_t) override {
        std::lock_guard lock(mutex);
        finished = true;
        done.notify_all();
    }
    void pumpMessagesUntil(uint32_t) override {}
    glow::Bitmap32 renderBackground(glow::IntRect r) override {
        return glow::Bitmap32(r.width(), r.height());
    }
};

void BM_ThreadedPlayer_30msPeriod_384x128(benchmark::State& state) {
    Periods player, bare;
    for (auto _ : state) {
        TimingHost host;
        glow::HighResolutionTimer timer;
        glow::TransitionPlayer p(host, timer, 1);
        p.setDelay(30);
        p.setStep(3);  // 34 steps
        p.ExecuteTransition(glow::Bitmap32(384, 128, 0xFF0000));
        {
            std::unique_lock lock(host.mutex);
            host.done.wait(lock, [&] { return host.finished; });
        }
        p.StopTransition();
        player.add(host.ticks, 30);

        // The same timer ticking with nothing to do.
        std::vector<Clock::time_point> ticks;
        ticks.reserve(40);
        std::atomic<int> left{34};
        glow::HighResolutionTimer empty;
        empty.start(30, 3, [&] {
            if (left-- > 0) ticks.push_back(Clock::now());
        });
        while (left > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        empty.stop();
        bare.add(ticks, 30);
    }
    state.counters["mean_period_ms"] = player.mean();
    state.counters["jitter_max_ms"] = player.worst;
    state.counters["jitter_rms_ms"] = player.rms();
    state.counters["bare_jitter_max_ms"] = bare.worst;
    state.counters["bare_jitter_rms_ms"] = bare.rms();
}
BENCHMARK(BM_ThreadedPlayer_30msPeriod_384x128)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
