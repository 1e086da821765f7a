// The two ends of a stretch of a line of position about a point on it, for
// a chart plotter or a sheet to draw it between. Pure function; degrees,
// north and east positive, distances in nautical miles.
#pragma once

#include "nav/Position.h"

namespace meridex {

// The half length of a line of position given to a chart plotter: ten
// miles either side of the foot of the intercept.
inline constexpr double lineHalfLengthMiles = 10;

struct LineEnds {
  GeoPoint left;   // along Zn - 90
  GeoPoint right;  // along Zn + 90
};

// Given:
//   foot             a point of the line (the intercept's end)
//   zn               the body's true azimuth from it, degrees
//   halfLengthMiles  how far either side of the foot
//
// Returned:
//   the two ends, each the rhumb line of Zn - 90 and Zn + 90 run from the
//   foot for halfLengthMiles (nav/sailings/RhumbLine.h: on the sphere,
//   1' = 1 NM)
LineEnds lineEnds(GeoPoint foot, double zn, double halfLengthMiles);

}  // namespace meridex
