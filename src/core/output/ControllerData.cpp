#include "core/output/ControllerData.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "core/output/WiringBoards.h"

namespace glow {

namespace {

constexpr int kLevelColorType = 3;

Error refusal(std::string message) { return makeError(ErrorCode::InvalidInput, std::move(message)); }

// The frame loop in two steps. First the cells the wiring sends are unpacked from the planes
// (column runs, read front to back) into one word per cell, R | G << 8 | B << 16, packed
// densely in cell order; then the records pick one word per pixel. Picking bytes straight
// from the three planes would touch three far-apart cache lines per pixel.
struct CellRun {
    uint32_t cell;   // offset of the first cell in a plane (x * H + y)
    uint32_t count;  // cells in the run
    uint32_t word;   // its first word in the unpacked frame
};

struct GatherPlan {
    std::vector<CellRun> runs;
    uint32_t words = 0;  // unpacked cells; word `words` stays 0 for black pixels
    // Per pixel, position-major then output: its word in the low 24 bits, the byte shift of
    // each of its three bytes (by colour order) in the high byte.
    std::vector<uint32_t> pixels;
};

// Shift of byte 1, 2 and 3 of a pixel's word, by colour order.
constexpr uint8_t kOrderShifts[6][3] = {{0, 8, 16}, {0, 16, 8}, {8, 0, 16}, {8, 16, 0}, {16, 0, 8}, {16, 8, 0}};

GatherPlan planGather(const Document& doc, const WiringModel& wiring, const ImageLayout& layout, bool level) {
    GatherPlan plan;
    const int w = doc.width();
    const int h = doc.height();
    constexpr uint32_t kBlack = 0xFFFFFFFF;
    std::vector<uint32_t> cellOf;  // plane offset of each pixel's cell, kBlack outside the sign
    std::vector<uint8_t> orderOf;
    const size_t n = static_cast<size_t>(layout.pixelsPerPort) * layout.portFactor;
    cellOf.reserve(n);
    orderOf.reserve(n);
    for (uint32_t j = 0; j < layout.pixelsPerPort; ++j) {
        for (int k = 0; k < layout.portFactor; ++k) {
            // A chain shorter than M sends cell (0,0) at its missing positions.
            const uint32_t code = j < static_cast<uint32_t>(wiring.wiredCount(k)) ? wiring.port(k).code[j] : 0;
            const int x = codeX(code);
            const int y = codeY(code);
            if (x >= w || y >= h) {  // a chain left from a larger sign sends black
                cellOf.push_back(kBlack);
                orderOf.push_back(0);
                continue;
            }
            uint8_t order = level ? 0 : wiring.colorOrder(x, y);
            if (order > 5) order = 0;
            cellOf.push_back(static_cast<uint32_t>(x) * h + static_cast<uint32_t>(y));
            orderOf.push_back(order);
        }
    }
    std::vector<uint32_t> cells;
    for (uint32_t c : cellOf)
        if (c != kBlack) cells.push_back(c);
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    for (size_t i = 0; i < cells.size(); ++i) {
        if (plan.runs.empty() || plan.runs.back().cell + plan.runs.back().count != cells[i])
            plan.runs.push_back({cells[i], 0, static_cast<uint32_t>(i)});
        ++plan.runs.back().count;
    }
    plan.words = static_cast<uint32_t>(cells.size());
    plan.pixels.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t word = cellOf[i] == kBlack
                                  ? plan.words
                                  : static_cast<uint32_t>(std::lower_bound(cells.begin(), cells.end(), cellOf[i]) - cells.begin());
        plan.pixels.push_back(word | static_cast<uint32_t>(orderOf[i]) << 24);
    }
    return plan;
}

// The planes of one frame into `words` (planes the colour type lacks read as 0).
template <int Planes>
void unpackFrame(const uint8_t* frame, uint32_t planeSize, const GatherPlan& plan, uint32_t* words) {
    const uint8_t* red = frame + 2;
    for (const CellRun& r : plan.runs) {
        const uint8_t* rp = red + r.cell;
        uint32_t* out = words + r.word;
        for (uint32_t i = 0; i < r.count; ++i) {
            uint32_t v = rp[i];
            if constexpr (Planes >= 2) v |= static_cast<uint32_t>(rp[planeSize + i]) << 8;
            if constexpr (Planes >= 3) v |= static_cast<uint32_t>(rp[2 * planeSize + i]) << 16;
            out[i] = v;
        }
    }
}

uint64_t transpose8x8(uint64_t x) {
    // Byte k = row k, bit c = column c; swaps 1x1, then 2x2, then 4x4 blocks across the diagonal.
    x = (x & 0xAA55AA55AA55AA55ull) | ((x & 0x00AA00AA00AA00AAull) << 7) | ((x >> 7) & 0x00AA00AA00AA00AAull);
    x = (x & 0xCCCC3333CCCC3333ull) | ((x & 0x0000CCCC0000CCCCull) << 14) | ((x >> 14) & 0x0000CCCC0000CCCCull);
    x = (x & 0xF0F0F0F00F0F0F0Full) | ((x & 0x00000000F0F0F0F0ull) << 28) | ((x >> 28) & 0x00000000F0F0F0F0ull);
    return x;
}

// In place on eight bytes: the transposed matrix's row 7 - i is output byte i.
void transposeInPlace(uint8_t* p) {
    uint64_t x = 0;
    for (int k = 7; k >= 0; --k) x = (x << 8) | p[k];
    x = transpose8x8(x);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(x >> (8 * (7 - i)));
}

// One frame's records for `Factor` outputs of `Bytes` bytes per pixel (3 RGB, 1 red level).
// Bytes go straight to the record, or are gathered in a register for the transposition: a
// small array written byte by byte and read back wider would stall on store forwarding.
template <int Factor, int Bytes>
uint8_t* emitRecords(const uint32_t* words, const uint32_t* px, uint32_t positions, uint8_t* w) {
    for (uint32_t j = 0; j < positions; ++j, px += Factor) {
        if constexpr (Factor == 8) {
            uint64_t lanes[Bytes] = {};
            for (int k = 0; k < 8; ++k) {
                const uint32_t v = words[px[k] & 0xFFFFFF];
                const uint8_t* shift = kOrderShifts[px[k] >> 24];
                for (int n = 0; n < Bytes; ++n) lanes[n] |= static_cast<uint64_t>((v >> shift[n]) & 0xFF) << (8 * k);
            }
            for (int n = 0; n < Bytes; ++n, w += 8) {
                const uint64_t t = transpose8x8(lanes[n]);
                for (int i = 0; i < 8; ++i) w[i] = static_cast<uint8_t>(t >> (8 * (7 - i)));
            }
        } else {
            for (int k = 0; k < Factor; ++k) {
                const uint32_t v = words[px[k] & 0xFFFFFF];
                const uint8_t* shift = kOrderShifts[px[k] >> 24];
                for (int n = 0; n < Bytes; ++n) w[n * Factor + k] = static_cast<uint8_t>(v >> shift[n]);
            }
            w += Bytes * Factor;
        }
    }
    return w;
}

template <int Factor, int Bytes>
void emitAll(const Document& doc, const GatherPlan& plan, const ImageLayout& layout, uint32_t* words, uint8_t* w) {
    const uint32_t planeSize = doc.geometry().planeSize();
    const int planes = doc.planes();
    for (uint32_t f = 0; f < layout.frames; ++f) {
        const uint8_t* frame = doc.frame(f);
        if (Bytes == 1 || planes == 1) unpackFrame<1>(frame, planeSize, plan, words);
        else if (planes == 2) unpackFrame<2>(frame, planeSize, plan, words);
        else unpackFrame<3>(frame, planeSize, plan, words);
        w = emitRecords<Factor, Bytes>(words, plan.pixels.data(), layout.pixelsPerPort, w);
    }
}

Status build(Document& doc, const WiringModel& wiring, bool level) {
    Result<ImageLayout> planned = planControllerData(doc, wiring, level);
    if (!planned) return planned.error();
    const ImageLayout layout = *planned;

    const GatherPlan plan = planGather(doc, wiring, layout, level);
    std::vector<uint32_t> words(plan.words + 1, 0);  // the last one is the black pixel
    ByteStore& out = doc.outputStore();
    const ByteStore& in = doc.frameStore();
    out.clearPrefix(kImageClearLength);

    uint8_t* w = out.data() + ByteStore::kHeaderSize;
    if (level) {
        if (layout.portFactor == 1) emitAll<1, 1>(doc, plan, layout, words.data(), w);
        else emitAll<2, 1>(doc, plan, layout, words.data(), w);
    } else {
        switch (layout.portFactor) {
            case 1: emitAll<1, 3>(doc, plan, layout, words.data(), w); break;
            case 2: emitAll<2, 3>(doc, plan, layout, words.data(), w); break;
            case 4: emitAll<4, 3>(doc, plan, layout, words.data(), w); break;
            default: emitAll<8, 3>(doc, plan, layout, words.data(), w); break;
        }
    }

    out[0] = 0;
    out.setHeaderCount(layout.frames);
    out.setUsedLength(static_cast<uint32_t>(layout.length));
    out.setSpeed(in.speed());
    out[10] = static_cast<uint8_t>(layout.pixelsPerPort);
    out[11] = static_cast<uint8_t>(layout.pixelsPerPort >> 8);
    out[12] = static_cast<uint8_t>(chipCode(chipName(wiring.choices)));
    out[13] = static_cast<uint8_t>(doc.colorType());
    out[14] = level ? 0 : static_cast<uint8_t>(layout.portFactor);
    return {};
}

}  // namespace

