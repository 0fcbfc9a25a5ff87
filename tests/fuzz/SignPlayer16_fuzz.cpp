// Plays arbitrary bytes as a 16 program on the 16 player, every effect of the family's table
// included: animation pages, picture slots and page counts come from the bytes, and nothing
// may be read outside the program nor written outside the planes. The first byte is the sign's
// width.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/signs/SignDisplay.h"
#include "core/signs/SignPlayer16.h"

namespace {

class NullSink : public glow::SignStepSink {
  public:
    void show(const glow::SignDisplay& display) override { (void)display.led(0, 0); }
    glow::Status record(const glow::SignDisplay&) override { return {}; }
    void delay(int) override {}
    bool pollStop() override { return false; }
};

class StillClock : public glow::SignClock {
  public:
    glow::SignDateTime now() override { return {}; }
    uint32_t seed() override { return 1; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    glow::Random random(1);
    StillClock clock;
    glow::SignPlayer16 player(random, clock);
    player.DisplayWidth = data[0] * 3;
    player.loadProgram(std::span<const uint8_t>(data + 1, size - 1));
    NullSink sink;
    player.RunSignProgram(sink);
    return 0;
}
