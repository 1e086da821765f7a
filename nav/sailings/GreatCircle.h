// The great circle on the sphere as the navigator sails it: the initial and
// final courses, the distance, the vertex, the points where it crosses
// chosen meridians, and the composite sailing that keeps it from a limiting
// latitude. Pure functions; degrees, north and east positive, distances in
// nautical miles (1' of arc = 1 NM).
#pragma once

#include <optional>
#include <vector>

#include "nav/Position.h"

namespace meridex {

// Points closer to antipodal than this, in degrees of arc, have no one
// great circle between them.
inline constexpr double antipodalMarginDegrees = 0.01;
// Points closer than this, in miles, are one: there is no course between
// them.
inline constexpr double coincidentMiles = 0.001;

enum class GreatCircleStatus {
  ok,
  coincident,     // the points are one
  nearAntipodal,  // within antipodalMarginDegrees of antipodal: no one great circle
};

struct GreatCircle {
  GreatCircleStatus status = GreatCircleStatus::ok;
  double initialCourse = 0;  // true, 0 to 360, at the start
  double finalCourse = 0;    // true, 0 to 360, on arrival
  double distanceMiles = 0;
  // The vertex (the point of the circle nearest a pole) when it lies
  // between the two points, the ends included; none on the equator or a
  // meridian, where the circle has none or its vertex is the pole.
  std::optional<GeoPoint> vertex;
};

// The great circle from `from` to `to`.
GreatCircle greatCircleBetween(GeoPoint from, GeoPoint to);

// One point on the way.
struct Waypoint {
  GeoPoint position;
  std::optional<double> courseToNext;  // the rhumb-line course to the next point; none at the last
  std::optional<double> rhumbMilesToNext;
  double gcCourse = 0;                // the great circle's course there
  double distanceFromStartMiles = 0;  // along the great circle
};

// The start, the points where the great circle crosses the whole multiples
// of `everyDegrees` of longitude between the two, and the destination.
// None but the two ends on a meridian or a route through a pole. The
// circle must be one greatCircleBetween finds ok.
std::vector<Waypoint> greatCircleWaypoints(GeoPoint from, GeoPoint to, double everyDegrees);

// The course of the great circle from `from` to `to` at the point `at` of it.
double greatCircleCourseAt(GeoPoint from, GeoPoint to, GeoPoint at);

enum class CompositeStatus {
  ok,
  belowEndpoints,  // the limit is nearer the equator than an end
  notReached,      // the great circle keeps within the limit: it is the route
};

enum class CompositeLegKind { greatCircle, parallel };

struct CompositeLeg {
  CompositeLegKind kind = CompositeLegKind::greatCircle;
  GeoPoint from;
  GeoPoint to;
  double initialCourse = 0;  // true
  double distanceMiles = 0;
};

struct CompositeSailing {
  CompositeStatus status = CompositeStatus::ok;
  double limitLatitude = 0;
  double distanceMiles = 0;
  std::vector<CompositeLeg> legs;  // one great circle when notReached
};

// The composite sailing from `from` to `to` limited to `limitLatitude`
// (signed: the hemisphere it limits): the great circle from the start whose
// vertex is on the limit, along the parallel, and the great circle to the
// destination with its vertex on the limit.
CompositeSailing compositeSailing(GeoPoint from, GeoPoint to, double limitLatitude);

}  // namespace meridex
