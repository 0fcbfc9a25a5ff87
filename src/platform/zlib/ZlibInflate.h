#pragma once
// zlib's inflate behind the signature the SWF reader takes (swf::Inflater). Needs no Qt, so
// the core tests and the fuzz target link it too.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/common/Result.h"

namespace glow {

// Inflates a zlib stream. Output beyond maxBytes is refused (a small file that would inflate
// to gigabytes is an error, not an allocation); a stream cut short yields what it held.
Result<std::vector<uint8_t>> inflateZlib(const uint8_t* data, size_t size, size_t maxBytes);

// Whether a zlib stream runs to its end, checksum included, within the bytes; what it
// inflates to is not kept.
bool zlibStreamEnds(const uint8_t* data, size_t size);

}  // namespace glow
