#include "core/output/ControllerData.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "core/wiring/WiringBoards.h"

namespace glow {

namespace {

// Which plane each of a pixel's three bytes comes from, by colour order.
constexpr uint8_t kOrderPlanes[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

constexpr int kLevelColorType = 3;

Error refusal(std::string message) { return makeError(ErrorCode::InvalidInput, std::move(message)); }

// Where each byte of a frame record comes from, as an offset into the frame (prefix included).
// Bytes that must send 0 (cells outside the sign, planes the colour type lacks) read offset 0
// and are listed in `zeros`, to be cleared after the gather: the common case stays branch-free.
struct GatherPlan {
    std::vector<uint32_t> source;
    std::vector<uint32_t> zeros;
};

GatherPlan planGather(const Document& doc, const WiringModel& wiring, const ImageLayout& layout, bool level) {
    GatherPlan plan;
    const int w = doc.width();
    const int h = doc.height();
    const uint32_t planeSize = doc.geometry().planeSize();
    const int planes = doc.planes();
    const int bytesPerPixel = level ? 1 : 3;
    plan.source.reserve(static_cast<size_t>(layout.pixelsPerPort) * layout.bytesPerPosition);
    for (uint32_t j = 0; j < layout.pixelsPerPort; ++j) {
        for (int n = 0; n < bytesPerPixel; ++n) {
            for (int k = 0; k < layout.portFactor; ++k) {
                // A chain shorter than M sends cell (0,0) at its missing positions.
                const uint32_t code =
                    j < static_cast<uint32_t>(wiring.wiredCount(k)) ? wiring.port(k).code[j] : 0;
                const int x = codeX(code);
                const int y = codeY(code);
                int plane = -1;
                if (x < w && y < h) {  // a chain left from a larger sign sends black
                    int order = wiring.colorOrder(x, y);
                    if (order > 5) order = 0;
                    plane = level ? 0 : kOrderPlanes[order][n];
                    if (plane >= planes) plane = -1;
                }
                if (plane < 0) {
                    plan.zeros.push_back(static_cast<uint32_t>(plan.source.size()));
                    plan.source.push_back(0);
                } else {
                    plan.source.push_back(2 + static_cast<uint32_t>(plane) * planeSize +
                                          static_cast<uint32_t>(x) * h + static_cast<uint32_t>(y));
                }
            }
        }
    }
    return plan;
}

uint64_t transpose8x8(uint64_t x) {
    // Byte k = row k, bit c = column c; swaps 1x1, then 2x2, then 4x4 blocks across the diagonal.
    x = (x & 0xAA55AA55AA55AA55ull) | ((x & 0x00AA00AA00AA00AAull) << 7) | ((x >> 7) & 0x00AA00AA00AA00AAull);
    x = (x & 0xCCCC3333CCCC3333ull) | ((x & 0x0000CCCC0000CCCCull) << 14) |
        ((x >> 14) & 0x0000CCCC0000CCCCull);
    x = (x & 0xF0F0F0F00F0F0F0Full) | ((x & 0x00000000F0F0F0F0ull) << 28) |
        ((x >> 28) & 0x00000000F0F0F0F0ull);
    return x;
}

// The eight transposed bytes as they go out, byte i in bits 8i: the transposed matrix's row
// 7 - i is byte i.
uint64_t transposedOut(uint64_t x) {
    x = transpose8x8(x);
    return (x >> 56) | ((x >> 40) & 0xFF00ull) | ((x >> 24) & 0xFF0000ull) | ((x >> 8) & 0xFF000000ull) |
           ((x << 8) & 0xFF00000000ull) | ((x << 24) & 0xFF0000000000ull) |
           ((x << 40) & 0xFF000000000000ull) | (x << 56);
}

// Eight bytes as a word, byte i in bits 8i, on any host.
uint64_t load8(const uint8_t* p) {
    if constexpr (std::endian::native == std::endian::little) {
        uint64_t x;
        std::memcpy(&x, p, 8);
        return x;
    } else {
        uint64_t x = 0;
        for (int k = 7; k >= 0; --k) x = (x << 8) | p[k];
        return x;
    }
}

void store8(uint8_t* p, uint64_t x) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &x, 8);
    } else {
        for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(x >> (8 * i));
    }
}

