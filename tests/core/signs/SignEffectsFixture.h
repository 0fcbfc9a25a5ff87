#pragma once
// What the sign effect tests share beside the player fixture: a sink that only counts, for
// runs on large signs whose pictures are not looked at.
#include "core/signs/SignDisplay.h"
#include "core/signs/SignPlayer.h"

namespace glow::testing {

class CountingSink : public SignStepSink {
  public:
    int shows = 0;
    int records = 0;
    int delays = 0;
    void show(const SignDisplay&) override { ++shows; }
    Status record(const SignDisplay&) override {
        ++records;
        return {};
    }
    void delay(int) override { ++delays; }
    bool pollStop() override { return false; }
};

}  // namespace glow::testing
