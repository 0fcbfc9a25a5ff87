#pragma once
// The border dialog's two lists of pattern strips ("Single" and "Colored"): how many strips
// of each thickness stand in each list, in list order, and where the pattern band lies in a
// 64 x 12 strip. The item captions of the two combos are these thicknesses.
#include <array>
#include <cstdint>

#include "core/common/Color.h"

namespace glow {

enum class BorderStripList { Single, Colored };

inline constexpr int kStripWidth = 64;
inline constexpr int kStripHeight = 12;
inline constexpr int kSingleStrips = 106;
inline constexpr int kColoredStrips = 73;

// Rows outside the band are white; a Single band holds only red and black, a Colored band only
// the four key colours that the dialog's "Color 1".."Color 4" replace.
inline constexpr Color kStripWhite = 0xFFFFFF;
inline constexpr Color kStripBlack = 0x000000;
inline constexpr Color kStripRed = 0x0000FF;
inline constexpr Color kStripGreen = 0x00FF00;
inline constexpr Color kStripYellow = 0x00FFFF;

struct StripRun {
    int thickness;
    int count;
};

inline constexpr std::array<StripRun, 9> kSingleStripRuns{
    {{1, 9}, {2, 9}, {3, 14}, {4, 10}, {5, 31}, {6, 11}, {7, 12}, {8, 6}, {12, 4}}};
inline constexpr std::array<StripRun, 8> kColoredStripRuns{
    {{1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 10}, {7, 9}, {8, 9}}};

constexpr int borderStripCount(BorderStripList list) {
    return list == BorderStripList::Single ? kSingleStrips : kColoredStrips;
}

// The thickness b of strip `index` (its item caption); 0 for an index outside the list.
constexpr int borderStripThickness(BorderStripList list, int index) {
    auto find = [index](const auto& runs) {
        int k = index;
        if (k < 0) return 0;
        for (const StripRun& r : runs) {
            if (k < r.count) return r.thickness;
            k -= r.count;
        }
        return 0;
    };
    return list == BorderStripList::Single ? find(kSingleStripRuns) : find(kColoredStripRuns);
}

// The strip row that holds band row 0 (the ring's outer edge).
constexpr int borderStripBandTop(int thickness) { return (kStripHeight - thickness) / 2; }

}  // namespace glow
