#pragma once
// The program packet: the byte layout in which an editor hands its message and effect list to
// the sign player, for Simulate and Apply and, with the internal effect 91, for the preview
// strip. Builders and readers live together so the two sides agree on every offset.
//
// 16 family                                   32 family
//   0      0xFF                                 0      0xFF
//   1      pages (1)                            1      messages (1)
//   2-3    picture table offset P               2-3    total length, bits 0-15
//   4-19   0xFF                                 4-5    0xFF
//   20     the page (n bytes)                   6      sign height
//   20+n   four (code, parameter) entries       7-8    sign width, low byte then high byte
//   28+n   repeat 1, delay 1                    9      total length, bits 16-23
//   P=30+n five slot offsets (0xFFFF unused)    10     0xFF
//   P+10   used picture slots' data             11-13  13, 0, 0; 14-39 0xFF
//                                               40     the message (n bytes)
//                                               40+n   four 8-byte EffectSlots, repeat, pause
//                                               74+n   picture table: ten 0xFF bytes
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/common/Result.h"
#include "core/signs/EffectList.h"

namespace glow {

// Buffers the packets must fit: the 16 editor's 128 KB packet (the player copies 0x20001
// bytes of it) and the 32 player's copy.
inline constexpr size_t kPacketBuffer16 = 131072;
inline constexpr size_t kPlayBuffer16 = 0x20001;
inline constexpr size_t kPlayBuffer32 = 100001;

// A picture slot of the BMP-scroll effect (16 family): width, height (a multiple of 8), planes
// (0 empty, 1 one colour, 2 colour), then width x height / 8 x planes bytes of bands.
struct PictureSlot {
    static constexpr size_t kBytes = 6404;
    static constexpr size_t kMaxData = 6401;
    std::array<uint8_t, kBytes> bytes{};
    int width() const { return bytes[0]; }
    int height() const { return bytes[1]; }
    int planes() const { return bytes[2]; }
    size_t dataSize() const { return static_cast<size_t>(width()) * height() / 8 * planes(); }
};
using PictureSlots = std::array<PictureSlot, 5>;

struct ProgramPacket {
    // The packet buffer from its start: every byte up to the family's prefill length is
    // written, 0xFF where the packet puts nothing.
    std::vector<uint8_t> bytes;
    size_t end = 0;  // one past the packet's last byte
};

// The page a 16 packet carries: DisplayStream through its end byte, or for a window-font page
// FE 00 80 and the page's column data from its last-column field on.
Result<std::vector<uint8_t>> packetPage16(const std::vector<uint8_t>& displayStream);
// The message a 32 packet carries: DisplayStream through its end byte, or an image message
// for its own length.
Result<std::vector<uint8_t>> packetMessage32(const std::vector<uint8_t>& displayStream);

Result<ProgramPacket> BuildProgramPacket16(const std::vector<uint8_t>& displayStream, const EffectList& list,
                                           const PictureSlots& slots);
Result<ProgramPacket> BuildProgramPacket32(const std::vector<uint8_t>& displayStream,
                                           const EffectList32& list, int signWidth, int signHeight);
// Effect-91 packets that draw the message on the editor's preview strip. The 32 preview has
// the program packet's layout with one slot of code 91 right after the message; an image
// message is previewed as an empty text.
Result<ProgramPacket> BuildPreviewPacket16(const std::vector<uint8_t>& displayStream);
Result<ProgramPacket> BuildPreviewPacket32(const std::vector<uint8_t>& displayStream, int signWidth,
                                           int signHeight);

// The packet as the player reads it. Every offset is checked against the packet's length.
struct ProgramView16 {
    struct Page {
        size_t offset = 0;
        size_t length = 0;
        bool graphic = false;
        std::array<EffectEntry, 4> entries{};
        int effectCount = 0;
        uint8_t repeat = 1;
        uint8_t delay = 1;
    };
    std::vector<Page> pages;
    uint16_t pictureTableOffset = 0xFFFF;
    std::array<uint16_t, 5> pictureOffsets{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
};
Result<ProgramView16> readSignProgram16(std::span<const uint8_t> packet);
// One page of a 16 packet starting at `at` (a text or graphic page) and its effect list.
Result<ProgramView16::Page> readPage16(std::span<const uint8_t> packet, size_t at);

struct ProgramView32 {
    struct Message {
        size_t offset = 0;
        size_t length = 0;
        bool image = false;
        std::array<EffectSlot, 4> effectSlots{};
        int effectCount = 0;  // slots before the first empty one
        uint8_t repeat = 1;
        uint8_t pause = 1;
    };
    uint32_t totalLength = 0;
    int signHeight = 0;
    int signWidth = 0;
    std::vector<Message> messages;
};
Result<ProgramView32> readSignProgram32(std::span<const uint8_t> packet);

}  // namespace glow
