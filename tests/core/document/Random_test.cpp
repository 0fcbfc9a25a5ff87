/*
 * Checks Random::next: each call first steps the 32-bit seed to seed * 134775813 + 1, then returns
 * the high 32 bits of n * seed, so results stay below n.
 */
#include "core/common/Random.h"

#include <gtest/gtest.h>

namespace glow {
namespace {

TEST(RandomSequence, LinearCongruentialStepAndHighBits) {
    Random r(0);
    EXPECT_EQ(r.next(100), 0u);  // seed 1: (100 * 1) >> 32
    EXPECT_EQ(r.seed(), 1u);
    EXPECT_EQ(r.next(1000), 31u);  // seed 134775814
    EXPECT_EQ(r.seed(), 134775814u);
    EXPECT_EQ(r.next(0), 0u);
    Random wrap(0xFFFFFFFFu);
    wrap.next(10);
    EXPECT_EQ(wrap.seed(), 0xFFFFFFFFu * 134775813u + 1u) << "wraps at 32 bits";
}

TEST(RandomSequence, StaysBelowN) {
    Random r(12345);
    for (int i = 0; i < 10000; ++i) ASSERT_LT(r.next(7), 7u);
}

}  // namespace
}  // namespace glow
