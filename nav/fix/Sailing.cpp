#include "nav/fix/Sailing.h"

#include <cmath>

#include "nav/Angles.h"

namespace meridex {

namespace {

// The latitude the sailings keep clear of the pole by, in degrees: there
// the meridians meet and a rhumb line has no end.
constexpr double poleMargin = 1e-6;

double clampLatitude(double lat) { return std::fmax(-90 + poleMargin, std::fmin(90 - poleMargin, lat)); }

// The stretch of the Mercator chart between two latitudes: the ratio of
// the difference of latitude to the difference of meridional parts (both
// in radians). It is cos(latitude) where the two are the same.
double departureFactor(double lat1Rad, double lat2Rad) {
  const double dLat = lat2Rad - lat1Rad;
  const double dPsi = std::log(std::tan(pi / 4 + lat2Rad / 2) / std::tan(pi / 4 + lat1Rad / 2));
  if (std::fabs(dLat) < 1e-12 || std::fabs(dPsi) < 1e-12) return std::cos(lat1Rad);
  return dLat / dPsi;
}

}  // namespace

// The run along a rhumb line (Mercator sailing on the sphere).
//
// Given:
//   from     the starting position, degrees
//   course   true course, degrees
//   miles    distance run in nautical miles; negative runs back
// Returned:
//   the position reached, the longitude within -180 to 180
// Notes:
//   The latitude is kept a millionth of a degree short of a pole. Runs
//   add: a run of a then b ends where a run of a + b does, so a position
//   carried to another time and back comes home.
GeoPoint runAlong(GeoPoint from, double course, double miles) {
  const double c = course / degreesPerRadian;
  const double lat1 = clampLatitude(from.lat) / degreesPerRadian;
  const double lat2 = clampLatitude(from.lat + miles * std::cos(c) / milesPerDegree) / degreesPerRadian;
  const double q = departureFactor(lat1, lat2);
  const double dLonDegrees = miles * std::sin(c) / milesPerDegree / q;
  return {lat2 * degreesPerRadian, wrap180(from.lon + dLonDegrees)};
}

// The rhumb line between two positions.
//
// Given:
//   from, to   positions, degrees
// Returned:
//   distanceMiles   along the rhumb line, nautical miles
//   bearing         its true course, 0 to 360 (0 when the points coincide)
Track trackBetween(GeoPoint from, GeoPoint to) {
  const double lat1 = clampLatitude(from.lat) / degreesPerRadian;
  const double lat2 = clampLatitude(to.lat) / degreesPerRadian;
  const double q = departureFactor(lat1, lat2);
  const double dLatMiles = (lat2 - lat1) * degreesPerRadian * milesPerDegree;
  const double departureMiles = wrap180(to.lon - from.lon) * milesPerDegree * q;
  Track t;
  t.distanceMiles = std::hypot(dLatMiles, departureMiles);
  t.bearing = t.distanceMiles == 0 ? 0 : wrap360(std::atan2(departureMiles, dLatMiles) * degreesPerRadian);
  return t;
}

}  // namespace meridex
