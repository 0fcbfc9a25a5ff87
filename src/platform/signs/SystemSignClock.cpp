/*
 * Turns a QDateTime into the fields the sign players read, with the Persian date from core's
 * calendar; SystemSignClock applies it to the current local time.
 */
#include "platform/signs/SystemSignClock.h"

#include "core/signs/PersianCalendar.h"

namespace glow {

SignDateTime signDateTime(const QDateTime& at) {
    const QDate date = at.date();
    const QTime time = at.time();
    SignDateTime t;
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    // Qt counts Monday 1 .. Sunday 7.
    t.dayOfWeek = date.dayOfWeek() % 7 + 1;
    t.hour = time.hour();
    t.minute = time.minute();
    t.second = time.second();
    t.millisecond = time.msec();
    const PersianDate persian = persianFromGregorian(date.year(), date.month(), date.day());
    t.persianYear = persian.year;
    t.persianMonth = persian.month;
    t.persianDay = persian.day;
    return t;
}

SignDateTime SystemSignClock::now() { return signDateTime(QDateTime::currentDateTime()); }

uint32_t SystemSignClock::seed() {
    // Milliseconds since local midnight, 0 to 86,399,999, so the seed differs every millisecond
    // and repeats daily.
    return static_cast<uint32_t>(QTime::currentTime().msecsSinceStartOfDay());
}

}  // namespace glow
