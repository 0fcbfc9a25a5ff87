#pragma once
// CRC-16/XMODEM: polynomial 0x1021, initial value 0, most significant bit first,
// no reflection, no final exclusive-or. The controller checks every upload block with it.
#include <cstddef>
#include <cstdint>
#include <span>

namespace glow {

uint16_t crc16Xmodem(std::span<const uint8_t> bytes);

}  // namespace glow
