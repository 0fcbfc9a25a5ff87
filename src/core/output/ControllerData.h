#pragma once
// The controller data image: a 20-byte header, then per frame and per chain position the
// colour bytes of every output, interleaved across the outputs the mainboard drives.
// Built into the document's OutputStore from byte 0, just before it goes to a card or a link.
#include <array>
#include <cstdint>

#include "core/common/Result.h"
#include "core/document/Document.h"
#include "core/wiring/WiringModel.h"

namespace glow {

// Room the card file and the upload add after the image.
inline constexpr uint64_t kImagePadding = 5120;
// Bytes of OutputStore zeroed before every build.
inline constexpr uint64_t kImageClearLength = 10001;

struct ImageLayout {
    int portFactor = 0;          // outputs interleaved in one stream
    int bytesPerPosition = 0;    // of one position record
    uint32_t pixelsPerPort = 0;  // M: the longest of the sent chains
    uint32_t frames = 0;
    uint64_t length = 0;  // header included
};

// The layout the document and the wiring give, or why no image can be built
// (no mainboard, a red-level sign on a 4- or 8-output board, an image too large for the store).
Result<ImageLayout> planControllerData(const Document& doc, const WiringModel& wiring);
// The same for an RGB (levelImage false) or red-level image whatever the colour type.
Result<ImageLayout> planControllerData(const Document& doc, const WiringModel& wiring, bool levelImage);

// Writes the image into doc.outputStore(); on a refusal nothing is written. Frames are
// independent, so the image is built on `threads` threads at once, each on a run of frames
// (0: as many as the machine runs, fewer for a small image); the bytes are the same however
// many there are.
Status BuildControllerData(Document& doc, const WiringModel& wiring, unsigned threads = 0);
Status BuildRgbData(Document& doc, const WiringModel& wiring, unsigned threads = 0);
Status BuildLevelData(Document& doc, const WiringModel& wiring, unsigned threads = 0);

// Eight ports' bytes a0..a7 to t0..t7 where bit k of ti is bit 7 - i of ak.
std::array<uint8_t, 8> TransposeBits(const std::array<uint8_t, 8>& portBytes);

}  // namespace glow
