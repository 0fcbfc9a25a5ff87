#pragma once
#include <cstdint>

namespace glow {

// The program's one pseudo-random generator. Its sequence is part of what some
// effects produce, so the recurrence must stay exactly as it is.
class Random {
  public:
    explicit Random(uint32_t seed = 0) : seed_(seed) {}
    // 0..n-1 (0 when n is 0): the high 32 bits of n * seed after the step.
    uint32_t next(uint32_t n) {
        seed_ = seed_ * 134775813u + 1u;
        return static_cast<uint32_t>((static_cast<uint64_t>(n) * seed_) >> 32);
    }
    uint32_t seed() const { return seed_; }
    void setSeed(uint32_t s) { seed_ = s; }
    void seedFromClock();

  private:
    uint32_t seed_;
};

}  // namespace glow
