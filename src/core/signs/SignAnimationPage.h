#pragma once
// The 16 family's animation page: a page of a program whose first byte is 0xFD holds frames of
// plane A for the whole sign, raw or run-length coded, with its own repeat count and speed.
//
//   offset 0   0xFD
//          1   mode: 0 raw, 1 run-length, 2 run-length with skips
//          2-3 frame count, little-endian
//          4-5 total length L of the page from offset 0, little-endian
//          6   low nibble the repeat count, high nibble the speed h (StepDelay(25h + 5))
//          7-10 not read
//          11  the frames, up to L
//
// Every count in a page comes from outside: each frame is decoded inside the page's L bytes
// and the sign's columns, and a page that does not hold together plays nothing more.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace glow {

class SignPlayer16;

struct AnimationPageHeader {
    static constexpr size_t kBytes = 11;
    uint8_t mode = 0;
    uint16_t frameCount = 0;
    uint16_t length = 0;  // L, from the 0xFD on
    uint8_t repeat = 0;
    uint8_t speed = 0;
};
// The header of the page `page` begins (at its 0xFD, running to the end of the play buffer);
// nothing when it is not an animation page, is shorter than its header (L < 11), runs past
// the buffer, or has a mode other than 0, 1 and 2.
std::optional<AnimationPageHeader> readAnimationPage(std::span<const uint8_t> page);

// Frame decoders: one frame from `data` at `position` into `columns` (plane A, one word per
// column, bit 0 the top row; columns[0] is the rightmost LED, so the sign's leftmost column is
// the last word). `position` moves past what was read; false when the frame runs past `data`
// (what was decoded stays). Runs and skips beyond the sign's 16 rows are dropped.
// Raw: one 16-bit little-endian word per column, the leftmost column first.
bool DecodeRawFrame(std::span<const uint8_t> data, size_t& position, std::span<uint16_t> columns);
// Run-length: the pixels row by row from the top, each row from the left edge; a byte is a run
// (bit 7 the value, bits 0..6 the length) and may go on into the next row.
bool DecodeRunFrame(std::span<const uint8_t> data, size_t& position, std::span<uint16_t> columns);
// As DecodeRunFrame, and: 0xFF is skipped; 0xFE starts a 16-bit little-endian count of pixels
// that keep what they show.
bool DecodeDeltaFrame(std::span<const uint8_t> data, size_t& position, std::span<uint16_t> columns);

// PlayAnimationPage: the page at ReadPosition, from a dark sign, its frames decoded into plane
// A of WorkPlanes, each followed by StepDelay(25h + 5) and ShowStep, the whole run `repeat`
// times; ends at a stop request or at a frame the page does not hold whole.
void PlayAnimationPage(SignPlayer16& player);

}  // namespace glow
