#include "nav/sailings/RhumbLine.h"

#include <cmath>

#include "nav/Angles.h"

namespace meridex {

namespace {

constexpr double highestLatitude = 90 - poleMarginDegrees;

// The stretch of the Mercator chart between two latitudes: the ratio of
// the difference of latitude to the difference of meridional parts (both
// in radians). It is cos(latitude) where the two are the same, which keeps
// a course within a hair of east or west to its departure.
double departureFactor(double lat1Rad, double lat2Rad) {
  const double dLat = lat2Rad - lat1Rad;
  const double dPsi = std::log(std::tan(pi / 4 + lat2Rad / 2) / std::tan(pi / 4 + lat1Rad / 2));
  if (std::fabs(dLat) < 1e-12 || std::fabs(dPsi) < 1e-12) return std::cos(lat1Rad);
  return dLat / dPsi;
}

bool withinMargin(double latitude) { return std::fabs(latitude) > highestLatitude; }

}  // namespace

double meridionalPartsMinutes(double latitude) {
  return std::log(std::tan(pi / 4 + latitude / degreesPerRadian / 2)) * degreesPerRadian * milesPerDegree;
}

// The run along a rhumb line (Mercator sailing on the sphere).
//
// Given:
//   from     the starting position, degrees
//   course   true course, degrees
//   miles    distance run in nautical miles; negative runs back
// Returned:
//   status     ok, or reachesPole when the start or the end lies within
//              poleMarginDegrees of a pole and the vessel moves
//   position   the end, the longitude within -180 to 180
// Notes:
//   The change of longitude is the departure over the ratio of the
//   difference of latitude to the difference of meridional parts. Runs
//   add: a run of a then b ends where a run of a + b does, so a position
//   carried to another time and back comes home. A run that reaches the
//   pole ends where its track meets the margin's latitude: the rhumb line
//   winds into the pole and has no end there.
SailingRun sailRhumbLine(GeoPoint from, double course, double miles) {
  SailingRun run;
  run.position = from;
  if (miles == 0) return run;
  const double c = course / degreesPerRadian;
  const double dLatDegrees = miles * std::cos(c) / milesPerDegree;
  double lat2 = from.lat + dLatDegrees;
  if (withinMargin(from.lat)) {
    run.status = SailingStatus::reachesPole;
    return run;
  }
  double runMiles = miles;
  if (withinMargin(lat2)) {
    run.status = SailingStatus::reachesPole;
    lat2 = std::copysign(highestLatitude, lat2);
    // The part of the run up to the margin.
    runMiles = (lat2 - from.lat) * milesPerDegree / std::cos(c);
  }
  const double q = departureFactor(from.lat / degreesPerRadian, lat2 / degreesPerRadian);
  const double dLonDegrees = runMiles * std::sin(c) / milesPerDegree / q;
  run.position = {lat2, wrap180(from.lon + dLonDegrees)};
  return run;
}

GeoPoint runAlong(GeoPoint from, double course, double miles) { return sailRhumbLine(from, course, miles).position; }

// The rhumb line between two positions.
//
// Given:
//   from, to   positions, degrees
// Returned:
//   the course and distance the shorter way round in longitude, the
//   difference of latitude, the departure and the meridional difference
//   of latitude; status coincident when the positions are one, reachesPole
//   when either lies within the pole margin (the course and distance are
//   then those to the margin's latitude, the start's or end's longitude
//   kept)
Track trackBetween(GeoPoint from, GeoPoint to) {
  Track t;
  if (withinMargin(from.lat) || withinMargin(to.lat)) t.status = SailingStatus::reachesPole;
  const double lat1Degrees = std::fmax(-highestLatitude, std::fmin(highestLatitude, from.lat));
  const double lat2Degrees = std::fmax(-highestLatitude, std::fmin(highestLatitude, to.lat));
  const double lat1 = lat1Degrees / degreesPerRadian;
  const double lat2 = lat2Degrees / degreesPerRadian;
  const double q = departureFactor(lat1, lat2);
  t.dLon = wrap180(to.lon - from.lon);
  t.dLatMiles = (lat2Degrees - lat1Degrees) * milesPerDegree;
  t.departureMiles = t.dLon * milesPerDegree * q;
  t.meridionalDifferenceMinutes = meridionalPartsMinutes(lat2Degrees) - meridionalPartsMinutes(lat1Degrees);
  t.distanceMiles = std::hypot(t.dLatMiles, t.departureMiles);
  if (t.distanceMiles == 0) {
    if (t.status == SailingStatus::ok) t.status = SailingStatus::coincident;
    return t;
  }
  t.bearing = wrap360(std::atan2(t.departureMiles, t.dLatMiles) * degreesPerRadian);
  return t;
}

MadeGood madeGood(const DeadReckoningTrack& track) {
  const double c = track.courseDegrees / degreesPerRadian;
  const double s = track.setDegrees / degreesPerRadian;
  const double north = track.speedKnots * std::cos(c) + track.driftKnots * std::cos(s);
  const double east = track.speedKnots * std::sin(c) + track.driftKnots * std::sin(s);
  if (track.driftKnots == 0) return {track.courseDegrees, track.speedKnots};
  const double speed = std::hypot(north, east);
  return {speed == 0 ? 0 : wrap360(std::atan2(east, north) * degreesPerRadian), speed};
}

// The DR of a track at a time.
//
// Given:
//   track   the start position, the course and speed through the water and
//           the current (degrees, knots)
//   hours   the time from the start; negative before it
// Returned:
//   the run of sailRhumbLine along the course made good for the distance
//   made good
SailingRun positionAfter(const DeadReckoningTrack& track, double hours) {
  const MadeGood g = madeGood(track);
  return sailRhumbLine({track.latitude, track.longitude}, g.courseDegrees, g.speedKnots * hours);
}

}  // namespace meridex
