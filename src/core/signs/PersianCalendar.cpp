#include "core/signs/PersianCalendar.h"

#include <array>
#include <cstddef>

namespace glow {

namespace {

// Persian years at which a new run of 33-year cycles starts (the last one ends the range). Each
// cycle has eight leap years, one every fourth year and the last after a gap of five; the
// equinox drifts slowly against the cycles, and a break year lets a run end early to follow it.
constexpr std::array<int, 20> kBreakYears = {-61,  9,    38,   199,  426,  686,  756,  818,  1111, 1181,
                                             1210, 1635, 2060, 2097, 2192, 2262, 2324, 2394, 2456, 3178};

bool gregorianLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 1 January of year 1 of the proleptic Gregorian calendar (day 0) to the given date.
long dayNumber(int year, int month, int day) {
    constexpr std::array<int, 12> kDaysBefore = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const long y = year - 1;
    long n = 365 * y + y / 4 - y / 100 + y / 400 + kDaysBefore[static_cast<size_t>(month - 1)] + day - 1;
    if (month > 2 && gregorianLeap(year)) ++n;
    return n;
}

// Leap days both calendars have gathered by `persianYear`: the Persian ones through the break
// runs and their 33-year cycles (8 leap years each, one in every fourth year of the rest), the
// Gregorian ones by the century rule. Their difference moves Nowruz within March.
int persianLeapDaysBefore(int persianYear) {
    int leapDays = -14;
    int runStart = kBreakYears[0];
    int runLength = 0;
    for (size_t i = 1; i < kBreakYears.size(); ++i) {
        runLength = kBreakYears[i] - runStart;
        if (persianYear < kBreakYears[i]) break;
        leapDays += runLength / 33 * 8 + runLength % 33 / 4;
        runStart = kBreakYears[i];
    }
    const int intoRun = persianYear - runStart;
    leapDays += intoRun / 33 * 8 + (intoRun % 33 + 3) / 4;
    // A run whose remainder is four years long ends on a leap year of its own.
    if (runLength % 33 == 4 && runLength - intoRun == 4) ++leapDays;
    return leapDays;
}

int gregorianLeapDaysBefore(int gregorianYear) {
    return gregorianYear / 4 - (gregorianYear / 100 + 1) * 3 / 4 - 150;
}

}  // namespace

int nowruzMarchDay(int persianYear) {
    return 20 + persianLeapDaysBefore(persianYear) - gregorianLeapDaysBefore(persianYear + 621);
}

PersianDate persianFromGregorian(int year, int month, int day) {
    const long today = dayNumber(year, month, day);
    int persianYear = year - 621;
    long nowruz = dayNumber(year, 3, nowruzMarchDay(persianYear));
    if (today < nowruz) {
        --persianYear;
        nowruz = dayNumber(year - 1, 3, nowruzMarchDay(persianYear));
    }
    // The first six months have 31 days, the next five 30, Esfand 29 or, in a leap year, 30:
    // the day before the next Nowruz.
    const int dayOfYear = static_cast<int>(today - nowruz);
    PersianDate date;
    date.year = persianYear;
    if (dayOfYear < 186) {
        date.month = dayOfYear / 31 + 1;
        date.day = dayOfYear % 31 + 1;
    } else {
        date.month = (dayOfYear - 186) / 30 + 7;
        date.day = (dayOfYear - 186) % 30 + 1;
    }
    return date;
}

}  // namespace glow
