#include "core/document/ByteMapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace glow {
namespace {

// Every byte value, several times over and with a ragged end, so runs of any length meet
// every entry.
std::vector<uint8_t> allBytes() {
    std::vector<uint8_t> v;
    for (int r = 0; r < 5; ++r)
        for (int b = 0; b < 256; ++b) v.push_back(static_cast<uint8_t>(b * (r + 1) + r));
    v.resize(v.size() - 7);
    return v;
}

void expectApplied(const ByteMapping& m, int (*want)(int), const char* what, int percent) {
    std::vector<uint8_t> bytes = allBytes();
    const std::vector<uint8_t> before = bytes;
    m.apply(bytes.data(), bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], want(before[i])) << what << " " << percent << "% of " << int(before[i]);
}

int gPercent = 0;
int scaledLevel(int b) { return std::min(255, b * gPercent / 100); }
int scaledOnOff(int b) { return scaledLevel(b) > 0x7F ? 0xFF : 0; }

// Every percentage the intensity bars offer, for level and on/off signs, against the rule.
TEST(ByteMapping, ScaledIsExactForEveryPercentage) {
    for (gPercent = 0; gPercent <= 200; ++gPercent) {
        expectApplied(ByteMapping::scaled(gPercent, false), scaledLevel, "level", gPercent);
        expectApplied(ByteMapping::scaled(gPercent, true), scaledOnOff, "on/off", gPercent);
    }
}

TEST(ByteMapping, AnyTableIsAppliedAsItStands) {
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = static_cast<uint8_t>(255 - b);  // no scale, no step
    const ByteMapping inverted(t);
    std::vector<uint8_t> bytes = allBytes();
    const std::vector<uint8_t> before = bytes;
    inverted.apply(bytes.data(), bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 255 - before[i]);
    EXPECT_TRUE(ByteMapping::scaled(100, false).isIdentity());
    EXPECT_FALSE(ByteMapping::scaled(100, true).isIdentity());  // on/off: 0x40 becomes 0
}

}  // namespace
}  // namespace glow
