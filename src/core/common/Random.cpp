/*
 * Seeds the generator from the steady clock's milliseconds, truncated to 32 bits.
 */
#include "core/common/Random.h"

#include <chrono>

namespace glow {

void Random::seedFromClock() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    seed_ = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace glow
