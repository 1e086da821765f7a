// A position on the chart and the rhumb-line sailings between positions:
// the run of a vessel along its course, and the distance and course from
// one position to another. Pure functions; degrees, north and east
// positive, distances in nautical miles.
#pragma once

#include "nav/Position.h"

namespace meridex {

struct Track {
  double distanceMiles = 0;
  double bearing = 0;  // true course, 0 to 360
};

// The position reached from `from` along the rhumb line of `course` after
// `miles` (negative: the position the vessel came from).
GeoPoint runAlong(GeoPoint from, double course, double miles);

// The rhumb-line distance and course from `from` to `to`, the shorter way
// round in longitude.
Track trackBetween(GeoPoint from, GeoPoint to);

}  // namespace meridex
