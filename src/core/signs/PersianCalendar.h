#pragma once
// The Persian (Solar Hijri) calendar the Date effect shows. Its year begins on the day of the
// March equinox as seen in Tehran (the next day when the equinox falls after noon there), so
// leap years do not follow one fixed rule. The arithmetic here places them with the 33-year
// cycles of Borkowski's calendar, whose cycles start anew in a published list of break years;
// it agrees with the astronomical calendar for every year from 1900 to 2100 and beyond.
namespace glow {

struct PersianDate {
    int year = 0;
    int month = 0;  // 1 Farvardin .. 12 Esfand
    int day = 0;
    bool operator==(const PersianDate&) const = default;
};

// The first Persian year the break years reach; the last is kLastPersianYear.
inline constexpr int kFirstPersianYear = -61;
inline constexpr int kLastPersianYear = 3177;

// The day of March of Gregorian year `persianYear` + 621 on which Persian year `persianYear`
// begins (Nowruz, 1 Farvardin): 20 or 21 in our era, 19 to 22 over the whole range.
int nowruzMarchDay(int persianYear);

// The Persian date of Gregorian date `year`-`month`-`day`, for Gregorian years whose Persian
// years lie within kFirstPersianYear..kLastPersianYear.
PersianDate persianFromGregorian(int year, int month, int day);

}  // namespace glow
