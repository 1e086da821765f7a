// The sailings of `meridex sail` as one workflow: from a start to a
// destination the rhumb line, the great circle with its vertex and
// waypoints, the composite sailing and the same on the WGS84 ellipsoid;
// the DR along legs of course, speed and current; the ETA at a speed. A
// typed request to a typed result with a status and warnings.
#pragma once

#include <optional>
#include <vector>

#include "nav/Position.h"
#include "nav/Warning.h"
#include "nav/sailings/Ellipsoid.h"
#include "nav/sailings/GreatCircle.h"
#include "nav/sailings/RhumbLine.h"

namespace meridex {

// The vessel's motion from a time on: what a log line of legs sets.
struct DeadReckoningLeg {
  double fromSeconds = 0;  // from the start, seconds
  double courseDegrees = 0;
  double speedKnots = 0;
  double setDegrees = 0;
  double driftKnots = 0;
};

// The DR `atSeconds` after the start along the legs (in time order, the
// first in force from the start; before the start the first leg runs
// back), each a rhumb line of the course and speed made good.
SailingRun positionAlongLegs(GeoPoint start, const std::vector<DeadReckoningLeg>& legs, double atSeconds);

struct SailRequest {
  GeoPoint from;
  std::optional<GeoPoint> to;            // the sailings to it
  double everyDegrees = 5;               // waypoint meridians, degrees of longitude
  std::optional<double> compositeLimit;  // signed latitude
  std::vector<DeadReckoningLeg> legs;    // the motion for the DR
  std::optional<double> drAtSeconds;     // the DR's time from the start
  std::optional<double> etaSpeedKnots;   // the ETA's speed, > 0
};

enum class SailStatus {
  ok,
  coincident,               // from and to are one
  nearAntipodal,            // no one great circle
  rhumbThroughPole,         // an end within the pole margin: no rhumb line
  compositeBelowEndpoints,  // an end lies beyond the composite's limit
  drReachesPole,            // the DR's track reaches the pole margin
};

struct SailResult {
  SailStatus status = SailStatus::ok;
  bool route = false;  // the sailings to `to` were worked
  Track rhumb;
  GreatCircle greatCircle;
  std::vector<Waypoint> waypoints;
  EllipsoidSailing ellipsoid;
  std::optional<CompositeSailing> composite;
  std::optional<GeoPoint> dr;
  std::optional<double> etaGreatCircleSeconds;  // from the start
  std::optional<double> etaRhumbSeconds;
  Warnings warnings;
};

SailResult workSailings(const SailRequest& request);

}  // namespace meridex
