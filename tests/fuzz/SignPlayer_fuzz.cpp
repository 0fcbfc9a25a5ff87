// Plays arbitrary bytes as a program on both sign players, on a small sign and on the largest:
// whatever the packet claims (page and message counts, lengths, work areas, effect codes),
// nothing may be read or written outside the player's copy and planes, and every play ends.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/signs/SignPlayer16.h"
#include "core/signs/SignPlayer32.h"

namespace {

// Draws nothing, waits for nothing, and asks for a stop after enough pictures or waits, so a
// program that repeats its lists 256 times still ends quickly.
class CountingSink : public glow::SignStepSink {
  public:
    void show(const glow::SignDisplay& display) override {
        ++shows;
        (void)display.led(display.width() - 1, display.height() - 1);
    }
    glow::Status record(const glow::SignDisplay&) override { return {}; }
    void delay(int) override {}
    bool pollStop() override { return shows > 2000 || ++polls > 20000; }
    int shows = 0;
    int polls = 0;
};

class FixedClock : public glow::SignClock {
  public:
    glow::SignDateTime now() override { return {}; }
    uint32_t seed() override { return 1; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    glow::Random random(7);
    FixedClock clock;
    for (int width : {48, 384}) {
        glow::SignPlayer16 p16(random, clock);
        p16.DisplayWidth = width;
        p16.loadProgram(bytes);
        CountingSink s16;
        p16.RunSignProgram(s16);
        p16.loadProgram(bytes);
        CountingSink preview16;
        p16.RunSignProgram(preview16);
        if (p16.PlayDone != 1) __builtin_trap();

        glow::SignPlayer32 p32(random, clock);
        p32.setSign(width, width == 48 ? 32 : 96);
        p32.loadProgram(bytes);
        CountingSink s32;
        p32.RunSignProgram(s32);
        CountingSink preview32;
        p32.PlaySignPreview(preview32);
        if (p32.PlayDone != 1) __builtin_trap();
    }
    return 0;
}
