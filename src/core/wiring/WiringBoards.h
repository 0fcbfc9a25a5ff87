#pragma once
// The fixed hardware tables of the wiring window: controller mainboards, LED chips,
// colour sequences and the drawing colour of each port.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/common/Color.h"

namespace glow {

struct BoardChoices;

struct MainboardRow {
    std::string_view model;
    int outputs;        // also the number of outputs interleaved in one data stream
    bool ksbSubBoards;  // the KSB sub boards instead of the LED chips
};

inline constexpr std::array<MainboardRow, 11> kMainboards{{
    {"KAV-1", 1, true},
    {"KAV-2", 1, true},
    {"KAV-3", 1, false},
    {"KAV-4", 1, false},
    {"KAV-5", 2, false},
    {"KAV-6", 2, false},
    {"KAV-7(2 Port)", 2, false},
    {"KAV-7(4 Port)", 4, false},
    {"KAV-7(8 Port)", 8, false},
    {"KAV-8", 8, false},
    {"KAV-9", 8, false},
}};

// ChipNames: every sub board and chip name; a name's index here is the chip code sent to the controller.
inline constexpr std::array<std::string_view, 8> kChipNames{"KSB-1",   "KSB-2",   "WS2811", "WS2801",
                                                            "LPD6803", "LPD1101", "P9813",  "LX1003"};

// Index = the colour order value stored per pixel.
inline constexpr std::array<std::string_view, 6> kColorSequenceNames{
    "RGB--->RGB", "RGB--->RBG", "RGB--->GRB", "RGB--->GBR", "RGB--->BRG", "RGB--->BGR"};

// PortColors: the drawing colour of ports 1..32 (0x00BBGGRR).
inline constexpr std::array<Color, 32> kPortColors{
    0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00, 0xFF00FF, 0x8080FF, 0x808000,
    0xFFFFFF, 0x4080FF, 0xFF80FF, 0x80FF00, 0x8000FF, 0xFF0080, 0x800000, 0x008000,
    0x004080, 0x408080, 0xFF00FF, 0xA4FFFF, 0x800080, 0xC10000, 0x0050FF, 0x7846FF,
    0x646400, 0x00C880, 0x64C865, 0xC8E696, 0xC81496, 0x635332, 0xC0C0C0, 0x805A96};

bool isMainboardRow(int row);
// Outputs of a mainboard row; 0 for no board.
int mainboardOutputs(int row);
// The sub-board list that belongs to a mainboard row (empty for no board).
std::span<const std::string_view> subBoardList(int row);
// The chosen sub-board text: the chosen row of the board's list, "" when it has none.
std::string_view chipName(const BoardChoices& choices);
// Index of the text among kChipNames; 0 for a text that matches none.
int chipCode(std::string_view name);

}  // namespace glow
