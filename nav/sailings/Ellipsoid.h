// The sailings on the WGS84 ellipsoid: the geodesic (the shortest way) and
// the rhumb line of the ellipsoid (what the tables of meridional parts for
// the spheroid give), by GeographicLib. Degrees, north and east positive;
// miles of 1852 metres.
#pragma once

#include "nav/Position.h"

namespace meridex {

inline constexpr double metresPerNauticalMile = 1852;

struct EllipsoidSailing {
  double geodesicMiles = 0;
  double initialCourse = 0;  // the geodesic's, true, 0 to 360
  double finalCourse = 0;    // the geodesic's on arrival, true, 0 to 360
  double rhumbMiles = 0;
  double rhumbCourse = 0;  // true, 0 to 360
};

// The geodesic and the rhumb line from `from` to `to` on WGS84 (the rhumb
// line the shorter way round in longitude). Any two positions; a course
// from a pole is measured from the meridian of its longitude.
EllipsoidSailing ellipsoidSailing(GeoPoint from, GeoPoint to);

}  // namespace meridex
