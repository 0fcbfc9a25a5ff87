/*
 * Table-driven CRC-16/XMODEM: a table of 256 per-byte results, built at compile time, lets each
 * input byte cost a single lookup.
 */
#include "core/output/Crc16.h"

#include <array>

namespace glow {
namespace {

constexpr std::array<uint16_t, 256> makeTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        table[i] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> kTable = makeTable();

}  // namespace

uint16_t crc16Xmodem(std::span<const uint8_t> bytes) {
    uint16_t crc = 0;
    // The register's high byte xor the input byte picks the entry, which is xored into the
    // register shifted up one byte; an empty span returns 0.
    for (uint8_t b : bytes) crc = static_cast<uint16_t>((crc << 8) ^ kTable[((crc >> 8) ^ b) & 0xFF]);
    return crc;
}

}  // namespace glow
