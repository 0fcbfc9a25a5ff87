/*
 * Converts between pictures and the 16 family's picture slots. A slot's bytes start with width,
 * height and plane count. Then, for each 8-row band, come width plane-A bytes and, on colour
 * signs, width plane-B bytes. PictureToSlot classifies each pixel with ClassifyPixelColour and
 * packs it into that layout; slotPicture unpacks the same layout into colours. InvertSlot and
 * ClearSlot change a slot in place.
 */
#include "core/signs/PictureSlotEncoding.h"

#include <algorithm>
#include <string>

namespace glow {

namespace {

constexpr int kBandRows = 8;
constexpr Color kSlotRed = 0x0000FF;
constexpr Color kSlotGreen = 0x00A800;
constexpr Color kSlotOrange = 0x0996FF;
constexpr Color kWhite = 0xFFFFFF;

}  // namespace

int ClassifyPixelColour(Color colour) {
    const int r = redOf(colour);
    const int g = greenOf(colour);
    // Red 200 with green 50 gives 1. Red 128 with green 200 meets none of the tests and gives 0.
    if (r > 128 && g < 128) return 1;
    if (r < 128 && g > 128) return 2;
    if (r > 128 && g > 128) return 3;
    return 0;
}

Result<PictureSlot> PictureToSlot(const Picture& picture, int signWidth, bool colourSign) {
    if (picture.empty()) return makeError(ErrorCode::InvalidInput, "The picture is empty.");
    // A picture exactly as wide as the sign is also cut, because the test is strict. A 100-column
    // picture on a 96-column sign keeps 94 columns. A sign 2 columns wide or less gives 0 or fewer
    // and is refused.
    const int width = picture.width < signWidth ? picture.width : signWidth - 2;
    if (width <= 0) return makeError(ErrorCode::InvalidInput, "The sign is too narrow for a picture.");
    if (width > kPictureSlotMaxWidth)
        return makeError(ErrorCode::InvalidInput, "The picture is " + std::to_string(width) +
                                                      " columns wide; a picture slot holds at most " +
                                                      std::to_string(kPictureSlotMaxWidth) + ".");
    const int rows = std::min(picture.height, kPictureSlotMaxHeight);
    // The rows are rounded up to whole bands, so 20 rows become 24.
    const int height = (rows + kBandRows - 1) / kBandRows * kBandRows;
    const int planes = colourSign ? 2 : 1;
    // Example: 94 columns and 24 rows on a colour sign need 94 * 3 * 2 = 564 data bytes.
    const size_t data = static_cast<size_t>(width) * height / kBandRows * planes;
    if (data > PictureSlot::kMaxData)
        return makeError(ErrorCode::InvalidInput, "The picture is too large for a picture slot (" +
                                                      std::to_string(data) + " bytes, at most " +
                                                      std::to_string(PictureSlot::kMaxData) + ").");
    PictureSlot slot;
    slot.bytes[0] = static_cast<uint8_t>(width);
    slot.bytes[1] = static_cast<uint8_t>(height);
    slot.bytes[2] = static_cast<uint8_t>(planes);
    for (int band = 0; band < height / kBandRows; ++band)
        for (int x = 0; x < width; ++x) {
            uint8_t a = 0, b = 0;
            for (int j = 0; j < kBandRows; ++j) {
                const int y = band * kBandRows + j;
                // Rows added to make up the last band are dark.
                const int leds = y < rows ? ClassifyPixelColour(picture.at(x, y)) : 0;
                if (leds & 1) a = static_cast<uint8_t>(a | (1u << j));
                if (leds & 2) b = static_cast<uint8_t>(b | (1u << j));
            }
            // Each band takes planes * width bytes after the 3 header bytes, with plane B
            // following plane A within the band.
            const size_t base = 3 + static_cast<size_t>(band) * planes * width;
            slot.bytes[base + static_cast<size_t>(x)] = a;
            if (colourSign) slot.bytes[base + static_cast<size_t>(width + x)] = b;
        }
    return slot;
}

void InvertSlot(PictureSlot& slot) {
    // The count is limited to kMaxData, so a slot whose header claims more than that touches no
    // bytes beyond it.
    const size_t n = std::min(slot.dataSize(), PictureSlot::kMaxData);
    for (size_t k = 0; k < n; ++k) slot.bytes[3 + k] = static_cast<uint8_t>(~slot.bytes[3 + k]);
}

void ClearSlot(PictureSlot& slot) { slot.bytes[0] = slot.bytes[1] = slot.bytes[2] = 0; }

Picture slotPicture(const PictureSlot& slot, SlotBackground background) {
    const int width = slot.width();
    // The height is rounded down to whole bands.
    const int height = slot.height() / kBandRows * kBandRows;
    const int planes = slot.planes();
    // A slot with a zero size, a plane count other than 1 or 2, or too much data gives an empty
    // picture.
    if (width == 0 || height == 0 || planes < 1 || planes > 2 || slot.dataSize() > PictureSlot::kMaxData)
        return {};
    const Color dark = background == SlotBackground::White ? kWhite : 0;
    Picture pic(width, height, dark);
    for (int band = 0; band < height / kBandRows; ++band)
        for (int x = 0; x < width; ++x) {
            const size_t base = 3 + static_cast<size_t>(band) * planes * width;
            const uint8_t a = slot.bytes[base + static_cast<size_t>(x)];
            const uint8_t b = planes == 2 ? slot.bytes[base + static_cast<size_t>(width + x)] : 0;
            for (int j = 0; j < kBandRows; ++j) {
                const unsigned leds = ((a >> j) & 1u) | (((b >> j) & 1u) << 1);
                static constexpr Color kColours[4] = {0, kSlotRed, kSlotGreen, kSlotOrange};
                // Unlit pixels keep the background colour the picture was filled with.
                if (leds) pic.at(x, band * kBandRows + j) = kColours[leds];
            }
        }
    return pic;
}

}  // namespace glow
