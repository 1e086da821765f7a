// The day a plan covers: the zone of a DR's longitude, the zone
// description a navigator writes for it, and the window of the day in UT
// from a date and a zone, checked against the almanac's years and the
// poles. Pure functions.
#pragma once

#include "nav/plan/DeadReckoning.h"
#include "nav/time/Time.h"

namespace meridex {

// The zone of a longitude: its hours east of Greenwich (zone time = UT +
// hours), 15 degrees to the hour rounded to the whole hour, -12 to +12.
//
// Given:
//   longitude  degrees, east positive, -180 to 180
// Returned:
//   the zone's hours east of Greenwich
// Notes:
//   A longitude 7.5 degrees either side of a zone's meridian keeps that
//   zone; the zone between 172.5 W and 180 is -12 (zone description +12),
//   that between 172.5 E and 180 is +12. On the meridian of 180 itself,
//   written E or W, the zone is +12: the date line is taken on its west
//   side.
double zoneOfLongitude(double longitude);

// The zone description of a zone: the hours to add to zone time for UT
// (ZD +5 for the zone of 75 W, whose zone time is UT - 5 hours).
double zoneDescriptionOf(double zoneHours);

}  // namespace meridex
