#include "core/signs/SignPlayer.h"

#include <algorithm>

namespace glow {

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

void SignPlayerBase::ClockDelay(int milliseconds) {
    if (stopped() || !sink_) return;
    sink_->delay(milliseconds);
    pollStop();
}

void SignPlayerBase::recordShown(const SignDisplay& display) {
    if (GenerateFrames && sink_ && !sink_->record(display)) StopPlay = 1;
}

}  // namespace glow
