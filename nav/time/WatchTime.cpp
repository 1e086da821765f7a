/*
 * Turns watch readings into UTC by SI seconds, and zone dates into UTC spans by calendar seconds.
 */
#include "nav/time/WatchTime.h"

namespace meridex {

namespace {
constexpr double secondsPerHour = 3600;
}  // namespace

UtcInstant utcOfWatch(const UtcInstant& watch, double watchErrorSeconds) {
  return addSeconds(watch, -watchErrorSeconds);
}

ZoneDay zoneDay(const UtcInstant& date, double zoneDescriptionHours) {
  constexpr double hoursPerDay = 24;
  UtcInstant midnight = date;
  midnight.hour = 0;
  midnight.minute = 0;
  midnight.second = 0;
  ZoneDay day;
  // A description of -5.5 gives -19800 s, so the day starts at 18:30 UTC on the date before.
  day.start = addCalendarSeconds(midnight, zoneDescriptionHours * secondsPerHour);
  // Counted by the calendar, so a leap second within the day does not shift its end.
  day.end = addCalendarSeconds(day.start, hoursPerDay * secondsPerHour);
  return day;
}

}  // namespace meridex