// Frames first..last - 1 into their records: each record byte gathered from its frame byte,
// the bytes that send 0 cleared, eight-output records then bit-transposed a word at a time.
void buildFrames(const Document& doc, const GatherPlan& plan, bool transpose, uint32_t first, uint32_t last,
                 uint8_t* out) {
    const size_t recordBytes = plan.source.size();
    const uint32_t* __restrict source = plan.source.data();
    const uint8_t* store = doc.frameStore().data();
    const Geometry& g = doc.geometry();
    uint8_t* __restrict w = out + static_cast<uint64_t>(first) * recordBytes;
    for (uint32_t f = first; f < last; ++f, w += recordBytes) {
        const uint8_t* __restrict frame = store + g.frameOffset(f);
        for (size_t i = 0; i < recordBytes; ++i) w[i] = frame[source[i]];
        for (uint32_t z : plan.zeros) w[z] = 0;
        if (transpose)
            for (size_t i = 0; i < recordBytes; i += 8) store8(w + i, transposedOut(load8(w + i)));
    }
}

// Below this many bytes of image a second thread costs more than it saves.
constexpr uint64_t kBytesPerThread = 4u << 20;
constexpr unsigned kMaxThreads = 8;

// Frames are independent: the image is built on several threads, which take runs of frames
// from a shared counter until none is left. A thread the system holds back (a busy machine)
// then simply builds fewer runs, and the whole takes no longer than on one thread.
void buildAllFrames(const Document& doc, const GatherPlan& plan, bool transpose, uint32_t frames,
                    uint8_t* out, unsigned threads) {
    if (threads == 0) {
        const uint64_t bytes = static_cast<uint64_t>(frames) * plan.source.size();
        threads = static_cast<unsigned>(std::min<uint64_t>(
            {std::max(1u, std::thread::hardware_concurrency()), kMaxThreads, bytes / kBytesPerThread + 1}));
    }
    threads = static_cast<unsigned>(std::max<uint64_t>(1, std::min<uint64_t>(threads, frames)));
    if (threads == 1) {
        buildFrames(doc, plan, transpose, 0, frames, out);
        return;
    }
    // Runs small enough to share out evenly, large enough that taking one costs nothing.
    const uint32_t run = std::max<uint32_t>(1, frames / (threads * 16));
    std::atomic<uint32_t> next{0};
    auto work = [&] {
        for (;;) {
            const uint32_t from = next.fetch_add(run);
            if (from >= frames) return;
            buildFrames(doc, plan, transpose, from, std::min(frames, from + run), out);
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no thread to be had: the others take its share
        }
    }
    work();
    for (std::thread& w : workers) w.join();
}

Status build(Document& doc, const WiringModel& wiring, bool level, unsigned threads) {
    Result<ImageLayout> planned = planControllerData(doc, wiring, level);
    if (!planned) return planned.error();
    const ImageLayout layout = *planned;

    const GatherPlan plan = planGather(doc, wiring, layout, level);
    const bool transpose = !level && layout.portFactor == 8;
    ByteStore& out = doc.outputStore();
    const ByteStore& in = doc.frameStore();
    out.clearPrefix(kImageClearLength);

    buildAllFrames(doc, plan, transpose, layout.frames, out.data() + ByteStore::kHeaderSize, threads);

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
    layout.length = ByteStore::kHeaderSize + static_cast<uint64_t>(layout.frames) * layout.pixelsPerPort *
                                                 static_cast<uint64_t>(layout.bytesPerPosition);
    if (layout.length > std::numeric_limits<uint32_t>::max() ||
        !doc.outputStore().fits(layout.length + kImagePadding))
        return refusal(
            "The controller data (" + std::to_string(layout.length) +
            " bytes) is larger than the output memory holds. Use fewer frames or fewer pixels per output.");
    return layout;
}

Result<ImageLayout> planControllerData(const Document& doc, const WiringModel& wiring) {
    return planControllerData(doc, wiring, doc.colorType() == kLevelColorType);
}

Status BuildRgbData(Document& doc, const WiringModel& wiring, unsigned threads) {
    return build(doc, wiring, false, threads);
}

Status BuildLevelData(Document& doc, const WiringModel& wiring, unsigned threads) {
    return build(doc, wiring, true, threads);
}

Status BuildControllerData(Document& doc, const WiringModel& wiring, unsigned threads) {
    return doc.colorType() == kLevelColorType ? BuildLevelData(doc, wiring, threads)
                                              : BuildRgbData(doc, wiring, threads);
}

std::array<uint8_t, 8> TransposeBits(const std::array<uint8_t, 8>& portBytes) {
    std::array<uint8_t, 8> t{};
    store8(t.data(), transposedOut(load8(portBytes.data())));
    return t;
}

}  // namespace glow
