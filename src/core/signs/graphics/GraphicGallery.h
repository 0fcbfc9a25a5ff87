#pragma once
// The built-in graphics of the message-sign editors: inline symbols typed into a 16-row message,
// the 16-row family's three-colour and one-colour animations for effects 71..79, and the 32-row
// family's stock pictures. The tables themselves are GraphicTables.h (generated from
// data/galleries); this is how the sign Parts find and read an item.
//
// A column word lights row r with bit r (bit 0 the top row); word 0 of a frame is the column at
// the picture's right edge and later words go leftwards.
//
// Animation and stock-picture record: word 0 holds twice the width in its low byte with the bits
// in reverse order; word 1 holds the frame count in its low byte, bits reversed, and 0xC0 in its
// high byte for two planes per frame (any other value: one plane); then each frame's plane A
// columns, followed in a two-plane record by its plane B columns. An inline symbol is its
// columns alone: one frame, one plane.
#include <cstdint>
#include <optional>
#include <span>

namespace glow {

enum class Gallery {
    Symbols,           // 16-row inline symbols
    ColourAnimations,  // 16-row animations for colour signs
    MonoAnimations,    // 16-row animations for one-colour signs
    Colour32,          // 32-row stock pictures for colour signs
    Mono32,            // 32-row stock pictures for one-colour signs
};

// Where the three 16-row indexes start inside GraphicLibraryIndex. The entries between them
// are never read.
inline constexpr int kSymbolIndexStart = 0;
inline constexpr int kColourAnimationIndexStart = 210;
inline constexpr int kMonoAnimationIndexStart = 314;
inline constexpr int kGraphicLibraryIndexSize = 414;
// AnimationIndex is GraphicLibraryIndex seen from entry 210: picture n (from 1) of the colour
// gallery is its entry n - 1, of the one-colour gallery its entry n - 1 + 104.
inline constexpr int kMonoAnimationIndexOffset = kMonoAnimationIndexStart - kColourAnimationIndexStart;

// The pickers' graphic buffer: a record of more words than this cannot be previewed.
inline constexpr int kGraphicRecordWordLimit = 1501;
inline constexpr int kSymbolMaxWidth = 57;
inline constexpr int kAnimationMinWidth = 9;
inline constexpr int kAnimationMaxWidth = 92;
inline constexpr int kSignGraphicRows = 16;

inline constexpr std::uint16_t kTwoPlaneMarker = 0xC0;
inline constexpr std::uint16_t kOnePlaneMarker = 0x80;

// Number of items the callers offer: 208, 102, 99, 38, 70.
int galleryItemCount(Gallery gallery);
// The data words of item k (counted from 0); empty when there is no such item.
std::span<const std::uint16_t> galleryItem(Gallery gallery, int k);

// Bit 0 and bit 7 exchanged, bit 1 and bit 6, and so on.
constexpr std::uint8_t reverseBits(std::uint8_t v) {
    std::uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (v & (1u << i)) r |= static_cast<std::uint8_t>(0x80u >> i);
    return r;
}

struct GraphicRecord {
    int width = 0;                              // columns per frame (7 bits)
    int frames = 0;                             // frame count (8 bits)
    int planes = 1;                             // 2 when the frame header's high byte is 0xC0
    std::span<const std::uint16_t> frameWords;  // width x frames x planes words
};

// Reads an animation or stock-picture record; nothing when the record is shorter than its
// header says or describes no column at all.
std::optional<GraphicRecord> readGraphicRecord(std::span<const std::uint16_t> words);

}  // namespace glow
