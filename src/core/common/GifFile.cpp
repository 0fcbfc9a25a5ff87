/*
 * Reads a GIF file's block structure without decoding pixels, and separately decodes one image's
 * LZW data row by row. Bytes is a cursor whose reads check no bounds, so readGifFile calls has()
 * before reading. Image data stays as spans into the caller's bytes, which must outlive the
 * GifFile. A graphic control extension waits until the next image descriptor takes it, and
 * gifRowOf maps the rows decodeGifRows hands over in data order to screen rows.
 */
#include "core/common/GifFile.h"

#include <algorithm>
#include <array>

namespace glow {

namespace {

class Bytes {
  public:
    explicit Bytes(std::span<const uint8_t> b) : b_(b) {}
    bool has(size_t n) const { return b_.size() - pos_ >= n; }
    uint8_t u8() { return b_[pos_++]; }
    int u16() {
        // Little-endian: bytes 0x40 0x01 give 320.
        const int v = b_[pos_] | (b_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    void skip(size_t n) { pos_ += n; }
    size_t pos() const { return pos_; }
    std::span<const uint8_t> from(size_t start) const { return b_.subspan(start, pos_ - start); }

    // Skips sub-blocks up to and with their terminator; false when the bytes end first.
    bool skipSubBlocks() {
        while (has(1)) {
            const uint8_t n = u8();
            // A zero length byte is the terminator; the cursor stops just past it.
            if (n == 0) return true;
            if (!has(n)) return false;
            skip(n);
        }
        return false;
    }

  private:
    std::span<const uint8_t> b_;
    size_t pos_ = 0;
};

// Packs each triple as 0x00RRGGBB, unlike Color's 0x00BBGGRR. All 3 * count bytes are checked
// first, so a short table leaves colors untouched.
bool readColors(Bytes& in, int count, std::vector<uint32_t>& colors) {
    if (!in.has(static_cast<size_t>(count) * 3)) return false;
    colors.resize(static_cast<size_t>(count));
    for (uint32_t& c : colors) {
        const uint32_t r = in.u8(), g = in.u8(), b = in.u8();
        c = (r << 16) | (g << 8) | b;
    }
    return true;
}

}  // namespace

GifFile readGifFile(std::span<const uint8_t> bytes, size_t maxImages) {
    GifFile gif;
    Bytes in(bytes);
    static constexpr std::array<uint8_t, 3> kSignature = {'G', 'I', 'F'};
    // A buffer that starts with the signature but ends inside the 13-byte header is also marked
    // cut short.
    if (!in.has(13) || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        gif.damaged = true;
        gif.cutShort = bytes.size() < 13 && bytes.size() >= 3 &&
                       std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
        return gif;
    }
    in.skip(6);
    gif.screenWidth = in.u16();
    gif.screenHeight = in.u16();
    const uint8_t flags = in.u8();
    const uint8_t background = in.u8();
    in.skip(1);  // aspect
    // The low three bits n give 2 << n entries, 2 to 256; the size is recorded even when bit 0x80
    // says no table follows.
    gif.globalTableSize = 2 << (flags & 7);
    if (flags & 0x80) {
        gif.background = background;
        if (!readColors(in, gif.globalTableSize, gif.globalColors)) {
            gif.cutShort = true;
            return gif;
        }
    }
    GifImage control;  // the control extension waiting for its image
    bool hasControl = false;
    // Reaching maxImages stops without reading on, leaving cutShort and damaged false.
    while (gif.images.size() < maxImages) {
        if (!in.has(1)) {
            gif.cutShort = true;
            return gif;
        }
        const uint8_t introducer = in.u8();
        if (introducer == 0x3B) return gif;
        if (introducer == 0x21) {
            if (!in.has(1)) {
                gif.cutShort = true;
                return gif;
            }
            const uint8_t label = in.u8();
            const size_t start = in.pos();
            // The sub-block chain is skipped first. body then spans it with its length bytes and
            // terminator, so body[0] is the first sub-block's length.
            if (!in.skipSubBlocks()) {
                gif.cutShort = true;
                return gif;
            }
            const std::span<const uint8_t> body = bytes.subspan(start, in.pos() - start);
            // Bits 2-4 of the packed byte give the disposal. Bit 0, with at least 4 data bytes,
            // makes body[4] the transparent index, and a block shorter than 3 bytes gets delay 1.
            // A later control extension before an image replaces this one.
            if (label == 0xF9 && !body.empty() && body[0] >= 1) {
                const size_t n = body[0];
                hasControl = true;
                control.disposal = (body[1] >> 2) & 7;
                control.delayCs = n >= 3 && body.size() >= 4 ? body[2] | (body[3] << 8) : 1;
                control.transparent = (body[1] & 1) && n >= 4 && body.size() >= 5 ? body[4] : -1;
            } else if (label == 0xFF && body.size() >= 9 && body[0] >= 8 &&
                       std::equal(body.begin() + 1, body.begin() + 9, "NETSCAPE")) {
                // This is the index of the second sub-block's length byte. The loop count is the
                // little-endian pair after that sub-block's first byte, and 0 when the sub-block
                // is too short.
                const size_t next = 1 + body[0];
                if (next + 3 < body.size() && body[next] >= 3)
                    gif.loopCount = body[next + 2] | (body[next + 3] << 8);
                else
                    gif.loopCount = 0;
            }
            continue;
        }
        // Any other introducer ends reading as damaged, keeping the images already listed.
        if (introducer != 0x2C) {
            gif.damaged = true;
            return gif;
        }
        if (!in.has(9)) {
            gif.cutShort = true;
            return gif;
        }
        // A pending control extension is consumed here, so the next image without its own gets
        // delay -1 and transparent -1.
        GifImage image = hasControl ? control : GifImage{};
        hasControl = false;
        image.left = in.u16();
        image.top = in.u16();
        image.width = in.u16();
        image.height = in.u16();
        const uint8_t imageFlags = in.u8();
        image.interlaced = (imageFlags & 0x40) != 0;
        image.localColors.clear();
        image.localTableSize = 0;
        if (imageFlags & 0x80) {
            image.localTableSize = 2 << (imageFlags & 7);
            if (!readColors(in, image.localTableSize, image.localColors)) {
                gif.cutShort = true;
                return gif;
            }
        }
        if (!in.has(1)) {
            gif.cutShort = true;
            return gif;
        }
        image.lzwMinimumCodeSize = in.u8();
        const size_t start = in.pos();
        const bool whole = in.skipSubBlocks();
        // A cut-short image keeps every byte that arrived, the part of its last block too.
        image.data = whole ? bytes.subspan(start, in.pos() - 1 - start) : bytes.subspan(start);
        if (!whole) {
            // What arrived of a last image still counts: viewers show it as far as it goes.
            if (!image.data.empty()) gif.images.push_back(std::move(image));
            gif.cutShort = true;
            return gif;
        }
        gif.images.push_back(std::move(image));
    }
    return gif;
}

int gifRowOf(int k, int height, bool interlaced) {
    if (!interlaced) return k;
    struct Pass {
        int start, step;
    };
    static constexpr std::array<Pass, 4> kPasses = {{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
    for (const Pass& p : kPasses) {
        // Counts each pass's rows and subtracts them until k falls in one. Height 10 gives pass 0
        // rows 0 and 8 and pass 4 row 4, so k = 3 is row 2.
        const int rows = p.start < height ? (height - p.start + p.step - 1) / p.step : 0;
        if (k < rows) return p.start + k * p.step;
        k -= rows;
    }
    return height;  // past the image
}

bool decodeGifRows(const GifImage& image, const GifRowSink& row) {
    constexpr int kMaxCodeBits = 12;
    constexpr int kTableSize = 1 << kMaxCodeBits;
    if (image.width <= 0 || image.height <= 0) return true;
    // At 12 or more, the first codes would already need more than 12 bits.
    if (image.lzwMinimumCodeSize < 0 || image.lzwMinimumCodeSize >= kMaxCodeBits) return false;
    const int clearCode = 1 << image.lzwMinimumCodeSize;
    const int endCode = clearCode + 1;
    // Each code's last index and the code it extends; strings are unwound into `stack`.
    std::vector<uint16_t> prefix(kTableSize);
    std::vector<uint8_t> suffix(kTableSize);
    std::vector<uint8_t> stack(kTableSize + 1);
    for (int i = 0; i < clearCode && i < kTableSize; ++i)
        suffix[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    std::vector<uint8_t> line(static_cast<size_t>(image.width));
    int x = 0, k = 0;
    // Returns false once height rows are handed over, which ends decoding as a success even if
    // data remains.
    auto emit = [&](uint8_t index) {
        line[static_cast<size_t>(x++)] = index;
        if (x == image.width) {
            row(k++, line);
            x = 0;
        }
        return k < image.height;
    };
    int codeSize = image.lzwMinimumCodeSize + 1;
    int next = clearCode + 2;
    int previous = -1;
    uint8_t first = 0;
    uint32_t accum = 0;
    int bits = 0;
    size_t pos = 0;
    size_t blockLeft = 0;
    const std::span<const uint8_t> data = image.data;
    bool ok = false;
    for (;;) {
        // Refills the accumulator a byte at a time, reading a new sub-block length whenever one
        // runs out. Running out of data jumps to finished with ok still false.
        while (bits < codeSize) {
            if (blockLeft == 0) {
                if (pos >= data.size()) goto finished;
                blockLeft = data[pos++];
                if (blockLeft == 0) goto finished;
            }
            if (pos >= data.size()) goto finished;
            accum |= static_cast<uint32_t>(data[pos++]) << bits;
            bits += 8;
            --blockLeft;
        }
        // Codes come from the low bits first; minimum size 2 gives 3-bit codes with clear 4 and
        // end 5.
        int code = static_cast<int>(accum & ((1u << codeSize) - 1));
        accum >>= codeSize;
        bits -= codeSize;
        if (code == clearCode) {
            codeSize = image.lzwMinimumCodeSize + 1;
            next = clearCode + 2;
            previous = -1;
            continue;
        }
        if (code == endCode) {
            ok = true;
            break;
        }
        // The first code after a clear must be a literal: it is emitted and becomes previous
        // without adding an entry.
        if (previous < 0) {
            if (code >= clearCode) goto finished;  // nothing to extend yet
            first = static_cast<uint8_t>(code);
            previous = code;
            if (!emit(first)) {
                ok = true;
                break;
            }
            continue;
        }
        size_t sp = 0;
        int walk = code;
        // A code equal to next is the entry being defined now: previous's string plus its own
        // first index. So first is pushed and the walk starts at previous.
        if (code >= next) {
            if (code > next) goto finished;
            stack[sp++] = first;
            walk = previous;
        }
        // Unwinds suffixes back to the literal root, last index first; sp is bounded by the stack
        // size.
        while (walk >= clearCode + 2) {
            stack[sp++] = suffix[static_cast<size_t>(walk)];
            walk = prefix[static_cast<size_t>(walk)];
            if (sp >= stack.size()) goto finished;
        }
        if (walk >= clearCode) goto finished;
        first = static_cast<uint8_t>(walk);
        stack[sp++] = first;
        // The width grows when next reaches 1 << codeSize, up to 12 bits. A full table of 4096
        // adds nothing until a clear.
        if (next < kTableSize) {
            prefix[static_cast<size_t>(next)] = static_cast<uint16_t>(previous);
            suffix[static_cast<size_t>(next)] = first;
            ++next;
            if (next == (1 << codeSize) && codeSize < kMaxCodeBits) ++codeSize;
        }
        previous = code;
        while (sp > 0)
            if (!emit(stack[--sp])) {
                ok = true;
                goto done;
            }
    }
finished:
done:
    // A partial row goes out with only the indexes it received, under the index k of the row it
    // belongs to.
    if (x > 0) row(k, std::span<const uint8_t>(line).first(static_cast<size_t>(x)));
    // Data that ends early still succeeds if every row was completed.
    return ok || k >= image.height;
}

}  // namespace glow
