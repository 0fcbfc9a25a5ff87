/*
 * Turns the image-mode cell grid into the 32 family's image message, plays such a message on a
 * SignPlayer32, and reduces a loaded picture to cells. EncodeImageMessage finds the bounding box
 * of the non-zero cells and widens it vertically to whole 8-row bands. It then writes one byte per
 * column per band per plane, taking columns from right to left. PlayImageMessage reads that layout
 * back from the player's buffer into its source planes, then runs the message's effect slots for
 * the message's repeat count. The grid functions first clamp width and height to kImageGridSide,
 * so their loops stay inside the grid.
 */
#include "core/signs/ImageMessage.h"

#include <algorithm>

#include "core/signs/EffectCatalog.h"
#include "core/signs/SignEffects.h"
#include "core/signs/SignPlayer32.h"

namespace glow {

namespace {

// Each data byte covers 8 rows of one column: bit j is row band * 8 + j.
constexpr int kBandRows = 8;
constexpr size_t kHeader = 7;
constexpr int kEffectPause = 800;
// A slot with this code does not play an effect of its own; it is replaced by an entry drawn from
// RandomEffectTable.
constexpr uint8_t kRandom = 62;

// The codes an image message plays; any other shows nothing.
bool imageEffectPlays(int code) {
    // For a code outside these ranges no effect row is looked up, so its slot only pauses.
    return (code >= 1 && code <= 23) || (code >= 26 && code <= 28) || (code >= 30 && code <= 42) ||
           code == 45 || code == 46 || (code >= 50 && code <= 55);
}

}  // namespace

bool anyImageCell(const CellGrid& cells, int width, int height) {
    // A negative width or height becomes 0, which skips the loops and returns false.
    width = std::clamp(width, 0, kImageGridSide);
    height = std::clamp(height, 0, kImageGridSide);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (cells.at(x, y) != 0) return true;
    return false;
}

std::vector<uint8_t> EncodeImageMessage(const CellGrid& cells, int width, int height, int colorType) {
    width = std::clamp(width, 0, kImageGridSide);
    height = std::clamp(height, 0, kImageGridSide);
    // Top and left start at the far edge and bottom and right at 0, so the first lit cell sets all
    // four bounds.
    int top = height - 1, left = width - 1, bottom = 0, right = 0;
    bool any = false;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (cells.at(x, y) != 0) {
                any = true;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const auto type = static_cast<uint8_t>(colorType & 0xFF);
    // When no cell is lit, the placeholder 0,0,0,1 stays in the header. Top and bottom 0 give no
    // band, so imageMessageLength counts 7 bytes and the player reads no data.
    std::vector<uint8_t> m = {0xFE, 0x80, 0, 0, 0, 1, type};
    if (!any) return m;
    // Rounds out to whole bands. Top 3 and bottom 10 give y1 0 and y2 16, which is two bands.
    const int y1 = top / kBandRows * kBandRows;
    const int y2 = bottom / kBandRows * kBandRows + kBandRows;
    m[2] = static_cast<uint8_t>(y1);
    m[3] = static_cast<uint8_t>(left);
    m[4] = static_cast<uint8_t>(y2);
    // Right 255 stores 256 & 0xFF = 0, which the player and imageMessageLength read back as 256.
    m[5] = static_cast<uint8_t>((right + 1) & 0xFF);
    // Any non-zero colour type gives two planes, and each column writes its A byte and then its B
    // byte.
    const bool twoPlanes = type != 0;
    m.reserve(kHeader + static_cast<size_t>(right + 1 - left) * static_cast<size_t>((y2 - y1) / kBandRows) *
                            (twoPlanes ? 2 : 1));
    for (int band = y1 / kBandRows; band < y2 / kBandRows; ++band)
        for (int x = right; x >= left; --x) {
            uint8_t a = 0, b = 0;
            for (int j = 0; j < kBandRows; ++j) {
                const int y = band * kBandRows + j;
                // The last band can reach past the grid's height. With height 12 and bottom 11, y2
                // is 16, and rows 12 to 15 read as 0.
                const uint32_t v = y < height ? cells.at(x, y) : 0;
                if (twoPlanes) {
                    if (v & kImageCellA) a = static_cast<uint8_t>(a | (1u << j));
                    if (v & kImageCellB) b = static_cast<uint8_t>(b | (1u << j));
                } else if (v == kImageCellA) {
                    a = static_cast<uint8_t>(a | (1u << j));
                }
            }
            m.push_back(a);
            if (twoPlanes) m.push_back(b);
        }
    return m;
}

void PlayImageMessage(SignPlayer32& p) {
    const ProgramView32::Message m = p.currentMessage;
    const std::vector<uint8_t>& buffer = p.PlayBuffer();
    // The work area is reset to the whole sign before the image is read, and each effect slot
    // replaces it later.
    p.area = clampWorkArea(WorkArea{0, 0, p.Sign32Height, p.Sign32Width}, p.Sign32Width, p.Sign32Height);
    // With no bands or no width nothing is drawn, and ReadPosition stays where it was.
    if (p.BandCount <= 0 || p.Sign32Width <= 0) return;
    p.ClearSourceArea();
    // The packet reader has checked that the whole message lies inside the buffer.
    if (m.offset + kHeader > buffer.size() || m.offset + m.length > buffer.size()) return;
    auto at = m.offset;
    const int y1 = buffer[at + 2], x1 = buffer[at + 3], y2 = buffer[at + 4];
    // A stored X2+1 of 0 stands for 256, so x2 becomes 255.
    const int x2 = (buffer[at + 5] == 0 ? 256 : buffer[at + 5]) - 1;
    const bool twoPlanes = buffer[at + 6] != 0;
    at += kHeader;
    p.ReadPosition = static_cast<int32_t>(at);
    const size_t end = m.offset + m.length;
    for (int band = y1 / kBandRows; band < y2 / kBandRows; ++band)
        for (int x = x2; x >= x1; --x) {
            // Reading stops at the message end, so the rest of the planes keep what
            // ClearSourceArea left.
            if (at >= end) break;
            p.SourcePlanes.a.set(band, x, buffer[at++]);
            if (twoPlanes && at < end) p.SourcePlanes.b.set(band, x, buffer[at++]);
        }
    p.ReadPosition = static_cast<int32_t>(at);

    if (m.effectCount == 0) return;
    // A repeat byte of 0 gives 256 passes over the effect list.
    const int repeat = m.repeat == 0 ? 256 : m.repeat;
    for (int r = 0; r < repeat; ++r) {
        for (int s = 0; s < m.effectCount; ++s) {
            const EffectSlot& slot = m.effectSlots[static_cast<size_t>(s)];
            p.CurrentEffectFlags = slot.parameter;
            p.CurrentPictureNumber = slot.picture;
            p.area = clampWorkArea(slot.area, p.Sign32Width, p.Sign32Height);
            p.EffectCode = slot.code;
            // The generator is reseeded from the clock each time the random code comes up, before
            // one entry is picked.
            if (p.EffectCode == kRandom) {
                p.random().setSeed(p.clock().seed());
                p.EffectCode =
                    RandomEffectTable[p.random().next(static_cast<uint32_t>(RandomEffectTable.size()))];
            }
            const SignEffectRow32* row =
                imageEffectPlays(p.EffectCode) ? findSignEffect(p.effectTable, p.EffectCode) : nullptr;
            // When no row is found the variant is 0 and nothing plays, but the pause below still
            // runs.
            p.EffectVariant = row ? row->variant : 0;
            if (row) row->play(p);
            // Each unit of the message's pause is one StepDelay of kEffectPause.
            for (int k = 0; k < m.pause; ++k) p.StepDelay(kEffectPause);
            // The stop is checked only after a slot and its pause, and it leaves both loops at
            // once.
            if (p.stopped()) {
                // The sign goes dark; the drawing of the blank picture must not be refused as
                // stopped, and the stop stands afterwards.
                p.ClearPlayerPlanes();
                p.StopPlay = 0;
                p.DrawSignDisplay();
                p.StopPlay = 1;
                return;
            }
        }
    }
}

void PictureToCells(const Picture& picture, int width, int height, CellGrid& cells) {
    width = std::clamp(width, 0, kImageGridSide);
    height = std::clamp(height, 0, kImageGridSide);
    if (width == 0 || height == 0) return;
    const int w = std::max(picture.width, 0), h = std::max(picture.height, 0);
    // Block size per cell. A 512 x 64 picture on a 128 x 16 grid gives 4 x 4 pixels. A picture
    // smaller than the grid gives 1, and the filled counts leave the cells beyond it alone.
    const int rowsPer = std::max(h / height, 1), colsPer = std::max(w / width, 1);
    const int rowsFilled = std::min(height, h), colsFilled = std::min(width, w);
    // An even lattice of at most kPictureBlockSamples pixels of each block.
    int nx = colsPer, ny = rowsPer;
    // The larger side is halved until the lattice fits. For a 30 x 20 block: 600 becomes 15 x 20,
    // then 15 x 10, then 7 x 10, which is 70 samples.
    while (nx * ny > kPictureBlockSamples) {
        if (nx >= ny)
            nx = std::max(nx / 2, 1);
        else
            ny = std::max(ny / 2, 1);
    }
    // The cells the picture does not reach keep what was drawn there.
    for (int j = 0; j < colsFilled; ++j)
        for (int i = 0; i < rowsFilled; ++i) {
            int bright = 0;
            for (int sx = 0; sx < nx; ++sx)
                for (int sy = 0; sy < ny; ++sy) {
                    // The samples are spread over the whole block. With colsPer 30 and nx 7, the
                    // column offsets are 0, 4, 8, 12, 17, 21 and 25.
                    const int x = j * colsPer + sx * colsPer / nx;
                    const int y = i * rowsPer + sy * rowsPer / ny;
                    // Only the red component decides whether a sample counts as bright.
                    if (redOf(picture.at(x, y)) > 128) ++bright;
                }
            // The majority, the lit value on a tie.
            cells.at(j, i) = 2 * bright >= nx * ny ? 1u : 0u;
        }
}

}  // namespace glow
