// The dead-reckoning position of a vessel steering a steady course at a
// steady speed: the rhumb line from a start position. Pure function.
#pragma once

namespace meridex {

struct DeadReckoningTrack {
  double latitude = 0;   // at the start, signed (north positive), -90 to 90
  double longitude = 0;  // at the start, signed (east positive)
  double courseDegrees = 0;  // true course, 0 to 360
  double speedKnots = 0;     // 0 for a vessel that lies still
};

enum class DeadReckoningStatus {
  ok,
  reachesPole,  // the rhumb line reaches a pole within the time asked
};

struct DeadReckoningPosition {
  DeadReckoningStatus status = DeadReckoningStatus::ok;
  double latitude = 0;   // signed, -90 to 90
  double longitude = 0;  // signed, -180 (inclusive) to 180 (east positive)
};

// The position `hours` after the start (before it when negative), on the
// rhumb line (Mercator sailing: the change of longitude from the difference
// of meridional parts on the sphere; for a course within a hair of east or
// west, the departure over the cosine of the latitude).
//
// Notes:
//   A latitude beyond 89.99 degrees either side is reported as reachesPole,
//   with the latitude held at that value: a rhumb line spirals into the pole
//   and its longitude there means nothing.
DeadReckoningPosition positionAfter(const DeadReckoningTrack& track, double hours);

}  // namespace meridex