Result<ImageLayout> planControllerData(const Document& doc, const WiringModel& wiring, bool level) {
    const int row = wiring.choices.mainboard;
    if (!isMainboardRow(row)) return refusal("Choose a controller board in the wiring window first.");
    ImageLayout layout;
    layout.portFactor = mainboardOutputs(row);
    if (level && layout.portFactor > 2)
        return refusal("A red-level sign cannot be sent to a controller board with " +
                       std::to_string(layout.portFactor) + " outputs.");
    for (int k = 0; k < layout.portFactor; ++k)
        layout.pixelsPerPort = std::max(layout.pixelsPerPort, static_cast<uint32_t>(wiring.wiredCount(k)));
    layout.bytesPerPosition = (level ? 1 : 3) * layout.portFactor;
    layout.frames = doc.frameStore().headerCount();
    if (!doc.frameStore().fits(doc.geometry().usedLengthFor(layout.frames)))
        return refusal("The frame store holds fewer frames than its header counts.");
    layout.length = ByteStore::kHeaderSize +
                    static_cast<uint64_t>(layout.frames) * layout.pixelsPerPort * static_cast<uint64_t>(layout.bytesPerPosition);
    if (layout.length > std::numeric_limits<uint32_t>::max() || !doc.outputStore().fits(layout.length + kImagePadding))
        return refusal("The controller data (" + std::to_string(layout.length) +
                       " bytes) is larger than the output memory holds. Use fewer frames or fewer pixels per output.");
    return layout;
}

Result<ImageLayout> planControllerData(const Document& doc, const WiringModel& wiring) {
    return planControllerData(doc, wiring, doc.colorType() == kLevelColorType);
}

Status BuildRgbData(Document& doc, const WiringModel& wiring) { return build(doc, wiring, false); }

Status BuildLevelData(Document& doc, const WiringModel& wiring) { return build(doc, wiring, true); }

Status BuildControllerData(Document& doc, const WiringModel& wiring) {
    return doc.colorType() == kLevelColorType ? BuildLevelData(doc, wiring) : BuildRgbData(doc, wiring);
}

std::array<uint8_t, 8> TransposeBits(const std::array<uint8_t, 8>& portBytes) {
    std::array<uint8_t, 8> t = portBytes;
    transposeInPlace(t.data());
    return t;
}

}  // namespace glow
