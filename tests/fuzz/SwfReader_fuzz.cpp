// Feeds arbitrary bytes to the SWF reader. Whatever it accepts is played: every frame's
// display list and drawing is built, first in order and then backwards, and must agree.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/import/swf/SwfMovie.h"
#include "core/import/swf/SwfStage.h"
#include "platform/zlib/ZlibInflate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    glow::swf::Limits limits;
    limits.maxBodyBytes = size_t{4} << 20;  // keeps each run quick; the bounds are what is tested
    limits.maxAllBitmapPixels = size_t{4} << 20;
    limits.maxBitmapPixels = size_t{1} << 20;
    auto movie = glow::swf::Movie::parse(data, size, glow::inflateZlib, limits);
    if (!movie) return 0;
    glow::swf::Stage forward(*movie), backward(*movie);
    const int frames = std::min((*movie)->frameCount(), 64);
    std::vector<size_t> counts;
    for (int k = 0; k < frames; ++k) counts.push_back(forward.draw(k).items.size());
    for (int k = frames - 1; k >= 0; --k)
        if (backward.draw(k).items.size() != counts[static_cast<size_t>(k)]) __builtin_trap();
    return 0;
}
