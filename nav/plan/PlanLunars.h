// The lunars a plan lists: the bodies at a good distance from the Moon at
// an instant, worked from the plan's own places of the bodies (its tables
// of the Sun, the Moon and the planets) by the lunar core's geometry and
// rule. Pure functions.
#pragma once

#include <vector>

#include "nav/Position.h"
#include "nav/plan/DayPlan.h"

namespace meridex {

// Both bodies of a planned lunar above this altitude, degrees, as the
// lunar core's lunarCandidates asks of a good one at an observer.
inline constexpr double plannedLunarAltitude = 10.0;

// Given:
//   sky       the plan's almanac; its moon, sun and bodyTables are read
//   seconds   the instant, seconds after the sky's origin
//   observer  the DR then
//   places    the bodies' places at the instant, as sky.bodies gives them
//             (one for each of sky.bodyNames), or empty for the Sun and
//             the tabulated bodies alone
//   daytimeOnly  the Sun, Venus and Jupiter only (a lunar taken by day)
// Returned:
//   the good lunars, fewest seconds of time per 0.1' first: the body
//   15 to 120 degrees from the Moon (geocentric distance), at most
//   poorLunarSecondsPerTenth for 0.1' of it, the Moon and the body both
//   above plannedLunarAltitude (topocentric true altitudes at the observer)
//
// Notes:
//   The distance and the altitudes are the lunar core's geocentricDistance
//   and topocentricPlace of the places. The rate is the distance's change
//   between 30 s before and after the instant, the Sun, the Moon and the
//   planets from their tables, a star at its right ascension and
//   declination of the instant (its GHA turned with the Earth: its
//   apparent place moves by far less than 0.0001' a minute). Each lunar's
//   seconds is the instant's.
std::vector<ListLunar> plannedLunars(const PlanSky& sky, double seconds, GeoPoint observer,
                                     const std::vector<AlmanacPlace>& places, bool daytimeOnly);

// The lunars by day: at each whole hour from firstHourSeconds (every 3600
// s, before daySeconds) at which the Sun's upper limb is above the horizon at
// the DR of that hour (its centre above sunriseAltitude), the good lunars
// of the Moon with the Sun, Venus and Jupiter (plannedLunars, daytimeOnly),
// in time order and, within an hour, best first.
std::vector<ListLunar> daylightLunars(const PlanSky& sky, const DeadReckoningTrack& track, double daySeconds,
                                      double firstHourSeconds);

}  // namespace meridex
