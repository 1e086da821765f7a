// The instants a navigator's watch and zone time stand for: the UTC of a
// watch reading, and the UTC at which a zone date begins.
#pragma once

#include "nav/time/Time.h"

namespace meridex {

// The UTC of a watch reading.
//
// Given:
//   watch              the time the watch showed, UTC
//   watchErrorSeconds  the watch error, watch fast positive
//
// Returned:
//   the time of the observation, UTC = watch - error (SI seconds, a leap
//   second in between counted as addSeconds counts it)
UtcInstant utcOfWatch(const UtcInstant& watch, double watchErrorSeconds);

// A zone date, 00:00 to 24:00 zone time, as UTC.
struct ZoneDay {
  UtcInstant start;
  UtcInstant end;
};

// The UTC at which a zone date begins and ends.
//
// Given:
//   date                   the zone date (its time of day is ignored)
//   zoneDescriptionHours   the zone description: ZT + ZD = UT, +5 for
//                          the zone of 75 W
//
// Returned:
//   00:00 of the date in the zone and 00:00 of the next day, as UTC
//
// Notes:
//   Zone time is kept by the calendar and the clock: 00:00 in zone +5 is
//   05:00 UTC whatever leap second lies between (addCalendarSeconds).
ZoneDay zoneDay(const UtcInstant& date, double zoneDescriptionHours);

}  // namespace meridex
