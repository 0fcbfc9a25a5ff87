/*
 * Checks the XMODEM CRC-16 against the standard check value for the digits 1 to 9, two 512-byte
 * blocks, and empty input, which gives zero.
 */
#include "core/output/Crc16.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace glow {
namespace {

TEST(Crc16Xmodem, KnownValues) {
    constexpr std::string_view check = "123456789";
    EXPECT_EQ(crc16Xmodem({reinterpret_cast<const uint8_t*>(check.data()), check.size()}), 0x31C3);
    EXPECT_EQ(crc16Xmodem(std::vector<uint8_t>(512, 0x00)), 0x0000);
    EXPECT_EQ(crc16Xmodem(std::vector<uint8_t>(512, 0xFF)), 0x7FA1);
    EXPECT_EQ(crc16Xmodem({}), 0x0000);
}

}  // namespace
}  // namespace glow
