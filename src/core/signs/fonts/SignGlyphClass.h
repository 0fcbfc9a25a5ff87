#pragma once
// What follows a glyph on the sign, one entry per glyph code: 8 puts one blank column after the
// glyph; 0 puts none, for the initial and medial Persian letter forms and the tatweel, which
// touch the glyph after them so the word stays joined.
#include <array>
#include <cstdint>

namespace glow {

inline constexpr std::array<std::uint8_t, 256> GlyphClass = [] {
    std::array<std::uint8_t, 256> classes{};
    classes.fill(8);
    for (int code : {4,  6,  8,  10, 12, 14, 16, 18, 25, 27, 29, 30, 32, 33, 35, 37,
                     39, 40, 43, 44, 47, 49, 51, 53, 55, 57, 59, 62, 63, 66, 70, 97})
        classes[code] = 0;
    return classes;
}();

}  // namespace glow
