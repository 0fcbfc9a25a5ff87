/*
 * Decodes and plays the 16 family's animation pages. PlayAnimationPage reads the header at
 * ReadPosition through readAnimationPage, picks a frame decoder by mode, and decodes each frame
 * into plane A of WorkPlanes before StepDelay and ShowStep. Both run decoders share decodeRuns,
 * which places pixels through setPixel. Plane A is cleared only once, so each frame is drawn over
 * the last, and skipped pixels keep their earlier value.
 */
#include "core/signs/SignAnimationPage.h"

#include <algorithm>

#include "core/signs/SignPlayer16.h"

namespace glow {

namespace {

constexpr uint8_t kAnimationMark = 0xFD;
constexpr uint8_t kPadding = 0xFF;
constexpr uint8_t kSkip = 0xFE;
constexpr int kRows = 16;

uint16_t word16(std::span<const uint8_t> data, size_t at) {
    return static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
}

// Pixel `index` of a frame (rows from the top, each from the left edge) set to `lit`.
void setPixel(std::span<uint16_t> columns, size_t index, bool lit) {
    const size_t width = columns.size();
    const size_t row = index / width;
    // index % width counts from the left edge, but columns[0] is the rightmost LED, so the column
    // is mirrored: on a 10-column plane, index 0 lands in columns[9].
    uint16_t& column = columns[width - 1 - index % width];
    // row stays below 16 because decodeRuns never covers more than kRows x width pixels.
    const auto bit = static_cast<uint16_t>(1u << row);
    column = static_cast<uint16_t>(lit ? column | bit : column & ~bit);
}

// Covers exactly kRows x width pixels, clipping the last run or skip at that total. With skips on,
// 0xFF costs no pixel, and 0xFE advances without touching the plane.
bool decodeRuns(std::span<const uint8_t> data, size_t& position, std::span<uint16_t> columns, bool skips) {
    const size_t total = kRows * columns.size();
    size_t covered = 0;
    while (covered < total) {
        if (position >= data.size()) return false;
        const uint8_t run = data[position++];
        if (skips && run == kPadding) continue;
        if (skips && run == kSkip) {
            if (position + 2 > data.size()) return false;
            // A skip larger than what is left only ends the frame: 40 with 10 pixels left covers
            // 10.
            covered += std::min<size_t>(word16(data, position), total - covered);
            position += 2;
            continue;
        }
        // A zero-length run such as 0x80 uses up a byte but no pixel.
        const size_t length = std::min<size_t>(run & 0x7F, total - covered);
        for (size_t k = 0; k < length; ++k) setPixel(columns, covered + k, (run & 0x80) != 0);
        covered += length;
    }
    return true;
}

}  // namespace

std::optional<AnimationPageHeader> readAnimationPage(std::span<const uint8_t> page) {
    if (page.size() < AnimationPageHeader::kBytes || page[0] != kAnimationMark) return std::nullopt;
    AnimationPageHeader h;
    h.mode = page[1];
    h.frameCount = word16(page, 2);
    h.length = word16(page, 4);
    h.repeat = page[6] & 0x0F;
    h.speed = page[6] >> 4;
    if (h.length < AnimationPageHeader::kBytes || h.length > page.size() || h.mode > 2) return std::nullopt;
    return h;
}

bool DecodeRawFrame(std::span<const uint8_t> data, size_t& position, std::span<uint16_t> columns) {
    const size_t width = columns.size();
    for (size_t x = 0; x < width; ++x) {
        if (position + 2 > data.size()) return false;
        columns[width - 1 - x] = word16(data, position);
        position += 2;
    }
    return true;
}

bool DecodeRunFrame(std::span<const uint8_t> data, size_t& position, std::span<uint16_t> columns) {
    return decodeRuns(data, position, columns, false);
}

bool DecodeDeltaFrame(std::span<const uint8_t> data, size_t& position, std::span<uint16_t> columns) {
    return decodeRuns(data, position, columns, true);
}

void PlayAnimationPage(SignPlayer16& player) {
    player.ClearShownAndWork();
    const std::span<const uint8_t> buffer(player.PlayBuffer());
    // A negative ReadPosition is read as 0.
    const auto at = static_cast<size_t>(std::max(player.ReadPosition, 0));
    if (at >= buffer.size()) return;
    const auto header = readAnimationPage(buffer.subspan(at));
    const int width = player.width();
    if (!header || width <= 0) return;
    const std::span<const uint8_t> frames =
        buffer.subspan(at + AnimationPageHeader::kBytes, header->length - AnimationPageHeader::kBytes);
    const std::span<uint16_t> plane(player.WorkPlanes.a.data(), static_cast<size_t>(width));
    const auto decode = header->mode == 0   ? DecodeRawFrame
                        : header->mode == 1 ? DecodeRunFrame
                                            : DecodeDeltaFrame;
    // The speed nibble 0..15 gives delays of 5 to 380; for example, h = 2 gives 55.
    const int delay = 25 * header->speed + 5;
    for (int r = 0; r < header->repeat && !player.stopped(); ++r) {
        // Each repeat decodes again from the first frame, over what the previous repeat left in
        // the plane.
        size_t position = 0;
        for (int frame = 0; position < frames.size() && frame < header->frameCount && !player.stopped();
             ++frame) {
            // A frame that runs short ends the page; whatever it decoded stays in the plane
            // unshown.
            if (!decode(frames, position, plane)) return;
            player.StepDelay(delay);
            player.ShowStep();
        }
    }
}

}  // namespace glow
