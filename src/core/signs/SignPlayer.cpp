/*
 * Fills a SignDateTime from the computer's local clock, seeds random generators from the time of
 * day, and holds the run steps both players share. A run begins with startRun, which stores the
 * sink that waits, stop polls and recorded frames then go through. GenerateFrames splits that
 * work: the player waits only while not recording and records only while it is set.
 */
#include "core/signs/SignPlayer.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace glow {

SignDateTime SystemSignClock::now() {
    const auto at = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    // The players run on the window thread only, so the shared result of localtime is safe.
    const std::tm local = *std::localtime(&seconds);
    SignDateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    // tm_wday counts Sunday as 0, so Sunday becomes 1 and Saturday 7.
    t.dayOfWeek = local.tm_wday + 1;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    t.millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count() % 1000);
    return t;
}

uint32_t SystemSignClock::seed() {
    const SignDateTime t = now();
    // Milliseconds since midnight: 13:05:07.250 gives 47107250, always below 86400000.
    return static_cast<uint32_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 1000 + t.millisecond);
}

void SignPlayerBase::loadProgram(std::span<const uint8_t> packet) {
    playBuffer_.assign(packet.begin(),
                       packet.begin() + static_cast<std::ptrdiff_t>(std::min(packet.size(), bufferSize_)));
}

void SignPlayerBase::startRun(SignStepSink& sink) {
    sink_ = &sink;
    PlayDone = 0;
}

void SignPlayerBase::pollStop() {
    if (sink_ && sink_->pollStop()) StopPlay = 1;
}

void SignPlayerBase::waitStep(int milliseconds) {
    if (GenerateFrames || stopped() || !sink_) return;
    sink_->delay(milliseconds);
    pollStop();
}

void SignPlayerBase::recordShown(const SignDisplay& display) {
    if (GenerateFrames && sink_ && !sink_->record(display)) StopPlay = 1;
}

}  // namespace glow
