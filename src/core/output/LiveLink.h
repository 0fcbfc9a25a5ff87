#pragma once
// The small commands that steer a running controller over the serial port, besides the
// upload: the program-select window's two-letter commands, and the live link that drives
// the controller's current frame from the loudness of the sound.
//   program select   "P0".."P9", "PA".."PF" (program 1..16), "PO" on/off, "PL" grey level,
//                    "PS" speed; two ASCII bytes, no terminator
//   live on / off    0x14 / 0x15
//   frame index      0x4C, index low byte, index high byte, 7 zero bytes
#include <array>
#include <cstdint>
#include <string>

namespace glow {

inline constexpr uint8_t kLiveOn = 0x14;
inline constexpr uint8_t kLiveOff = 0x15;
inline constexpr int kControllerPrograms = 16;

// One button of the "Program Select" window and the command it sends.
struct ProgramSelectButton {
    const char* component;  // "BP1" .. "BP16", "BOnOff", "BGrayLevel", "BSpeed"
    const char* caption;
    char command[3];
};
inline constexpr std::array<ProgramSelectButton, 19> kProgramSelectButtons = {{
    {"BP1", "Program 1", "P0"},   {"BP2", "Program 2", "P1"},   {"BP3", "Program 3", "P2"},
    {"BP4", "Program 4", "P3"},   {"BP5", "Program 5", "P4"},   {"BP6", "Program 6", "P5"},
    {"BP7", "Program 7", "P6"},   {"BP8", "Program 8", "P7"},   {"BP9", "Program 9", "P8"},
    {"BP10", "Program 10", "P9"}, {"BP11", "Program 11", "PA"}, {"BP12", "Program 12", "PB"},
    {"BP13", "Program 13", "PC"}, {"BP14", "Program 14", "PD"}, {"BP15", "Program 15", "PE"},
    {"BP16", "Program 16", "PF"}, {"BOnOff", "On/Off", "PO"},   {"BGrayLevel", "Gray Level", "PL"},
    {"BSpeed", "Speed", "PS"},
}};

// "P" and the upper-case hexadecimal digit of program k (0..15); k is taken modulo 16.
std::array<uint8_t, 2> chooseProgramCommand(int k);

// The frame the sound shows: round(max x (left + right) / 2 / 100), halves to the even
// neighbour, kept inside 0..max. `max` is the last frame index (frame count - 1).
int liveFrameIndex(int max, double leftPercent, double rightPercent);

using LiveFramePacket = std::array<uint8_t, 10>;
// 0x4C, the low 16 bits of the index low byte first, then zeros.
LiveFramePacket liveFramePacket(int index);

// Peaks come far more often than a frame can be drawn: every packet goes out, but the
// canvas follows at most once per interval. Times are milliseconds of any steady clock.
class RenderThrottle {
  public:
    explicit RenderThrottle(int64_t intervalMs = 50) : interval_(intervalMs) {}
    // A new frame index arrived at `now`: true when it is to be drawn at once; otherwise it
    // waits and dueIn() tells when the latest waiting one is to be drawn.
    bool arrive(int64_t now, int index);
    // Milliseconds from `now` until the waiting index is due (0 when due); -1 when none waits.
    int64_t dueIn(int64_t now) const;
    // The waiting index is drawn at `now`: returns it (-1 when none waited).
    int takeDue(int64_t now);
    bool waiting() const { return pending_ >= 0; }

  private:
    int64_t interval_;
    int64_t lastDrawn_ = INT64_MIN / 2;
    int pending_ = -1;
};

}  // namespace glow
