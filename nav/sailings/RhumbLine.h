// The rhumb line on the sphere, the core's one sailing of it: the run of a
// vessel along a course (the DR of the fix, the plan and the sailings), the
// course and distance from one position to another, and the DR of a vessel
// on a course and speed with a current. Pure functions; degrees, north and
// east positive, distances in nautical miles (1' of arc = 1 NM).
#pragma once

#include "nav/Position.h"

namespace meridex {

// Within this many degrees of a pole a course means nothing (every way is
// south from the north pole): a run that starts or ends there, or a rhumb
// line with an end there, reaches the pole. 0.01 degrees is 0.6 NM.
inline constexpr double poleMarginDegrees = 0.01;

enum class SailingStatus {
  ok,
  reachesPole,  // the run, or the rhumb line, starts or ends within the pole margin
  coincident,   // the two positions are one (no course between them)
};

// Where a run along a rhumb line ends, and whether it is whole.
struct SailingRun {
  SailingStatus status = SailingStatus::ok;
  // The end, the longitude within -180 to 180. When the run reaches the
  // pole: where its track meets the pole margin (the start when it starts
  // inside the margin).
  GeoPoint position;
};

// The run from `from` along the rhumb line of `course` (degrees true) for
// `miles` (negative: the position the vessel came from).
SailingRun sailRhumbLine(GeoPoint from, double course, double miles);

// The same, the position alone: the fix's run of its DR and lines.
GeoPoint runAlong(GeoPoint from, double course, double miles);

// The rhumb line between two positions, the shorter way round in longitude.
struct Track {
  double distanceMiles = 0;
  double bearing = 0;  // true course, 0 to 360 (0 when the points coincide)
  SailingStatus status = SailingStatus::ok;
  double dLatMiles = 0;       // difference of latitude, north positive
  double departureMiles = 0;  // east positive
  double dLon = 0;            // difference of longitude, -180 to 180, east positive
  // The meridional difference of latitude: of the sphere's meridional parts
  // ln tan(45 + L/2), in minutes of arc of the equator, north positive.
  double meridionalDifferenceMinutes = 0;
};

Track trackBetween(GeoPoint from, GeoPoint to);

// The sphere's meridional parts of a latitude, minutes of the equator:
// 60 * (180/pi) * ln tan(45 + L/2). Infinite at a pole.
double meridionalPartsMinutes(double latitude);

// A vessel steering a steady course at a steady speed through the water,
// in a current of steady set and drift. Aggregate: {lat, lon, course,
// speed} is a vessel in still water.
struct DeadReckoningTrack {
  double latitude = 0;       // at the start, signed (north positive), -90 to 90
  double longitude = 0;      // at the start, signed (east positive)
  double courseDegrees = 0;  // true course, 0 to 360
  double speedKnots = 0;     // 0 for a vessel that lies still
  double setDegrees = 0;     // the direction the current sets towards, true
  double driftKnots = 0;     // the current's speed; 0 for none
};

// The plan's name of the status, the same values.
using DeadReckoningStatus = SailingStatus;

// The course and speed made good: the motion through the water and the
// current added as vectors. The course is 0 when the speed made good is 0.
struct MadeGood {
  double courseDegrees = 0;
  double speedKnots = 0;
};
MadeGood madeGood(const DeadReckoningTrack& track);

// The DR `hours` after the start (before it when negative): the rhumb line
// of the course made good, run for the distance made good.
SailingRun positionAfter(const DeadReckoningTrack& track, double hours);

}  // namespace meridex
