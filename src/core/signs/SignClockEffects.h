#pragma once
// The effects that show the clock in place of the message: "Time" (68), "Date" (69) and, on
// the 16-row sign, "Temperature" (70). They read the player's SignClock, show one picture per
// second of that clock and leave the message's picture as they found it, so the effects after
// them on the same page play the page.
//
// Waiting for the next second sleeps in short slices through the player (ClockDelay), which
// runs while recording too: a recorded Time takes its six seconds like a simulated one.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/signs/SignPlayer.h"

namespace glow {

class SignPlayer16;
class SignPlayer32;

// Glyph codes of the date and time, the same in both families: bytes 0..9 the English digits
// 0..9, 12..21 the Persian digits 0..9, and from 24 the weekday names, 8 codes per day, day n
// (1 Sunday .. 7 Saturday) at 16 + 8n, the first code drawn first.
extern const std::array<uint8_t, 80> SignDateTables;
inline uint8_t englishDigitGlyph(int digit) { return SignDateTables[static_cast<size_t>(digit)]; }
inline uint8_t persianDigitGlyph(int digit) { return SignDateTables[12 + static_cast<size_t>(digit)]; }
// Day 1 Sunday .. 7 Saturday (other numbers are taken modulo 7).
std::span<const uint8_t, 8> weekdayGlyphs(int dayOfWeek);
// The slash between day, month and year.
inline constexpr uint8_t kDateSeparatorGlyph = 96;

// The date drawn from the right: the day (units, then tens when not 0), the slash, the month
// likewise, the slash, and the Persian year's digits from its units on (four digits today).
std::vector<uint8_t> persianDateGlyphs(const SignDateTime& today);

// ShowTime: 16, the time in English font 12 in plane A, centred, six pictures one second apart;
// 32, the time in 12-px English table 9 in the colour type in force, at the top of the work
// area (hours, minutes and seconds from 61 columns on, else hours and minutes).
void ShowTime(SignPlayer16& player);
void ShowTime(SignPlayer32& player);
// ShowDate: 16, the weekday name and the Persian date in a Persian font drawn at random, each
// centred, shown in turn for six seconds; 32, the weekday name and the date as one 16-px line
// run through the work area as MarqueeRight.
void ShowDate(SignPlayer16& player);
void ShowDate(SignPlayer32& player);
// ShowTemperature (16): the reading in English font 11 in plane A, centred, held for
// StepDelay(2000). No sensor is read: the sign shows the fixed sample reading below.
void ShowTemperature(SignPlayer16& player);
inline constexpr int kSampleTemperatureTenths = 205;  // 20.5 degrees Celsius

// Waits, in slices of ClockDelay, until the clock shows another second than `shown`; gives up
// after a little more than a second (a clock that stands still) and at a stop request.
void WaitNextSecond(SignPlayerBase& player, const SignDateTime& shown);
inline constexpr int kClockPollMilliseconds = 10;
inline constexpr int kClockWaitLimitMilliseconds = 1200;

}  // namespace glow
