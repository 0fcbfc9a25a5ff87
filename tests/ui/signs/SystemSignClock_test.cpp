// The computer's clock as the sign players read it: the weekday and today's date in the
// Persian calendar, for days around the new year, the turn of the Gregorian year and the
// leap years of both calendars.
#include "platform/signs/SystemSignClock.h"

#include <QtTest>

using namespace glow;

class SystemSignClockTest : public QObject {
    Q_OBJECT
  private slots:
    void persianDates();
    void timeOfDay();
    void nowAndSeed();
};

void SystemSignClockTest::persianDates() {
    struct Case {
        int year, month, day;
        int dayOfWeek;  // 1 Sunday .. 7 Saturday
        int persianYear, persianMonth, persianDay;
    };
    const Case cases[] = {
        {2000, 1, 1, 7, 1378, 10, 11},
        {2005, 1, 1, 7, 1383, 10, 12},
        // 1387 is a leap year: its Esfand has 30 days, the last of them 20 March 2009.
        {2009, 3, 20, 6, 1387, 12, 30},
        {2009, 3, 21, 7, 1388, 1, 1},
        {2023, 3, 21, 3, 1402, 1, 1},
        {2024, 3, 19, 3, 1402, 12, 29},
        {2024, 3, 20, 4, 1403, 1, 1},
        {2024, 3, 21, 5, 1403, 1, 2},
        {2024, 12, 31, 3, 1403, 10, 11},
        {2025, 1, 1, 4, 1403, 10, 12},
        // 1403 is a leap year.
        {2025, 3, 20, 5, 1403, 12, 30},
        {2025, 3, 21, 6, 1404, 1, 1},
        {2025, 12, 31, 4, 1404, 10, 10},
        {2026, 1, 15, 5, 1404, 10, 25},
        {2024, 3, 17, 1, 1402, 12, 27},
        // The March equinox falls after noon in Tehran: the new year begins a day later.
        {2058, 3, 20, 4, 1436, 12, 30},
        {2091, 3, 20, 3, 1469, 12, 30},
    };
    for (const Case& c : cases) {
        const SignDateTime t = signDateTime(QDateTime(QDate(c.year, c.month, c.day), QTime(12, 0)));
        const QByteArray day =
            QByteArray::number(c.year) + "-" + QByteArray::number(c.month) + "-" + QByteArray::number(c.day);
        QVERIFY2(t.year == c.year && t.month == c.month && t.day == c.day, day);
        QVERIFY2(t.dayOfWeek == c.dayOfWeek, day);
        QVERIFY2(t.persianYear == c.persianYear, day + " year " + QByteArray::number(t.persianYear));
        QVERIFY2(t.persianMonth == c.persianMonth, day + " month " + QByteArray::number(t.persianMonth));
        QVERIFY2(t.persianDay == c.persianDay, day + " day " + QByteArray::number(t.persianDay));
    }
}

void SystemSignClockTest::timeOfDay() {
    const SignDateTime t = signDateTime(QDateTime(QDate(2024, 3, 20), QTime(23, 59, 59, 875)));
    QCOMPARE(t.hour, 23);
    QCOMPARE(t.minute, 59);
    QCOMPARE(t.second, 59);
    QCOMPARE(t.millisecond, 875);
}

void SystemSignClockTest::nowAndSeed() {
    SystemSignClock clock;
    const QDateTime before = QDateTime::currentDateTime();
    const SignDateTime t = clock.now();
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY(t.year == before.date().year() || t.year == after.date().year());
    QVERIFY(t.persianYear >= 1400);
    // The seed is the millisecond of the day.
    const uint32_t seed = clock.seed();
    QVERIFY(seed < 86400000u);
}

QTEST_MAIN(SystemSignClockTest)
#include "SystemSignClock_test.moc"
