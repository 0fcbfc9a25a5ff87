#pragma once
// The computer's clock as the sign players read it: the local date and time, the weekday, and
// today's date in the Persian (Jalali) calendar. The Persian date comes from core's calendar
// (core/signs/PersianCalendar.h), not Qt's: Qt's fixed leap rule starts some years a day early
// (1437 and 1470, Gregorian 2058 and 2091), where the equinox falls after noon in Tehran.
#include <QDateTime>

#include "core/signs/SignPlayer.h"

namespace glow {

class SystemSignClock : public SignClock {
  public:
    SignDateTime now() override;
    uint32_t seed() override;
};

// A moment as the players read it: Gregorian date and time of `at`'s own time zone, weekday
// 1 Sunday .. 7 Saturday, and the same day in the Persian calendar.
SignDateTime signDateTime(const QDateTime& at);

}  // namespace glow
