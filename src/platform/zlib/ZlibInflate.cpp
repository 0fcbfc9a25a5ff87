/*
 * Wraps zlib's inflate two ways: inflateZlib keeps the output under a byte limit and accepts a
 * truncated stream, while zlibStreamEnds only checks that a stream completes within its bytes.
 * Both feed input in pieces of at most UINT_MAX, since zlib's counters are uInt, and both call
 * inflateEnd on every path after a successful inflateInit.
 */
#include "platform/zlib/ZlibInflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace glow {

Result<std::vector<uint8_t>> inflateZlib(const uint8_t* data, size_t size, size_t maxBytes) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return makeError(ErrorCode::BadFile, "zlib cannot start.");
    std::vector<uint8_t> out;
    // One byte of room past the limit tells a stream that would go on from one that ends there.
    const size_t room = maxBytes + 1;
    size_t fed = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (z.avail_in == 0 && fed < size) {
            const size_t chunk = std::min<size_t>(size - fed, UINT_MAX);
            z.next_in = const_cast<Bytef*>(data + fed);
            z.avail_in = static_cast<uInt>(chunk);
            fed += chunk;
        }
        const size_t have = out.size();
        if (have >= room) break;
        // Output grows by its current size, at least 64 KiB, never past room: with maxBytes 100
        // the first step is 101 bytes, and a stream filling all 101 is refused below.
        const size_t grow = std::min<size_t>(room - have, std::max<size_t>(have, 64 * 1024));
        out.resize(have + grow);
        z.next_out = out.data() + have;
        z.avail_out = static_cast<uInt>(std::min<size_t>(grow, UINT_MAX));
        rc = inflate(&z, Z_NO_FLUSH);
        // Drops the part of this step that inflate left unfilled.
        out.resize(out.size() - z.avail_out);
        // All input given and no progress possible: the stream is cut short, and what it produced
        // is kept.
        if (rc == Z_BUF_ERROR && z.avail_in == 0 && fed >= size) break;  // cut short
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            inflateEnd(&z);
            return makeError(ErrorCode::BadFile, z.msg ? z.msg : "corrupt zlib data");
        }
    }
    inflateEnd(&z);
    if (out.size() > maxBytes)
        return makeError(ErrorCode::BadFile, "the data inflates to more than it declares");
    return out;
}

bool zlibStreamEnds(const uint8_t* data, size_t size) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    std::vector<uint8_t> scratch(64 * 1024);
    size_t fed = 0;
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (z.avail_in == 0) {
            // Every byte used without reaching the end, so the result is false.
            if (fed == size) break;
            const size_t chunk = std::min<size_t>(size - fed, UINT_MAX);
            z.next_in = const_cast<Bytef*>(data + fed);
            z.avail_in = static_cast<uInt>(chunk);
            fed += chunk;
        }
        z.next_out = scratch.data();
        z.avail_out = static_cast<uInt>(scratch.size());
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc == Z_BUF_ERROR && z.avail_in == 0) rc = Z_OK;  // wants more input
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

}  // namespace glow
