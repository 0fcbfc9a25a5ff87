// The Persian date the Date effect shows: the first day of the year where the March equinox
// puts it (the next day when it falls after noon in Tehran, as in 2058 and 2091), and every day
// of two centuries one after the other.
#include "core/signs/PersianCalendar.h"

#include <gtest/gtest.h>

using namespace glow;

namespace {

struct Day {
    int year, month, day;
    PersianDate persian;
};

TEST(PersianCalendar, NowruzAndTheDaysAroundIt) {
    const Day days[] = {
        {1900, 3, 21, {1279, 1, 1}},
        {1925, 3, 21, {1304, 1, 1}},
        {1979, 3, 21, {1358, 1, 1}},
        {2000, 3, 20, {1379, 1, 1}},
        {2009, 3, 21, {1388, 1, 1}},
        {2020, 3, 20, {1399, 1, 1}},
        {2021, 3, 21, {1400, 1, 1}},
        {2024, 3, 20, {1403, 1, 1}},
        {2025, 3, 21, {1404, 1, 1}},
        {2100, 3, 21, {1479, 1, 1}},
        // The equinox at 09:04 UT (12:34 in Tehran): 1436 is a leap year and 1437 begins a day
        // later than a fixed rule would have it.
        {2058, 3, 20, {1436, 12, 30}},
        {2058, 3, 21, {1437, 1, 1}},
        {2059, 3, 20, {1437, 12, 29}},
        {2059, 3, 21, {1438, 1, 1}},
        // 08:42 UT (12:12 in Tehran).
        {2091, 3, 20, {1469, 12, 30}},
        {2091, 3, 21, {1470, 1, 1}},
        {2092, 3, 19, {1470, 12, 29}},
        {2092, 3, 20, {1471, 1, 1}},
        // Leap years of both calendars, the turn of the Gregorian year, the seventh month.
        {2009, 3, 20, {1387, 12, 30}},
        {2025, 3, 20, {1403, 12, 30}},
        {2024, 3, 19, {1402, 12, 29}},
        {2000, 1, 1, {1378, 10, 11}},
        {2024, 12, 31, {1403, 10, 11}},
        {2025, 1, 1, {1403, 10, 12}},
        {2024, 9, 21, {1403, 6, 31}},
        {2024, 9, 22, {1403, 7, 1}},
        {2000, 2, 29, {1378, 12, 10}},
    };
    for (const Day& d : days)
        EXPECT_EQ(persianFromGregorian(d.year, d.month, d.day), d.persian)
            << d.year << "-" << d.month << "-" << d.day;
    EXPECT_EQ(nowruzMarchDay(1437), 21);
    EXPECT_EQ(nowruzMarchDay(1470), 21);
}

// Each day is the one after the day before: months of 31, 31, 31, 31, 31, 31, 30, 30, 30, 30,
// 30 and 29 or 30 days, and a year that ends the day before the next one begins.
TEST(PersianCalendar, EveryDayFollowsTheOneBefore) {
    constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    PersianDate before = persianFromGregorian(1899, 12, 31);
    int leapYears = 0, years = 0;
    for (int year = 1900; year <= 2100; ++year) {
        const bool gregorianLeap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        for (int month = 1; month <= 12; ++month) {
            const int length = kMonthDays[month - 1] + (month == 2 && gregorianLeap ? 1 : 0);
            for (int day = 1; day <= length; ++day) {
                const PersianDate today = persianFromGregorian(year, month, day);
                const int monthLength = before.month <= 6 ? 31 : 30;
                const bool nextDay = today == PersianDate{before.year, before.month, before.day + 1} &&
                                     today.day <= monthLength;
                const bool nextMonth = today == PersianDate{before.year, before.month + 1, 1} &&
                                       before.month < 12 && before.day == monthLength;
                const bool nextYear =
                    today == PersianDate{before.year + 1, 1, 1} && before.month == 12 && before.day >= 29;
                ASSERT_TRUE(nextDay || nextMonth || nextYear)
                    << year << "-" << month << "-" << day << " is " << today.year << "/" << today.month << "/"
                    << today.day << " after " << before.year << "/" << before.month << "/" << before.day;
                if (nextYear) {
                    ++years;
                    if (before.day == 30) ++leapYears;
                }
                before = today;
            }
        }
    }
    // Eight leap years in 33, give or take the break.
    EXPECT_EQ(years, 201);
    EXPECT_NEAR(leapYears, 201 * 8 / 33, 1);
}

}  // namespace
